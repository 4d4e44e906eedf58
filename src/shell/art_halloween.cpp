// Game 3: the Halloween machine. Pumpkin orange and witch purple under a green moonlit glow;
// its bonus pictures: coffins, cauldrons, pumpkins and their bursts of magic.

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"
#include "shell/art_figures.h"
#include "shell/art_reels.h"

namespace fr {

namespace {

using namespace art;

// Used for the ANB burst alone. The pumpkin's own skin colours are written out in Pumpkin(), so a
// change here leaves them as they are.
constexpr Rgb kPumpkin = Hex(0xff7a00);
constexpr Rgb kPurple = Hex(0x7a2ad0);
// Shared by the hat's sparkle, the cauldron's bubbles, the skull's eyes and the AN burst, so a
// change shifts all four. The skull coffin's aura spells out the same value by itself and would
// not follow.
constexpr Rgb kSlime = Hex(0x7aff3a);
constexpr Rgb kNight = Hex(0x140a24);

// A jack-o'-lantern; `glow` 0..1 lights it from inside, `sway` tips it (radians).
void Pumpkin(cairo_t* cr, double w, double h, double glow, double sway) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.38, h * 0.06);
  Around(cr, w / 2, h * 0.88, 1, sway, [&] {
    // Undoes the move to the pivot at the pumpkin's foot, so that everything below can use plain
    // picture coordinates while the sway still turns about (w / 2, h * 0.88).
    cairo_translate(cr, -w / 2, -h * 0.88);
    if (glow > 0) {
      cairo_pattern_t* p =
          cairo_pattern_create_radial(w / 2, h * 0.56, 0, w / 2, h * 0.56, w * 0.5);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.2, 0.55 * glow);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.5, 0, 0);
      cairo_set_source(cr, p);
      // (the gradient is clear beyond its circle: filling only the circle costs less)
      Circle(cr, w / 2, h * 0.56, w * 0.5);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
    // stem and lobes, drawn once and laid on (turned with the sway)
    cairo_surface_t* body = Layer("pumpkin", int(w), int(h), [&](cairo_t* lc) {
      // This drawing may depend on w and h only: the layer is kept under one key and size, so
      // using `glow` or `sway` here would freeze the values of whichever frame came first.
      Shape(lc,
            [&] {
              cairo_move_to(lc, w * 0.46, h * 0.28);
              cairo_curve_to(lc, w * 0.46, h * 0.16, w * 0.52, h * 0.1, w * 0.6, h * 0.08);
              cairo_line_to(lc, w * 0.62, h * 0.14);
              cairo_curve_to(lc, w * 0.56, h * 0.17, w * 0.55, h * 0.22, w * 0.55, h * 0.28);
              cairo_close_path(lc);
            },
            {Hex(0x8ac040), Hex(0x2a5a10), Hex(0x102a00), 3, false});
      Style skin{Hex(0xffb040), Hex(0xc04800), Hex(0x3a1000), w * 0.02};
      // The middle lobe comes last to overlap the outer two: they span 0.08 to 0.48 and 0.52 to
      // 0.92 of the width, and it covers 0.28 to 0.72, closing the gap between them.
      for (auto [x, rx] : {std::pair{0.28, 0.2}, std::pair{0.72, 0.2}, std::pair{0.5, 0.22}})
        Shape(
            lc, [&] { Ellipse(lc, w * x, h * 0.56, w * rx, h * 0.3); }, skin);
    });
    cairo_set_source_surface(cr, body, 0, 0);
    cairo_paint(cr);
    // carved face lit from inside
    Rgb lit = Mix(Hex(0x3a1000), Hex(0xfff060), glow);
    Color(cr, lit);
    // Eyes, nose and mouth are gathered as separate closed outlines in one path and filled
    // together by the single cairo_fill at the end, all in the `lit` colour.
    for (double x : {0.36, 0.64}) {
      cairo_move_to(cr, w * x - w * 0.08, h * 0.52);
      cairo_line_to(cr, w * x, h * 0.4);
      cairo_line_to(cr, w * x + w * 0.08, h * 0.52);
      cairo_close_path(cr);
    }
    cairo_move_to(cr, w * 0.46, h * 0.6);
    cairo_line_to(cr, w * 0.5, h * 0.54);
    cairo_line_to(cr, w * 0.54, h * 0.6);
    cairo_close_path(cr);
    // The upper lip is a zigzag of nine points from x 0.26 to 0.74, even ones at y 0.68 and odd
    // ones at 0.72, which makes the teeth. The curve after it sweeps back underneath to the
    // starting point.
    cairo_move_to(cr, w * 0.26, h * 0.66);
    for (int i = 0; i <= 8; ++i)
      cairo_line_to(cr, w * (0.26 + 0.06 * i), h * (i % 2 ? 0.72 : 0.68));
    cairo_curve_to(cr, w * 0.7, h * 0.82, w * 0.3, h * 0.82, w * 0.26, h * 0.66);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
}

void PumpkinSymbol(cairo_t* cr, double w, double h) {
  Pumpkin(cr, w, h, 1, 0);
}

// Painted from back to front: brim, cone, band, buckle. The cone's foot lies on the brim's centre
// line at y 0.78, so the front half of the brim shows below it.
void WitchHat(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.42, h * 0.05);
  Shape(cr, [&] { Ellipse(cr, w * 0.5, h * 0.78, w * 0.44, h * 0.1); },
        {Light(kPurple, 0.2), Dark(kPurple, 0.6), Hex(0x10001a), 3});
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.28, h * 0.78);
          cairo_curve_to(cr, w * 0.36, h * 0.5, w * 0.44, h * 0.3, w * 0.5, h * 0.18);
          cairo_curve_to(cr, w * 0.6, h * 0.06, w * 0.74, h * 0.06, w * 0.86, h * 0.14);
          cairo_curve_to(cr, w * 0.7, h * 0.16, w * 0.62, h * 0.3, w * 0.72, h * 0.78);
          cairo_close_path(cr);
        },
        {Light(kPurple, 0.25), Dark(kPurple, 0.55), Hex(0x10001a), 3});
  Shape(cr, [&] { cairo_rectangle(cr, w * 0.3, h * 0.64, w * 0.41, h * 0.1); },
        {Hex(0x9aff5a), Hex(0x2a8a10), Hex(0x0a2a00), 2, false});
  Shape(cr, [&] { RoundRect(cr, w * 0.44, h * 0.62, w * 0.12, h * 0.14, 3); },
        {Hex(0xfff0a0), Hex(0xc08000), Hex(0x3a2000), 3, false});
  // The band's darker green, laid over the middle of the buckle so that only a gold frame remains
  // visible.
  Color(cr, Hex(0x2a8a10));
  cairo_rectangle(cr, w * 0.47, h * 0.655, w * 0.06, h * 0.07);
  cairo_fill(cr);
  Sparkle(cr, w * 0.84, h * 0.16, w * 0.07, kSlime);
}

