// The game screens' cabinets, one per theme, and the pieces all screens share (see
// art_cabinet.h).

#include "shell/art_cabinet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "shell/art_catalog.h"

namespace fr {

namespace {

using namespace art;
using art::Color;  // the drawing call, not the widgets' colour
using cabinet::kCell;
using cabinet::kLinePad;
using cabinet::kReelHeight;
using cabinet::kReelLeft;
using cabinet::kReelTop;
using cabinet::kReelWidth;

struct Theme {
  const char* key;
  Rgb backTop, backBottom;               // the backdrop
  Rgb glow;                              // light behind the reels, meter rims
  Rgb frameLight, frameDark, frameLine;  // the bezel around the reels and the plates' rims
  Rgb panel;                             // the inset plates' glass
  Rgb reelTop, reelMiddle;               // the reels, as the spinning strips draw them
  int motif;                             // the backdrop's pattern
};

constexpr std::array<Theme, 4> kThemes{{
    {"G01", Hex(0x5a0c14), Hex(0x1a0306), Hex(0xffb040), Hex(0xffe9a0), Hex(0xa8660a),
     Hex(0x3a1800), Hex(0x1c0608), Hex(0xcfc2a0), Hex(0xfffaf0), 0},
    {"G02", Hex(0x0f4a24), Hex(0x03140a), Hex(0x7dff8a), Hex(0xfff0a0), Hex(0xb87400),
     Hex(0x3a2200), Hex(0x05180c), Hex(0x0c3a1e), Hex(0x2f7a3e), 1},
    {"G03", Hex(0x2c0c48), Hex(0x07020f), Hex(0xff9a3c), Hex(0xffd9a0), Hex(0x8a3a00),
     Hex(0x2a0c00), Hex(0x0e0418), Hex(0x10061c), Hex(0x3a1a5a), 2},
    {"G04", Hex(0x0d3a1e), Hex(0x041a0c), Hex(0x9ad8ff), Hex(0xe8f2ff), Hex(0x3a5a8a),
     Hex(0x0a1a3a), Hex(0x061224), Hex(0xd8d0b8), Hex(0xfffcf0), 3},
}};

constexpr double kFrame = 22;  // the bezel's width around the reels

uint32_t Next(uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  return seed >> 8;
}

// The backdrop's pattern, faint, behind everything.
void Motif(cairo_t* cr, const Theme& t, double w, double h) {
  uint32_t seed = 97u + uint32_t(t.motif) * 31u;
  switch (t.motif) {
    case 0:  // art-deco rays from the top
      for (int i = 0; i < 36; ++i) {
        const double a = kPi * (0.05 + 0.9 * i / 35.0);
        cairo_move_to(cr, w / 2, -h * 0.2);
        cairo_line_to(cr, w / 2 + std::cos(a) * w * 1.5, -h * 0.2 + std::sin(a) * w * 1.5);
        cairo_line_to(cr, w / 2 + std::cos(a + 0.03) * w * 1.5,
                      -h * 0.2 + std::sin(a + 0.03) * w * 1.5);
        cairo_close_path(cr);
      }
      Color(cr, t.glow, 0.06);
      cairo_fill(cr);
      break;
    case 1:  // leaves
      for (int i = 0; i < 60; ++i) {
        const double x = double(Next(seed) % 1920);
        const double y = double(Next(seed) % 1080);
        const double len = 40 + double(Next(seed) % 70);
        const double a = double(Next(seed) % 628) / 100;
        Around(cr, x, y, 1, a, [&] {
          cairo_move_to(cr, 0, 0);
          cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.75, -len * 0.28, len, 0);
          cairo_curve_to(cr, len * 0.75, len * 0.28, len * 0.3, len * 0.3, 0, 0);
          Color(cr, Hex(0x3ad06a), 0.07);
          cairo_fill(cr);
        });
      }
      break;
    case 2:  // stars and a moon
      for (int i = 0; i < 90; ++i) {
        const double x = double(Next(seed) % 1920);
        const double y = double(Next(seed) % 1080);
        Sparkle(cr, x, y, 3 + double(Next(seed) % 7), Hex(0xffe8c0), 0.25);
      }
      Color(cr, Hex(0xfff0c8), 0.12);
      Circle(cr, w * 0.9, h * 0.2, 120);
      cairo_fill(cr);
      break;
    default:  // mown turf stripes and a rail
      for (int i = 0; i < 16; ++i) {
        Color(cr, i % 2 ? Hex(0x2a8a3a) : Hex(0x1a6a2a), 0.16);
        cairo_rectangle(cr, 0, h * 0.35 + i * 44, w, 44);
        cairo_fill(cr);
      }
      Color(cr, Hex(0xffffff), 0.08);
      cairo_rectangle(cr, 0, h * 0.33, w, 8);
      cairo_fill(cr);
      break;
  }
}

// An inset plate of dark glass in a rim: meters, display boxes, the sena panel.
void Inset(cairo_t* cr, const Theme& t, double w, double h, double radius, bool glow) {
  const double m = 3;
  Shape(cr, [&] { RoundRect(cr, m, m, w - 2 * m, h - 2 * m, radius); },
        {.light = t.frameLight,
         .dark = t.frameDark,
         .outline = t.frameLine,
         .line = 3,
         .gloss = false});
  const double r = 7;
  RoundRect(cr, r, r, w - 2 * r, h - 2 * r, std::max(2.0, radius - 4));
  VGrad(cr, r, h - r, Dark(t.panel, 0.2), Light(t.panel, 0.08));
  cairo_fill(cr);
  if (glow) {
    // a soft inner light along the rim
    cairo_save(cr);
    RoundRect(cr, r, r, w - 2 * r, h - 2 * r, std::max(2.0, radius - 4));
    cairo_clip(cr);
    Color(cr, t.glow, 0.55);
    cairo_set_line_width(cr, 6);
    RoundRect(cr, r, r, w - 2 * r, h - 2 * r, std::max(2.0, radius - 4));
    cairo_stroke(cr);
    Color(cr, t.glow, 0.18);
    cairo_set_line_width(cr, 18);
    RoundRect(cr, r, r, w - 2 * r, h - 2 * r, std::max(2.0, radius - 4));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // glass reflection on the upper half
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r, 0, h * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.12);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, p);
  RoundRect(cr, r + 2, r + 2, w - 2 * r - 4, h * 0.45, std::max(2.0, radius - 6));
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Backdrop(cairo_t* cr, const Theme& t, double w, double h) {
  VGrad(cr, 0, h, t.backTop, t.backBottom);
  Cover(cr, w, h);
  Motif(cr, t, w, h);
  // the light behind the reels
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, kReelTop + kReelHeight / 2, 0, w / 2,
                                                   kReelTop + kReelHeight / 2, w * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0, t.glow.r, t.glow.g, t.glow.b, 0.28);
  cairo_pattern_add_color_stop_rgba(p, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, p);
  Cover(cr, w, h);
  cairo_pattern_destroy(p);

