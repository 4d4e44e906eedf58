#include "platform/painter/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/app/node.h"
#include "platform/log.h"
#include "platform/painter/resample.h"

namespace fr {

namespace {

Uint8 Byte(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Texts that have not been drawn for this many frames give their texture back.
constexpr uint64_t kTextKeepFrames = 120;
constexpr size_t kTextCacheSoftLimit = 512;
// Glyph sizes are rounded to whole pixels and limited, so a zoomed label cannot ask SDL_ttf for
// a font of absurd size.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;
// Variants: a few sizes per sprite; pixels made per frame at most (the first one always), so a
// scene drawn at a new size spreads the work over a few frames instead of stalling one.
constexpr size_t kMaxVariants = 6;
constexpr int64_t kVariantPixelsPerFrame = 25'000;
constexpr uint64_t kVariantAgainFrames = 90;
constexpr int kMaxVariantSide = 4096;

// Every pixel fully opaque: the picture can replace what is beneath it instead of blending.
bool IsOpaque(const PixelImage& image) {
  return !image.pixels.empty() && std::all_of(image.pixels.begin(), image.pixels.end(),
                                              [](uint32_t p) { return (p >> 24) == 0xffu; });
}

// A copied core pays for its extra draws (up to four blended pieces around it) once it is this
// large; the software renderer blends several times slower than it copies.
constexpr long long kMinCorePixels = 8192;

PixelRect WorthCopying(const PixelImage& image) {
  if ((long long)image.width * image.height < kMinCorePixels) return {};
  const PixelRect core = OpaqueCore(image);
  return core.Area() >= kMinCorePixels ? core : PixelRect{};
}

}  // namespace

std::string SdlPainter::FontPath(FontFace face, bool bold) {
  const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                        "/usr/share/fonts/dejavu/"};
  const char* family = face == FontFace::Mono    ? "DejaVuSansMono"
                       : face == FontFace::Serif ? "DejaVuSerif"
                                                 : "DejaVuSans";
  const std::string file = std::string(family) + (bold ? "-Bold.ttf" : ".ttf");
  for (const char* dir : dirs) {
    std::error_code ec;
    if (std::filesystem::exists(std::string(dir) + file, ec)) return std::string(dir) + file;
  }
  return std::string(dirs[0]) + file;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
  // SDL_ttf counts its users: each painter starts it and quits it once.
  if (TTF_Init() != 0) {
    log_.Write(std::string("Text drawing is off: ") + TTF_GetError());
  } else {
    ttfStarted_ = true;
  }
  fontsOk_ = TTF_WasInit() > 0 && std::filesystem::exists(FontPath(FontFace::Sans, false));
  if (!fontsOk_) log_.Write("Text drawing is off: no font at " + FontPath(FontFace::Sans, false));
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (white_) {
    const Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

SdlPainter::~SdlPainter() {
  Restore();
  shown_.clear();
  steps_.clear();
  for (auto& [key, e] : sprites_) Forget(e);
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (white_) SDL_DestroyTexture(white_);
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (ttfStarted_) TTF_Quit();
}

// ------------------------------------------------------------------------------ collecting

void SdlPainter::BeginFrame(Color clear) {
  ++frame_;
  variantPixels_ = 0;
  if (saved_.valid) Restore();  // a frame that was never ended
  steps_.clear();
  clear_ = clear;
  clipEmpty_ = false;
  clipCollect_.reset();
  collecting_ = true;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  box_ = Letterbox::Fit(w, h);
}

void SdlPainter::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    clipEmpty_ = false;
    clipCollect_.reset();
    return;
  }
  // Edges rounded to the nearest pixel, so clips that share an edge share it on screen too.
  const Vec2 tl = box_.ToWindow({clip->x, clip->y});
  const Vec2 br = box_.ToWindow({clip->x + clip->w, clip->y + clip->h});
  const int left = int(std::lround(tl.x));
  const int top = int(std::lround(tl.y));
  const PixelRect rect{left, top, int(std::lround(br.x)) - left, int(std::lround(br.y)) - top};
  clipEmpty_ = !(clip->w > 0 && clip->h > 0) || rect.Empty();
  clipCollect_ = rect;
}

void SdlPainter::DrawSprite(const SpriteDraw& d) {
  if (clipEmpty_) return;
  const Vec2 tl = box_.ToWindow({d.dest.x, d.dest.y});
  const SDL_FRect dst{tl.x, tl.y, d.dest.w * box_.scale, d.dest.h * box_.scale};
  // Without a sprite the tint is the colour, so it takes the disabled look itself.
  const Color tint = d.greyed && !d.sprite ? Greyed(d.tint) : d.tint;
  Placed p;
  p.tint = tint;
  p.dst[0] = dst.x;
  p.dst[1] = dst.y;
  p.dst[2] = dst.w;
  p.dst[3] = dst.h;
  if (!d.sprite && d.angle == 0) {
    // An upright solid rectangle is a fill: exact at any clip, and cheaper than a copy.
    p.kind = Placed::Kind::FILL;
    p.opaque = Byte(tint.a) == 255;
    Collect(d, p);
    return;
  }
  SpriteEntry* entry = d.sprite ? &Entry(d.sprite) : nullptr;
  if (entry && PlaceExact(d, *entry, dst, tint, p)) {
    Collect(d, p);
    return;
  }
  SDL_Texture* tex = entry ? SpriteTexture(d.sprite, *entry, d.greyed) : white_;
  if (!tex) return;
  const Vec2 texSize =
      d.sprite ? Vec2{float(d.sprite->image.width), float(d.sprite->image.height)} : Vec2{1, 1};
  // The source is cut to the sprite by the draw pass; kept inside here all the same.
  const Rect whole{0, 0, texSize.x, texSize.y};
  const Rect src = d.source.Empty() ? whole : Rect::Intersect(d.source, whole);
  if (src.Empty()) return;
  const Vec2 c = box_.ToWindow(d.centre);
  p.kind = Placed::Kind::COPY;
  p.texture = tex;
  p.texSize = texSize;
  p.source = src;
  p.angle = d.angle;
  p.pivot[0] = c.x - dst.x;
  p.pivot[1] = c.y - dst.y;
  p.flipX = d.flipX;
  p.flipY = d.flipY;
  p.opaque = !entry || entry->opaque;
  Collect(d, p);
}

void SdlPainter::DrawText(const TextDraw& d) {
  const Text& text = d.text;
  if (clipEmpty_ || !fontsOk_ || text.text.empty()) return;
  const std::optional<TextLayout> l = LayOut(text, d.scale);
  if (!l) return;
  TextEntry* e = TextTexture(text, *l);
  if (!e) return;
  const float w = float(e->w) * (l->sx / l->sy) * e->fit;
  const float h = float(e->h) * e->fit;
  const Vec2 c = box_.ToWindow(d.centre);
  const float boxW = l->wrap > 0 ? float(l->wrap) : l->widest > 0 ? float(l->widest) : w;
  float x = c.x - boxW / 2;
  if (text.align == TextAlign::Center) x += (boxW - w) / 2;
  if (text.align == TextAlign::Right) x += boxW - w;
  Placed p;
  p.texture = e->texture;
  p.tint = SetColour(text) != 0 ? Color::White() : text.color;
  p.texSize = {float(e->w), float(e->h)};
  p.dst[0] = x;
  p.dst[1] = c.y - h / 2;
  p.dst[2] = w;
  p.dst[3] = h;
  if (d.angle == 0 && e->fit == 1 && l->sx == l->sy) {
    // Set at the size shown: copied pixel for pixel at a whole-pixel place, crisp.
    p.kind = Placed::Kind::EXACT;
    p.dst[0] = std::round(p.dst[0]);
    p.dst[1] = std::round(p.dst[1]);
    p.dst[2] = float(e->w);
    p.dst[3] = float(e->h);
  } else {
    p.kind = Placed::Kind::COPY;
    p.source = {0, 0, p.texSize.x, p.texSize.y};
    p.angle = d.angle;
    p.pivot[0] = c.x - p.dst[0];
    p.pivot[1] = c.y - p.dst[1];
  }
  Collect(d, p);
}

void SdlPainter::Collect(DrawCommand command, const Placed& p) {
  PixelRect bounds;
  if (p.kind == Placed::Kind::EXACT) {
    bounds = {int(p.dst[0]), int(p.dst[1]), int(p.dst[2]), int(p.dst[3])};
  } else {
    Rect r{p.dst[0], p.dst[1], p.dst[2], p.dst[3]};
    if (p.kind == Placed::Kind::COPY && p.angle != 0) {
      const WorldTransform turn{{p.dst[0] + p.pivot[0], p.dst[1] + p.pivot[1]}, p.angle, {1, 1}};
      r = turn.Bounds({-p.pivot[0], -p.pivot[1], p.dst[2], p.dst[3]});
    }
    // Filtering and coverage rules may touch the pixel next to a fractional edge.
    const int x0 = int(std::floor(r.x)) - 1;
    const int y0 = int(std::floor(r.y)) - 1;
    bounds = {x0, y0, int(std::ceil(r.x + r.w)) + 1 - x0, int(std::ceil(r.y + r.h)) + 1 - y0};
  }
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  bounds = PixelRect::Intersect(bounds, {0, 0, w, h});
  if (clipCollect_) bounds = PixelRect::Intersect(bounds, *clipCollect_);
  if (bounds.Empty()) return;
  Step step{std::move(command), clipCollect_, p, bounds, false};
  // Copied pixel for pixel or filled, a draw is the same under any clip; so is any draw on a
  // renderer that cuts at the clip pixel by pixel (all but the software one).
  step.exact = p.kind != Placed::Kind::COPY || !software_;
  steps_.push_back(std::move(step));
}

bool SdlPainter::Step::SameAs(const Step& o) const {
  // The way it is drawn counts too: a sprite stretched last frame and copied from its variant
  // now gives slightly other pixels.
  return placed.kind == o.placed.kind && placed.texture == o.placed.texture && clip == o.clip &&
         command == o.command;
}

// --------------------------------------------------------------------------------- drawing

void SdlPainter::EndFrame() {
  collecting_ = false;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SavedState& s = saved_;
  s.target = SDL_GetRenderTarget(renderer_);
  SDL_GetRenderDrawColor(renderer_, &s.r, &s.g, &s.b, &s.a);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &blend);
  s.blend = int(blend);
  SDL_RenderGetScale(renderer_, &s.scaleX, &s.scaleY);
  SDL_Rect rect;
  SDL_RenderGetViewport(renderer_, &rect);
  s.viewport[0] = rect.x;
  s.viewport[1] = rect.y;
  s.viewport[2] = rect.w;
  s.viewport[3] = rect.h;
  s.clipOn = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_RenderGetClipRect(renderer_, &rect);
  s.clip[0] = rect.x;
  s.clip[1] = rect.y;
  s.clip[2] = rect.w;
  s.clip[3] = rect.h;
  s.valid = true;

