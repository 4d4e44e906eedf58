// Game 1: the classic machine. Fruit and sevens on a cream reel under a ruby-and-gold cabinet.

#include <cmath>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"
#include "shell/art_reels.h"

namespace fr {

namespace {

using namespace art;

constexpr Rgb kGold = Hex(0xffc83a);
constexpr Rgb kInk = Hex(0x2a0a10);

void Seven(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.88, w * 0.3, h * 0.06);
  TextStyle back{h * 0.92, kGold, Hex(0xb06a00), kInk, w * 0.07};
  back.serif = true;
  Text(cr, "7", w / 2, h * 0.48, back);
  TextStyle front{h * 0.92, Hex(0xff5a5a), Hex(0x8a0010), Hex(0xfff2b0), w * 0.018};
  front.serif = true;
  Text(cr, "7", w / 2, h * 0.48, front);
  Sparkle(cr, w * 0.72, h * 0.2, w * 0.1);
}

void Bar(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.38, h * 0.05);
  for (int i = 0; i < 3; ++i) {
    // At a height of 200 the plates start at 32, 80 and 128 and are 40 tall, which leaves gaps of
    // 8.
    double y = h * (0.16 + 0.24 * i);
    Shape(cr, [&] { RoundRect(cr, w * 0.1, y, w * 0.8, h * 0.2, h * 0.05); },
          {Hex(0x3a3a48), Hex(0x08080c), kGold, w * 0.025});
    TextStyle t{h * 0.15, Hex(0xfff0a0), Hex(0xe09000), kInk, w * 0.012};
    t.condensed = true;
    Text(cr, "BAR", w / 2, y + h * 0.1, t);
  }
}

void Bell(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.34, h * 0.06);
  // Runs from the top down the left side, along the rim and up the right side. It only builds the
  // path; Shape calls it after clearing the old one.
  auto bell = [&] {
    cairo_move_to(cr, w * 0.5, h * 0.12);
    cairo_curve_to(cr, w * 0.26, h * 0.12, w * 0.24, h * 0.4, w * 0.22, h * 0.6);
    cairo_curve_to(cr, w * 0.2, h * 0.72, w * 0.1, h * 0.74, w * 0.12, h * 0.8);
    cairo_line_to(cr, w * 0.88, h * 0.8);
    cairo_curve_to(cr, w * 0.9, h * 0.74, w * 0.8, h * 0.72, w * 0.78, h * 0.6);
    cairo_curve_to(cr, w * 0.76, h * 0.4, w * 0.74, h * 0.12, w * 0.5, h * 0.12);
    cairo_close_path(cr);
  };
  // The clapper comes before the body, which then hides its upper part. At 200 by 200 it spans 152
  // to 184 and the rim lies at 160.
  Shape(cr, [&] { Circle(cr, w * 0.5, h * 0.84, w * 0.08); },
        {Hex(0xffe38a), Hex(0xa86a00), kInk, w * 0.02});
  Shape(cr, bell, {Hex(0xfff3a0), Hex(0xc07800), Hex(0x5a3000), w * 0.03});
  Shape(cr, [&] { Circle(cr, w * 0.5, h * 0.1, w * 0.05); },
        {Hex(0xfff3a0), Hex(0xc07800), Hex(0x5a3000), w * 0.02});
  // Shape has used up its path, so this stroke draws the curved band alone, partly transparent
  // over the body's gradient.
  Color(cr, Hex(0x7a4a00), 0.6);
  cairo_set_line_width(cr, w * 0.02);
  cairo_move_to(cr, w * 0.2, h * 0.68);
  cairo_curve_to(cr, w * 0.4, h * 0.72, w * 0.6, h * 0.72, w * 0.8, h * 0.68);
  cairo_stroke(cr);
}

void Grapes(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.3, h * 0.05);
  // leaf and stem
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.5, h * 0.2);
          cairo_curve_to(cr, w * 0.62, h * 0.02, w * 0.86, h * 0.06, w * 0.88, h * 0.14);
          cairo_curve_to(cr, w * 0.76, h * 0.26, w * 0.62, h * 0.26, w * 0.5, h * 0.2);
          cairo_close_path(cr);
        },
        {Hex(0x8ee05a), Hex(0x2e7a1a), Hex(0x143d0a), w * 0.018});
  // Centres as shares of width and height, in rows of 3, 4, 3, 2 and 1 from the top. Neighbours
  // overlap, so the order of the table decides which grape lies in front.
  const double pts[][2] = {{0.32, 0.3},  {0.5, 0.28},  {0.68, 0.3},  {0.24, 0.46}, {0.42, 0.45},
                           {0.6, 0.45},  {0.76, 0.46}, {0.33, 0.61}, {0.51, 0.61}, {0.68, 0.61},
                           {0.42, 0.76}, {0.59, 0.76}, {0.5, 0.89}};
  for (const auto& p : pts) {
    // The dark disc is 0.01 of the width larger in radius than the ball over it, leaving a rim of
    // 2 pixels at 200.
    Color(cr, Hex(0x1e0630));
    Circle(cr, w * p[0], h * p[1], w * 0.105);
    cairo_fill(cr);
    Ball(cr, w * p[0], h * p[1], w * 0.095, Hex(0x8a2ad0));
  }
}