  // the top band for the meters and the tray of the button panel
  VGrad(cr, 0, 140, Dark(t.backBottom, 0.3), Dark(t.backTop, 0.35), 0.85);
  cairo_rectangle(cr, 0, 0, w, 140);
  cairo_fill(cr);
  Color(cr, t.frameLight, 0.5);
  cairo_rectangle(cr, 0, 139, w, 2);
  cairo_fill(cr);
  VGrad(cr, 944, h, Dark(t.backTop, 0.45), Dark(t.backBottom, 0.5), 0.92);
  cairo_rectangle(cr, 0, 944, w, h - 944);
  cairo_fill(cr);
  Color(cr, t.frameLight, 0.5);
  cairo_rectangle(cr, 0, 944, w, 2);
  cairo_fill(cr);

  // the side pillars holding the displays
  for (double x : {16.0, w - 16.0 - 380.0}) {
    Shape(cr, [&] { RoundRect(cr, x, kReelTop - 4, 380, kReelHeight + 8, 26); },
          {.light = Dark(t.backTop, 0.15),
           .dark = Dark(t.backBottom, 0.3),
           .outline = Dark(t.frameDark, 0.2),
           .line = 3,
           .gloss = false});
  }

  // the bezel around the reels, with its shadow
  DropShadow(cr, w / 2, kReelTop + kReelHeight / 2 + 20, kReelWidth * 0.56, kReelHeight * 0.58,
             0.6);
  Shape(cr,
        [&] {
          RoundRect(cr, kReelLeft - kFrame, kReelTop - kFrame, kReelWidth + 2 * kFrame,
                    kReelHeight + 2 * kFrame, 28);
        },
        {.light = t.frameLight, .dark = t.frameDark, .outline = t.frameLine, .line = 4});
  Color(cr, Dark(t.frameDark, 0.5));
  cairo_rectangle(cr, kReelLeft - 5, kReelTop - 5, kReelWidth + 10, kReelHeight + 10);
  cairo_fill(cr);
  // rivets on the bezel
  for (int i = 0; i <= 10; ++i) {
    const double x = kReelLeft + kReelWidth * i / 10;
    for (double y : {kReelTop - kFrame / 2 - 1, kReelTop + kReelHeight + kFrame / 2 + 1})
      Ball(cr, x, y, 4.5, t.frameLight);
  }
}

