// Game 2: the jungle machine. Emerald leaves, carved gold and warm wood; its bonus pictures
// (treasure chests, frogs, the tiger and its stone digits) and the sena balls.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"
#include "shell/art_figures.h"
#include "shell/art_reels.h"

namespace fr {

namespace {

using namespace art;

constexpr Rgb kLeaf = Hex(0x2fa84a);
constexpr Rgb kGoldHi = Hex(0xfff0a0);
constexpr Rgb kGoldLo = Hex(0xb87400);

// Shared by the idol's face, the wheel's pointer and the chest's bands and lock, so a change here
// shows in all of them.
const Style kGold{kGoldHi, kGoldLo, Hex(0x4a2a00), 5};

// Around moves the origin to the leaf's base and turns it, so the blade is drawn along the local x
// axis from 0 to `len`. The two curves mirror each other; their control points sit at about 0.3 of
// the length, but a curve reaches only three quarters of that, so the blade is about 0.45 * `len`
// across at its middle.
void Leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
  Around(cr, x, y, 1, angle, [&] {
    Shape(cr,
          [&] {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.3, -len * 0.32, len * 0.75, -len * 0.28, len, 0);
            cairo_curve_to(cr, len * 0.75, len * 0.28, len * 0.3, len * 0.32, 0, 0);
            cairo_close_path(cr);
          },
          {Light(c, 0.3), Dark(c, 0.4), Dark(c, 0.7), 2, false});
    // The midrib stops at 92% of the length, so the stroke does not poke out of the pointed tip.
    Color(cr, Dark(c, 0.6), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.92, 0);
    cairo_stroke(cr);
  });
}

// Painted from back to front: the crown first, then the face over the feathers' side, then the
// features on the gold.
void Idol(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.34, h * 0.05);
  // feather crown
  for (int i = 0; i < 7; ++i) {
    // Seven feathers fan out 0.32 radians apart, from -0.96 to 0.96 on either side of upright. The
    // quarter turn taken off here is added back in the Around call, so the middle feather (i = 3)
    // is not turned at all.
    double a = -kPi / 2 + (i - 3) * 0.32;
    Around(cr, w / 2, h * 0.42, 1, a + kPi / 2, [&] {
      Shape(cr, [&] { Ellipse(cr, 0, -h * 0.3, w * 0.06, h * 0.14); },
            {i % 2 ? Hex(0xff5a3a) : Hex(0x3ad0ff), i % 2 ? Hex(0x9a1000) : Hex(0x0a5a9a),
             Hex(0x2a0a00), 2.5});
    });
  }
  // face
  Shape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.28, h * 0.3);
        cairo_line_to(cr, w * 0.72, h * 0.3);
        cairo_curve_to(cr, w * 0.8, h * 0.55, w * 0.72, h * 0.82, w * 0.5, h * 0.9);
        cairo_curve_to(cr, w * 0.28, h * 0.82, w * 0.2, h * 0.55, w * 0.28, h * 0.3);
        cairo_close_path(cr);
      },
      kGold);
  // eyes, nose, mouth
  for (double x : {0.4, 0.6}) {
    Color(cr, Hex(0x3a1a00));
    Ellipse(cr, w * x, h * 0.47, w * 0.065, h * 0.035);
    cairo_fill(cr);
    Color(cr, Hex(0x22e07a));
    Circle(cr, w * x, h * 0.47, w * 0.025);
    cairo_fill(cr);
  }
  Color(cr, Hex(0x7a4a00));
  cairo_set_line_width(cr, w * 0.02);
  cairo_move_to(cr, w * 0.5, h * 0.5);
  cairo_line_to(cr, w * 0.46, h * 0.62);
  cairo_line_to(cr, w * 0.54, h * 0.62);
  cairo_stroke(cr);
  RoundRect(cr, w * 0.4, h * 0.7, w * 0.2, h * 0.06, h * 0.02);
  Color(cr, Hex(0x3a1a00));
  cairo_fill(cr);
  Sparkle(cr, w * 0.7, h * 0.36, w * 0.09);
}

// Draws the dark rim as a slightly larger disc, then the sectors over it, then the gold ring and
// the hub, which hides the point where the sectors meet. The four colours repeat, so `sectors`
// should be a multiple of four: with 5, the last sector would take colour 0 and lie beside the
// first, which has it too.
void Wheel(cairo_t* cr, double cx, double cy, double r, int sectors) {
  const Rgb colours[] = {Hex(0xe8302a), Hex(0xffc020), Hex(0x2a9a3a), Hex(0x1a6ad0)};
  Color(cr, Hex(0x3a1a00));
  Circle(cr, cx, cy, r * 1.08);
  cairo_fill(cr);
  for (int i = 0; i < sectors; ++i) {
    // Sectors start at twelve o'clock and run clockwise, since y grows downwards. With 8 sectors
    // each spans 45 degrees.
    double a0 = -kPi / 2 + i * 2 * kPi / sectors;
    cairo_move_to(cr, cx, cy);
    // The arc follows a move to the centre, so cairo joins the two with a straight edge; closing
    // the path adds the other edge of the slice.
    cairo_arc(cr, cx, cy, r, a0, a0 + 2 * kPi / sectors);
    cairo_close_path(cr);
    RGrad(cr, cx, cy, r, Light(colours[i % 4], 0.3), colours[i % 4]);
    cairo_fill(cr);
  }
  Color(cr, kGoldHi);
  cairo_set_line_width(cr, r * 0.06);
  Circle(cr, cx, cy, r);
  cairo_stroke(cr);
  Ball(cr, cx, cy, r * 0.18, Hex(0xffc020));
}

// On a square picture the wheel's top edge is at 0.5 - 0.36 = 0.14 of the height and the pointer's
// tip at 0.22, so the pointer has to be drawn after the wheel to lie over it.
void WheelSymbol(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.34, h * 0.05);
  Wheel(cr, w / 2, h * 0.5, w * 0.36, 8);
  Shape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.42, h * 0.04);
        cairo_line_to(cr, w * 0.58, h * 0.04);
        cairo_line_to(cr, w * 0.5, h * 0.22);
        cairo_close_path(cr);
      },
      kGold);
  TextStyle t{h * 0.12, {1, 1, 1}, Hex(0xffe080), Hex(0x3a1a00), w * 0.03};
  Text(cr, "BONUS", w / 2, h * 0.9, t);
}

