/*
 * Draws reels in motion: the blurred strip, the glowing panel behind a cell and the frames of a
 * winning symbol. SpinStrip gets its symbols from Column, which renders them once, blurs them with
 * Smear and keeps the result; AnimatedSymbol keeps a cache of its own. Both caches are static,
 * take no lock and hold their surfaces until the program ends. Their keys leave out the picture
 * size, so one key must stand for the same symbols at one size.
 */
#include "shell/art_reels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace fr::art {

namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// Smears an image downwards over `length` pixels (a running box average per column, on the
// premultiplied pixels, so it costs the same for any length).
void Smear(cairo_surface_t* surface, int length) {
  // A window of one row is the image itself, and a length of 0 would make the divisor n zero.
  if (length <= 1) return;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // The rows are overwritten in place, but each original row is needed again when it leaves the
  // window, so the sums read from this copy.
  std::vector<uint32_t> source(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    std::memcpy(&source[size_t(y) * size_t(w)], data + size_t(y) * size_t(stride), size_t(w) * 4);
  std::vector<uint32_t> sums(size_t(w) * 4, 0);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = &source[size_t(y) * size_t(w)];
    const uint32_t* out = y >= length ? &source[size_t(y - length) * size_t(w)] : nullptr;
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    // Near the top the window is still filling. With length 5, row 2 averages rows 0 to 2 and
    // divides by 3; row 7 adds itself, drops row 2 and divides by 5.
    uint32_t n = uint32_t(std::min(y + 1, length));
    for (int x = 0; x < w; ++x) {
      uint32_t* sum = &sums[size_t(x) * 4];
      uint32_t p = 0;
      for (int c = 0; c < 4; ++c) {
        sum[c] += (in[x] >> (8 * c)) & 0xff;
        if (out) sum[c] -= (out[x] >> (8 * c)) & 0xff;
        // All four channels share the divisor, so no colour ends up above its alpha and the pixel
        // stays valid premultiplied data.
        p |= (sum[c] / n) << (8 * c);
      }
      row[x] = p;
    }
  }
  // Cairo has to be told that the pixels changed behind its back.
  cairo_surface_mark_dirty(surface);
}

// The symbol column of a strip, two rounds long so a shifted window never runs off its end,
// smeared downwards over `blur` cells. Cached per key and blur: every frame of a strip reuses it.
cairo_surface_t* Column(const std::string& key, const std::vector<ArtDrawFn>& symbols,
                        const ReelLook& look, int w, int cell, double blur) {
  static std::map<std::pair<std::string, int>, SurfacePtr> cache;
  // Blur is keyed in whole hundredths: 0.701 and 0.709 share the column of whichever came first.
  auto id = std::pair{key, int(blur * 100)};
  auto it = cache.find(id);
  if (it != cache.end()) return it->second.get();
  int n = int(look.order.size());
  SurfacePtr sharp(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, cell * n * 2));
  cairo_t* cr = cairo_create(sharp.get());
  for (int i = 0; i < n * 2; ++i) {
    // The modulo repeats the order for the second round. Its entries index the symbols unchecked,
    // so each must be a valid position in that list.
    int icon = look.order[size_t(i % n)];
    cairo_save(cr);
    cairo_translate(cr, 0, double(i * cell));
    // a touch smaller than at rest: the reel's curve
    cairo_translate(cr, w * 0.05, cell * 0.05);
    cairo_scale(cr, 0.9, 0.9);
    symbols[size_t(icon)](cr, w, cell);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  Smear(sharp.get(), int(blur * cell));
  // The cache keeps ownership and the caller only borrows. Map entries don't move, so the pointer
  // outlasts later insertions.
  return cache.emplace(id, std::move(sharp)).first->second.get();
}

}  // namespace

void SpinStrip(cairo_t* cr, double w, double h, const std::string& key,
               const std::vector<ArtDrawFn>& symbols, const ReelLook& look, double phase,
               double blur) {
  int cell = int(h / 3);
  int n = int(look.order.size());
  cairo_surface_t* column = Column(key, symbols, look, int(w), cell, blur);

  // reel background
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(bg, 0, look.top.r, look.top.g, look.top.b);
  cairo_pattern_add_color_stop_rgb(bg, 0.5, look.middle.r, look.middle.g, look.middle.b);
  cairo_pattern_add_color_stop_rgb(bg, 1, look.top.r, look.top.g, look.top.b);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_pattern_destroy(bg);

  // The order must not be empty, since the phase wraps at its length. With 7 symbols, 200-pixel
  // cells and phase 1.4, start is 280; half a round adds 700, so the window shows column rows 980
  // to 1580 of 2800. Six symbols or more keep the window inside the column at any phase from 0 up.
  double start = std::fmod(phase, double(n)) * cell;
  cairo_set_source_surface(cr, column, 0, -(start + double(n * cell) * 0.5));
  cairo_paint(cr);

  // speed streaks
  for (int i = 0; i < 7; ++i) {
    double x = w * (0.12 + 0.125 * i);
    cairo_pattern_t* s = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(s, 0.5, 1, 1, 1, 0.06 + 0.04 * blur);
    cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
    cairo_set_source(cr, s);
    cairo_rectangle(cr, x, 0, 2, h);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
  }

  // the reel's curve: dark top and bottom, a bright band in the middle
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.75);
  cairo_pattern_add_color_stop_rgba(shade, 0.22, 0, 0, 0, 0.1);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(shade, 0.78, 0, 0, 0, 0.1);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.75);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
}