// The reels at rest: each column as the strips draw it, the rows parted by fine rules.
void ReelWindow(cairo_t* cr, const Theme& t, double w, double h) {
  const double cw = w / 5;
  for (int r = 0; r < 5; ++r) {
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(bg, 0, t.reelTop.r, t.reelTop.g, t.reelTop.b);
    cairo_pattern_add_color_stop_rgb(bg, 0.5, t.reelMiddle.r, t.reelMiddle.g, t.reelMiddle.b);
    cairo_pattern_add_color_stop_rgb(bg, 1, t.reelTop.r, t.reelTop.g, t.reelTop.b);
    cairo_set_source(cr, bg);
    cairo_rectangle(cr, r * cw, 0, cw, h);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
  }
  // the reels' curve, lighter than while spinning
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(shade, 0.18, 0, 0, 0, 0.05);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 1, 1, 1, 0.06);
  cairo_pattern_add_color_stop_rgba(shade, 0.82, 0, 0, 0, 0.05);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, shade);
  Cover(cr, w, h);
  cairo_pattern_destroy(shade);
  // rows: each cell a shallow well, darker at its top and bottom, so the three rows read apart
  // even where no rule crosses them (the rules themselves lie over the reels, RowRule)
  for (int row = 0; row < 3; ++row) {
    const double y0 = h * row / 3;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h / 3);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 0.12, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.88, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.16);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0, w, h / 3);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // reels: a dark gap between neighbours
  for (int r = 1; r < 5; ++r) {
    const double x = r * cw;
    cairo_pattern_t* p = cairo_pattern_create_linear(x - 6, 0, x + 6, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x - 6, 0, 12, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Color(cr, t.frameDark, 0.9);
    cairo_rectangle(cr, x - 1.5, 0, 3, h);
    cairo_fill(cr);
  }
}

// The ledge under the reels (the title, the message line, the sena).
void Ledge(cairo_t* cr, const Theme& t, double w, double h) {
  Shape(cr, [&] { RoundRect(cr, 3, 3, w - 6, h - 6, h * 0.3); },
        {.light = t.frameLight, .dark = t.frameDark, .outline = t.frameLine, .line = 3});
  RoundRect(cr, 10, 10, w - 20, h - 20, h * 0.24);
  VGrad(cr, 10, h - 10, Dark(t.panel, 0.1), Light(t.panel, 0.12));
  cairo_fill(cr);
}