// A treasure chest: lid closed, or open (0..1) with gold heaped inside when `full`. Opened,
// the lid tips back on its hinge and shows its inside behind the box.
void Chest(cairo_t* cr, double w, double h, double open, bool full, double glint) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.4, h * 0.06);
  // The rim of the box, which is also the hinge line: the lid, the glow and the gold are all
  // placed from it, and what rises above it scales with `open`.
  double top = h * 0.46;
  const Style wood{Hex(0xa0581a), Hex(0x4a2008), Hex(0x220e00), 4, false};
  if (open > 0 && full) {
    // The glow goes down first so that lid and box cover its middle. Its radius grows with `open`,
    // and the last colour stop has zero alpha, so it fades out without an edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, top, 0, w / 2, top, w * 0.5 * open);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.1, 0);
    cairo_set_source(cr, p);
    Circle(cr, w / 2, top, w * 0.5 * open);
    cairo_fill(cr);
    // The context holds its own reference to a pattern set as source, so this only gives up the
    // one made here.
    cairo_pattern_destroy(p);
  }
  if (open > 0) {
    // the lid thrown back: its inside, dark wood framed by the gold bands, above the box
    double rise = h * 0.34 * open;
    // Kept as a function because the same outline is needed twice: once for the painted lid and
    // once as the clip for the recess inside it.
    auto lid = [&] {
      cairo_move_to(cr, w * 0.13, top);
      cairo_line_to(cr, w * 0.16, top - rise * 0.75);
      cairo_curve_to(cr, w * 0.24, top - rise * 1.05, w * 0.76, top - rise * 1.05, w * 0.84,
                     top - rise * 0.75);
      cairo_line_to(cr, w * 0.87, top);
      cairo_close_path(cr);
    };
    Shape(cr, lid, {Hex(0x6a3410), Hex(0x3a1806), Hex(0x220e00), 4, false});
    cairo_save(cr);
    // The clip must be made of the lid's outline alone, so whatever is left of the current path is
    // dropped before it is added.
    cairo_new_path(cr);
    lid();
    cairo_clip(cr);
    Color(cr, Hex(0x2a1204), 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, top);
    cairo_line_to(cr, w * 0.22, top - rise * 0.7);
    cairo_curve_to(cr, w * 0.3, top - rise * 0.9, w * 0.7, top - rise * 0.9, w * 0.78,
                   top - rise * 0.7);
    cairo_line_to(cr, w * 0.8, top);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // The bands on the lid are 0.04 of the width, set in by 0.005, which centres them over the
    // 0.05 wide bands of the box below.
    for (double x : {0.22, 0.74})
      Shape(
          cr, [&] { cairo_rectangle(cr, w * (x + 0.005), top - rise * 0.9, w * 0.04, rise * 0.9); },
          kGold);
    // the box's mouth
    Color(cr, Hex(0x1a0a00));
    // The ellipse runs from 0.035 of the height above the rim to 0.055 below it. The body is
    // painted later and covers the lower part, leaving the far edge of the opening in view.
    Ellipse(cr, w * 0.5, top + h * 0.01, w * 0.37, h * 0.045);
    cairo_fill(cr);
    if (full) {
      // gold heaped above the rim, a gem or two in it
      const int rows[3] = {9, 7, 4};
      // Three rows of coins, the bottom one first so that higher rows lie over it. Each row is
      // centred on the chest: 9 coins run from 0.2 to 0.8 of the width, 4 from about 0.39 to 0.61.
      for (int row = 0; row < 3; ++row)
        for (int i = 0; i < rows[row]; ++i) {
          double x = w * (0.5 + (i - (rows[row] - 1) / 2.0) * 0.075);
          // Rows climb by 0.045 of the height times `open`, so the heap rises with the lid. The
          // sine of the index makes the rows uneven while giving the same heap on each drawing.
          double y = top + h * (0.015 - 0.045 * row * open) - h * 0.01 * std::sin(i * 1.7);
          Ball(cr, x, y, w * 0.045, Hex(0xffc020));
        }
      Shape(cr, [&] { Star(cr, w * 0.4, top - h * 0.06 * open, w * 0.04, w * 0.025, 4); },
            {Hex(0xff6a8a), Hex(0xb0103a), Hex(0x3a0010), 1.5});
      Shape(cr, [&] { Star(cr, w * 0.62, top - h * 0.035 * open, w * 0.035, w * 0.022, 4, 0.4); },
            {Hex(0x6ac8ff), Hex(0x104ab0), Hex(0x001040), 1.5});
      Sparkle(cr, w * 0.35, top - h * 0.12 * open, w * 0.08 * open);
      Sparkle(cr, w * 0.66, top - h * 0.08 * open, w * 0.06 * open);
    }
  }
  // body
  Shape(
      cr, [&] { RoundRect(cr, w * 0.12, top, w * 0.76, h * 0.4, w * 0.04); }, wood);
  // These bands run over the body only; the open lid has drawn its own pair above.
  for (double x : {0.22, 0.74}) {
    Shape(
        cr, [&] { cairo_rectangle(cr, w * x, top, w * 0.05, h * 0.4); }, kGold);
  }
  // An exact test is enough, because the callers pass a literal 0 for a closed chest. A value
  // above 0 has already had its lid drawn behind the box.
  if (open == 0) {
    // the lid sits on the body
    double lidH = h * 0.22;
    Shape(cr,
          [&] {
            cairo_move_to(cr, w * 0.12, top);
            // The control points are at 1.2 times `lidH`, but the curve reaches only three
            // quarters of that: 0.9 * 0.22, or about 0.2 of the height above the rim.
            cairo_curve_to(cr, w * 0.12, top - lidH * 1.2, w * 0.88, top - lidH * 1.2, w * 0.88,
                           top);
            cairo_close_path(cr);
          },
          {Hex(0xc0702a), Hex(0x5a2a08), Hex(0x220e00), 4});
  }
  // lock: shut on the lid, or hanging open on the box
  double lockY = open == 0 ? top - h * 0.04 : top + h * 0.02;
  Shape(
      cr, [&] { RoundRect(cr, w * 0.44, lockY, w * 0.12, h * 0.13, w * 0.02); }, kGold);
  Color(cr, Hex(0x2a1400));
  Circle(cr, w * 0.5, lockY + h * 0.06, w * 0.015);
  cairo_fill(cr);
  // `glint` is both switch and position: 0 draws nothing, while 0.5 puts the sparkle at the middle
  // of the width.
  if (glint > 0) Sparkle(cr, w * (0.2 + 0.6 * glint), top - h * 0.1, w * 0.08, {1, 1, 1}, 0.9);
}

// The fixed glint of 0.7 puts the sparkle at 0.2 + 0.6 * 0.7 = 0.62 of the width.
void ChestSymbol(cairo_t* cr, double w, double h) {
  Chest(cr, w, h, 0, false, 0.7);
}

