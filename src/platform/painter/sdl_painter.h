#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/app/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace fr {

class Log;

// Draws the scene with an SDL_Renderer, for the window and for headless pictures alike: the
// 1920 x 1080 design space letterboxed into the renderer's output, sprites uploaded to textures
// on first use and kept while the sprite lives, texts set with SDL_ttf in the DejaVu fonts at the
// pixel size they are shown at (so they stay sharp in any window size).
class SdlPainter final : public Renderer {
 public:
  SdlPainter(SDL_Renderer* renderer, Log& log);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // false when SDL_ttf could not start or no font was found: texts are then left out.
  bool HasFonts() const { return fontsOk_; }

  void BeginFrame(Color clear) override;
  void DrawSprite(const Sprite& sprite, Rect dest, Vec2 centre, float angle, Color tint, bool flipX,
                  bool flipY) override;
  void DrawText(const Text& text, Vec2 centre, Vec2 scale, float angle) override;
  void EndFrame() override;

  size_t CachedSprites() const { return sprites_.size(); }
  size_t CachedTexts() const { return texts_.size(); }

  // The font files tried, regular and bold.
  static std::string FontPath(bool bold);

 private:
  struct SpriteEntry {
    std::weak_ptr<const SpriteData> owner;
    SDL_Texture* texture = nullptr;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    uint64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, bool, int, int>;  // text, px, bold, wrap, align

  SDL_Texture* SpriteTexture(const Sprite& sprite);
  TTF_Font* Font(int pixels, bool bold);
  void Purge();

  SDL_Renderer* renderer_;
  Log& log_;
  bool fontsOk_ = false;
  bool ttfStarted_ = false;
  Letterbox box_;
  SDL_Texture* white_ = nullptr;
  std::map<const SpriteData*, SpriteEntry> sprites_;
  std::map<TextKey, TextEntry> texts_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  uint64_t frame_ = 0;
  bool warnedFont_ = false;
};

}  // namespace fr
