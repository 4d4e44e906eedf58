/*
 * Turns catalogue items into named sprites: ProceduralArt draws each item with cairo and converts
 * its pixels, while FlatArt fills images with a colour hashed from the name. Single and List look
 * the path up first, and an unknown path gives a null sprite or an empty list. Both providers
 * finish in MakeSprite, so names and pivots agree whichever is used. Nothing is cached here: each
 * call builds its image again.
 */
#include "shell/art_provider.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace fr {

uint32_t StraightAlpha(uint32_t p) {
  uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p;
  // Half the alpha is added to round to nearest: at alpha 128 a channel of 64 becomes (16320 + 64)
  // / 128 = 128. The cap keeps a channel larger than its alpha from spilling into its neighbour.
  auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un(p & 0xff);
}

PixelImage ProceduralArt::Render(const ArtItem& item) {
  PixelImage image(item.width, item.height);
  if (item.width <= 0 || item.height <= 0) return image;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, item.width, item.height);
  cairo_t* cr = cairo_create(surface);
  if (item.draw) item.draw(cr, item.width, item.height);
  cairo_destroy(cr);
  // Cairo must finish pending drawing before its pixel memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < item.height; ++y) {
    const unsigned char* row = data + size_t(y) * size_t(stride);
    for (int x = 0; x < item.width; ++x) {
      uint32_t p;
      // ARGB32 pixels are native-endian 32-bit words, so copying one whole puts alpha in the top
      // byte on any machine.
      std::memcpy(&p, row + size_t(x) * 4, 4);
      image.At(x, y) = StraightAlpha(p);
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

namespace {

Sprite MakeSprite(std::string name, const ArtItem& item, PixelImage image) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->image = std::move(image);
  data->pivotX = item.pivotX;
  data->pivotY = item.pivotY;
  return data;
}

}  // namespace

Sprite ProceduralArt::Single(std::string_view path) {
  const ArtItem* item = catalog_.FindSingle(path);
  if (!item) return nullptr;
  return MakeSprite(std::string(path), *item, Render(*item));
}

std::vector<Sprite> ProceduralArt::List(std::string_view path) {
  std::vector<Sprite> out;
  const std::vector<ArtItem>* items = catalog_.FindList(path);
  if (!items) return out;
  out.reserve(items->size());
  for (size_t i = 0; i < items->size(); ++i)
    out.push_back(
        MakeSprite(std::string(path) + "_" + std::to_string(i), (*items)[i], Render((*items)[i])));
  return out;
}

namespace {

// FNV-1a: a stable colour per name.
uint32_t NameColour(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  return 0xff000000u | (h & 0xffffff);
}

PixelImage Tile(std::string_view name) {
  PixelImage image(4, 4, NameColour(name));
  // One black corner pixel gives the tile its second colour.
  image.At(0, 0) = 0xff000000u;
  return image;
}

}  // namespace

Sprite FlatArt::Single(std::string_view path) {
  const ArtItem* item = catalog_.FindSingle(path);
  if (!item) return nullptr;
  return MakeSprite(std::string(path), *item, Tile(path));
}

std::vector<Sprite> FlatArt::List(std::string_view path) {
  std::vector<Sprite> out;
  const std::vector<ArtItem>* items = catalog_.FindList(path);
  if (!items) return out;
  for (size_t i = 0; i < items->size(); ++i) {
    std::string name = std::string(path) + "_" + std::to_string(i);
    out.push_back(MakeSprite(name, (*items)[i], Tile(name)));
  }
  return out;
}

Sprite FlatArt::Drawn(std::string_view name, const ArtItem& item) {
  return MakeSprite(
      std::string(name), item,
      PixelImage(std::max(0, item.width), std::max(0, item.height), NameColour(name)));
}

}  // namespace fr