// A frog seen from the front; `mood` 0 rest, 1 eyes shut, 2 mouth open. `leap` (0 to 1)
// stretches the hind legs out below it in a hop; `shadow` off leaves the ground shadow to
// the caller (a frog in the air does not carry it along).
void Frog(cairo_t* cr, double w, double h, Rgb body, int mood, double leap = 0,
          bool shadow = true) {
  if (shadow) DropShadow(cr, w / 2, h * 0.9, w * 0.4, h * 0.06);
  // Outline width follows the picture's width, so the frog keeps its look at other sizes.
  Style skin{Light(body, 0.35), Dark(body, 0.45), Dark(body, 0.75), w * 0.022};
  // hind legs kicked out below in a hop, webbed feet spread
  if (leap > 0) {
    // The kicked legs come before body and head, which then hide the hips. For a `leap` above 0
    // but below 0.5 the feet under the body are drawn as well; from 0.5 on only the kicked ones
    // are left.
    for (int side : {-1, 1}) {
      double x = 0.5 + side * 0.2;
      // As `leap` goes from 0 to 1 the foot sinks from 0.84 to 0.94 of the height and draws in
      // from 0.26 to 0.22 of the width off the centre line.
      art::Pt hip{w * x, h * 0.72},
          foot{w * (0.5 + side * (0.26 - 0.04 * leap)), h * (0.84 + 0.1 * leap)};
      // The knee lies 45% of the way from hip to foot and is pushed outwards, by 0.1 of the width
      // at the start of the leap but only 0.06 at full stretch, so the leg straightens as it
      // extends.
      art::Pt knee = art::Lerp(hip, foot, 0.45) + art::Pt{side * w * (0.1 - 0.04 * leap), 0};
      // Limb adds to the current path and the Shape call without an outline function paints that
      // path, so it has to start empty.
      cairo_new_path(cr);
      art::Limb(cr, {hip, knee, foot}, {w * 0.2, w * 0.12, w * 0.07});
      Shape(cr, skin);
      Around(cr, foot.x, foot.y, 1, side * 0.5, [&] {
        Shape(
            cr,
            [&] {
              cairo_move_to(cr, 0, -h * 0.01);
              cairo_line_to(cr, -w * 0.07, h * 0.06);
              cairo_curve_to(cr, -w * 0.02, h * 0.045, w * 0.02, h * 0.045, w * 0.07, h * 0.06);
              cairo_close_path(cr);
            },
            skin);
      });
    }
  }
  // feet, drawn in under the body on the ground
  if (leap < 0.5)
    for (double x : {0.22, 0.78})
      Shape(
          cr, [&] { Ellipse(cr, w * x, h * 0.84, w * 0.14, h * 0.06); }, skin);
  // body and head
  Shape(
      cr, [&] { Ellipse(cr, w * 0.5, h * 0.66, w * 0.34, h * 0.24); }, skin);
  Shape(
      cr, [&] { Ellipse(cr, w * 0.5, h * 0.46, w * 0.38, h * 0.22); }, skin);
  // belly
  Color(cr, Light(body, 0.7), 0.8);
  Ellipse(cr, w * 0.5, h * 0.7, w * 0.2, h * 0.15);
  cairo_fill(cr);
  // eyes
  for (double x : {0.32, 0.68}) {
    Shape(
        cr, [&] { Circle(cr, w * x, h * 0.28, w * 0.12); }, skin);
    // Mood 1 replaces white, pupil and highlight with one curved line. Angles from 0 to pi run
    // through the lower half of the circle, since y points down, so the shut lid sags.
    if (mood == 1) {
      Color(cr, Dark(body, 0.8));
      cairo_set_line_width(cr, w * 0.025);
      cairo_arc(cr, w * x, h * 0.27, w * 0.07, 0.2, kPi - 0.2);
      cairo_stroke(cr);
    } else {
      Color(cr, {1, 1, 1});
      Circle(cr, w * x, h * 0.28, w * 0.085);
      cairo_fill(cr);
      Color(cr, Hex(0x101010));
      // The pupil sits a little right of and below the eye's centre and the highlight to the left
      // and above, in the same way for both eyes, so they look in one direction.
      Circle(cr, w * x + w * 0.01, h * 0.29, w * 0.045);
      cairo_fill(cr);
      Color(cr, {1, 1, 1});
      Circle(cr, w * x - w * 0.01, h * 0.27, w * 0.015);
      cairo_fill(cr);
    }
  }
  // mouth
  Color(cr, Dark(body, 0.8));
  cairo_set_line_width(cr, w * 0.022);
  // Moods 0 and 1 share the smile; only 2 opens the mouth. Setting the colour after the ellipse
  // works because cairo reads the source when it fills, not when the path is built.
  if (mood == 2) {
    Ellipse(cr, w * 0.5, h * 0.52, w * 0.16, h * 0.07);
    Color(cr, Hex(0x6a0a1a));
    cairo_fill(cr);
    Color(cr, Hex(0xff6a8a));
    Ellipse(cr, w * 0.5, h * 0.55, w * 0.08, h * 0.03);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, w * 0.5, h * 0.4, w * 0.2, 0.5, kPi - 0.5);
    cairo_stroke(cr);
  }
  // spots
  Color(cr, Dark(body, 0.4), 0.6);
  // Each entry is x as a share of the width, y as a share of the height and the radius as a share
  // of the width.
  for (auto [x, y, r] : {std::tuple{0.3, 0.6, 0.03}, std::tuple{0.7, 0.62, 0.035},
                         std::tuple{0.38, 0.42, 0.02}, std::tuple{0.64, 0.4, 0.025}}) {
    Circle(cr, w * x, h * y, w * r);
    cairo_fill(cr);
  }
}

void FrogSymbol(cairo_t* cr, double w, double h) {
  Frog(cr, w, h, Hex(0x3ad04a), 0);
}

void TigerHead(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.34, h * 0.05);
  Style fur{Hex(0xffb040), Hex(0xd05a00), Hex(0x2a1000), w * 0.025};
  // The ears come before the head, so that its ellipse covers their lower edge.
  for (double x : {0.24, 0.76}) {
    Shape(
        cr, [&] { Circle(cr, w * x, h * 0.22, w * 0.1); }, fur);
    Color(cr, Hex(0xffd0a0));
    Circle(cr, w * x, h * 0.23, w * 0.05);
    cairo_fill(cr);
  }
  Shape(
      cr, [&] { Ellipse(cr, w * 0.5, h * 0.52, w * 0.38, h * 0.36); }, fur);
  // stripes
  cairo_save(cr);
  Ellipse(cr, w * 0.5, h * 0.52, w * 0.38, h * 0.36);
  cairo_clip(cr);
  Color(cr, Hex(0x1a0a00));
  // `s` mirrors the stripes from one cheek to the other, with three on each side pointing inwards.
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 3; ++i) {
      double y = h * (0.34 + 0.1 * i);
      cairo_move_to(cr, w * 0.5 + s * w * 0.4, y);
      cairo_line_to(cr, w * 0.5 + s * w * 0.24, y + h * 0.03);
      cairo_line_to(cr, w * 0.5 + s * w * 0.4, y + h * 0.05);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, w * (0.44 + 0.06 * i), h * 0.17);
    cairo_line_to(cr, w * (0.47 + 0.06 * i) - w * 0.03, h * 0.3);
    cairo_line_to(cr, w * (0.5 + 0.06 * i) - w * 0.06, h * 0.17);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // muzzle
  Color(cr, Hex(0xfff4e0));
  // Both halves of the muzzle go into one path and are filled together, so no seam shows where
  // they overlap around the centre line.
  Ellipse(cr, w * 0.41, h * 0.68, w * 0.12, h * 0.1);
  Ellipse(cr, w * 0.59, h * 0.68, w * 0.12, h * 0.1);
  cairo_fill(cr);
  Color(cr, Hex(0xffe8c8));
  Ellipse(cr, w * 0.5, h * 0.8, w * 0.1, h * 0.06);
  cairo_fill(cr);
  // eyes
  for (double x : {0.37, 0.63}) {
    Color(cr, Hex(0xfff4e0));
    Ellipse(cr, w * x, h * 0.47, w * 0.07, h * 0.05);
    cairo_fill(cr);
    Color(cr, Hex(0x5ac020));
    Circle(cr, w * x, h * 0.47, w * 0.04);
    cairo_fill(cr);
    Color(cr, Hex(0x101010));
    Ellipse(cr, w * x, h * 0.47, w * 0.012, h * 0.035);
    cairo_fill(cr);
  }
  // nose
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.43, h * 0.6);
          cairo_line_to(cr, w * 0.57, h * 0.6);
          cairo_line_to(cr, w * 0.5, h * 0.67);
          cairo_close_path(cr);
        },
        {Hex(0xff8a9a), Hex(0xa02a3a), Hex(0x2a0a0a), 2});
}