void Ghost(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.26, h * 0.04, 0.25);
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.22, h * 0.84);
          cairo_curve_to(cr, w * 0.18, h * 0.4, w * 0.3, h * 0.1, w * 0.5, h * 0.1);
          cairo_curve_to(cr, w * 0.7, h * 0.1, w * 0.82, h * 0.4, w * 0.78, h * 0.84);
          for (int i = 0; i < 4; ++i) {
            // The hem runs from right to left in four scallops 0.14 wide, ending at x 0.64, 0.50,
            // 0.36 and 0.22. Their control points lie higher, at y 0.78, so each arches upwards,
            // and the last one ends below the point where the outline began.
            double x = 0.78 - 0.14 * i;
            cairo_curve_to(cr, w * (x - 0.03), h * 0.78, w * (x - 0.1), h * 0.78, w * (x - 0.14),
                           h * 0.86);
          }
          cairo_close_path(cr);
        },
        {Hex(0xffffff), Hex(0xa8b8d8), Hex(0x2a2a4a), 3});
  Color(cr, Hex(0x101020));
  Ellipse(cr, w * 0.4, h * 0.38, w * 0.05, h * 0.08);
  Ellipse(cr, w * 0.6, h * 0.38, w * 0.05, h * 0.08);
  Ellipse(cr, w * 0.5, h * 0.56, w * 0.07, h * 0.09);
  cairo_fill(cr);
  Color(cr, Hex(0xff8ab0), 0.6);
  Circle(cr, w * 0.33, h * 0.48, w * 0.04);
  Circle(cr, w * 0.67, h * 0.48, w * 0.04);
  cairo_fill(cr);
}

