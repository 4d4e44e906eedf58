#include "platform/painter/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log.h"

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

}  // namespace

std::string SdlPainter::FontPath(bool bold) {
  const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                        "/usr/share/fonts/dejavu/"};
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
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
  fontsOk_ = TTF_WasInit() > 0 && std::filesystem::exists(FontPath(false));
  if (!fontsOk_) log_.Write("Text drawing is off: no font at " + FontPath(false));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (white_) {
    const Uint32 px = 0xffffffffu;
    SDL_UpdateTexture(white_, nullptr, &px, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

SdlPainter::~SdlPainter() {
  for (auto& [key, e] : sprites_) SDL_DestroyTexture(e.texture);
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (white_) SDL_DestroyTexture(white_);
  if (ttfStarted_) TTF_Quit();
}

void SdlPainter::BeginFrame(Color clear) {
  ++frame_;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  box_ = Letterbox::Fit(w, h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Rect v = box_.Viewport();
  const SDL_FRect area{v.x, v.y, v.w, v.h};
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderFillRectF(renderer_, &area);
}

SDL_Texture* SdlPainter::SpriteTexture(const Sprite& sprite) {
  auto it = sprites_.find(sprite.get());
  if (it != sprites_.end()) {
    // Same address but another sprite: the old one died and its memory was reused.
    if (!it->second.owner.expired() && it->second.owner.lock() == sprite) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    sprites_.erase(it);
  }
  const PixelImage& img = sprite->image;
  if (img.width <= 0 || img.height <= 0 ||
      img.pixels.size() != size_t(img.width) * size_t(img.height))
    return nullptr;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!tex) {
    log_.Write("Sprite " + sprite->name + " not uploaded: " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(tex, nullptr, img.pixels.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  sprites_[sprite.get()] = {sprite, tex};
  return tex;
}

void SdlPainter::DrawSprite(const Sprite& sprite, Rect dest, Vec2 centre, float angle, Color tint,
                            bool flipX, bool flipY) {
  SDL_Texture* tex = sprite ? SpriteTexture(sprite) : white_;
  if (!tex) return;
  const Vec2 tl = box_.ToWindow({dest.x, dest.y});
  const SDL_FRect dst{tl.x, tl.y, dest.w * box_.scale, dest.h * box_.scale};
  const Vec2 c = box_.ToWindow(centre);
  const SDL_FPoint pivot{c.x - dst.x, c.y - dst.y};
  SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(tex, Byte(tint.a));
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, double(angle), &pivot,
                    static_cast<SDL_RendererFlip>(flip));
}

TTF_Font* SdlPainter::Font(int pixels, bool bold) {
  const auto key = std::make_pair(pixels, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(FontPath(bold).c_str(), pixels);
  if (!font && bold) font = TTF_OpenFont(FontPath(false).c_str(), pixels);
  if (!font) {
    if (!warnedFont_) log_.Write(std::string("Font not opened: ") + TTF_GetError());
    warnedFont_ = true;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

void SdlPainter::DrawText(const Text& text, Vec2 centre, Vec2 scale, float angle) {
  if (!fontsOk_ || text.text.empty()) return;
  const float sy = std::abs(scale.y) * box_.scale;
  const float sx = std::abs(scale.x) * box_.scale;
  if (sy <= 0 || sx <= 0) return;
  const int px = std::clamp(int(std::lround(text.fontSize * sy)), kMinPixels, kMaxPixels);
  const int wrap = text.wrapWidth > 0 ? std::max(1, int(std::lround(text.wrapWidth * sx))) : 0;
  const TextKey key{text.text, px, text.bold, wrap, int(text.align)};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(px, text.bold);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, text.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : text.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    // Rendered white and tinted at draw time, so a colour change costs no new texture.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
    if (!surface) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    TextEntry entry{tex, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    it = texts_.emplace(key, entry).first;
  }
  TextEntry& e = it->second;
  e.lastUsed = frame_;
  // Glyphs were set at the height shown; a different horizontal scale stretches them.
  const float w = float(e.w) * (sx / sy);
  const float h = float(e.h);
  const Vec2 c = box_.ToWindow(centre);
  const float boxW = wrap > 0 ? float(wrap) : w;
  float x = c.x - boxW / 2;
  if (text.align == TextAlign::Center) x += (boxW - w) / 2;
  if (text.align == TextAlign::Right) x += boxW - w;
  const SDL_FRect dst{x, c.y - h / 2, w, h};
  const SDL_FPoint pivot{c.x - dst.x, c.y - dst.y};
  SDL_SetTextureColorMod(e.texture, Byte(text.color.r), Byte(text.color.g), Byte(text.color.b));
  SDL_SetTextureAlphaMod(e.texture, Byte(text.color.a));
  SDL_RenderCopyExF(renderer_, e.texture, nullptr, &dst, double(angle), &pivot, SDL_FLIP_NONE);
}

void SdlPainter::EndFrame() {
  if (frame_ % 60 == 0) Purge();
}

void SdlPainter::Purge() {
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.owner.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = sprites_.erase(it);
    } else {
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