// The strength acts as an alpha, so it belongs between 0 and 1. It fades the glow and the rays but
// not the two rims.
void BlinkBack(cairo_t* cr, double w, double h, Rgb glow, Rgb rim, double strength) {
  double m = w * 0.04;
  cairo_pattern_t* p =
      cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.62);
  Rgb hi = Light(glow, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, strength);
  cairo_pattern_add_color_stop_rgba(p, 0.7, glow.r, glow.g, glow.b, strength * 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, rim.r, rim.g, rim.b, strength);
  cairo_set_source(cr, p);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.12);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // rays
  cairo_save(cr);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.12);
  cairo_clip(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    cairo_move_to(cr, w / 2, h / 2);
    // The radius w reaches past the panel, and the clip trims the rays to its rounded shape. Each
    // ray covers about 13 of every 30 degrees.
    cairo_arc(cr, w / 2, h / 2, w, a, a + kPi / 14);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12 * strength);
  cairo_fill(cr);
  cairo_restore(cr);
  // double rim
  Color(cr, rim);
  // Half the stroke, 0.0175 w, falls outside the panel's edge, which the 0.04 w margin has room
  // for.
  cairo_set_line_width(cr, w * 0.035);
  RoundRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.12);
  cairo_stroke(cr);
  Color(cr, Light(glow, 0.8), 0.9);
  cairo_set_line_width(cr, w * 0.012);
  RoundRect(cr, m * 2.2, m * 2.2, w - 4.4 * m, h - 4.4 * m, w * 0.1);
  cairo_stroke(cr);
}

void AnimatedSymbol(cairo_t* cr, double w, double h, const std::string& key,
                    const ArtDrawFn& symbol, int frame) {
  // the symbol is drawn once and reused by each of its frames
  static std::map<std::string, SurfacePtr> cache;
  auto it = cache.find(key);
  if (it == cache.end()) {
    SurfacePtr drawn(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h)));
    cairo_t* lc = cairo_create(drawn.get());
    symbol(lc, w, h);
    cairo_destroy(lc);
    it = cache.emplace(key, std::move(drawn)).first;
  }
  cairo_surface_t* layer = it->second.get();

  // Frame 8 stops at 7/8, one step short of a full turn, so going back to frame 1 repeats no pose.
  // Frames 0 and 9 take t = 0 and are handled by their own cases.
  double t = frame >= 1 && frame <= 8 ? (frame - 1) / 8.0 : 0;
  // The pulse peaks at 1.06 in frame 3 (t = 0.25) and shrinks to 0.94 in frame 7 (t = 0.75).
  double scale = frame == 0 ? 1.0 : frame == 9 ? 1.08 : 1.0 + 0.06 * std::sin(t * 2 * kPi);
  cairo_save(cr);
  // Moving the centre to the origin and back makes the symbol swell about its middle rather than
  // its top left corner.
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -w / 2, -h / 2);
  if (frame >= 1) {
    // warm halo behind the symbol while it wins
    cairo_pattern_t* halo = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.5);
    double a = frame == 9 ? 0.7 : 0.25 + 0.2 * std::sin(t * 2 * kPi);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.6, a);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
  }
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint(cr);
  if (frame >= 1) {
    // a diagonal band of light crossing the symbol, masked by its own shape
    double x = -w * 0.6 + t * w * 2.2;
    // With t = 0 the flash would leave the band left of the symbol, so it is set halfway across
    // instead.
    if (frame == 9) x = w * 0.5;
    cairo_pattern_t* band = cairo_pattern_create_linear(x - w * 0.3, 0, x + w * 0.3, h * 0.4);
    double peak = frame == 9 ? 0.9 : 0.75;
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 1, peak);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
    cairo_set_source(cr, band);
    // The symbol's alpha limits the band, and the shared transform keeps mask and painted symbol
    // aligned at each scale.
    cairo_mask_surface(cr, layer, 0, 0);
    cairo_pattern_destroy(band);
    // The two sparkles drift in opposite directions: over the loop this one goes from 0.2 w to
    // 0.725 w, the other from 0.85 w back to about 0.41 w.
    Sparkle(cr, w * (0.2 + 0.6 * t), h * 0.22, w * 0.09, {1, 1, 1}, 0.9);
    Sparkle(cr, w * (0.85 - 0.5 * t), h * 0.78, w * 0.06, {1, 1, 0.8}, 0.8);
  }
  cairo_restore(cr);
}

}  // namespace fr::art