// A coffin, its lid slid open by `open` (0..1), showing gold or bones inside.
void Coffin(cairo_t* cr, double full, double h, double open, int inside, double aura) {
  // the box keeps a coffin's proportions in the middle; the lid slides into the room beside it
  double w = std::min(full, h * 0.84);
  cairo_save(cr);
  // Centres the box in the picture, and all later coordinates count from its left edge. At 340 x
  // 240, w is 240 * 0.84 = 201.6 and the shift is 69.2; at 200 x 200 they are 168 and 16.
  cairo_translate(cr, (full - w) / 2, 0);
  DropShadow(cr, w / 2, h * 0.92, w * 0.36, h * 0.05);
  if (aura > 0) {
    // the glow is drawn once per colour and laid on at the frame's strength (a radial
    // gradient is slow to fill)
    cairo_surface_t* glow =
        Layer("coffin/aura/" + std::to_string(inside), int(w), int(h), [&](cairo_t* lc) {
          cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.55);
          // Purple is the colour for any `inside` other than 1 (gold) and 2 (green). The layer's
          // key carries `inside` because the colour depends on it; the aura's strength stays out
          // and is applied when painting.
          Rgb c = inside == 2 ? Hex(0x7aff3a) : Hex(0xb070ff);
          if (inside == 1) c = Hex(0xffd040);
          cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.6);
          cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
          cairo_set_source(lc, p);
          Circle(lc, w / 2, h / 2, w * 0.55);
          cairo_fill(lc);
          cairo_pattern_destroy(p);
        });
    cairo_set_source_surface(cr, glow, 0, 0);
    cairo_paint_with_alpha(cr, aura);
  }
  // Takes the context as a parameter because the box and the lid are drawn on different layers.
  // Sharing one outline makes the shut lid cover the box exactly.
  auto outline = [&](cairo_t* c) {
    cairo_move_to(c, w * 0.38, h * 0.06);
    cairo_line_to(c, w * 0.62, h * 0.06);
    cairo_line_to(c, w * 0.76, h * 0.3);
    cairo_line_to(c, w * 0.66, h * 0.92);
    cairo_line_to(c, w * 0.34, h * 0.92);
    cairo_line_to(c, w * 0.24, h * 0.3);
    cairo_close_path(c);
  };
  // the box (open: with what lies in it) and the lid are drawn once and laid on each frame
  int shown = open > 0 ? inside : 3;
  // `shown` is the content once the lid has moved and 3 while it is shut, so all shut coffins
  // share one layer whatever they hold. Anything else that changes this drawing would have to go
  // into the key too.
  cairo_surface_t* box =
      Layer("coffin/box/" + std::to_string(shown), int(w), int(h), [&](cairo_t* lc) {
        Shape(lc, [&] { outline(lc); }, {Hex(0x6a3a1a), Hex(0x2a1206), Hex(0x0a0400), 4, false});
        // With the lid at rest nothing inside can be seen, so the lining and the contents are left
        // out.
        if (shown == 3) return;
        cairo_new_path(lc);
        outline(lc);
        // The clip stays on for the rest of this layer, keeping lining, coins and bones within the
        // coffin's outline. It belongs to the layer's own context and does not reach the frame.
        cairo_clip(lc);
        Color(lc, Hex(0x3a0a1a));
        Cover(lc, w, h);
        Color(lc, Hex(0x8a1a3a));
        cairo_new_path(lc);
        cairo_move_to(lc, w * 0.4, h * 0.1);
        cairo_line_to(lc, w * 0.6, h * 0.1);
        cairo_line_to(lc, w * 0.7, h * 0.3);
        cairo_line_to(lc, w * 0.62, h * 0.88);
        cairo_line_to(lc, w * 0.38, h * 0.88);
        cairo_line_to(lc, w * 0.3, h * 0.3);
        cairo_close_path(lc);
        cairo_fill(lc);
        if (inside == 1) {
          // Twelve coins in three rows of four: i % 4 gives the column, x 0.38 to 0.62, and the
          // whole-number i / 4 the row, y 0.36, 0.48 or 0.60. Coin 6, for example, lies at column
          // 2, row 1: (0.54, 0.48).
          for (int i = 0; i < 12; ++i)
            Ball(lc, w * (0.38 + 0.08 * (i % 4)), h * (0.36 + 0.12 * (i / 4)), w * 0.06,
                 Hex(0xffc020));
        } else if (inside == 2) {
          // a grinning skull
          Color(lc, Hex(0xf0ecd8));
          Circle(lc, w * 0.5, h * 0.42, w * 0.13);
          cairo_fill(lc);
          RoundRect(lc, w * 0.42, h * 0.48, w * 0.16, h * 0.1, 4);
          cairo_fill(lc);
          Color(lc, Hex(0x1a0a0a));
          Circle(lc, w * 0.45, h * 0.42, w * 0.035);
          Circle(lc, w * 0.55, h * 0.42, w * 0.035);
          cairo_fill(lc);
          Color(lc, Hex(0xf0ecd8));
          cairo_set_line_width(lc, w * 0.035);
          cairo_set_line_cap(lc, CAIRO_LINE_CAP_ROUND);
          // Three round-ended bars below the jaw, gathered into one path and stroked together.
          for (double y : {0.66, 0.74, 0.82}) {
            cairo_move_to(lc, w * 0.4, h * y);
            cairo_line_to(lc, w * 0.6, h * y);
          }
          cairo_stroke(lc);
        }
      });
  cairo_set_source_surface(cr, box, 0, 0);
  cairo_paint(cr);
  // The lid looks the same whatever the coffin holds and however far it is open, so its key needs
  // neither. Only the transform below changes from frame to frame.
  cairo_surface_t* lid = Layer("coffin/lid", int(w), int(h), [&](cairo_t* lc) {
    Shape(lc, [&] { outline(lc); }, {Hex(0x9a5a2a), Hex(0x3a1a08), Hex(0x0a0400), 4});
    Shape(lc,
          [&] {
            cairo_rectangle(lc, w * 0.46, h * 0.2, w * 0.08, h * 0.46);
            cairo_rectangle(lc, w * 0.36, h * 0.32, w * 0.28, h * 0.07);
          },
          {Hex(0xfff0a0), Hex(0xb07000), Hex(0x3a2000), 2});
  });
  // the lid, slid to the right as it opens
  double dx = open * std::max(w * 0.22, std::min(w * 0.56, (full - w) / 2 + w * 0.2));
  // The lid takes the room beside the box but moves at least 0.22 w and at most 0.56 w. At 340 x
  // 240 the room is 69.2 + 40.3 = 109.5, just under the cap of 112.9; fully open, the lid's right
  // edge would lie near 332 of 340 before the tilt.
  cairo_save(cr);
  // Moves to the lid's shifted centre, turns, then moves back by half its size, so that the lid
  // tilts about its own middle, by 0.28 radians when fully open. In another order it would swing
  // round the corner.
  cairo_translate(cr, w / 2 + dx, h / 2);
  cairo_rotate(cr, open * 0.28);
  cairo_translate(cr, -w / 2, -h / 2);
  cairo_set_source_surface(cr, lid, 0, 0);
  // The filter belongs to the source pattern that the line above has just set, so it has to come
  // after it. It smooths the lid's pixels once they are tilted.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_restore(cr);
}

void CoffinSymbol(cairo_t* cr, double w, double h) {
  Coffin(cr, w, h, 0, 0, 0.6);
}

