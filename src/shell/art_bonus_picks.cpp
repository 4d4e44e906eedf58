// The stage pieces of the pick, wheel and dice bonus screens, one look per machine theme: the
// pads the items stand on, the numbered tokens that match the panel buttons, the halo behind
// the chosen item, the end-box badge, the wheel's pointer and ring of lights, the table the
// dice land on, and the large prize plate. Names end in the game number: "bonusPad2", ...
// None carries words: the screens lay their texts over them in the language in use.

#include <cmath>
#include <string>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"

namespace fr {

namespace {

using namespace art;

struct StagePalette {
  Rgb rimHi, rimLo, rimLine;  // frames and rims
  Rgb glow;                   // halos, lights
  Rgb ground, groundDark;     // what the items stand on
  Rgb felt, feltDark;         // the dice table
};

StagePalette StageOf(int game) {
  switch (game) {
    case 2:  // jungle: gold, leaf green, pond water
      return {Hex(0xfff0a0), Hex(0xb87400), Hex(0x4a2a00), Hex(0xfff07a),
              Hex(0x3fae4a), Hex(0x145a22), Hex(0x1f7a3a), Hex(0x0a3416)};
    case 3:  // Halloween: orange and violet, moss-green witch light
      return {Hex(0xffb060), Hex(0x7a2ad0), Hex(0x1a0630), Hex(0x9aff5a),
              Hex(0x5a4a6a), Hex(0x241a30), Hex(0x4a1a70), Hex(0x1a0830)};
    case 4:  // turf: silver and blue, grass
      return {Hex(0xe8f0ff), Hex(0x3a64b0), Hex(0x0a1a3a), Hex(0x8ad0ff),
              Hex(0x3a9a3a), Hex(0x1a4a1a), Hex(0x1e6a30), Hex(0x0a2a12)};
    default:
      return {Hex(0xffe08a), Hex(0xa2461a), Hex(0x3a1206), Hex(0xffd34d),
              Hex(0x8a4a2a), Hex(0x3a1a0a), Hex(0x1f6a3a), Hex(0x0a2a16)};
  }
}

// A soft disc of light fading out from the middle.
void Halo(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// What an item stands on, seen from a little above: a lily pad on rippling water, a ring of
// old stones lit from below, or a round of turf in a white rail.
void Pad(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  const double cx = w / 2, cy = h * 0.52, rx = w * 0.45, ry = h * 0.36;
  DropShadow(cr, cx, cy + ry * 0.35, rx * 1.02, ry * 0.9, 0.45);
  switch (game) {
    case 2: {
      // ripples, then the pad with its notch and veins
      for (int k = 3; k >= 1; --k) {
        Color(cr, Hex(0x9ae0ff), 0.10 + 0.06 * (3 - k));
        cairo_set_line_width(cr, 3);
        Ellipse(cr, cx, cy + 4, rx * (0.9 + 0.1 * k) * 0.98, ry * (0.9 + 0.1 * k) * 0.98);
        cairo_stroke(cr);
      }
      Shape(cr,
            [&] {
              cairo_save(cr);
              cairo_translate(cr, cx, cy);
              cairo_scale(cr, rx, ry);
              cairo_move_to(cr, 0, 0);
              cairo_arc(cr, 0, 0, 1, -kPi / 2 + 0.28, -kPi / 2 - 0.28 + 2 * kPi);
              cairo_close_path(cr);
              cairo_restore(cr);
            },
            {Light(p.ground, 0.2), p.groundDark, Dark(p.groundDark, 0.5), 3});
      Color(cr, Light(p.ground, 0.45), 0.55);
      cairo_set_line_width(cr, 2.5);
      for (int k = 0; k < 7; ++k) {
        const double a = -kPi / 2 + 0.6 + k * (2 * kPi - 1.2) / 6;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + rx * 0.85 * std::cos(a), cy + ry * 0.85 * std::sin(a));
      }
      cairo_stroke(cr);
      break;
    }
    case 3: {
      // a glow rising from the ground through a ring of stones
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, 1, ry / rx);
      Halo(cr, 0, 0, rx, p.glow, 0.45);
      cairo_restore(cr);
      const int stones = 11;
      for (int k = 0; k < stones; ++k) {
        const double a = kPi * 2 * k / stones + 0.2;
        const double sx = cx + rx * 0.86 * std::cos(a), sy = cy + ry * 0.86 * std::sin(a);
        const double s = 0.75 + 0.25 * std::sin(a * 3 + 1);
        Shape(cr, [&] { Ellipse(cr, sx, sy, w * 0.055 * s, h * 0.1 * s, a); },
              {Light(p.ground, 0.25), p.groundDark, Dark(p.groundDark, 0.6), 2});
      }
      break;
    }
    default: {
      // a round of grass inside a white rail with posts
      Shape(cr, [&] { Ellipse(cr, cx, cy, rx, ry); },
            {Light(p.ground, 0.15), p.groundDark, Dark(p.groundDark, 0.5), 3});
      Color(cr, Light(p.ground, 0.35), 0.35);
      cairo_set_line_width(cr, 2);
      for (int k = -4; k <= 4; ++k) {
        cairo_move_to(cr, cx + k * rx * 0.2, cy - ry * 0.7);
        cairo_line_to(cr, cx + k * rx * 0.2 + 6, cy + ry * 0.7);
      }
      cairo_stroke(cr);
      Color(cr, Hex(0xffffff), 0.92);
      cairo_set_line_width(cr, 5);
      Ellipse(cr, cx, cy - 6, rx * 1.0, ry * 1.0);
      cairo_stroke(cr);
      for (int k = 0; k < 10; ++k) {
        const double a = kPi * 2 * k / 10;
        const double px = cx + rx * std::cos(a), py = cy - 6 + ry * std::sin(a);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px, py + 14);
        cairo_stroke(cr);
      }
      break;
    }
  }
}