void Hibiscus(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.3, h * 0.05);
  // The leaves start under the middle of the flower and are painted first, so the petals hide
  // their bases.
  Leaf(cr, w * 0.5, h * 0.55, w * 0.45, 0.5, kLeaf);
  Leaf(cr, w * 0.5, h * 0.55, w * 0.45, kPi - 0.3, kLeaf);
  // Five petals 72 degrees apart, the first pointing up. Each ellipse is centred 0.2 of the width
  // out and has the same radius along that line, so its inner end just touches the flower's
  // centre, where the disc painted afterwards covers the join.
  for (int i = 0; i < 5; ++i) {
    double a = -kPi / 2 + i * 2 * kPi / 5;
    Around(cr, w / 2, h * 0.5, 1, a, [&] {
      Shape(cr, [&] { Ellipse(cr, w * 0.2, 0, w * 0.2, w * 0.15); },
            {Hex(0xff80c0), Hex(0xd0105a), Hex(0x5a0020), 2.5});
    });
  }
  // The gradient's radius is larger than the disc's (0.12 against 0.09), so the disc ends three
  // quarters of the way towards the outer orange.
  RGrad(cr, w / 2, h * 0.5, w * 0.12, Hex(0xfff080), Hex(0xff8000));
  Circle(cr, w / 2, h * 0.5, w * 0.09);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    double a = i * kPi / 3;
    Ball(cr, w / 2 + w * 0.05 * std::cos(a), h * 0.5 + w * 0.05 * std::sin(a), w * 0.02,
         Hex(0xffe000));
  }
}

void Bananas(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.34, h * 0.05);
  // The four fruits share one outline, turned about the point under the stem by -0.5, -0.18, 0.14
  // and 0.46 radians. Later ones lie over earlier ones.
  for (int i = 0; i < 4; ++i) {
    double a = -0.5 + i * 0.32;
    Around(cr, w * 0.42, h * 0.2, 1, a, [&] {
      Shape(cr,
            [&] {
              cairo_move_to(cr, 0, 0);
              cairo_curve_to(cr, w * 0.45, h * 0.1, w * 0.5, h * 0.5, w * 0.2, h * 0.7);
              cairo_curve_to(cr, w * 0.34, h * 0.42, w * 0.24, h * 0.2, 0, 0);
              cairo_close_path(cr);
            },
            {Hex(0xfff27a), Hex(0xe0a800), Hex(0x5a3a00), 3});
    });
  }
  // Drawn last to cover the point where all the fruits meet, which is at 0.2 of the height; the
  // block ends at 0.22.
  Shape(cr, [&] { RoundRect(cr, w * 0.36, h * 0.1, w * 0.12, h * 0.12, 4); },
        {Hex(0x8a6a20), Hex(0x3a2a08), Hex(0x1a1000), 2, false});
}

void Pineapple(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.93, w * 0.28, h * 0.05);
  // Five leaves spread up to 0.6 radians on either side of upright. Their bases are at 0.36 of the
  // height, inside the top of the fruit, which is painted over them.
  for (int i = 0; i < 5; ++i)
    Leaf(cr, w * 0.5, h * 0.36, h * 0.3, -kPi / 2 + (i - 2) * 0.3, Hex(0x3ab04a));
  Shape(cr, [&] { Ellipse(cr, w * 0.5, h * 0.62, w * 0.26, h * 0.3); },
        {Hex(0xffd040), Hex(0xc06a00), Hex(0x4a2400), 4, false});
  // The lattice lines and the shading both reach beyond the fruit, so they are clipped to the same
  // ellipse that was just painted.
  cairo_save(cr);
  Ellipse(cr, w * 0.5, h * 0.62, w * 0.26, h * 0.3);
  cairo_clip(cr);
  Color(cr, Hex(0x7a4000), 0.8);
  cairo_set_line_width(cr, w * 0.015);
  // Thirteen lines in each direction, 0.08 of the width apart. They are collected into one path
  // and stroked once, so the partly transparent crossings do not turn darker than the lines.
  for (int i = -6; i <= 6; ++i) {
    cairo_move_to(cr, w * (0.5 + 0.08 * i) - w * 0.3, h * 0.3);
    cairo_line_to(cr, w * (0.5 + 0.08 * i) + w * 0.3, h * 0.95);
    cairo_move_to(cr, w * (0.5 + 0.08 * i) + w * 0.3, h * 0.3);
    cairo_line_to(cr, w * (0.5 + 0.08 * i) - w * 0.3, h * 0.95);
  }
  cairo_stroke(cr);
  // Shading for roundness across the fruit: clear at the left, brightest about a third of the way
  // over, then darkening to the right. Cover may paint the whole picture because the clip is still
  // in force.
  cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.25, 0, w * 0.75, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
  cairo_set_source(cr, g);
  Cover(cr, w, h);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// A card letter carved in wood with a vine.
void Letter(cairo_t* cr, double w, double h, const char* letter, Rgb top, Rgb bottom) {
  // The letter is drawn twice in the same place. The first pass has a broad dark edge; the second,
  // with a much thinner gold one, leaves that dark edge showing around it.
  DropShadow(cr, w / 2, h * 0.9, w * 0.3, h * 0.05);
  TextStyle back{h * 0.8, top, bottom, Hex(0x1a0a00), w * 0.08};
  back.serif = true;
  Text(cr, letter, w / 2, h * 0.5, back);
  TextStyle front{h * 0.8, Light(top, 0.4), bottom, kGoldHi, w * 0.015};
  front.serif = true;
  Text(cr, letter, w / 2, h * 0.5, front);
  // The two leaves mirror each other: from the lower corners they point inwards and slightly up,
  // over the foot of the letter.
  Leaf(cr, w * 0.2, h * 0.82, w * 0.25, -0.4, kLeaf);
  Leaf(cr, w * 0.8, h * 0.82, w * 0.25, kPi + 0.4, kLeaf);
}

void LetterA(cairo_t* cr, double w, double h) {
  Letter(cr, w, h, "A", Hex(0xff7a2a), Hex(0xa02a00));
}
void LetterK(cairo_t* cr, double w, double h) {
  Letter(cr, w, h, "K", Hex(0x3aa0ff), Hex(0x0a3a8a));
}

// By icon id: 0 idol (jackpots), 1 wheel, 2 chest, 3 frog, 4 tiger, 5 hibiscus, ...
const std::vector<ArtDrawFn>& Symbols() {
  // The position in this list is the icon id. AddJungleArt uses it for the still icons and passes
  // the same list on with kReel for the spinning strip, so entries cannot be moved without
  // changing both. The list is built on the first call and shared afterwards.
  static const std::vector<ArtDrawFn> symbols = {Idol,      WheelSymbol, ChestSymbol, FrogSymbol,
                                                 TigerHead, Hibiscus,    Bananas,     Pineapple,
                                                 LetterA,   LetterK};
  return symbols;
}

// The last list names each of the ten positions in Symbols() once; a new symbol has to be added to
// both.
const ReelLook kReel{Hex(0x0c3a1e), Hex(0x2f7a3e), {0, 6, 3, 8, 1, 5, 9, 2, 7, 4}};