// One tongue of fire rising from (x, base) to `height`, `sway` bending its tip.
void Flame(cairo_t* cr, double x, double base, double width, double height, double sway,
           double alpha) {
  // Drops any path left on the context, which would otherwise be filled along with the flame.
  cairo_new_path(cr);
  cairo_move_to(cr, x - width / 2, base);
  cairo_curve_to(cr, x - width / 2, base - height * 0.5, x + sway * 0.5, base - height * 0.7,
                 x + sway, base - height);
  cairo_curve_to(cr, x + width * 0.1, base - height * 0.55, x + width / 2, base - height * 0.4,
                 x + width / 2, base);
  cairo_close_path(cr);
  // The gradient runs upwards, from the base to the tip: yellow at the foot, orange at 45 percent
  // of the height, and a slightly fainter red at the top.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, base, 0, base - height);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.55, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.55, 0.05, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.12, 0.0, alpha * 0.8);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A campfire under a cauldron: crossed logs, flames licking up round the pot (those behind
// drawn before it, `front` the ones before it), flickering with `phase`.
void Campfire(cairo_t* cr, double w, double h, double phase, bool front) {
  // Runs from 0 to 1 and back twice while `phase` goes from 0 to 1. The multiple of a full turn
  // must stay whole, or the loop would jump where it restarts. The 1.9 per flame keeps neighbours
  // out of step.
  auto flicker = [&](int i) { return 0.5 + 0.5 * std::sin(phase * 2 * kPi * 2 + i * 1.9); };
  if (!front) {
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(w / 2, h * 0.88, 0, w / 2, h * 0.88, w * 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.6, 0.1, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.4, 0, 0);
    cairo_set_source(cr, glow);
    Ellipse(cr, w / 2, h * 0.86, w * 0.45, h * 0.2);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 6; ++i) {
      double x = w * (0.2 + 0.12 * i);
      double f = flicker(i);
      // Flames stand 0.22 to 0.30 of the height and the outermost two 70 percent of that, so the
      // fire falls off at its sides. At h = 220 an inner flame peaks at 66 and an outer one at
      // about 46.
      double tall = h * (0.22 + 0.08 * f) * (i == 0 || i == 5 ? 0.7 : 1);
      Flame(cr, x, h * 0.93, w * 0.13, tall, w * 0.04 * std::sin(phase * 2 * kPi + i), 0.95);
    }
    // The back pass ends here. Cauldron() calls this twice, once before the pot and once after it,
    // and the logs and short flames below belong to the second call.
    return;
  }
  // logs in front, their cut ends lit
  for (int side : {-1, 1}) {
    Around(cr, w / 2, h * 0.905, 1, side * 0.17, [&] {
      Shape(cr, [&] { RoundRect(cr, -w * 0.3, -h * 0.025, w * 0.6, h * 0.05, h * 0.025); },
            {Hex(0x7a4a24), Hex(0x3a1a08), Hex(0x1a0800), 2, false});
      Color(cr, Hex(0xffb040));
      // `side` also picks which end glows: the left end of the log tilted one way, the right end
      // of the other. Coordinates here count from the log's middle.
      Ellipse(cr, side * w * 0.29, 0, w * 0.015, h * 0.022);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < 3; ++i) {
    // The offset of 7 gives these three flames other flicker values than the six behind the pot,
    // which use 0 to 5.
    double f = flicker(i + 7);
    Flame(cr, w * (0.38 + 0.12 * i), h * 0.94, w * 0.1, h * (0.08 + 0.05 * f),
          w * 0.02 * std::sin(phase * 2 * kPi * 2 + i), 0.9);
  }
}

// A cauldron; `bubble` 0..1 is the phase of its bubbling. With `campfire` it hangs over a
// real fire (the bonus pictures); without, small flames lick its bottom (the reel symbol).
void Cauldron(cairo_t* cr, double w, double h, double bubble, bool campfire = false) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.4, h * 0.05);
  if (campfire) {
    Campfire(cr, w, h, bubble, false);
  } else {
    // fire
    for (int i = 0; i < 5; ++i) {
      double x = w * (0.3 + 0.1 * i);
      double f = 0.5 + 0.5 * std::sin(bubble * 2 * kPi + i * 1.7);
      Shape(cr,
            [&] {
              cairo_move_to(cr, x - w * 0.05, h * 0.9);
              // The tips reach up to between y 0.72 and 0.66, where the pot, painted later, hides
              // them; only the lower part of each flame shows beneath the belly.
              cairo_curve_to(cr, x - w * 0.05, h * 0.8, x, h * (0.76 - 0.05 * f), x,
                             h * (0.72 - 0.06 * f));
              cairo_curve_to(cr, x, h * 0.8, x + w * 0.05, h * 0.8, x + w * 0.05, h * 0.9);
              cairo_close_path(cr);
            },
            {Hex(0xffe040), Hex(0xff3a00), Hex(0x6a1000), 1, false});
    }
  }
  Style iron{Hex(0x5a5a6a), Hex(0x141418), Hex(0x000000), 4};
  if (campfire) {
    // stubby feet standing in the fire, and the ring handles
    for (double x : {0.3, 0.7})
      Shape(
          cr, [&] { RoundRect(cr, w * (x - 0.04), h * 0.74, w * 0.08, h * 0.16, w * 0.03); }, iron);
    for (int side : {-1, 1}) {
      Color(cr, Hex(0x1a1a20));
      cairo_set_line_width(cr, w * 0.03);
      // cairo_arc joins on to a current point with a straight line, so each ring is stroked, which
      // empties the path, before the next begins. The belly and rim painted afterwards cover their
      // inner edges.
      cairo_arc(cr, w * (0.5 + side * 0.39), h * 0.42, w * 0.055, 0, 2 * kPi);
      cairo_stroke(cr);
    }
  }
  Shape(
      cr, [&] { Ellipse(cr, w * 0.5, h * 0.56, w * 0.36, h * 0.28); }, iron);
  if (campfire) {
    // the fire's light on the iron's belly
    cairo_save(cr);
    // The same ellipse as the belly, used as a clip so that the firelight stays on the iron; the
    // two must be changed together. The light is centred below the pot: at 220 x 220 it reaches
    // from y 209 up to 121, within the rectangle that starts at 110.
    Ellipse(cr, w * 0.5, h * 0.56, w * 0.36, h * 0.28);
    cairo_clip(cr);
    cairo_pattern_t* lit =
        cairo_pattern_create_radial(w / 2, h * 0.95, 0, w / 2, h * 0.95, w * 0.4);
    cairo_pattern_add_color_stop_rgba(lit, 0, 1, 0.55, 0.1, 0.7);
    cairo_pattern_add_color_stop_rgba(lit, 1, 1, 0.4, 0, 0);
    cairo_set_source(cr, lit);
    cairo_rectangle(cr, 0, h * 0.5, w, h * 0.4);
    cairo_fill(cr);
    cairo_pattern_destroy(lit);
    cairo_restore(cr);
  }
  Shape(
      cr, [&] { Ellipse(cr, w * 0.5, h * 0.34, w * 0.4, h * 0.08); }, iron);
  // brew
  Shape(cr, [&] { Ellipse(cr, w * 0.5, h * 0.34, w * 0.33, h * 0.055); },
        {Hex(0xc0ff6a), Hex(0x2a9a10), Hex(0x0a3a00), 1.5, false});
  for (int i = 0; i < 4; ++i) {
    // The four bubbles are a quarter of a cycle apart: with `bubble` at 0.3 they stand at 0.3,
    // 0.55, 0.8 and 0.05. Each rises from y 0.32 to 0.10 while fading to nothing, so its return to
    // the brew is not seen as a jump. `bubble` must not be negative, as fmod would keep the sign.
    double t = std::fmod(bubble + i * 0.25, 1.0);
    double x = w * (0.32 + 0.12 * i);
    double y = h * (0.32 - 0.22 * t);
    double r = w * (0.03 + 0.03 * std::sin(t * kPi));
    Color(cr, kSlime, 0.9 * (1 - t));
    Circle(cr, x, y, r);
    cairo_fill(cr);
    Color(cr, {1, 1, 1}, 0.7 * (1 - t));
    Circle(cr, x - r * 0.3, y - r * 0.3, r * 0.3);
    cairo_fill(cr);
  }
  if (campfire) Campfire(cr, w, h, bubble, true);
}