  // An accelerated renderer's screen is not kept from frame to frame: it draws into a canvas
  // that is, and the canvas goes to the screen whole.
  SDL_Texture* canvas = software_ ? nullptr : Canvas(w, h);
  if (canvas) SDL_SetRenderTarget(renderer_, canvas);
  // The painter works in output pixels over the whole output.
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetViewport(renderer_, nullptr);
  ApplyClip(std::nullopt);

  HideCovered();
  const bool kept = software_ || canvas;
  std::optional<std::vector<PixelRect>> areas;
  if (kept && pictureKept_ && w == shownW_ && h == shownH_ && clear_ == shownClear_)
    areas = ChangedAreas(w, h);
  if (areas) {
    DrawChanged(*areas);
    lastDrawn_ = *areas;
  } else {
    DrawWhole(w, h);
    lastDrawn_ = {{0, 0, w, h}};
  }
  if (canvas) {
    SDL_SetRenderTarget(renderer_, s.target);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    ApplyClip(std::nullopt);
    SDL_RenderCopy(renderer_, canvas, nullptr, nullptr);
  }
  shown_ = std::move(steps_);
  steps_.clear();
  shownClear_ = clear_;
  shownW_ = w;
  shownH_ = h;
  pictureKept_ = kept;
  Restore();
  if (frame_ % 60 == 0) Purge();
}