void Orange(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.32, h * 0.06);
  Color(cr, Hex(0x5a2000));
  Circle(cr, w * 0.5, h * 0.54, w * 0.37);
  cairo_fill(cr);
  Ball(cr, w * 0.5, h * 0.54, w * 0.35, Hex(0xff8c10));
  // peel dimples
  Color(cr, Hex(0xc05a00), 0.35);
  for (int i = 0; i < 22; ++i) {
    // Scatters the dimples by a fixed rule, so every drawing of the orange is the same. The angle
    // advances 2.4 radians a step, and the fraction of i * 7.3 sets the radius between 0.05 and
    // 0.3 of the width. For i = 1 the fraction is 0.3 and the radius 0.125, or 25 pixels at 200,
    // which keeps it inside the ball.
    double a = i * 2.4, r = w * 0.05 + std::fmod(i * 7.3, 1.0) * w * 0.25;
    Circle(cr, w * 0.5 + r * std::cos(a), h * 0.56 + r * std::sin(a), w * 0.012);
    cairo_fill(cr);
  }
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.5, h * 0.2);
          cairo_curve_to(cr, w * 0.56, h * 0.04, w * 0.8, h * 0.04, w * 0.84, h * 0.12);
          cairo_curve_to(cr, w * 0.74, h * 0.24, w * 0.6, h * 0.24, w * 0.5, h * 0.2);
          cairo_close_path(cr);
        },
        {Hex(0x8ee05a), Hex(0x2e7a1a), Hex(0x143d0a), w * 0.018});
  Color(cr, Hex(0x3a6a10));
  // Covers the point where the leaf starts.
  Star(cr, w * 0.5, h * 0.2, w * 0.05, w * 0.02, 5);
  cairo_fill(cr);
}

void Cherries(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.36, h * 0.06);
  Color(cr, Hex(0x2e6a12));
  cairo_set_line_width(cr, w * 0.035);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both stems are parts of one path, ending at the same point under the leaf, and are stroked
  // together.
  cairo_move_to(cr, w * 0.3, h * 0.62);
  cairo_curve_to(cr, w * 0.34, h * 0.4, w * 0.48, h * 0.22, w * 0.62, h * 0.14);
  cairo_move_to(cr, w * 0.7, h * 0.66);
  cairo_curve_to(cr, w * 0.68, h * 0.42, w * 0.64, h * 0.26, w * 0.62, h * 0.14);
  cairo_stroke(cr);
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.62, h * 0.14);
          cairo_curve_to(cr, w * 0.7, h * 0.02, w * 0.9, h * 0.06, w * 0.92, h * 0.16);
          cairo_curve_to(cr, w * 0.82, h * 0.24, w * 0.7, h * 0.22, w * 0.62, h * 0.14);
          cairo_close_path(cr);
        },
        {Hex(0x8ee05a), Hex(0x2e7a1a), Hex(0x143d0a), w * 0.018});
  // The cherries follow the stems so that they cover the stems' lower ends.
  for (auto [x, y] : {std::pair{0.3, 0.7}, std::pair{0.7, 0.74}}) {
    Color(cr, Hex(0x3a0008));
    Circle(cr, w * x, h * y, w * 0.19);
    cairo_fill(cr);
    Ball(cr, w * x, h * y, w * 0.175, Hex(0xe01030));
  }
}

// The order is part of the picture names: AddClassicArt gives entry 0 the name "g1ic01". The list
// is built once, so the returned reference stays valid.
const std::vector<ArtDrawFn>& Symbols() {
  static const std::vector<ArtDrawFn> symbols = {Seven, Bar, Bell, Grapes, Orange, Cherries};
  return symbols;
}

// The list holds each number from 0 to 5 once, the same range as the indexes of Symbols().
const ReelLook kReel{Hex(0xcfc2a0), Hex(0xfffaf0), {0, 5, 3, 1, 4, 2}};

}  // namespace

void AddClassicArt(ArtCatalog& catalog) {
  for (int i = 0; i < 6; ++i)
    catalog.AddSingle("g1ic0" + std::to_string(i + 1), {200, 200, Symbols()[size_t(i)]});
  // Highlight backs of a winning cell, shared with the Halloween machine.
  catalog.AddSingle("backgrey", {200, 200, [](cairo_t* cr, double w, double h) {
                                   BlinkBack(cr, w, h, Hex(0x9aa4b4), Hex(0x3a4250), 0.9);
                                 }});
  catalog.AddSingle("backyellow", {200, 200, [](cairo_t* cr, double w, double h) {
                                     BlinkBack(cr, w, h, Hex(0xffd21a), Hex(0xb06000), 1.0);
                                   }});
  // Fast strip frames, then the slower-looking ones used as a reel comes to rest.
  catalog.AddSingles("sa", 1, 6, 2, 200, 600, [](cairo_t* cr, double w, double h, int n) {
    // Frame numbers start at 1, so n - 1 passes 0 to 5. The names run from "sa01" to "sa06".
    SpinStrip(cr, w, h, "g1", Symbols(), kReel, (n - 1) * 1.0, 0.7);
  });
  // Differs from the "sa" frames in the last argument alone, 0.25 instead of 0.7; size, symbols
  // and steps match.
  catalog.AddSingles("sb", 1, 6, 2, 200, 600, [](cairo_t* cr, double w, double h, int n) {
    SpinStrip(cr, w, h, "g1", Symbols(), kReel, (n - 1) * 1.0, 0.25);
  });
}

}  // namespace fr