void CauldronSymbol(cairo_t* cr, double w, double h) {
  // A fixed moment of the bubbling, with the bubbles spread over different heights, and the small
  // flames in place of the campfire.
  Cauldron(cr, w, h, 0.3);
}

void MoonBat(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.6, 0);
  cairo_set_source(cr, p);
  Cover(cr, w, h);
  cairo_pattern_destroy(p);
  Ball(cr, w / 2, h / 2, w * 0.36, Hex(0xfff2b0));
  Color(cr, Hex(0xd8c880), 0.7);
  Circle(cr, w * 0.4, h * 0.42, w * 0.06);
  Circle(cr, w * 0.6, h * 0.6, w * 0.08);
  Circle(cr, w * 0.62, h * 0.36, w * 0.04);
  cairo_fill(cr);
  // bat
  Color(cr, kNight);
  // The outline runs over the left wing, along the scalloped lower edge and back over the right
  // wing. The halves mirror each other about x 0.5, so a point moved at x needs its partner at 1 -
  // x moved too.
  cairo_move_to(cr, w * 0.5, h * 0.52);
  cairo_curve_to(cr, w * 0.4, h * 0.4, w * 0.24, h * 0.4, w * 0.14, h * 0.46);
  cairo_curve_to(cr, w * 0.22, h * 0.5, w * 0.24, h * 0.56, w * 0.22, h * 0.6);
  cairo_curve_to(cr, w * 0.3, h * 0.54, w * 0.36, h * 0.58, w * 0.4, h * 0.62);
  cairo_curve_to(cr, w * 0.44, h * 0.56, w * 0.48, h * 0.58, w * 0.5, h * 0.6);
  cairo_curve_to(cr, w * 0.52, h * 0.58, w * 0.56, h * 0.56, w * 0.6, h * 0.62);
  cairo_curve_to(cr, w * 0.64, h * 0.58, w * 0.7, h * 0.54, w * 0.78, h * 0.6);
  cairo_curve_to(cr, w * 0.76, h * 0.56, w * 0.78, h * 0.5, w * 0.86, h * 0.46);
  cairo_curve_to(cr, w * 0.76, h * 0.4, w * 0.6, h * 0.4, w * 0.5, h * 0.52);
  cairo_close_path(cr);
  cairo_fill(cr);
  Ellipse(cr, w * 0.5, h * 0.52, w * 0.04, h * 0.06);
  cairo_fill(cr);
}

void Skull(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.3, h * 0.05);
  Style bone{Hex(0xfffbea), Hex(0xb8b090), Hex(0x2a2418), w * 0.02};
  Shape(
      cr,
      [&] {
        Circle(cr, w * 0.5, h * 0.42, w * 0.32);
        RoundRect(cr, w * 0.32, h * 0.56, w * 0.36, h * 0.28, w * 0.06);
      },
      bone);
  Color(cr, Hex(0x1a0a24));
  Ellipse(cr, w * 0.38, h * 0.46, w * 0.09, h * 0.1);
  Ellipse(cr, w * 0.62, h * 0.46, w * 0.09, h * 0.1);
  cairo_fill(cr);
  Color(cr, kSlime);
  Circle(cr, w * 0.38, h * 0.47, w * 0.03);
  Circle(cr, w * 0.62, h * 0.47, w * 0.03);
  cairo_fill(cr);
  // This colour serves the nose and also the tooth lines stroked after it.
  Color(cr, Hex(0x1a0a24));
  cairo_move_to(cr, w * 0.5, h * 0.56);
  cairo_line_to(cr, w * 0.46, h * 0.64);
  cairo_line_to(cr, w * 0.54, h * 0.64);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, w * 0.015);
  // Five upright lines from x 0.38 to 0.62, crossed by one level line at y 0.77, marking two rows
  // of teeth in a single stroke.
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, w * (0.38 + 0.06 * i), h * 0.72);
    cairo_line_to(cr, w * (0.38 + 0.06 * i), h * 0.83);
  }
  cairo_move_to(cr, w * 0.34, h * 0.77);
  cairo_line_to(cr, w * 0.66, h * 0.77);
  cairo_stroke(cr);
}