// A sena ball: 0 turning (no number yet), 1 to 90 numbered, 91 closed (not taking part).
void SenaBall(cairo_t* cr, double w, double h, int n) {
  // Despite the name, a colour covers nine numbers, not ten: see the division where the ball is
  // painted.
  const Rgb decades[] = {Hex(0xe02a2a), Hex(0xff8a00), Hex(0xe8c000), Hex(0x2ab040), Hex(0x1a8ad0),
                         Hex(0x3a4ad0), Hex(0x9a3ad0), Hex(0xd03a9a), Hex(0x8a5a2a), Hex(0x2a9a9a)};
  double r = w * 0.46;
  DropShadow(cr, w / 2, h * 0.92, r * 0.8, h * 0.05);
  // The grey ball with a cross is complete in itself; returning here keeps 91 out of the colour
  // choice and the numbering below.
  if (n == 91) {
    Ball(cr, w / 2, h / 2, r, Hex(0x707070));
    Color(cr, Hex(0xe0e0e0));
    cairo_set_line_width(cr, w * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w * 0.36, h * 0.36);
    cairo_line_to(cr, w * 0.64, h * 0.64);
    cairo_move_to(cr, w * 0.64, h * 0.36);
    cairo_line_to(cr, w * 0.36, h * 0.64);
    cairo_stroke(cr);
    return;
  }
  if (n == 0) {
    Ball(cr, w / 2, h / 2, r, Hex(0x2ab040));
    Color(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, w * 0.05);
    // Three arcs at 0.4, 0.58 and 0.76 of the radius, each 1.5 radians long and starting one
    // radian after the last, suggest the turning.
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, w / 2, h / 2, r * (0.4 + 0.18 * i), -0.6 + i, 0.9 + i);
      cairo_stroke(cr);
    }
    TextStyle t{h * 0.4, {1, 1, 1}, Hex(0xd0ffd0), Hex(0x0a3a10), w * 0.04};
    Text(cr, "?", w / 2, h / 2, t);
    return;
  }
  // Ten colours of nine numbers cover 1 to 90 exactly: 1 to 9 give 0, 10 gives 9 / 9 = 1, and 90
  // gives 89 / 9 = 9. The subtraction keeps 9, 18 and so on with the group they end.
  Ball(cr, w / 2, h / 2, r, decades[(n - 1) / 9 % 10]);
  Color(cr, {1, 1, 1});
  Circle(cr, w / 2, h / 2, r * 0.58);
  cairo_fill(cr);
  // Two digits get a smaller size, so that they fit in the white disc.
  TextStyle t{h * (n < 10 ? 0.42 : 0.36), Hex(0x202020), Hex(0x000000)};
  Text(cr, std::to_string(n), w / 2, h / 2, t);
}

// A digit carved in mossy stone, for the number reveal.
void StoneDigit(cairo_t* cr, double w, double h, int d) {
  Shape(cr, [&] { RoundRect(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.92, w * 0.12); },
        {Hex(0xb0a890), Hex(0x5a5040), Hex(0x2a2418), w * 0.04, false});
  // Moss goes on two opposite corners before the digit, so it never tints the numeral.
  Color(cr, Hex(0x3a8a3a), 0.6);
  Ellipse(cr, w * 0.25, h * 0.1, w * 0.2, h * 0.05);
  Ellipse(cr, w * 0.8, h * 0.9, w * 0.15, h * 0.04);
  cairo_fill(cr);
  TextStyle t{h * 0.7, kGoldHi, kGoldLo, Hex(0x2a1400), w * 0.06};
  t.serif = true;
  Text(cr, std::to_string(d), w / 2, h / 2, t);
}

// ---- The walking tiger ----
// Drawn facing right in a 320 x 200 box and mirrored: it walks right to left. A prowling
// walk in four steps: in every frame one paw is lifted mid-step and three stand, one just set
// down in front, one under the body, one about to lift behind. The stance paws move back by
// the 22 units the screen moves the tiger each step, so they do not slide on the ground.

constexpr double kTigerGround = 188;
constexpr double kPawStroke = 64;  // a paw's travel on the ground: 3 steps of 22 (rounded)
constexpr Rgb kFur = Hex(0xf08a1c), kFurLight = Hex(0xffc060), kFurDark = Hex(0xb84a08);
constexpr Rgb kCream = Hex(0xfff4e4), kStripe = Hex(0x1c0c04);

// The fixed measurements of one leg, in units of the 320 x 200 box and for a tiger facing right.
// PoseTigerLeg turns them into joints for a moment of the walk, and TigerLegShape draws those
// joints.
struct TigerLeg {
  Pt root;              // shoulder or hip
  double upper, lower;  // arm and forearm, or thigh and gaskin
  int side;             // elbows bend back, stifles forward
  Pt foot;              // from the joint the bones reach (wrist or hock) down to the paw
  double start;         // phase of the step (the lifted quarter begins at start + 0.75)
  // One width for each of the four points of the chain built in TigerLegShape: root, elbow or
  // stifle, wrist or hock, and the end near the paw.
  std::vector<double> widths;
};

// The leg's joints for phase t of the walk: root, elbow or stifle, wrist or hock, paw; and the
// paw's turn (0 flat).
struct TigerLegPose {
  // Holds exactly four points in that order; TigerLegShape reads them by index.
  std::vector<Pt> joints;
  double pawTurn = 0;
};

// Places the paw first, from the phase alone, then works back up to the bent joint. `bob` moves
// only the root, so the body can rise and sink while standing paws stay on the ground. `depth`
// shifts the root both ways but the paw only sideways, so far paws share the same ground line.
TigerLegPose PoseTigerLeg(const TigerLeg& d, double t, double bob, Pt depth) {
  double u = Wrap(t - d.start);
  Pt root = d.root + depth + Pt{0, bob};
  double x0 = d.root.x + depth.x;
  Pt paw;
  double turn = 0;
  if (u < 0.75) {
    // Standing: over three quarters of the cycle the paw slides evenly from 32 units ahead of the
    // root to 32 behind. One frame is a quarter of the cycle, a third of that travel, or about
    // 21.3 units.
    double s = u / 0.75;
    paw = {x0 + kPawStroke * (0.5 - s), kTigerGround - 6};
  } else {
    // Lifted: in the last quarter the paw goes back to the front along an arc. At v = 0.5 it is
    // highest, at 188 - 6 - 20 = 162, and its turn peaks at 0.7; both are back to zero when it
    // lands.
    double v = (u - 0.75) / 0.25;
    paw = {x0 + kPawStroke * (Ease(v) - 0.5), kTigerGround - 6 - 20 * std::sin(kPi * v)};
    turn = 0.7 * std::sin(kPi * v);
  }
  // `foot` is added to the paw, so it leads from the paw up to the joint: {6, -14} puts the wrist
  // 6 units ahead of a flat paw and 14 above it. With the paw lifted, this offset turns by 60% of
  // the paw's angle.
  Pt joint = paw + Turn(d.foot, {}, -turn * 0.6);
  Pt reached;
  // Finds the middle joint from the two bone lengths, with `side` choosing which way it bends. The
  // pose keeps the point given back in `reached`, not the wanted `joint`, so the drawn bones stay
  // connected.
  Pt mid = Bend(root, joint, d.upper, d.lower, d.side, &reached, 1.08);
  TigerLegPose pose;
  pose.joints = {root, mid, reached, paw};
  pose.pawTurn = turn;
  return pose;
}