std::optional<std::vector<PixelRect>> SdlPainter::ChangedAreas(int w, int h) const {
  const Unmatched changed = Diff(shown_.size(), steps_.size(), [this](size_t a, size_t b) {
    return shown_[a].SameAs(steps_[b]);
  });
  std::vector<PixelRect> rects;
  // Where a draw went and where it goes now.
  for (size_t i : changed.before) rects.push_back(shown_[i].bounds);
  for (size_t j : changed.after) rects.push_back(steps_[j].bounds);
  constexpr size_t kMaxAreas = 8;
  std::vector<PixelRect> areas = MergeDamage(std::move(rects), kMaxAreas);
  // A draw that the renderer would cut differently at an area's edge than at its own clip is
  // drawn whole: the area grows around it.
  for (int round = 0; round < 8; ++round) {
    bool grown = false;
    for (const Step& step : steps_) {
      if (step.exact) continue;
      for (PixelRect& area : areas)
        if (area.Overlaps(step.bounds) && !area.Contains(step.bounds)) {
          area = PixelRect::Union(area, step.bounds);
          grown = true;
        }
    }
    if (!grown) break;
    areas = MergeDamage(std::move(areas), kMaxAreas);
  }
  long long total = 0;
  for (const PixelRect& a : areas) total += a.Area();
  // Most of the picture: drawn whole, in one pass.
  if (total * 10 > (long long)w * h * 6) return std::nullopt;
  return areas;
}

