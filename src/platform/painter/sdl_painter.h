#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/app/renderer.h"
#include "platform/painter/damage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace fr {

class Log;

// Draws the scene with an SDL_Renderer, for the window and for headless pictures alike: the
// 1920 x 1080 design space letterboxed into the renderer's output, sprites uploaded to textures
// on first use and kept while the sprite lives, texts set with SDL_ttf in the DejaVu fonts at the
// pixel size they are shown at (so they stay sharp in any window size).
//
// Cheap frames: an opaque picture replaces the pixels beneath it instead of blending (on the
// software renderer so does the opaque part of one that is see-through only at its edges, and a
// text is set in its colour instead of tinted when drawn); a sprite drawn at a steady size other
// than its own (the whole scene in a smaller window, a cell at rest) is made again at that size
// once and then copied pixel for pixel; and a frame redraws only the parts of the picture whose
// draws changed since the last one, over what the renderer still shows (the software renderer
// keeps its surface; an accelerated one draws into a kept canvas that is copied to the screen).
class SdlPainter final : public Renderer {
 public:
  SdlPainter(SDL_Renderer* renderer, Log& log);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // false when SDL_ttf could not start or no font was found: texts are then left out.
  bool HasFonts() const { return fontsOk_; }

  // BeginFrame notes the renderer's clip, draw colour, blend mode, scale, viewport and target and
  // sets its own; EndFrame draws and puts them back, so whoever else draws on the renderer finds
  // it as it was. Draws are collected between the two and drawn at EndFrame.
  void BeginFrame(Color clear) override;
  void SetClip(std::optional<Rect> clip) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawText(const TextDraw& text) override;
  void EndFrame() override;