void Spider(cairo_t* cr, double w, double h) {
  // web
  Color(cr, Hex(0xd8d8f0), 0.7);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    cairo_move_to(cr, w / 2, h / 2);
    cairo_line_to(cr, w / 2 + w * 0.48 * std::cos(a), h / 2 + h * 0.48 * std::sin(a));
  }
  for (int r = 1; r <= 4; ++r) {
    // Runs to 8 and not 7, so that the last point falls on the first and closes the eight-sided
    // ring. The four rings lie at 0.11 to 0.44 of the size, inside the spokes' 0.48.
    for (int i = 0; i <= 8; ++i) {
      double a = i * kPi / 4;
      double x = w / 2 + w * 0.11 * r * std::cos(a), y = h / 2 + h * 0.11 * r * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
  // legs
  Color(cr, Hex(0x100818));
  cairo_set_line_width(cr, w * 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // `s` mirrors the legs to the left and right. Their roots step down from y 0.44 to 0.65 while
  // the feet spread wider, from 0.40 for the first leg to 0.79 for the last.
  for (int s = -1; s <= 1; s += 2)
    for (int i = 0; i < 4; ++i) {
      double y = h * (0.44 + 0.07 * i);
      cairo_move_to(cr, w * 0.5, y);
      cairo_curve_to(cr, w * (0.5 + s * 0.2), y - h * 0.16, w * (0.5 + s * 0.3), y - h * 0.1,
                     w * (0.5 + s * 0.38), y + h * (0.06 * i - 0.04));
    }
  cairo_stroke(cr);
  // Belly and head come after the legs to cover their roots on the centre line.
  Ball(cr, w * 0.5, h * 0.62, w * 0.16, Hex(0x3a2a4a));
  Ball(cr, w * 0.5, h * 0.42, w * 0.1, Hex(0x3a2a4a));
  Color(cr, Hex(0xff2a2a));
  Circle(cr, w * 0.46, h * 0.4, w * 0.022);
  Circle(cr, w * 0.54, h * 0.4, w * 0.022);
  cairo_fill(cr);
  Color(cr, Hex(0xff3a3a));
  cairo_move_to(cr, w * 0.5, h * 0.56);
  cairo_line_to(cr, w * 0.54, h * 0.62);
  cairo_line_to(cr, w * 0.5, h * 0.68);
  cairo_line_to(cr, w * 0.46, h * 0.62);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void CandyCorn(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.28, h * 0.05);
  // Kept as a function because the outline is needed twice: cairo_clip uses up the path, so it is
  // built again for the final edge.
  auto body = [&] {
    cairo_move_to(cr, w * 0.5, h * 0.1);
    cairo_curve_to(cr, w * 0.62, h * 0.3, w * 0.78, h * 0.6, w * 0.76, h * 0.8);
    cairo_curve_to(cr, w * 0.7, h * 0.88, w * 0.3, h * 0.88, w * 0.24, h * 0.8);
    cairo_curve_to(cr, w * 0.22, h * 0.6, w * 0.38, h * 0.3, w * 0.5, h * 0.1);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  cairo_new_path(cr);
  body();
  cairo_clip(cr);
  // The white goes over everything, then the yellow and orange bands are laid on top from y 0.4
  // and 0.66 down. The last rectangle runs past the bottom, which the clip cuts off.
  VGrad(cr, 0, h * 0.4, Hex(0xffffff), Hex(0xf0e8d0));
  Cover(cr, w, h);
  VGrad(cr, h * 0.4, h * 0.66, Hex(0xffc020), Hex(0xff9a00));
  cairo_rectangle(cr, 0, h * 0.4, w, h * 0.26);
  cairo_fill(cr);
  VGrad(cr, h * 0.66, h, Hex(0xff6a10), Hex(0xc03a00));
  cairo_rectangle(cr, 0, h * 0.66, w, h);
  cairo_fill(cr);
  // Lifts the clip before the edge is drawn; otherwise the outer half of its line would be cut
  // away.
  cairo_restore(cr);
  cairo_new_path(cr);
  body();
  Shape(cr, {Hex(0xffffff), Hex(0xffffff), Hex(0x3a1a00), 4, true, false});
}

void Potion(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.3, h * 0.05);
  auto flask = [&] {
    cairo_move_to(cr, w * 0.42, h * 0.14);
    cairo_line_to(cr, w * 0.58, h * 0.14);
    cairo_line_to(cr, w * 0.58, h * 0.36);
    cairo_curve_to(cr, w * 0.84, h * 0.44, w * 0.86, h * 0.86, w * 0.5, h * 0.88);
    cairo_curve_to(cr, w * 0.14, h * 0.86, w * 0.16, h * 0.44, w * 0.42, h * 0.36);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  cairo_new_path(cr);
  flask();
  cairo_clip(cr);
  // The tint fills the whole flask and remains visible as glass above the liquid, which covers it
  // from half height down.
  Color(cr, Hex(0x2a1a3a), 0.6);
  Cover(cr, w, h);
  VGrad(cr, h * 0.5, h * 0.9, Hex(0xff5ad8), Hex(0x8a0a7a));
  cairo_rectangle(cr, 0, h * 0.5, w, h);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    Color(cr, {1, 1, 1}, 0.6);
    // i % 2 * 2 adds two units to every other bubble, whatever the picture's size: at w = 200 the
    // radii alternate between 4 and 6. The heights repeat after three, all of them below the
    // liquid's surface.
    Circle(cr, w * (0.36 + 0.07 * i), h * (0.62 + 0.05 * (i % 3)), w * 0.02 + i % 2 * 2);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  flask();
  Shape(cr, {Hex(0xffffff), Hex(0xb0a0ff), Hex(0x1a0a2a), 4, true, false});
  Shape(cr, [&] { RoundRect(cr, w * 0.39, h * 0.06, w * 0.22, h * 0.1, 4); },
        {Hex(0xc08a4a), Hex(0x5a3a10), Hex(0x1a0a00), 2.5});
}

// By icon id: 0 pumpkin (jackpots), 1 witch hat, 2 ghost, 3 coffin (box bonus),
// 4 cauldron (pick bonus), 5 moon (scatter), 6 skull, 7 spider, 8 candy corn, 9 potion.
const std::vector<ArtDrawFn>& Symbols() {
  // The order is the contract: the icon art picks an entry by its position, so moving one changes
  // which picture an icon number shows. The list is built on the first call and then kept.
  static const std::vector<ArtDrawFn> symbols = {PumpkinSymbol,  WitchHat, Ghost, CoffinSymbol,
                                                 CauldronSymbol, MoonBat,  Skull, Spider,
                                                 CandyCorn,      Potion};
  return symbols;
}

const ReelLook kReel{Hex(0x10061c), Hex(0x3a1a5a), {0, 7, 2, 9, 4, 6, 1, 8, 3, 5}};

// A burst of magic over a chosen item: a bright flash throws sparks out; with `settle` it
// leaves a glowing ring around the item (the overlay keeps its last frame), otherwise it fades
// into a drifting puff.
void MagicBurst(cairo_t* cr, double w, double h, double t, Rgb c, bool settle) {
  double cx = w / 2, cy = h / 2;
  // The burst opens from 0.3 of its size to full size at t = 0.56 and holds there; the flash and
  // the circle of sparks both follow it.
  double grow = 0.3 + 0.7 * std::min(1.0, t * 1.8);
  Rgb hot = Light(c, 0.65);
  // the glows are radial gradients, slow to fill: each is drawn once at full strength and
  // laid on at the frame's size and strength
  std::string key = std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
                    std::to_string(int(c.b * 255));
  // The flash dies at t = 0.45 when the burst settles and at 0.71 when it does not. In the 37 ANB
  // frames, frame 17 is the last to show it.
  double flash = std::max(0.0, 1 - t * (settle ? 2.2 : 1.4));
  if (flash > 0) {
    // The key holds the colour, and `hot` is derived from it. Nothing that depends on t may be
    // drawn in here; size and strength are applied when it is laid on.
    cairo_surface_t* glow = Layer("burst/flash/" + key, int(w), int(h), [&](cairo_t* lc) {
      cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.48);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 0.35, hot.r, hot.g, hot.b, 0.85);
      cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g, c.b, 0.5);
      cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
      cairo_set_source(lc, p);
      Circle(lc, cx, cy, w * 0.48);
      cairo_fill(lc);
      cairo_pattern_destroy(p);
    });
    cairo_save(cr);
    // Scales about the middle of the picture; scaling alone would grow the flash out of the top
    // left corner.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, grow, grow);
    cairo_translate(cr, -cx, -cy);
    cairo_set_source_surface(cr, glow, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, flash);
    cairo_restore(cr);
  }
  if (settle) {
    // The ring fades in from t = 0.25 to 0.75, so it starts while the flash is still dying. In the
    // ANB frames that is from frame 10, still at zero, to frame 28, at full strength.
    double ring = std::min(1.0, std::max(0.0, (t - 0.25) * 2));
    if (ring > 0) {
      cairo_surface_t* halo = Layer("burst/ring/" + key, int(w), int(h), [&](cairo_t* lc) {
        // The gradient runs between two circles and is clear at both, so the item in the middle
        // stays uncovered. It is brightest halfway, at 0.4 w, where the crisp line is stroked
        // below.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, w * 0.3, cx, cy, w * 0.5);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, hot.r, hot.g, hot.b, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(lc, p);
        Circle(lc, cx, cy, w * 0.5);
        cairo_fill(lc);
        cairo_pattern_destroy(p);
      });
      cairo_set_source_surface(cr, halo, 0, 0);
      cairo_paint_with_alpha(cr, ring);
      Color(cr, Light(c, 0.85), 0.9 * ring);
      cairo_set_line_width(cr, w * 0.022);
      Circle(cr, cx, cy, w * 0.4);
      cairo_stroke(cr);
    }
  } else {
    // Stays 0 until t = 0.3 and reaches 1 at t = 1. There is no upper limit, so it relies on t not
    // going beyond 1.
    double puff = std::max(0.0, (t - 0.3) / 0.7);
    const double pr = w * 0.16;
    // One small cloud is kept and painted five times. It has a pixel to spare on each side: at w =
    // 220 the radius is 35.2, the surface 72 wide and the centre at 36.2.
    cairo_surface_t* cloud =
        Layer("burst/puff/" + key, int(2 * pr) + 2, int(2 * pr) + 2, [&](cairo_t* lc) {
          double o = pr + 1;
          cairo_pattern_t* p = cairo_pattern_create_radial(o, o, 0, o, o, pr);
          cairo_pattern_add_color_stop_rgba(p, 0, hot.r, hot.g, hot.b, 0.7);
          cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
          cairo_set_source(lc, p);
          Circle(lc, o, o, pr);
          cairo_fill(lc);
          cairo_pattern_destroy(p);
        });
    for (int i = 0; i < 5; ++i) {
      double a = i * 2 * kPi / 5 + 0.4;
      double r = w * (0.12 + 0.22 * puff);
      double x = cx + r * std::cos(a), y = cy + r * std::sin(a) - h * 0.06 * puff;
      // The cloud's centre lies pr + 1 from its corner, so taking that off places it on (x, y).
      // The five clouds drift from 0.12 w out to 0.34 w, rising slightly, and thin to 0.4
      // strength.
      cairo_set_source_surface(cr, cloud, x - pr - 1, y - pr - 1);
      cairo_paint_with_alpha(cr, 1 - 0.6 * puff);
    }
  }
  for (int i = 0; i < 10; ++i) {
    // Ten sparks 36 degrees apart, turning together by 1.5 radians over the burst. As the circle
    // widens from 0.13 w to 0.44 w they shrink from about 0.086 w to 0.06 w.
    double ang = i * 2 * kPi / 10 + t * 1.5;
    double r = w * 0.44 * grow;
    double alpha = settle ? 1.0 : 1 - 0.6 * t;
    Twinkle(cr, cx + r * std::cos(ang), cy + r * std::sin(ang), w * 0.075 * (1.3 - grow * 0.5),
            Light(c, 0.7), alpha);
  }
}

}  // namespace