void SdlPainter::DrawWhole(int w, int h) {
  const Rect v = box_.Viewport();
  // Where the design area fills the output there are no bars: one clear in its colour.
  const bool bars =
      std::lround(v.x) > 0 || std::lround(v.y) > 0 || std::lround(v.w) < w || std::lround(v.h) < h;
  SDL_SetRenderDrawColor(renderer_, bars ? 0 : Byte(clear_.r), bars ? 0 : Byte(clear_.g),
                         bars ? 0 : Byte(clear_.b), 255);
  SDL_RenderClear(renderer_);
  if (bars) {
    const SDL_FRect area{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
    Fill(area, true);
  }
  for (const Step& step : steps_) {
    if (step.covered) continue;
    ApplyClip(step.clip);
    Paint(step.placed);
  }
}

void SdlPainter::HideCovered() {
  // A draw that a later opaque one covers whole is not drawn: the reel window under the spinning
  // strips, a plate under a picture that fills it.
  for (size_t j = 0; j < steps_.size(); ++j) {
    const Step& cover = steps_[j];
    const Placed& p = cover.placed;
    // Only a pixel-for-pixel copy covers its bounds exactly (a fill's reach one pixel further).
    const bool opaque = p.opaque && Byte(p.tint.a) == 255 && p.kind == Placed::Kind::EXACT;
    if (!opaque) continue;
    for (size_t i = 0; i < j; ++i)
      if (cover.bounds.Contains(steps_[i].bounds)) steps_[i].covered = true;
  }
}

void SdlPainter::DrawChanged(const std::vector<PixelRect>& areas) {
  for (const PixelRect& area : areas) {
    ApplyClip(area);
    ClearArea(area);
    for (const Step& step : steps_) {
      if (step.covered || !step.bounds.Overlaps(area)) continue;
      const PixelRect clip = step.clip ? PixelRect::Intersect(*step.clip, area) : area;
      if (clip.Empty()) continue;
      ApplyClip(clip);
      Paint(step.placed);
    }
  }
}

void SdlPainter::ClearArea(const PixelRect& area) {
  // The renderer's clip is the area: the fills cover it and nothing else.
  const Rect v = box_.Viewport();
  const SDL_FRect all{float(area.x), float(area.y), float(area.w), float(area.h)};
  const SDL_FRect design{v.x, v.y, v.w, v.h};
  const bool inside = area.x >= v.x && area.y >= v.y && area.x + area.w <= v.x + v.w &&
                      area.y + area.h <= v.y + v.h;
  if (!inside) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    Fill(all, true);
  }
  SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
  Fill(inside ? all : design, true);
}