// The win banner: a burst of light behind a framed plate, the rays reaching out past it.
void Banner(cairo_t* cr, const Theme& t, double w, double h) {
  // Rays that fade out inside the picture's edges: an ellipse as wide and high as the picture.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / h, 1);
  for (int i = 0; i < 28; ++i) {
    const double a = i * kPi / 14;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(a) * h, std::sin(a) * h);
    cairo_line_to(cr, std::cos(a + 0.11) * h, std::sin(a + 0.11) * h);
    cairo_close_path(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, h * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, t.glow.r, t.glow.g, t.glow.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.55, t.glow.r, t.glow.g, t.glow.b, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // and a soft halo all round
  cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, h * 0.5);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
  cairo_set_source(cr, halo);
  Circle(cr, 0, 0, h * 0.5);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  cairo_restore(cr);
  const double mx = w * 0.13;
  const double my = h * 0.2;
  DropShadow(cr, w / 2, h / 2 + 14, w / 2 - mx, h / 2 - my, 0.55);
  Shape(
      cr, [&] { RoundRect(cr, mx, my, w - 2 * mx, h - 2 * my, 34); },
      {.light = Light(t.frameLight, 0.2), .dark = t.frameDark, .outline = t.frameLine, .line = 5});
  RoundRect(cr, mx + 14, my + 14, w - 2 * mx - 28, h - 2 * my - 28, 24);
  VGrad(cr, my, h - my, Hex(0x0a0a10), Dark(t.panel, 0.15));
  cairo_fill(cr);
  cairo_pattern_t* lit = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.35);
  cairo_pattern_add_color_stop_rgba(lit, 0, t.glow.r, t.glow.g, t.glow.b, 0.35);
  cairo_pattern_add_color_stop_rgba(lit, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, lit);
  RoundRect(cr, mx + 16, my + 16, w - 2 * mx - 32, h - 2 * my - 32, 22);
  cairo_fill(cr);
  cairo_pattern_destroy(lit);
  // a row of bulbs along the frame, as on a marquee
  for (int i = 0; i <= 16; ++i) {
    const double x = mx + 18 + (w - 2 * mx - 36) * i / 16;
    Ball(cr, x, my + 7, 4.5, Hex(0xfff0a0));
    Ball(cr, x, h - my - 7, 4.5, Hex(0xfff0a0));
  }
}

// A help page: a framed sheet over the whole screen above the panel.
void Page(cairo_t* cr, const Theme& t, double w, double h) {
  Shape(cr, [&] { RoundRect(cr, 4, 4, w - 8, h - 8, 30); },
        {.light = t.frameLight,
         .dark = t.frameDark,
         .outline = t.frameLine,
         .line = 4,
         .gloss = false});
  RoundRect(cr, 16, 16, w - 32, h - 32, 22);
  VGrad(cr, 16, h - 16, Light(t.backTop, 0.05), Dark(t.backBottom, 0.1));
  cairo_fill(cr);
  cairo_save(cr);
  RoundRect(cr, 16, 16, w - 32, h - 32, 22);
  cairo_clip(cr);
  Motif(cr, t, w, h);
  cairo_restore(cr);
}

// A card on a help page.
void Card(cairo_t* cr, const Theme& t, double w, double h) {
  RoundRect(cr, 3, 3, w - 6, h - 6, 18);
  Color(cr, Dark(t.panel, 0.1), 0.85);
  cairo_fill_preserve(cr);
  Color(cr, t.frameLight, 0.55);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// A panel button's plate in the theme.
void ButtonPlate(cairo_t* cr, Rgb light, Rgb dark, Rgb outline, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.46, h * 0.12, 0.4);
  Shape(cr, [&] { RoundRect(cr, 5, 4, w - 10, h - 12, h * 0.24); },
        {.light = light, .dark = dark, .outline = outline, .line = 4});
}

// ---- pieces that take their colour from the image's tint

// A run from (x0, y0) to (x1, y1), in two pictures drawn one after the other for a whole line:
// first its soft glow and dark edge, then its light core, so where two runs meet no edge is laid
// over a core. Round ends make the joints.
void StrokeEdge(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const struct {
    double width;
    Rgb colour;
    double alpha;
  } layers[] = {{24, {1, 1, 1}, 0.22}, {13, {0, 0, 0}, 0.85}};
  for (const auto& l : layers) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Color(cr, l.colour, l.alpha);
    cairo_set_line_width(cr, l.width);
    cairo_stroke(cr);
  }
}

void StrokeCore(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Color(cr, {1, 1, 1});
  cairo_set_line_width(cr, 7.5);
  cairo_stroke(cr);
  // a highlight along the core, grey so the tint darkens it a little less than the core
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Color(cr, {1, 1, 1}, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A line marker: a tab pointing into the reels (to the right; mirrored on the right side), white
// and grey so the tint colours it, the number black on it.
void Marker(cairo_t* cr, double w, double h) {
  const double tip = h * 0.42;
  const double r = h * 0.3;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 2 + r, 2 + r, r, kPi, 1.5 * kPi);
  cairo_line_to(cr, w - 2 - tip, 2);
  cairo_line_to(cr, w - 2, h / 2);
  cairo_line_to(cr, w - 2 - tip, h - 2);
  cairo_arc(cr, 2 + r, h - 2 - r, r, 0.5 * kPi, kPi);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.7, 0.7);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  Color(cr, {0, 0, 0}, 0.85);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The same tab upright, pointing down into a reel, for the vertical lines.
void MarkerDown(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w, 0);
  cairo_rotate(cr, kPi / 2);
  Marker(cr, h, w);
  cairo_restore(cr);
}