  // Between frames, while nothing changes on screen: makes variants for what the last frame
  // stretched, about `pixels` of them, largest first. True when it made any: a frame drawn now
  // would copy them instead of stretching.
  bool PrepareIdle(int64_t pixels = 80'000);
  // The next frame is drawn whole: what the renderer showed may be lost (a reset device).
  void ForgetPicture() { pictureKept_ = false; }
  // The output rectangles the last frame drew (all of the output for a whole frame).
  const std::vector<PixelRect>& LastDrawn() const { return lastDrawn_; }

  // The size a text takes on screen in design pixels, shrinking to its maxWidth included, when
  // drawn with the node scale given; 0 x 0 when texts cannot be drawn.
  Vec2 TextSize(const Text& text, Vec2 scale = {1, 1});

  size_t CachedSprites() const { return sprites_.size(); }
  size_t CachedTexts() const { return texts_.size(); }

  // The font file of a face, regular or bold.
  static std::string FontPath(FontFace face, bool bold);

 private:
  // A sprite made again in the size and mirroring it is drawn at, so that it is copied pixel for
  // pixel (exact at any clip, and the cheapest copy there is) instead of stretched every frame.
  struct Variant {
    int w = 0;
    int h = 0;
    bool greyed = false;
    bool flipX = false;
    bool flipY = false;
    SDL_Texture* texture = nullptr;  // none until asked for again
    uint64_t seen = 0;               // the last frame that asked for it
    PixelRect core{};                // its OpaqueCore, once made
  };
  struct SpriteEntry {
    std::weak_ptr<const SpriteData> owner;
    SDL_Texture* texture = nullptr;
    SDL_Texture* greyed = nullptr;  // the disabled look, made when first drawn greyed
    bool opaque = false;            // every pixel fully opaque: copied without blending
    // Not opaque but for its edges (a band of scenery, a plate with round corners): this part is
    // copied, only the rest blended. Empty when not worth a draw of its own.
    PixelRect core;
    std::vector<Variant> variants;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    float fit = 1;  // drawn at this share of the texture's size, to fit the text's width
    uint64_t lastUsed = 0;
  };
  // text, pixels, face, bold, wrap width, align, widest in output pixels, and the colour it is
  // set in (0xAARRGGBB; 0: white, tinted when drawn)
  using TextKey = std::tuple<std::string, int, int, bool, int, int, int, uint32_t>;
  // How a text of a node scale falls in output pixels.
  struct TextLayout {
    float sx = 0;  // node scale times the letterbox scale
    float sy = 0;
    int px = 0;    // glyph height asked of the font
    int wrap = 0;  // wrap width in output pixels, 0: none
    int widest = 0;
  };

  // One draw of a frame, placed in output pixels and ready to go to the renderer.
  struct Placed {
    enum class Kind { FILL, EXACT, COPY } kind = Kind::COPY;
    SDL_Texture* texture = nullptr;  // EXACT and COPY
    Vec2 texSize;
    Rect source;                  // COPY: texture pixels
    float dst[4] = {0, 0, 0, 0};  // output pixels: x, y, w, h (whole pixels for EXACT)
    float angle = 0;
    float pivot[2] = {0, 0};
    bool flipX = false;
    bool flipY = false;
    Color tint;
    bool opaque = false;
    PixelRect core;  // EXACT: the part of the texture copied without blending, if any
  };
  // A draw as the frame collected it: the command it came from (to compare frames), the clip in
  // force, and the output pixels it may touch.
  struct Step {
    DrawCommand command;
    std::optional<PixelRect> clip;
    Placed placed;
    PixelRect bounds;      // cut to the clip
    bool exact = false;    // draws the same pixels under any narrower clip
    bool covered = false;  // a later opaque draw covers it whole: not drawn
    bool SameAs(const Step& o) const;
  };

  // The renderer's state as the painter found it at BeginFrame.
  struct SavedState {
    bool valid = false;
    unsigned char r = 0, g = 0, b = 0, a = 0;
    int blend = 0;
    float scaleX = 1, scaleY = 1;
    int viewport[4] = {0, 0, 0, 0};
    bool clipOn = false;
    int clip[4] = {0, 0, 0, 0};
    SDL_Texture* target = nullptr;
  };

  SpriteEntry& Entry(const Sprite& sprite);
  // The sprite's texture (made on first use).
  SDL_Texture* SpriteTexture(const Sprite& sprite, SpriteEntry& entry, bool greyed);
  // An upright sprite placed pixel for pixel at whole-pixel places: as it is when drawn at its
  // own size, else as a variant of the size drawn. False when it cannot be (turned, a part of
  // it, or no variant yet): it is stretched.
  bool PlaceExact(const SpriteDraw& d, SpriteEntry& entry, const SDL_FRect& dst, Color tint,
                  Placed& out);
  // The variant, made when it was asked for in a recent frame too and this frame's share of
  // making variants is not spent; nullptr otherwise.
  const Variant* VariantTexture(const Sprite& sprite, SpriteEntry& entry, const Variant& want);
  void MakeVariant(const SpriteData& sprite, Variant& v);
  SDL_Texture* Upload(const PixelImage& image, const std::string& name);
  void Forget(SpriteEntry& entry);
  void ForgetUnusedVariants(SpriteEntry& entry);
  // Notes a placed draw of the frame with its bounds (false: nothing to draw).
  void Collect(DrawCommand command, const Placed& placed);

  // --- drawing, at EndFrame
  // The whole picture, or only the parts that changed.
  void DrawWhole(int w, int h);
  void DrawChanged(const std::vector<PixelRect>& areas);
  void HideCovered();
  // The rectangles to draw again, or nothing when the whole picture is.
  std::optional<std::vector<PixelRect>> ChangedAreas(int w, int h) const;
  // Clears an area of the output: black in the bars, the clear colour over the design area.
  void ClearArea(const PixelRect& area);
  void ApplyClip(const std::optional<PixelRect>& clip);
  void Paint(const Placed& p);
  // Copies the part src (texture pixels) of a texture of texSize into dst (window pixels),
  // turned around pivot (relative to dst's corner), tinted. An opaque picture (opaque) drawn
  // upright with an opaque tint replaces the pixels beneath it.
  void Copy(SDL_Texture* tex, Vec2 texSize, const Rect& src, const SDL_FRect& dst, float angle,
            SDL_FPoint pivot, bool flipX, bool flipY, Color tint, bool opaque);
  // A pixel-for-pixel copy at a whole-pixel place (texts and variants); the opaque core of a
  // picture that is not opaque throughout replaces the pixels beneath it.
  void CopyExact(SDL_Texture* tex, int x, int y, int w, int h, Color tint, bool opaque,
                 const PixelRect& core);
  // A solid rectangle in the draw colour, replacing the pixels when opaque.
  void Fill(const SDL_FRect& rect, bool opaque);
  // The kept canvas an accelerated renderer draws into; nullptr when it has none.
  SDL_Texture* Canvas(int w, int h);
  void Restore();

  TTF_Font* Font(int pixels, FontFace face, bool bold);
  std::optional<TextLayout> LayOut(const Text& text, Vec2 scale) const;
  // The texture of a text as laid out, made on first use.
  TextEntry* TextTexture(const Text& text, const TextLayout& layout);
  SDL_Surface* RenderText(const Text& text, int px, int wrap, uint32_t colour);
  // The colour a text's texture is set in: its own on the software renderer, which tints
  // several times slower than it blends; else 0, white, so a colour change costs no texture.
  uint32_t SetColour(const Text& text) const;
  void Purge();

  SDL_Renderer* renderer_;
  Log& log_;
  bool fontsOk_ = false;
  bool ttfStarted_ = false;
  Letterbox box_;
  SavedState saved_;
  // The clip being collected under (SetClip), and while drawing, the one in force.
  bool clipEmpty_ = false;  // the clip leaves no pixel: draws are skipped
  std::optional<PixelRect> clipCollect_;
  bool clipOn_ = false;
  Rect clipPx_;  // the clip in force while drawing, in output pixels
  bool software_ = false;
  bool canvasTried_ = false;
  SDL_Texture* canvas_ = nullptr;
  int canvasW_ = 0;
  int canvasH_ = 0;
  SDL_Texture* white_ = nullptr;
  std::map<const SpriteData*, SpriteEntry> sprites_;
  std::map<TextKey, TextEntry> texts_;
  std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;  // pixels, face, bold
  uint64_t frame_ = 0;
  int64_t variantPixels_ = 0;  // made this frame
  bool warnedFont_ = false;
  // The frame being collected and the last one drawn; what the output shows.
  Color clear_;
  std::vector<Step> steps_;
  std::vector<Step> shown_;
  Color shownClear_;
  int shownW_ = 0;
  int shownH_ = 0;
  bool pictureKept_ = false;  // the output (or canvas) still holds shown_
  bool collecting_ = false;   // between BeginFrame and EndFrame
  std::vector<PixelRect> lastDrawn_;
};

}  // namespace fr