// The round token under an item that names its panel button; the number is laid over it.
void Token(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  const double r = std::min(w, h) * 0.44;
  DropShadow(cr, w / 2, h / 2 + r * 0.2, r, r * 0.9, 0.4);
  Shape(cr, [&] { Circle(cr, w / 2, h / 2, r); }, {p.rimHi, p.rimLo, p.rimLine, 4});
  VGrad(cr, h / 2 - r * 0.78, h / 2 + r * 0.78, Dark(p.rimLo, 0.45), Dark(p.rimLine, 0.2));
  Circle(cr, w / 2, h / 2, r * 0.78);
  cairo_fill(cr);
  Color(cr, Light(p.rimHi, 0.4), 0.5);
  cairo_set_line_width(cr, 2);
  Circle(cr, w / 2, h / 2, r * 0.78);
  cairo_stroke(cr);
}

// The light that rises behind the chosen item.
void ChosenGlow(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  Halo(cr, cx, cy, r, p.glow, 0.75);
  // rays
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  for (int k = 0; k < 16; ++k) {
    cairo_rotate(cr, 2 * kPi / 16);
    cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, r, 0);
    cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(ray, 1, p.glow.r, p.glow.g, p.glow.b, 0);
    cairo_set_source(cr, ray);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, r, -r * 0.07);
    cairo_line_to(cr, r, r * 0.07);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(ray);
  }
  cairo_restore(cr);
}

// The end box's badge: a golden star in a ring of rays, for the word laid over it.
void EndBadge(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.47;
  Halo(cr, cx, cy, r * 1.05, p.glow, 0.7);
  Shape(cr, [&] { Star(cr, cx, cy, r, r * 0.62, 12, kPi / 12); },
        {Hex(0xfff4b0), Hex(0xd08a00), Hex(0x5a2a00), 3});
  Shape(cr, [&] { RoundRect(cr, w * 0.08, cy - h * 0.2, w * 0.84, h * 0.4, h * 0.2); },
        {Dark(p.rimLo, 0.1), Dark(p.rimLo, 0.6), Hex(0xfff0a0), 4});
  for (double x : {0.16, 0.84}) Sparkle(cr, w * x, h * 0.2, r * 0.16, Hex(0xffffff), 1);
}

// The wheel's pointer: a bright arrowhead hanging from a jewelled cap, tip at the bottom.
void Pointer(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  DropShadow(cr, w / 2 + 4, h * 0.6, w * 0.32, h * 0.35, 0.35);
  Shape(cr,
        [&] {
          cairo_move_to(cr, w / 2, h * 0.97);
          cairo_curve_to(cr, w * 0.38, h * 0.7, w * 0.12, h * 0.45, w * 0.12, h * 0.3);
          cairo_arc(cr, w / 2, h * 0.3, w * 0.38, kPi, 2 * kPi);
          cairo_curve_to(cr, w * 0.88, h * 0.45, w * 0.62, h * 0.7, w / 2, h * 0.97);
          cairo_close_path(cr);
        },
        {p.rimHi, p.rimLo, p.rimLine, 4});
  Ball(cr, w / 2, h * 0.3, w * 0.17, game == 3 ? Hex(0x9a2ad0) : Hex(0xd02020));
}