void SenaDisc(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.56, w * 0.46, h * 0.46, 0.5);
  Circle(cr, w / 2, h / 2, w * 0.43);
  cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.4, h * 0.35, 2, w / 2, h / 2, w * 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.8, 0.8);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Circle(cr, w / 2, h / 2, w * 0.43);
  Color(cr, {0.35, 0.35, 0.35});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void HintBubble(cairo_t* cr, double w, double h) {
  RoundRect(cr, 4, 4, w - 8, h - 8, h * 0.4);
  Color(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  Color(cr, {0.1, 0.1, 0.1});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void HintArrow(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 4, h / 2);
  cairo_line_to(cr, w * 0.55, 4);
  cairo_line_to(cr, w * 0.55, h * 0.3);
  cairo_line_to(cr, w - 4, h * 0.3);
  cairo_line_to(cr, w - 4, h * 0.7);
  cairo_line_to(cr, w * 0.55, h * 0.7);
  cairo_line_to(cr, w * 0.55, h - 4);
  cairo_close_path(cr);
  Color(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  Color(cr, {0.1, 0.1, 0.1});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The turf screen's bonus announcement: a rosette ribbon across a golden plate.
// The rosettes stand on the frame's ends, clear of the word between them.
void GoBonus(cairo_t* cr, double w, double h) {
  Banner(cr, kThemes[3], w, h);
  for (double x : {w * 0.13, w * 0.87}) {
    Shape(cr, [&] { Star(cr, x, h / 2, h * 0.26, h * 0.19, 16); },
          {.light = Hex(0x6ab0ff), .dark = Hex(0x1a3a9a), .outline = Hex(0xe8f2ff), .line = 3});
    Ball(cr, x, h / 2, h * 0.14, Hex(0xffd040));
  }
}

// The interstitial countdown: a ring around the number.
void Countdown(cairo_t* cr, double w, double h) {
  Circle(cr, w / 2, h / 2, w * 0.46);
  Color(cr, Hex(0x101018), 0.92);
  cairo_fill_preserve(cr);
  Color(cr, Hex(0xffd34d));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  Circle(cr, w / 2, h / 2, w * 0.4);
  Color(cr, Hex(0xffd34d), 0.35);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// The rule between two rows, laid over the reels so it stays while they spin: a groove in the
// bezel's metal, dark with a lit lower lip.
void RowRule(cairo_t* cr, const Theme& t, double w, double h) {
  const double m = h / 2;
  Color(cr, {0, 0, 0}, 0.28);
  cairo_rectangle(cr, 0, m - 5, w, 10);
  cairo_fill(cr);
  VGrad(cr, m - 3, m + 3, Dark(t.frameDark, 0.35), Light(t.frameLight, 0.1));
  cairo_rectangle(cr, 0, m - 3, w, 6);
  cairo_fill(cr);
  Color(cr, Light(t.frameLight, 0.4), 0.9);
  cairo_rectangle(cr, 0, m + 2, w, 1.2);
  cairo_fill(cr);
  Color(cr, {0, 0, 0}, 0.55);
  cairo_rectangle(cr, 0, m - 3, w, 1);
  cairo_fill(cr);
}

// The reels' curve under glass, top and bottom: the symbols turn away into the dark.
void GlassShade(cairo_t* cr, const Theme&, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 0, 0, 0, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  Cover(cr, w, h);
  cairo_pattern_destroy(p);
  // the glass catches the light along its top edge
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 10);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, 10);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A meter's display: a dark screen with a faint dot grid, lit from inside in the theme's glow,
// behind glass in a rim.
void Meter(cairo_t* cr, const Theme& t, double w, double h) {
  const double m = 3;
  Shape(cr, [&] { RoundRect(cr, m, m, w - 2 * m, h - 2 * m, 22); },
        {.light = t.frameLight,
         .dark = t.frameDark,
         .outline = t.frameLine,
         .line = 3,
         .gloss = false});
  const double r = 9;
  RoundRect(cr, r, r, w - 2 * r, h - 2 * r, 15);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  VGrad(cr, r, h - r, Hex(0x050507), Hex(0x0c0c12));
  cairo_fill(cr);
  // the light of the digits, strongest in the middle
  cairo_pattern_t* lit = cairo_pattern_create_radial(w / 2, h * 0.58, 0, w / 2, h * 0.58, w * 0.42);
  cairo_pattern_add_color_stop_rgba(lit, 0, t.glow.r, t.glow.g, t.glow.b, 0.30);
  cairo_pattern_add_color_stop_rgba(lit, 0.6, t.glow.r, t.glow.g, t.glow.b, 0.10);
  cairo_pattern_add_color_stop_rgba(lit, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, lit);
  Cover(cr, w, h);
  cairo_pattern_destroy(lit);
  // the dot grid of a display panel
  Color(cr, {0, 0, 0}, 0.35);
  for (double y = r + 2; y < h - r; y += 4) {
    cairo_rectangle(cr, r, y, w - 2 * r, 1);
  }
  cairo_fill(cr);
  // rim light along the glass edge
  Color(cr, t.glow, 0.65);
  cairo_set_line_width(cr, 3);
  RoundRect(cr, r + 1.5, r + 1.5, w - 2 * r - 3, h - 2 * r - 3, 14);
  cairo_stroke(cr);
  // glass reflection
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r, 0, h * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.14);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, p);
  RoundRect(cr, r + 3, r + 3, w - 2 * r - 6, h * 0.4, 12);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// A soft light, white, for an image's tint to colour: behind glowing digits and banners.
void Glow(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  Circle(cr, 0, 0, 1);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// The paid display of the screens whose paid text names itself: a payout tray, a stack of coins
// at its left end, so the empty tray at rest looks meant.
void PaidTray(cairo_t* cr, const Theme& t, double w, double h) {
  Inset(cr, t, w, h, 18, false);
  const double cx = 46;
  const double cy = h / 2 + 8;
  for (int i = 0; i < 4; ++i) {
    const double y = cy - i * 9;
    Ellipse(cr, cx, y + 4, 24, 8);
    Color(cr, Hex(0x8a5a00));
    cairo_fill(cr);
    Ellipse(cr, cx, y, 24, 8);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 24, 0, cx + 24, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.82, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.6, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  Sparkle(cr, cx + 14, cy - 36, 9, {1, 1, 1}, 0.9);
}

// The sena's six numbers sit in a lit trough; the ball in a glowing ring of its own.
void SenaTrough(cairo_t* cr, const Theme& t, double w, double h) {
  RoundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
  VGrad(cr, 2, h - 2, Hex(0x020204), Hex(0x10121a));
  cairo_fill_preserve(cr);
  Color(cr, t.glow, 0.7);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_pattern_t* lit = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(lit, 0, t.glow.r, t.glow.g, t.glow.b, 0.22);
  cairo_pattern_add_color_stop_rgba(lit, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, lit);
  RoundRect(cr, 4, 4, w - 8, h - 8, h / 2 - 4);
  cairo_fill(cr);
  cairo_pattern_destroy(lit);
}

void BallRing(cairo_t* cr, const Theme& t, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, w * 0.3, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, t.glow.r, t.glow.g, t.glow.b, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, p);
  Circle(cr, w / 2, h / 2, w / 2);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Circle(cr, w / 2, h / 2, w * 0.39);
  Color(cr, Hex(0x050507));
  cairo_fill_preserve(cr);
  Color(cr, t.frameLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The plaque a line win arrives on, over the middle of the reels.
void Plaque(cairo_t* cr, const Theme& t, double w, double h) {
  DropShadow(cr, w / 2, h * 0.62, w * 0.46, h * 0.4, 0.55);
  const double mx = 10;
  const double my = 12;
  Shape(cr, [&] { RoundRect(cr, mx, my, w - 2 * mx, h - 2 * my, (h - 2 * my) * 0.45); },
        {.light = t.frameLight, .dark = t.frameDark, .outline = t.frameLine, .line = 4});
  RoundRect(cr, mx + 10, my + 10, w - 2 * mx - 20, h - 2 * my - 20, (h - 2 * my - 20) * 0.45);
  VGrad(cr, my, h - my, Hex(0x0a0a10), Dark(t.panel, 0.2));
  cairo_fill(cr);
  cairo_pattern_t* lit = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.4);
  cairo_pattern_add_color_stop_rgba(lit, 0, t.glow.r, t.glow.g, t.glow.b, 0.35);
  cairo_pattern_add_color_stop_rgba(lit, 1, t.glow.r, t.glow.g, t.glow.b, 0);
  cairo_set_source(cr, lit);
  RoundRect(cr, mx + 12, my + 12, w - 2 * mx - 24, h - 2 * my - 24, (h - 2 * my - 24) * 0.45);
  cairo_fill(cr);
  cairo_pattern_destroy(lit);
  Sparkle(cr, mx + 34, my + 22, 18, {1, 1, 1}, 0.9);
  Sparkle(cr, w - mx - 36, h - my - 24, 15, {1, 1, 1}, 0.8);
}

// A gold coin seen face on; turning it is the image's width.
void Coin(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) / 2 - 2;
  Circle(cr, w / 2, h / 2, r);
  Color(cr, Hex(0x8a5a00));
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.38, h * 0.34, 1, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.8, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.5, 0.05);
  cairo_set_source(cr, p);
  Circle(cr, w / 2, h / 2, r - 3);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Color(cr, Hex(0xa06a00), 0.9);
  cairo_set_line_width(cr, 2);
  Circle(cr, w / 2, h / 2, r * 0.68);
  cairo_stroke(cr);
  Color(cr, Hex(0xfff0b0));
  Star(cr, w / 2, h / 2, r * 0.45, r * 0.2, 5);
  cairo_fill(cr);
}

void Twinkle(cairo_t* cr, double w, double h) {
  Sparkle(cr, w / 2, h / 2, std::min(w, h) / 2, {1, 1, 1}, 1);
}

}  // namespace

namespace cabinet {

std::span<const BackdropPiece> BackdropPieces() {
  static constexpr std::array<BackdropPiece, 4> kPieces{{
      {"backTop", {0, 0, kDesignWidth, kReelTop}},
      {"backBottom",
       {0, kReelTop + kReelHeight, kDesignWidth, kDesignHeight - kReelTop - kReelHeight}},
      {"backLeft", {0, kReelTop, kReelLeft, kReelHeight}},
      {"backRight",
       {kReelLeft + kReelWidth, kReelTop, kDesignWidth - kReelLeft - kReelWidth, kReelHeight}},
  }};
  return kPieces;
}

std::string ThemeSprite(std::string_view theme, std::string_view part) {
  return "cab." + std::string(theme) + "." + std::string(part);
}

Rgb LineColour(int line) {
  // Hues around the wheel by the golden angle, so neighbouring numbers differ clearly.
  static constexpr std::array<uint32_t, 25> kColours{
      0xff3b3b, 0x3bb0ff, 0x4cff5a, 0xffd23b, 0xff3bd8, 0x3bfff0, 0xff8c1a, 0xa66bff, 0xb8ff3b,
      0xff6b9e, 0x1a8cff, 0x2ee68a, 0xffb03b, 0xd93bff, 0x7affff, 0xff5a1a, 0x6b7aff, 0xe6ff5a,
      0xff3b6b, 0x3bffb0, 0xffe97a, 0xc0c0ff, 0xffa0a0, 0xa0ffa0, 0xa0e0ff};
  return Hex(kColours[size_t(std::abs(line)) % kColours.size()]);
}

}  // namespace cabinet

void AddCabinetArt(ArtCatalog& catalog) {
  for (const Theme& t : kThemes) {
    const Theme* theme = &t;
    auto add = [&](std::string_view part, int w, int h, auto draw) {
      catalog.AddSingle(
          cabinet::ThemeSprite(t.key, part),
          {w, h, [theme, draw](cairo_t* cr, double cw, double ch) { draw(cr, *theme, cw, ch); }});
    };
    // The backdrop in four pieces around the reel window, which the reels cover anyway: a frame
    // then blends 0.6 million pixels fewer.
    for (const cabinet::BackdropPiece& piece : cabinet::BackdropPieces()) {
      const Rect r = piece.area;
      catalog.AddSingle(cabinet::ThemeSprite(t.key, piece.part),
                        {int(r.w), int(r.h), [theme, r](cairo_t* cr, double, double) {
                           cairo_translate(cr, -r.x, -r.y);
                           Backdrop(cr, *theme, 1920, 1080);
                         }});
    }
    add("reels", int(kReelWidth), int(kReelHeight), ReelWindow);
    add("rowRule", int(kReelWidth), 12, RowRule);
    add("glassShade", int(kReelWidth), 44, GlassShade);
    add("meter", 440, 118, Meter);
    add("meterWide", 720, 118, Meter);
    add("boxPaid", 350, 124, PaidTray);
    add("senaTrough", 490, 88, SenaTrough);
    add("senaPot", 250, 58, Meter);
    add("ballRing", 112, 112, BallRing);
    add("plaque", 640, 170, Plaque);
    add("box", 350, 124,
        [](cairo_t* cr, const Theme& th, double w, double h) { Inset(cr, th, w, h, 18, false); });
    add("boxLarge", 350, 150,
        [](cairo_t* cr, const Theme& th, double w, double h) { Inset(cr, th, w, h, 20, true); });
    add("ledge", 1000, 104, Ledge);
    add("banner", 1160, 460, Banner);
    add("page", 1880, 910, Page);
    add("pauseCard", 760, 640, Page);
    add("card", 340, 300, Card);
    add("button", 230, 112, [](cairo_t* cr, const Theme& th, double w, double h) {
      ButtonPlate(cr, Light(th.frameDark, 0.1), Dark(th.backTop, 0.1), th.frameLight, w, h);
    });
    add("play", 380, 112, [](cairo_t* cr, const Theme&, double w, double h) {
      ButtonPlate(cr, Hex(0x5fd35a), Hex(0x1d6a2a), Hex(0xd8ffd0), w, h);
    });
    add("exit", 220, 112, [](cairo_t* cr, const Theme&, double w, double h) {
      ButtonPlate(cr, Hex(0xe05050), Hex(0x801818), Hex(0xffb0b0), w, h);
    });
  }

  const double p = kLinePad;
  // Each run's edge picture, and its core under the same name with cabinet::kLineCore after it.
  const auto run = [&catalog, p](std::string_view name, int w, int h, bool down) {
    for (bool core : {false, true}) {
      catalog.AddSingle(std::string(name) + (core ? std::string(cabinet::kLineCore) : ""),
                        {w, h, [p, core, down](cairo_t* cr, double cw, double ch) {
                           const double x1 = down ? p : cw - p;
                           const double y1 = ch - p;
                           (core ? StrokeCore : StrokeEdge)(cr, p, p, x1, y1);
                         }});
    }
  };
  run(cabinet::kLineFlat, int(kCell + 2 * p), int(2 * p), false);
  run(cabinet::kLineStep, int(kCell + 2 * p), int(kCell + 2 * p), false);
  run(cabinet::kLineJump, int(kCell + 2 * p), int(2 * kCell + 2 * p), false);
  run(cabinet::kLineStub, int(cabinet::kStubLength + 2 * p), int(2 * p), false);
  run(cabinet::kLineVertical, int(2 * p), int(kReelHeight + 2 * p), true);
  catalog.AddSingle("cab.marker", {cabinet::kMarkerWidth, cabinet::kMarkerHeight, Marker});
  catalog.AddSingle("cab.markerDown", {44, 36, MarkerDown});
  catalog.AddSingle("cab.glow", {256, 128, Glow});
  catalog.AddSingle("cab.coin", {56, 56, Coin});
  catalog.AddSingle("cab.twinkle", {48, 48, Twinkle});
  catalog.AddSingle("cab.senaNumber", {72, 72, SenaDisc});
  catalog.AddSingle("cab.hintBubble", {780, 86, HintBubble});
  catalog.AddSingle("cab.hintArrow", {70, 56, HintArrow});
  catalog.AddSingle("cab.goBonus", {1000, 350, GoBonus});
  catalog.AddSingle("cab.countdown", {380, 380, Countdown});
}

}  // namespace fr