const TigerLeg& TigerFore() {
  // The 0.125 taken off the start puts the four frames in the middle of their quarters. For this
  // leg frame 0 gives a phase of 0.875, halfway through the lift, and frames 1 to 3 give 0.125,
  // 0.375 and 0.625, all standing.
  static const TigerLeg d{{222, 116}, 34, 36, 1, {6, -14}, 0.25 - 0.125, {34, 25, 21, 19}};
  return d;
}
const TigerLeg& TigerHind() {
  // Starts a quarter of a cycle before the foreleg, so this paw is lifted in frame 3 and the near
  // fore paw follows in frame 0. The far pair, half a cycle later, fills frames 1 (hind) and 2
  // (fore).
  static const TigerLeg d{{110, 124}, 34, 32, 1, {-8, -26}, 0 - 0.125, {34, 26, 18, 17}};
  return d;
}

// Stripes across a part: each runs from `from` towards `to` tapering, wavy, given as a centre
// line; drawn as filled tapered shapes.
void Stripe(cairo_t* cr, Pt from, Pt to, double width, double wave) {
  Pt d = to - from;
  Pt n{-d.y, d.x};
  // The lower bound avoids a division by zero when both ends are the same point.
  double len = std::max(1e-6, std::hypot(n.x, n.y));
  n = n * (1 / len);
  // Full width at the start, 60% of it halfway, and a point at the end. `wave` shifts both middle
  // points the same way: width 4 and wave 0.5 put them 1.7 to one side and 0.7 to the other, which
  // bends the stripe without thickening it.
  std::vector<Pt> pts = {from + n * (width / 2), Lerp(from, to, 0.5) + n * (width * 0.3 + wave), to,
                         Lerp(from, to, 0.5) - n * (width * 0.3 - wave), from - n * (width / 2)};
  // Only adds to the path. Callers collect several stripes and fill them together, with the colour
  // and clip they have set.
  Through(cr, pts, true);
}

// Drawn around the paw joint, toes towards positive x. The joint is 6 units above the ground line
// and the sole reaches 7 below the joint, so a flat paw rests on the ground. The angle has the
// same sign as the wrist's in PoseTigerLeg but its full size, so the paw turns further than the
// wrist.
void TigerPaw(cairo_t* cr, Pt at, double turn, bool far, double line) {
  Rgb top = far ? Dark(kFurLight, 0.3) : kFurLight;
  Rgb toes = far ? Dark(kCream, 0.3) : kCream;
  Around(cr, at.x, at.y, 1, -turn, [&] {
    cairo_new_path(cr);
    Through(cr, {{-8, -5}, {6, -8}, {19, -2}, {20, 5}, {4, 7}, {-9, 5}}, true);
    cairo_path_t* paw = cairo_copy_path(cr);
    VGrad(cr, -8, 7, top, toes);
    // Keeps the path after the fill, so the outline can be stroked from the same curve.
    cairo_fill_preserve(cr);
    Color(cr, Hex(0x2a1000));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_path_destroy(paw);
    Color(cr, Hex(0x2a1000), 0.8);
    cairo_set_line_width(cr, 1.2);
    for (double x : {9.0, 14.5}) {
      cairo_move_to(cr, x, 2);
      cairo_line_to(cr, x + 0.5, 6.5);
    }
    cairo_stroke(cr);
  });
}