// A ring of bulbs around the wheel, every other one lit: turned by half a bulb it chases.
void Lights(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.47;
  // the ring the bulbs sit on
  Color(cr, Dark(p.rimLo, 0.3));
  cairo_set_line_width(cr, r * 0.07);
  Circle(cr, cx, cy, r);
  cairo_stroke(cr);
  Color(cr, p.rimHi, 0.8);
  cairo_set_line_width(cr, 3);
  Circle(cr, cx, cy, r + r * 0.035);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r - r * 0.035);
  cairo_stroke(cr);
  const int bulbs = 48;
  for (int k = 0; k < bulbs; ++k) {
    const double a = 2 * kPi * k / bulbs;
    const double bx = cx + r * std::cos(a), by = cy + r * std::sin(a);
    if (k % 2 == 0) {
      Halo(cr, bx, by, r * 0.07, Light(p.glow, 0.3), 0.9);
      Ball(cr, bx, by, r * 0.022, Light(p.glow, 0.6));
    } else {
      Ball(cr, bx, by, r * 0.018, Dark(p.glow, 0.55));
    }
  }
}

// The table the chosen die falls onto: felt in a rounded wooden rim.
void DiceTable(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  RoundRect(cr, 8, 14, w - 12, h - 16, h * 0.22);
  cairo_fill(cr);
  Shape(cr, [&] { RoundRect(cr, 3, 3, w - 10, h - 12, h * 0.22); },
        {Light(p.rimLo, 0.15), Dark(p.rimLo, 0.45), p.rimLine, 4});
  const double in = h * 0.1;
  VGrad(cr, in, h - in, Light(p.felt, 0.12), p.feltDark);
  RoundRect(cr, in, in, w - 2 * in - 6, h - 2 * in - 8, h * 0.16);
  cairo_fill(cr);
  // a lamp's pool of light on the felt
  cairo_save(cr);
  RoundRect(cr, in, in, w - 2 * in - 6, h - 2 * in - 8, h * 0.16);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.45);
  cairo_scale(cr, 1, 0.3);
  Halo(cr, 0, 0, w * 0.45, Light(p.felt, 0.5), 0.55);
  cairo_restore(cr);
  // the inner shadow under the rim
  VGrad(cr, in, in + h * 0.16, {0, 0, 0}, p.felt, 0.55);
  cairo_rectangle(cr, 0, in, w, h * 0.16);
  cairo_fill(cr);
  cairo_restore(cr);
  Color(cr, p.rimHi, 0.5);
  cairo_set_line_width(cr, 2);
  RoundRect(cr, in - 3, in - 3, w - 2 * in, h - 2 * in - 2, h * 0.17);
  cairo_stroke(cr);
}

// The large plate of a screen's prize: a bright rim around deep glass.
void BigDisplay(cairo_t* cr, double w, double h, int game) {
  const StagePalette p = StageOf(game);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  RoundRect(cr, 8, 12, w - 12, h - 14, 30);
  cairo_fill(cr);
  Shape(cr, [&] { RoundRect(cr, 3, 3, w - 10, h - 12, 30); }, {p.rimHi, p.rimLo, p.rimLine, 4});
  VGrad(cr, 16, h - 24, Dark(p.rimLine, 0.2), Dark(p.rimLo, 0.55));
  RoundRect(cr, 16, 16, w - 38, h - 38, 20);
  cairo_fill(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 16, 0, h * 0.5);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  RoundRect(cr, 18, 18, w - 42, h * 0.5 - 18, 18);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  Color(cr, p.glow, 0.5);
  cairo_set_line_width(cr, 2.5);
  RoundRect(cr, 16, 16, w - 38, h - 38, 20);
  cairo_stroke(cr);
  for (double x : {0.06, 0.94}) Sparkle(cr, w * x, h * 0.14, h * 0.1, Light(p.glow, 0.7), 1);
}

}  // namespace

void AddBonusPicksArt(ArtCatalog& catalog) {
  for (int game = 2; game <= 4; ++game) {
    const std::string n = std::to_string(game);
    auto add = [&](const std::string& name, int w, int h,
                   void (*draw)(cairo_t*, double, double, int)) {
      catalog.AddSingle(name + n, {w, h, [draw, game](cairo_t* cr, double cw, double ch) {
                                     draw(cr, cw, ch, game);
                                   }});
    };
    add("bonusPad", 340, 130, Pad);
    add("bonusToken", 96, 96, Token);
    add("bonusGlow", 380, 380, ChosenGlow);
    add("bonusEndBadge", 260, 170, EndBadge);
    add("bonusPointer", 110, 150, Pointer);
    add("bonusLights", 900, 900, Lights);
    add("bonusDiceTable", 1400, 260, DiceTable);
    add("bonusBigDisplay", 640, 210, BigDisplay);
  }
}

}  // namespace fr