void AddHalloweenArt(ArtCatalog& catalog) {
  catalog.AddSingles("icon", 1, 10, 2, 200, 200, [](cairo_t* cr, double w, double h, int n) {
    // Frame numbers start at 1 and the symbol list at 0. The range of 1 to 10 has to match the
    // list's length, as the index is not checked.
    Symbols()[size_t(n - 1)](cr, w, h);
  });
  catalog.AddSingles("TI", 0, 9, 1, 200, 600, [](cairo_t* cr, double w, double h, int n) {
    SpinStrip(cr, w, h, "g3", Symbols(), kReel, n * 1.0, 0.7);
  });
  // Box pick: coffins shimmering shut, opening on gold, opening on a skull.
  catalog.AddSingles("M", 1, 12, 2, 340, 240, [](cairo_t* cr, double w, double h, int n) {
    // Twelve frames make one full wave, so a thirteenth would equal the first and the loop runs on
    // smoothly. The aura swings between 0.8 at frame 4 and 0 at frame 10.
    Coffin(cr, w, h, 0, 0, 0.4 + 0.4 * std::sin((n - 1) * kPi / 6));
  });
  catalog.AddSingles("M", 13, 25, 2, 340, 240, [](cairo_t* cr, double w, double h, int n) {
    // Frame 13 is still shut and without an aura; the lid is fully open at frame 23 and stays so
    // for the last two. The sparkle joins at frame 19, the first with t above 0.5.
    double t = std::min(1.0, (n - 13) / 10.0);
    Coffin(cr, w, h, t, 1, t);
    if (t > 0.5) Sparkle(cr, w * 0.5, h * 0.3, w * 0.15 * t);
  });
  catalog.AddSingles("MI", 1, 12, 2, 340, 240, [](cairo_t* cr, double w, double h, int n) {
    // Opens over frames 1 to 10; frames 11 and 12 hold the open coffin.
    double t = std::min(1.0, (n - 1) / 9.0);
    Coffin(cr, w, h, t, 2, t);
  });
  // Cauldrons bubbling, and the green puff over the chosen one.
  catalog.AddSingles("CAL", 1, 16, 2, 220, 220, [](cairo_t* cr, double w, double h, int n) {
    // Divided by 16, the number of frames, and not 15: the last frame stops one step short of a
    // full cycle, so the loop does not show the same picture twice.
    Cauldron(cr, w, h, (n - 1) / 16.0, true);
  });
  catalog.AddSingles("AN", 1, 9, 2, 220, 220, [](cairo_t* cr, double w, double h, int n) {
    // Divided by one less than the number of frames, so that the last one reaches t = 1, the end
    // of the burst, since this one runs to an end and does not loop.
    MagicBurst(cr, w, h, (n - 1) / 8.0, kSlime, false);
  });
  // Pumpkins flickering, and the burst of light over the chosen one (it settles and stays).
  catalog.AddSingles("AB", 1, 15, 2, 220, 220, [](cairo_t* cr, double w, double h, int n) {
    double t = (n - 1) / 15.0;
    // The glow swings between 0.1 and 1 twice per loop while the pumpkin rocks once by 0.06
    // radians each way. Both are whole waves, so frame 15 leads back into frame 1.
    Pumpkin(cr, w, h, 0.55 + 0.45 * std::sin(t * 2 * kPi * 2), 0.06 * std::sin(t * 2 * kPi));
  });
  catalog.AddSingles("ANB", 1, 37, 2, 220, 220, [](cairo_t* cr, double w, double h, int n) {
    MagicBurst(cr, w, h, (n - 1) / 36.0, kPumpkin, true);
  });
}

}  // namespace fr