// Paints the fur, then the stripes clipped to it, the outline, and finally the paw over the leg's
// lower end. `far` darkens the fur, stripes and paw of the legs on the other side of the body.
void TigerLegShape(cairo_t* cr, const TigerLeg& d, const TigerLegPose& pose, bool far,
                   double line) {
  Coat fur{far ? Dark(kFurLight, 0.3) : kFurLight, far ? Dark(kFurDark, 0.3) : kFurDark,
           Hex(0x2a1000), 96, 170};
  std::vector<Pt> chain(pose.joints.begin(), pose.joints.begin() + 3);
  // The chain stops 80% of the way from wrist or hock to paw, so its end is tucked under the paw
  // drawn last.
  chain.push_back(Lerp(pose.joints[2], pose.joints[3], 0.8));
  std::vector<Pt> edge;
  cairo_new_path(cr);
  Limb(cr, chain, d.widths, &edge);
  // The shape is needed again for the clip and for the far leg's outline, and clipping clears the
  // current path, so a copy is kept until the end of the function.
  cairo_path_t* shape = cairo_copy_path(cr);
  Satin(cr, fur, 0);
  // stripes round the leg
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  Color(cr, far ? Dark(kStripe, 0.3) : kStripe);
  // Stripes sit at 15%, 37% and 59% of the straight line from root to wrist or hock and get
  // thinner downwards: 4.5, 3.5 and 2.5. Each starts 16 units out to one side and tapers to a
  // point 4 units past the line; the clip trims what lies outside the leg.
  for (int i = 0; i < 3; ++i) {
    double t = 0.15 + 0.22 * i;
    Pt p = Lerp(pose.joints[0], pose.joints[2], t);
    Pt across = Dir(Angle(pose.joints[0], pose.joints[2]) + kPi / 2);
    Stripe(cr, p + across * 16 + Pt{0, -2}, p - across * 4, 4.5 - i, 1);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // A far leg can be outlined all round, because the body is painted over its top. A near leg lies
  // on the body, so it gets the open edge from Limb instead, with no line drawn across the
  // shoulder or hip.
  if (far) {
    cairo_append_path(cr, shape);
  } else {
    Through(cr, edge, false);
  }
  Color(cr, Hex(0x2a1000));
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
  TigerPaw(cr, pose.joints[3], pose.pawTurn, far, line);
}

// Paints from the far side to the near one: shadow, far legs, tail, body, near legs, head. `bob`
// rises and falls twice per cycle and `sway` swings once: frames 0 to 3 give a bob of 1.5, -1.5,
// 1.5, -1.5 and a sway of 0, 1, 0, -1.
void Tiger(cairo_t* cr, int frame) {
  const double line = 2;
  double t = frame / 4.0;
  double bob = 1.5 * std::cos(4 * kPi * t);
  double sway = std::sin(2 * kPi * t);
  DropShadow(cr, 165, kTigerGround + 2, 125, 7, 0.4);
  const Pt farDepth{5, 2};
  // the legs of the far side, in shade (their steps half a cycle from the near ones)
  TigerLeg farHind = TigerHind(), farFore = TigerFore();
  // These are copies, so the shared leg data keeps its near-side timing. Starts outside 0 to 1 are
  // fine, since PoseTigerLeg wraps the phase.
  farHind.start += 0.5;
  farFore.start += 0.5;
  TigerLegShape(cr, farHind, PoseTigerLeg(farHind, t, bob, farDepth), true, line);
  TigerLegShape(cr, farFore, PoseTigerLeg(farFore, t, bob, farDepth), true, line);
  // tail: low, then curling up at the tip, swaying with the walk
  {
    std::vector<Pt> spine;
    // Nine points from the rump at x = 84 to the tip at x = 8. The sine lets the tail hang and the
    // cubic term lifts its end: without bob or sway, y goes from 104 to about 137 halfway and up
    // to about 76 at the tip. The sway is scaled by `s`, so the root stays fixed to the body.
    for (int i = 0; i <= 8; ++i) {
      double s = i / 8.0;
      double x = 84 - 76 * s;
      double y = 104 + 40 * std::sin(s * kPi * 0.85) - 46 * s * s * s + 6 * sway * s;
      spine.push_back({x, y + bob});
    }
    std::vector<double> widths(spine.size());
    // Tapers from 16 at the root to 9 at the tip.
    for (size_t i = 0; i < widths.size(); ++i) widths[i] = 16 - 7 * double(i) / 8;
    cairo_new_path(cr);
    Limb(cr, spine, widths);
    cairo_path_t* tail = cairo_copy_path(cr);
    Satin(cr, {kFurLight, kFurDark, Hex(0x2a1000), 96, 170}, 0);
    cairo_save(cr);
    cairo_append_path(cr, tail);
    cairo_clip(cr);
    Color(cr, kStripe);
    // The direction at a point comes from its two neighbours, so the loop leaves out the first and
    // last points. The seventh stripe is twice as wide, to run into the black tip.
    for (int i = 1; i < 8; ++i) {
      Pt c = spine[size_t(i)];
      Pt across = Dir(Angle(spine[size_t(i - 1)], spine[size_t(i + 1)]) + kPi / 2);
      Stripe(cr, c + across * 10, c - across * 10, i == 7 ? 9 : 4.5, 0.5);
    }
    cairo_fill(cr);
    // the black tip
    Circle(cr, spine.back().x, spine.back().y, 8);
    // Still inside the clip, so the round tip is cut to the tail's outline.
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, tail);
    Color(cr, Hex(0x2a1000));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_path_destroy(tail);
  }
  // the body: haunch, back, shoulder blades that roll with the steps, chest and belly
  double blade = 3 * sway;
  // The closed outline runs from the rump along the back, down the chest and back along the belly.
  // `blade` moves the two shoulder points in opposite directions, so with a sway of 1 one rises by
  // 3 while the other sinks by 3.
  auto body = [&] {
    cairo_new_path(cr);
    Through(cr,
            {{84, 104 + bob},
             {100, 94 + bob},
             {130, 94 + bob},
             {168, 96 + bob},
             {204, 88 + bob - blade},
             {224, 86 + bob + blade},
             {242, 96 + bob},
             {256, 122 + bob},
             {248, 144 + bob},
             {226, 152 + bob},
             {190, 156 + bob},
             {150, 158 + bob},
             {122, 150 + bob},
             {96, 148 + bob},
             {78, 130 + bob}},
            true);
  };
  body();
  // Kept for the clip of belly and stripes and for the outline, which is stroked last so that it
  // lies over both.
  cairo_path_t* torso = cairo_copy_path(cr);
  Satin(cr, {kFurLight, kFurDark, Hex(0x2a1000), 86, 160}, 0,
        {{{220, 104 + bob}, 34, 0.3}, {{108, 108 + bob}, 36, 0.3}});
  cairo_save(cr);
  cairo_append_path(cr, torso);
  cairo_clip(cr);
  // pale belly and chest
  Color(cr, kCream);
  cairo_new_path(cr);
  // Only the upper edge of this patch shapes the picture; its lower points lie outside the torso
  // and the clip cuts them off.
  Through(cr,
          {{110, 162 + bob},
           {130, 144 + bob},
           {180, 146 + bob},
           {228, 138 + bob},
           {252, 118 + bob},
           {262, 160 + bob}},
          true);
  cairo_fill(cr);
  // stripes down from the spine, in pairs that fork towards the belly
  Color(cr, kStripe);
  // Eleven stripes, 15 units apart, from x = 92 to 242. Length, lean and wave vary with sines of
  // the index instead of random numbers, so the coat is the same in each frame and does not
  // flicker. Stripes 2 to 8, along the flank, are 10 units longer.
  for (int i = 0; i < 11; ++i) {
    double x = 92 + 15 * i;
    double top = 90 + bob;
    double len = 30 + 10 * std::sin(i * 1.7) + (i > 1 && i < 9 ? 10 : 0);
    double lean = -6 + 2 * std::sin(i * 2.3);
    Stripe(cr, {x, top}, {x + lean, top + len}, 6.5 - 0.2 * i, 1.5 * std::sin(i * 1.3));
    // Stripes 0, 2, 4, 6 and 8 get a second prong, which starts 60% of the way down and ends 10
    // units lower than the main one.
    if (i % 2 == 0 && i < 10)
      Stripe(cr, {x + lean + 4, top + len * 0.6}, {x + lean + 9, top + len + 10}, 3.5, -1);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_append_path(cr, torso);
  Color(cr, Hex(0x2a1000));
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_path_destroy(torso);
  // near legs
  TigerLegShape(cr, TigerHind(), PoseTigerLeg(TigerHind(), t, bob, {}), false, line);
  TigerLegShape(cr, TigerFore(), PoseTigerLeg(TigerFore(), t, bob, {}), false, line);
  // the head, carried low and nodding a little with the steps
  double nod = 0.04 * std::cos(4 * kPi * t);
  // The head turns about a point in the neck that moves with the body. The translation back by
  // (-250, -106) lets everything inside use the coordinates of the whole box, without adding `bob`
  // to each point as the torso does.
  Around(cr, 250, 106 + bob, 1, nod, [&] {
    cairo_translate(cr, -250, -106);
    // ear, seen from the side: black back with a white spot
    Shape(cr,
          [&] {
            cairo_move_to(cr, 246, 84);
            cairo_curve_to(cr, 242, 70, 250, 62, 258, 66);
            cairo_curve_to(cr, 262, 72, 262, 80, 260, 84);
            cairo_close_path(cr);
          },
          {Hex(0x3a2010), Hex(0x140800), Hex(0x0a0400), line, false});
    Color(cr, kCream);
    Ellipse(cr, 253, 74, 3, 4.5, 0.3);
    cairo_fill(cr);
    auto head = [&] {
      cairo_new_path(cr);
      Through(cr,
              {{244, 90},
               {262, 80},
               {282, 86},
               {298, 100},
               {304, 112},
               {300, 122},
               {288, 132},
               {272, 136},
               {254, 134},
               {240, 126},
               {236, 108}},
              true);
    };
    head();
    // As with the torso, the copy serves first as a clip and then as the outline over the
    // markings.
    cairo_path_t* skull = cairo_copy_path(cr);
    Satin(cr, {kFurLight, kFurDark, Hex(0x2a1000), 80, 140}, 0, {{{266, 96}, 22, 0.35}});
    cairo_save(cr);
    cairo_append_path(cr, skull);
    cairo_clip(cr);
    // white muzzle, chin and cheek
    Color(cr, kCream);
    cairo_new_path(cr);
    // Reaches past the skull at the muzzle and chin, so the clip gives the pale patch the exact
    // edge of the head.
    Through(cr,
            {{278, 108},
             {296, 106},
             {308, 116},
             {298, 134},
             {276, 140},
             {256, 138},
             {252, 124},
             {266, 118}},
            true);
    cairo_fill(cr);
    // stripes of the face
    Color(cr, kStripe);
    Stripe(cr, {262, 84}, {266, 96}, 4, 0.5);
    Stripe(cr, {270, 84}, {272, 94}, 3.5, -0.5);
    Stripe(cr, {278, 88}, {278, 96}, 3, 0.5);
    Stripe(cr, {240, 104}, {258, 110}, 5, 1);
    Stripe(cr, {240, 116}, {256, 120}, 4.5, -1);
    Stripe(cr, {244, 128}, {256, 128}, 4, 1);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_append_path(cr, skull);
    Color(cr, Hex(0x2a1000));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cairo_path_destroy(skull);
    // nose, mouth and whiskers
    Shape(cr,
          [&] {
            // Drawn after the clip has ended, because the nose sticks out beyond the skull's front
            // edge at x = 304.
            cairo_move_to(cr, 298, 104);
            cairo_curve_to(cr, 304, 103, 308, 106, 307, 110);
            cairo_curve_to(cr, 304, 113, 300, 113, 298, 110);
            cairo_close_path(cr);
          },
          {Hex(0xf08a90), Hex(0xa03a44), Hex(0x2a0808), 1.4, true});
    Color(cr, Hex(0x2a1000));
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 303, 113);
    cairo_curve_to(cr, 302, 120, 296, 124, 288, 124);
    cairo_stroke(cr);
    Color(cr, Hex(0x5a3a20));
    for (auto [x, y] : {std::pair{292.0, 114.0}, {288.0, 118.0}, {294.0, 119.0}}) {
      Circle(cr, x, y, 1);
      cairo_fill(cr);
    }
    Color(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 0.9);
    // Three whiskers spread as they go: they start 2.5 units apart at x = 292 and end 8 apart at x
    // = 318, in front of the face.
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 292, 115 + 2.5 * i);
      cairo_curve_to(cr, 304, 112 + 4 * i, 314, 114 + 6 * i, 318, 118 + 8 * i);
    }
    cairo_stroke(cr);
    // eye: amber, with the dark rim and the white below it
    Color(cr, kCream);
    Ellipse(cr, 276, 100, 8, 5, -0.25);
    cairo_fill(cr);
    Shape(cr, [&] { Ellipse(cr, 277, 98, 6, 4, -0.25); },
          {Hex(0xffe070), Hex(0xd08a10), Hex(0x1a0a00), 1.6, false});
    Color(cr, Hex(0x101010));
    Ellipse(cr, 278.5, 98, 1.6, 3.4, 0);
    cairo_fill(cr);
    Color(cr, {1, 1, 1}, 0.9);
    Circle(cr, 275.5, 96.5, 1.2);
    cairo_fill(cr);
  });
}