void SdlPainter::ApplyClip(const std::optional<PixelRect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  const SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
  SDL_RenderSetClipRect(renderer_, &rect);
  clipPx_ = {float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
  clipOn_ = true;
}

void SdlPainter::Paint(const Placed& p) {
  const SDL_FRect dst{p.dst[0], p.dst[1], p.dst[2], p.dst[3]};
  switch (p.kind) {
    case Placed::Kind::FILL:
      SDL_SetRenderDrawColor(renderer_, Byte(p.tint.r), Byte(p.tint.g), Byte(p.tint.b),
                             Byte(p.tint.a));
      Fill(dst, p.opaque);
      return;
    case Placed::Kind::EXACT:
      CopyExact(p.texture, int(p.dst[0]), int(p.dst[1]), int(p.dst[2]), int(p.dst[3]), p.tint,
                p.opaque, p.core);
      return;
    case Placed::Kind::COPY:
      Copy(p.texture, p.texSize, p.source, dst, p.angle, {p.pivot[0], p.pivot[1]}, p.flipX, p.flipY,
           p.tint, p.opaque);
      return;
  }
}

SDL_Texture* SdlPainter::Canvas(int w, int h) {
  if (canvas_ && canvasW_ == w && canvasH_ == h) return canvas_;
  if (canvasTried_ && !canvas_) return nullptr;  // it could not be made: frames are drawn whole
  canvasTried_ = true;
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  if (SDL_RenderTargetSupported(renderer_) != SDL_TRUE) return nullptr;
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              std::max(1, w), std::max(1, h));
  if (!canvas_) {
    log_.Write(std::string("No canvas, every frame is drawn whole: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  canvasW_ = w;
  canvasH_ = h;
  pictureKept_ = false;
  return canvas_;
}

void SdlPainter::Fill(const SDL_FRect& rect, bool opaque) {
  // An opaque fill replaces the pixels: blending it would cost a multiply per pixel and change
  // nothing.
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlPainter::Restore() {
  if (!saved_.valid) return;
  const SavedState& s = saved_;
  if (SDL_GetRenderTarget(renderer_) != s.target) SDL_SetRenderTarget(renderer_, s.target);
  // Scale first: the viewport and clip are read and set in scaled units.
  SDL_RenderSetScale(renderer_, s.scaleX, s.scaleY);
  const SDL_Rect viewport{s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]};
  SDL_RenderSetViewport(renderer_, &viewport);
  const SDL_Rect clip{s.clip[0], s.clip[1], s.clip[2], s.clip[3]};
  SDL_RenderSetClipRect(renderer_, s.clipOn ? &clip : nullptr);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(s.blend));
  saved_.valid = false;
}

void SdlPainter::Copy(SDL_Texture* tex, Vec2 texSize, const Rect& src, const SDL_FRect& dst,
                      float angle, SDL_FPoint pivot, bool flipX, bool flipY, Color tint,
                      bool opaque) {
  const bool whole = src.x == 0 && src.y == 0 && src.w == texSize.x && src.h == texSize.y;
  const bool wholePixels = src.x == std::floor(src.x) && src.y == std::floor(src.y) &&
                           src.w == std::floor(src.w) && src.h == std::floor(src.h);
  // The software renderer cuts a stretched copy at the clip by whole source pixels, which moves
  // or loses the picture (a solid rectangle is one pixel stretched); a copy also takes only
  // whole source pixels. Those cases are drawn as two textured triangles instead, which the
  // renderer cuts pixel by pixel.
  bool cut = false;
  if (clipOn_ && software_) {
    const Rect bounds = WorldTransform{{dst.x + pivot.x, dst.y + pivot.y}, angle, {1, 1}}.Bounds(
        {-pivot.x, -pivot.y, dst.w, dst.h});
    cut = Rect::Intersect(bounds, clipPx_) != bounds;
  }
  if (wholePixels && !cut) {
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    // A turned or mirrored copy leaves see-through corners around the picture: always blended.
    const bool replace = opaque && Byte(tint.a) == 255 && angle == 0 && !flipX && !flipY;
    SDL_SetTextureBlendMode(tex, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect srcRect{int(src.x), int(src.y), int(src.w), int(src.h)};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, whole ? nullptr : &srcRect, &dst, double(angle), &pivot,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  float u0 = src.x / texSize.x;
  float u1 = (src.x + src.w) / texSize.x;
  float v0 = src.y / texSize.y;
  float v1 = (src.y + src.h) / texSize.y;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const WorldTransform turn{{dst.x + pivot.x, dst.y + pivot.y}, angle, {1, 1}};
  const SDL_Color colour{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  auto vertex = [&](float x, float y, float u, float v) {
    const Vec2 p = turn.ToWorld({x - pivot.x, y - pivot.y});
    return SDL_Vertex{{p.x, p.y}, colour, {u, v}};
  };
  const SDL_Vertex corners[4] = {vertex(0, 0, u0, v0), vertex(dst.w, 0, u1, v0),
                                 vertex(dst.w, dst.h, u1, v1), vertex(0, dst.h, u0, v1)};
  const int triangles[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, corners, 4, triangles, 6);
}

SDL_Texture* SdlPainter::Upload(const PixelImage& img, const std::string& name) {
  if (img.width <= 0 || img.height <= 0 ||
      img.pixels.size() != size_t(img.width) * size_t(img.height))
    return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!tex) {
    log_.Write("Sprite " + name + " not uploaded: " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  return tex;
}

namespace {
PixelImage GreyedImage(PixelImage img) {
  std::transform(img.pixels.begin(), img.pixels.end(), img.pixels.begin(),
                 [](uint32_t p) { return Greyed(p); });
  return img;
}
}  // namespace

void SdlPainter::Forget(SpriteEntry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (entry.greyed) SDL_DestroyTexture(entry.greyed);
  for (Variant& v : entry.variants)
    if (v.texture) SDL_DestroyTexture(v.texture);
  entry.texture = nullptr;
  entry.greyed = nullptr;
  entry.variants.clear();
}

SdlPainter::SpriteEntry& SdlPainter::Entry(const Sprite& sprite) {
  auto it = sprites_.find(sprite.get());
  // Same address but another sprite: the old one died and its memory was reused.
  if (it != sprites_.end() && (it->second.owner.expired() || it->second.owner.lock() != sprite)) {
    Forget(it->second);
    sprites_.erase(it);
    it = sprites_.end();
  }
  if (it == sprites_.end()) {
    SpriteEntry entry;
    entry.owner = sprite;
    entry.opaque = IsOpaque(sprite->image);
    // Only the software renderer blends by the processor, where a copied core saves time.
    if (software_ && !entry.opaque) entry.core = WorthCopying(sprite->image);
    it = sprites_.emplace(sprite.get(), std::move(entry)).first;
  }
  return it->second;
}

SDL_Texture* SdlPainter::SpriteTexture(const Sprite& sprite, SpriteEntry& entry, bool greyed) {
  SDL_Texture*& tex = greyed ? entry.greyed : entry.texture;
  if (!tex) tex = Upload(greyed ? GreyedImage(sprite->image) : sprite->image, sprite->name);
  return tex;
}

const SdlPainter::Variant* SdlPainter::VariantTexture(const Sprite& sprite, SpriteEntry& entry,
                                                      const Variant& want) {
  auto same = [&want](const Variant& v) {
    return v.w == want.w && v.h == want.h && v.greyed == want.greyed && v.flipX == want.flipX &&
           v.flipY == want.flipY;
  };
  auto it = std::find_if(entry.variants.begin(), entry.variants.end(), same);
  if (it == entry.variants.end()) {
    // Asked for the first time: noted, and stretched this once. The one unused longest makes
    // room.
    if (entry.variants.size() >= kMaxVariants) {
      auto oldest =
          std::min_element(entry.variants.begin(), entry.variants.end(),
                           [](const Variant& a, const Variant& b) { return a.seen < b.seen; });
      // One drawn in this frame stays: its draw is still to come.
      if (oldest->seen == frame_) return nullptr;
      if (oldest->texture) SDL_DestroyTexture(oldest->texture);
      entry.variants.erase(oldest);
    }
    Variant v = want;
    v.texture = nullptr;
    v.seen = frame_;
    entry.variants.push_back(v);
    return nullptr;
  }
  Variant& v = *it;
  // A size that changes every frame (a zoom) is never made: only one asked for again within a
  // few seconds (a resting cell, a strip picture that comes round again).
  const bool steady = v.seen + kVariantAgainFrames >= frame_;
  v.seen = frame_;
  if (v.texture || !steady) return v.texture ? &v : nullptr;
  const int64_t pixels = int64_t(v.w) * v.h;
  if (variantPixels_ > 0 && variantPixels_ + pixels > kVariantPixelsPerFrame) return nullptr;
  variantPixels_ += pixels;
  MakeVariant(*sprite, v);
  return v.texture ? &v : nullptr;
}

void SdlPainter::MakeVariant(const SpriteData& sprite, Variant& v) {
  PixelImage img = Resampled(sprite.image, v.w, v.h, v.flipX, v.flipY);
  if (software_) v.core = WorthCopying(img);
  v.texture = Upload(v.greyed ? GreyedImage(std::move(img)) : img, sprite.name);
  // Left linear like every other texture: copied at whole pixels it gives the same pixels, and a
  // renderer that compiles a shader per sampler state (Mesa's llvmpipe) needs no new one.
}

bool SdlPainter::PrepareIdle(int64_t pixels) {
  if (collecting_) return false;
  // What the last frame showed stretched, largest first: the backdrop of a scene drawn at a new
  // size is ready before anything on it moves.
  std::vector<std::pair<Variant*, const SpriteData*>> waiting;
  std::vector<Sprite> alive;
  for (auto& [key, entry] : sprites_) {
    Sprite sprite = entry.owner.lock();
    if (!sprite) continue;
    for (Variant& v : entry.variants)
      if (!v.texture && v.seen == frame_) {
        waiting.emplace_back(&v, sprite.get());
        alive.push_back(sprite);
      }
  }
  std::sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) {
    return int64_t(a.first->w) * a.first->h > int64_t(b.first->w) * b.first->h;
  });
  int64_t made = 0;
  for (auto& [v, sprite] : waiting) {
    if (made > 0 && made + int64_t(v->w) * v->h > pixels) break;
    made += int64_t(v->w) * v->h;
    MakeVariant(*sprite, *v);
  }
  // Ready variants change how the picture is drawn: the next frame draws it again.
  return made > 0;
}

void SdlPainter::CopyExact(SDL_Texture* tex, int x, int y, int w, int h, Color tint, bool opaque,
                           const PixelRect& core) {
  SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(tex, Byte(tint.a));
  const bool replace = opaque && Byte(tint.a) == 255;
  if (replace || core.Empty() || Byte(tint.a) != 255) {
    SDL_SetTextureBlendMode(tex, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    return;
  }
  // The core replaces the pixels beneath it, the bands above and below it and the pieces at
  // its sides are blended. (The renderer keeps each copy's blend mode with the copy.)
  auto part = [&](int px, int py, int pw, int ph) {
    if (pw <= 0 || ph <= 0) return;
    const SDL_Rect src{px, py, pw, ph};
    const SDL_Rect dst{x + px, y + py, pw, ph};
    SDL_RenderCopy(renderer_, tex, &src, &dst);
  };
  const int right = core.x + core.w;
  const int bottom = core.y + core.h;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  part(core.x, core.y, core.w, core.h);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  part(0, 0, w, core.y);
  part(0, bottom, w, h - bottom);
  part(0, core.y, core.x, core.h);
  part(right, core.y, w - right, core.h);
}

bool SdlPainter::PlaceExact(const SpriteDraw& d, SpriteEntry& entry, const SDL_FRect& dst,
                            Color tint, Placed& out) {
  const PixelImage& img = d.sprite->image;
  const bool whole =
      d.source.Empty() || (d.source.x == 0 && d.source.y == 0 && d.source.w == float(img.width) &&
                           d.source.h == float(img.height));
  if (d.angle != 0 || !whole) return false;
  const int w = int(std::lround(dst.w));
  const int h = int(std::lround(dst.h));
  if (w < 1 || h < 1 || w > kMaxVariantSide || h > kMaxVariantSide) return false;
  SDL_Texture* tex = nullptr;
  PixelRect core;
  if (w == img.width && h == img.height && !d.flipX && !d.flipY) {
    // Filtering at whole-pixel places gives back the pixels themselves. (A texture's filter is
    // not changed between draws: a renderer that batches would apply the last one to them all.)
    tex = SpriteTexture(d.sprite, entry, d.greyed);
    core = entry.core;
  } else if (const Variant* v =
                 VariantTexture(d.sprite, entry, {w, h, d.greyed, d.flipX, d.flipY})) {
    tex = v->texture;
    core = v->core;
  }
  if (!tex) return false;
  out.kind = Placed::Kind::EXACT;
  out.texture = tex;
  out.dst[0] = std::round(dst.x);
  out.dst[1] = std::round(dst.y);
  out.dst[2] = float(w);
  out.dst[3] = float(h);
  out.tint = tint;
  out.opaque = entry.opaque;
  out.core = core;
  return true;
}

TTF_Font* SdlPainter::Font(int pixels, FontFace face, bool bold) {
  const auto key = std::make_tuple(pixels, int(face), bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // A face or weight that is not installed falls back to the regular sans.
  TTF_Font* font = TTF_OpenFont(FontPath(face, bold).c_str(), pixels);
  if (!font && bold) font = TTF_OpenFont(FontPath(face, false).c_str(), pixels);
  if (!font && face != FontFace::Sans)
    font = TTF_OpenFont(FontPath(FontFace::Sans, bold).c_str(), pixels);
  if (!font) font = TTF_OpenFont(FontPath(FontFace::Sans, false).c_str(), pixels);
  if (!font) {
    if (!warnedFont_) log_.Write(std::string("Font not opened: ") + TTF_GetError());
    warnedFont_ = true;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

std::optional<SdlPainter::TextLayout> SdlPainter::LayOut(const Text& text, Vec2 scale) const {
  TextLayout l;
  l.sy = std::abs(scale.y) * box_.scale;
  l.sx = std::abs(scale.x) * box_.scale;
  if (!(l.sy > 0 && l.sx > 0)) return std::nullopt;
  l.px = std::clamp(int(std::lround(text.fontSize * l.sy)), kMinPixels, kMaxPixels);
  l.wrap = text.wrapWidth > 0 ? std::max(1, int(std::lround(text.wrapWidth * l.sx))) : 0;
  l.widest = text.maxWidth > 0 ? std::max(1, int(std::lround(text.maxWidth * l.sx))) : 0;
  return l;
}

uint32_t SdlPainter::SetColour(const Text& text) const {
  if (!software_) return 0;
  const Color& c = text.color;
  const uint32_t argb = uint32_t(Byte(c.a)) << 24 | uint32_t(Byte(c.r)) << 16 |
                        uint32_t(Byte(c.g)) << 8 | uint32_t(Byte(c.b));
  return argb == 0 ? 1 : argb;  // a see-through black is still not the white of 0
}

SDL_Surface* SdlPainter::RenderText(const Text& text, int px, int wrap, uint32_t colour) {
  TTF_Font* font = Font(px, text.font, text.bold);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, text.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : text.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color fg = colour == 0
                           ? SDL_Color{255, 255, 255, 255}
                           : SDL_Color{Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), fg, Uint32(wrap));
  const uint32_t alpha = colour >> 24;
  if (!surface || colour == 0 || alpha == 255) return surface;
  // The text's own transparency, on each glyph pixel's coverage (blended text is 32-bit ARGB).
  if (SDL_LockSurface(surface) == 0) {
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                              ptrdiff_t(y) * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        const uint32_t a = ((row[x] >> 24) * alpha + 127) / 255;
        row[x] = (row[x] & 0xffffffu) | a << 24;
      }
    }
    SDL_UnlockSurface(surface);
  }
  return surface;
}

SdlPainter::TextEntry* SdlPainter::TextTexture(const Text& text, const TextLayout& l) {
  const uint32_t colour = SetColour(text);
  const TextKey key{text.text,       l.px,     int(text.font), text.bold, l.wrap,
                    int(text.align), l.widest, colour};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* surface = RenderText(text, l.px, l.wrap, colour);
  if (!surface) return nullptr;
  // Glyphs are set at the height shown; a different horizontal scale stretches them.
  const float stretch = l.sx / l.sy;
  float fit = 1;
  if (l.widest > 0 && float(surface->w) * stretch > float(l.widest)) {
    // Too wide: set again in the size that fits (line breaks kept where they were), then
    // shrink what hinting left over.
    const float share = float(l.widest) / (float(surface->w) * stretch);
    const int px = std::max(kMinPixels, int(std::floor(float(l.px) * share)));
    const int wrap = l.wrap > 0 ? std::max(1, int(std::lround(float(l.wrap) * share))) : 0;
    if (SDL_Surface* smaller = RenderText(text, px, wrap, colour)) {
      SDL_FreeSurface(surface);
      surface = smaller;
    }
    fit = std::min(1.0f, float(l.widest) / (float(surface->w) * stretch));
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  const TextEntry entry{tex, surface->w, surface->h, fit, frame_};
  SDL_FreeSurface(surface);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(key, entry).first->second;
}

Vec2 SdlPainter::TextSize(const Text& text, Vec2 scale) {
  if (!fontsOk_ || text.text.empty()) return {};
  if (!collecting_) {
    // Outside a frame: laid out for the output as it is now.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    box_ = Letterbox::Fit(w, h);
  }
  const std::optional<TextLayout> l = LayOut(text, scale);
  if (!l) return {};
  const TextEntry* e = TextTexture(text, *l);
  if (!e) return {};
  return {float(e->w) * (l->sx / l->sy) * e->fit / box_.scale, float(e->h) * e->fit / box_.scale};
}

void SdlPainter::ForgetUnusedVariants(SpriteEntry& entry) {
  std::erase_if(entry.variants, [this](const Variant& v) {
    if (frame_ - v.seen <= kTextKeepFrames) return false;
    if (v.texture) SDL_DestroyTexture(v.texture);
    return true;
  });
}

void SdlPainter::Purge() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.owner.expired()) {
      Forget(it->second);
      it = sprites_.erase(it);
    } else {
      ForgetUnusedVariants(it->second);
      ++it;
    }
  }
  if (texts_.size() < kTextCacheSoftLimit / 4) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fr