void WalkingTiger(cairo_t* cr, double w, double h, int frame) {
  cairo_save(cr);
  // Moving the origin to the right edge and scaling x by a negative factor mirrors the drawing
  // inside the picture: x = 0 lands on the right edge and x = 320 on the left. At the catalogued
  // size of 320 x 200 the scale is 1 both ways.
  cairo_translate(cr, w, 0);
  cairo_scale(cr, -w / 320, h / 200);
  Tiger(cr, frame);
  cairo_restore(cr);
}

}  // namespace

void AddJungleArt(ArtCatalog& catalog) {
  // Listed from the last icon to the first: the game reads this list backwards.
  std::vector<ArtItem> icons;
  // Entry 0 becomes the letter K and entry 9 the idol. `k` has to be signed, because the loop ends
  // when it drops below zero.
  for (int k = 9; k >= 0; --k) icons.push_back({200, 200, Symbols()[size_t(k)]});
  catalog.AddList("g2Icons", std::move(icons));
  // The offset grows by 1.25 a frame, from 0 to 8.75. A ninth step would give 10, the length of
  // kReel's order, so the eight frames close into a loop; a different frame count needs a
  // different step.
  catalog.AddFrames("g2Spin", 8, 200, 600, [](cairo_t* cr, double w, double h, int i) {
    SpinStrip(cr, w, h, "g2", Symbols(), kReel, i * 1.25, 0.7);
  });
  // The frame number is passed straight on as the ball's number, so 92 frames cover 0 to 91.
  catalog.AddFrames("bolas", 92, 96, 96, SenaBall);

  // Box pick: closed chest with a travelling glint, open chest full of gold, empty end chest.
  catalog.AddFrames("_MOR", 9, 220, 200, [](cairo_t* cr, double w, double h, int i) {
    // Frames 0 to 3 use glints of 0.125, 0.375, 0.625 and 0.875; the half step keeps the first
    // above 0, which would turn the sparkle off. Frames 4 to 7 open the lid from 0.7 to 1.0, and
    // frame 8 is the empty chest with its X.
    if (i < 4)
      Chest(cr, w, h, 0, false, (i + 0.5) / 4);
    else if (i < 8)
      Chest(cr, w, h, 0.7 + 0.1 * (i - 4), true, 0);
    else {
      Chest(cr, w, h, 1, false, 0);
      TextStyle t{h * 0.14, Hex(0xffffff), Hex(0xc0c0c0), Hex(0x200000), w * 0.02};
      Text(cr, "X", w / 2, h * 0.3, t);
    }
  });
  // Frogs of the five-item picks: at rest, blinking, then a hop that ends with an open mouth.
  auto frogs = [](Rgb body) {
    // The colour is captured by value, because the returned function is called after `frogs` has
    // returned and its parameter is gone.
    return [body](cairo_t* cr, double w, double h, int i) {
      // a little smaller than the reel symbol, so that the hop stays in the picture
      const double scale = 0.88;
      // Frames 2 to 11 map to 0 to 1 across the hop. The 9 here, the 11 in the squash test and the
      // 12 frames registered below belong together.
      double t = i < 2 ? 0 : (i - 2) / 9.0;
      double air = std::sin(t * kPi);
      double lift = air * h * 0.14;
      // On take-off and landing the frog is 10% flatter and, through the division in the scale
      // call, about 11% wider.
      double squash = i == 2 || i == 11 ? 0.9 : 1.0;
      // Drawn before the transform, so it stays on the ground while the frog rises. At the top of
      // the hop it is 60% as wide and half as strong.
      DropShadow(cr, w / 2, h * 0.93, w * 0.36 * (1 - 0.4 * air), h * 0.05, 0.35 * (1 - 0.5 * air));
      cairo_save(cr);
      // The translations around the scale pin the point at 0.92 of the frog's height, just below
      // its feet, to 0.96 of the picture less the lift. Shrinking and squashing therefore work
      // from the ground up and do not make the feet float.
      cairo_translate(cr, w / 2, h * 0.96 - lift);
      cairo_scale(cr, scale / squash, scale * squash);
      cairo_translate(cr, -w / 2, -h * 0.92);
      // Frames 0 and 1 double as moods 0 and 1. In the hop the mouth opens once t passes 0.6, from
      // frame 8 on, and the legs kick out in frames 3 to 10, where `air` is above 0.3. The frog's
      // own shadow is off, as one was drawn above.
      Frog(cr, w, h, body, i < 2 ? i : t > 0.6 ? 2 : 0, air > 0.3 ? air : 0, false);
      cairo_restore(cr);
      if (i < 2) return;
      // The sparkles grow with the hop, from nothing in frame 2 to full size in frame 11, and swap
      // between three heights from frame to frame.
      for (int k = 0; k < 3; ++k)
        Sparkle(cr, w * (0.15 + 0.35 * k), h * (0.2 + 0.1 * ((i + k) % 3)), w * 0.06 * t);
    };
  };
  catalog.AddFrames("_AN1", 12, 220, 220, frogs(Hex(0x3ad04a)));
  catalog.AddFrames("_AN2", 12, 220, 220, frogs(Hex(0xf0b020)));
  // Number reveal: stone digits and the walking tiger.
  catalog.AddFrames("_N_B5", 10, 120, 160, StoneDigit);
  // The four frames match the division by 4 in Tiger, so they make up exactly one walk cycle.
  catalog.AddFrames("_B5", 4, 320, 200, WalkingTiger);
}

}  // namespace fr
