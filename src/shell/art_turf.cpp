// Game 4: the horse-racing machine. Racing green, cream rails, burgundy and gold; animated
// reel symbols, and the horses of its two bonus games.

#include <cmath>
#include <string>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"
#include "shell/art_reels.h"

namespace fr {

namespace {

using namespace art;

constexpr Rgb kTurf = Hex(0x1e7a3a);
constexpr Rgb kBurgundy = Hex(0x8a1030);
const Style kGold{Hex(0xfff0a0), Hex(0xb87400), Hex(0x3a2000), 4};
const Style kSilver{Hex(0xffffff), Hex(0x8a94a8), Hex(0x1a2030), 4};

// Racing colours of horses 1 to 5: silks, cap, coat.
struct Colours {
  Rgb silk, cap, coat;
};
const Colours kStable[5] = {{Hex(0xe02a2a), Hex(0xffffff), Hex(0x6a3a1a)},
                            {Hex(0x1a5ad0), Hex(0xffd020), Hex(0x2a1a10)},
                            {Hex(0x20a040), Hex(0xe02a2a), Hex(0xa0622a)},
                            {Hex(0xffc020), Hex(0x1a1a1a), Hex(0xd0c0a8)},
                            {Hex(0x9a2ad0), Hex(0x20c0c0), Hex(0x4a4a52)}};

void Trophy(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.32, h * 0.05);
  Color(cr, Hex(0x5a3a00));
  cairo_set_line_width(cr, w * 0.05);
  cairo_arc(cr, w * 0.26, h * 0.32, w * 0.1, kPi / 2, 3 * kPi / 2);
  cairo_stroke(cr);
  cairo_arc_negative(cr, w * 0.74, h * 0.32, w * 0.1, kPi / 2, -kPi / 2);
  cairo_stroke(cr);
  Shape(cr, [&] { RoundRect(cr, w * 0.3, h * 0.8, w * 0.4, h * 0.1, 4); },
        {Hex(0x6a3a1a), Hex(0x2a1000), Hex(0x100400), 3});
  Shape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.44, h * 0.56);
        cairo_line_to(cr, w * 0.56, h * 0.56);
        cairo_line_to(cr, w * 0.62, h * 0.8);
        cairo_line_to(cr, w * 0.38, h * 0.8);
        cairo_close_path(cr);
      },
      kGold);
  Shape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.24, h * 0.14);
        cairo_line_to(cr, w * 0.76, h * 0.14);
        cairo_curve_to(cr, w * 0.76, h * 0.44, w * 0.64, h * 0.58, w * 0.5, h * 0.6);
        cairo_curve_to(cr, w * 0.36, h * 0.58, w * 0.24, h * 0.44, w * 0.24, h * 0.14);
        cairo_close_path(cr);
      },
      kGold);
  Color(cr, Hex(0xfff8d0));
  Star(cr, w * 0.5, h * 0.32, w * 0.1, w * 0.04, 5);
  cairo_fill(cr);
  Sparkle(cr, w * 0.7, h * 0.18, w * 0.08);
}

void Horseshoe(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.9, w * 0.3, h * 0.05);
  Shape(
      cr,
      [&] {
        cairo_arc(cr, w * 0.5, h * 0.46, w * 0.34, kPi * 0.82, kPi * 2.18);
        cairo_line_to(cr, w * 0.76, h * 0.84);
        cairo_line_to(cr, w * 0.6, h * 0.84);
        cairo_line_to(cr, w * 0.62, h * 0.64);
        cairo_arc_negative(cr, w * 0.5, h * 0.46, w * 0.18, kPi * 2.2, kPi * 0.8);
        cairo_line_to(cr, w * 0.4, h * 0.84);
        cairo_line_to(cr, w * 0.24, h * 0.84);
        cairo_close_path(cr);
      },
      kGold);
  Color(cr, Hex(0x5a3a00));
  for (int i = 0; i < 7; ++i) {
    double a = kPi * (0.95 + 0.18 * i);
    Circle(cr, w * 0.5 + w * 0.26 * std::cos(a), h * 0.46 + w * 0.26 * std::sin(a), w * 0.022);
    cairo_fill(cr);
  }
}

void JockeyCap(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.88, w * 0.38, h * 0.05);
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.5, h * 0.68);
          cairo_curve_to(cr, w * 0.7, h * 0.66, w * 0.9, h * 0.7, w * 0.94, h * 0.78);
          cairo_curve_to(cr, w * 0.8, h * 0.82, w * 0.6, h * 0.8, w * 0.5, h * 0.76);
          cairo_close_path(cr);
        },
        {Hex(0x3a3a3a), Hex(0x0a0a0a), Hex(0x000000), 3});
  Shape(cr,
        [&] {
          cairo_arc(cr, w * 0.46, h * 0.66, w * 0.34, kPi, 2 * kPi);
          cairo_close_path(cr);
        },
        {Hex(0xff5a5a), Hex(0xa00a1a), Hex(0x2a0008), 4});
  cairo_save(cr);
  cairo_arc(cr, w * 0.46, h * 0.66, w * 0.34, kPi, 2 * kPi);
  cairo_close_path(cr);
  cairo_clip(cr);
  Color(cr, {1, 1, 1});
  cairo_rectangle(cr, w * 0.38, 0, w * 0.16, h);
  cairo_fill(cr);
  cairo_restore(cr);
  Shape(
      cr, [&] { Circle(cr, w * 0.46, h * 0.31, w * 0.05); }, kGold);
}

void Rosette(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.94, w * 0.24, h * 0.04);
  for (double a : {-0.25, 0.25}) {
    Around(cr, w / 2, h * 0.5, 1, a, [&] {
      Shape(cr,
            [&] {
              cairo_move_to(cr, -w * 0.1, 0);
              cairo_line_to(cr, w * 0.1, 0);
              cairo_line_to(cr, w * 0.1, h * 0.42);
              cairo_line_to(cr, 0, h * 0.36);
              cairo_line_to(cr, -w * 0.1, h * 0.42);
              cairo_close_path(cr);
            },
            {Hex(0x4a8aff), Hex(0x0a2a8a), Hex(0x000a2a), 3});
    });
  }
  Shape(cr, [&] { Star(cr, w / 2, h * 0.4, w * 0.36, w * 0.3, 16); },
        {Hex(0x6aaaff), Hex(0x1a3aa0), Hex(0x000a2a), 3});
  Shape(
      cr, [&] { Circle(cr, w / 2, h * 0.4, w * 0.22); }, kGold);
  TextStyle t{h * 0.26, Hex(0xffffff), Hex(0xe0e8ff), Hex(0x0a2a8a), w * 0.03};
  t.serif = true;
  Text(cr, "1", w / 2, h * 0.41, t);
}

void Flag(cairo_t* cr, double w, double h) {
  DropShadow(cr, w * 0.3, h * 0.92, w * 0.14, h * 0.04);
  Shape(
      cr, [&] { RoundRect(cr, w * 0.2, h * 0.08, w * 0.05, h * 0.84, 3); }, kSilver);
  cairo_save(cr);
  auto cloth = [&] {
    cairo_move_to(cr, w * 0.25, h * 0.12);
    cairo_curve_to(cr, w * 0.45, h * 0.04, w * 0.65, h * 0.2, w * 0.88, h * 0.12);
    cairo_line_to(cr, w * 0.88, h * 0.56);
    cairo_curve_to(cr, w * 0.65, h * 0.64, w * 0.45, h * 0.48, w * 0.25, h * 0.56);
    cairo_close_path(cr);
  };
  cloth();
  cairo_clip(cr);
  Color(cr, {1, 1, 1});
  Cover(cr, w, h);
  Color(cr, Hex(0x101010));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      if ((x + y) % 2) {
        double wave = std::sin(x * 1.1) * h * 0.04;
        cairo_rectangle(cr, w * (0.25 + 0.105 * x), h * (0.04 + 0.09 * y) + wave, w * 0.105,
                        h * 0.09);
      }
  cairo_fill(cr);
  cairo_restore(cr);
  cloth();
  Shape(cr, {{1, 1, 1}, {1, 1, 1}, Hex(0x101010), 3, true, false});
}

void Stopwatch(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.3, h * 0.05);
  Shape(
      cr, [&] { RoundRect(cr, w * 0.43, h * 0.06, w * 0.14, h * 0.1, 3); }, kSilver);
  Shape(
      cr, [&] { Circle(cr, w * 0.5, h * 0.55, w * 0.36); }, kSilver);
  RGrad(cr, w * 0.45, h * 0.5, w * 0.3, Hex(0xffffff), Hex(0xe0e4ea));
  Circle(cr, w * 0.5, h * 0.55, w * 0.29);
  cairo_fill(cr);
  Color(cr, Hex(0x202a3a));
  cairo_set_line_width(cr, w * 0.015);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    cairo_move_to(cr, w * 0.5 + w * 0.24 * std::cos(a), h * 0.55 + w * 0.24 * std::sin(a));
    cairo_line_to(cr, w * 0.5 + w * 0.27 * std::cos(a), h * 0.55 + w * 0.27 * std::sin(a));
  }
  cairo_stroke(cr);
  Color(cr, kBurgundy);
  cairo_set_line_width(cr, w * 0.025);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.5, h * 0.55);
  cairo_line_to(cr, w * 0.66, h * 0.4);
  cairo_stroke(cr);
  Color(cr, Hex(0x202a3a));
  cairo_move_to(cr, w * 0.5, h * 0.55);
  cairo_line_to(cr, w * 0.5, h * 0.36);
  cairo_stroke(cr);
  Circle(cr, w * 0.5, h * 0.55, w * 0.03);
  cairo_fill(cr);
}

// A horse's head in profile, facing right.
void HorseHeadShape(cairo_t* cr, double w, double h, Rgb coat, Rgb mane) {
  Style skin{Light(coat, 0.3), Dark(coat, 0.4), Dark(coat, 0.8), w * 0.02};
  Shape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.3, h * 0.92);
        cairo_curve_to(cr, w * 0.26, h * 0.6, w * 0.3, h * 0.3, w * 0.44, h * 0.18);
        cairo_line_to(cr, w * 0.46, h * 0.06);
        cairo_line_to(cr, w * 0.54, h * 0.16);
        cairo_curve_to(cr, w * 0.66, h * 0.2, w * 0.8, h * 0.4, w * 0.88, h * 0.52);
        cairo_curve_to(cr, w * 0.92, h * 0.6, w * 0.86, h * 0.68, w * 0.78, h * 0.66);
        cairo_curve_to(cr, w * 0.68, h * 0.62, w * 0.6, h * 0.58, w * 0.56, h * 0.6);
        cairo_curve_to(cr, w * 0.6, h * 0.72, w * 0.66, h * 0.82, w * 0.7, h * 0.92);
        cairo_close_path(cr);
      },
      skin);
  // mane
  Color(cr, mane);
  cairo_move_to(cr, w * 0.44, h * 0.18);
  cairo_curve_to(cr, w * 0.3, h * 0.26, w * 0.2, h * 0.5, w * 0.22, h * 0.9);
  cairo_line_to(cr, w * 0.3, h * 0.9);
  cairo_curve_to(cr, w * 0.28, h * 0.6, w * 0.34, h * 0.34, w * 0.48, h * 0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
  // bridle, eye, nostril
  Color(cr, kBurgundy);
  cairo_set_line_width(cr, w * 0.025);
  cairo_move_to(cr, w * 0.5, h * 0.24);
  cairo_line_to(cr, w * 0.66, h * 0.6);
  cairo_move_to(cr, w * 0.62, h * 0.36);
  cairo_line_to(cr, w * 0.84, h * 0.52);
  cairo_stroke(cr);
  Color(cr, Hex(0x101010));
  Ellipse(cr, w * 0.6, h * 0.32, w * 0.03, h * 0.022, 0.5);
  cairo_fill(cr);
  Color(cr, {1, 1, 1});
  Circle(cr, w * 0.595, h * 0.315, w * 0.008);
  cairo_fill(cr);
  Color(cr, Dark(coat, 0.7));
  Ellipse(cr, w * 0.84, h * 0.57, w * 0.02, h * 0.014, 0.6);
  cairo_fill(cr);
}

void HorseHead(cairo_t* cr, double w, double h) {
  DropShadow(cr, w / 2, h * 0.92, w * 0.3, h * 0.05);
  HorseHeadShape(cr, w, h, Hex(0x8a4a1a), Hex(0x1a0a04));
}

// By icon id: 0 trophy (jackpot), 1 horseshoe, 2 jockey cap, 3 rosette, 4 flag, 5 stopwatch,
// 6 horse head (the race bonus).
const std::vector<ArtDrawFn>& Symbols() {
  static const std::vector<ArtDrawFn> symbols = {Trophy, Horseshoe, JockeyCap, Rosette,
                                                 Flag,   Stopwatch, HorseHead};
  return symbols;
}

const ReelLook kReel{Hex(0xd8d0b8), Hex(0xfffcf0), {0, 4, 1, 6, 3, 5, 2}};

// A galloping horse with its jockey, facing right; frame 0..11 of the stride.
void RunningHorse(cairo_t* cr, double w, double h, int horse, int frame, int frames) {
  const Colours& c = kStable[horse];
  double ph = frame * 2 * kPi / frames;
  double bob = std::sin(ph * 2) * h * 0.02;
  DropShadow(cr, w * 0.5, h * 0.93, w * 0.36, h * 0.04);
  cairo_save(cr);
  cairo_translate(cr, 0, bob);
  Rgb coat = c.coat;
  Rgb far = Dark(coat, 0.35);
  auto leg = [&](double x, double y, double swing, double bend, Rgb col) {
    double l1 = h * 0.2, l2 = h * 0.2;
    double a1 = kPi / 2 + swing;
    double kx = x + l1 * std::cos(a1), ky = y + l1 * std::sin(a1);
    double a2 = a1 + bend;
    double fx = kx + l2 * std::cos(a2), fy = ky + l2 * std::sin(a2);
    Color(cr, col);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.035);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, kx, ky);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w * 0.022);
    cairo_move_to(cr, kx, ky);
    cairo_line_to(cr, fx, fy);
    cairo_stroke(cr);
    Color(cr, Hex(0x1a1a1a));
    Circle(cr, fx, fy, w * 0.014);
    cairo_fill(cr);
  };
  // far legs
  leg(w * 0.64, h * 0.5, 0.7 * std::sin(ph + 0.6), -0.6 - 0.4 * std::cos(ph), far);
  leg(w * 0.32, h * 0.52, 0.6 * std::sin(ph + kPi + 0.6), 0.5 + 0.3 * std::cos(ph), far);
  // tail
  Color(cr, Dark(coat, 0.7));
  cairo_set_line_width(cr, w * 0.03);
  cairo_move_to(cr, w * 0.25, h * 0.42);
  cairo_curve_to(cr, w * 0.15, h * 0.42, w * 0.1, h * (0.5 + 0.05 * std::sin(ph)), w * 0.06,
                 h * (0.56 + 0.06 * std::sin(ph)));
  cairo_stroke(cr);
  // body and neck
  Style skin{Light(coat, 0.3), Dark(coat, 0.35), Dark(coat, 0.8), w * 0.012};
  Shape(
      cr,
      [&] {
        cairo_move_to(cr, w * 0.56, h * 0.38);
        cairo_curve_to(cr, w * 0.62, h * 0.3, w * 0.66, h * 0.2, w * 0.68, h * 0.12);
        cairo_line_to(cr, w * 0.78, h * 0.16);
        cairo_curve_to(cr, w * 0.76, h * 0.3, w * 0.74, h * 0.42, w * 0.66, h * 0.52);
        cairo_close_path(cr);
      },
      skin);
  Shape(
      cr, [&] { Ellipse(cr, w * 0.46, h * 0.46, w * 0.24, h * 0.13); }, skin);
  // mane along the neck
  Color(cr, Dark(coat, 0.7));
  cairo_move_to(cr, w * 0.56, h * 0.36);
  cairo_curve_to(cr, w * 0.6, h * 0.28, w * 0.64, h * 0.18, w * 0.67, h * 0.11);
  cairo_line_to(cr, w * 0.63, h * 0.2);
  cairo_curve_to(cr, w * 0.6, h * 0.27, w * 0.57, h * 0.33, w * 0.53, h * 0.38);
  cairo_close_path(cr);
  cairo_fill(cr);
  Around(cr, w * 0.76, h * 0.2, 0.36, 0.35, [&] {
    cairo_translate(cr, -w * 0.5, -h * 0.5);
    HorseHeadShape(cr, w, h, coat, Dark(coat, 0.7));
  });
  // saddle cloth with the number
  Shape(cr, [&] { RoundRect(cr, w * 0.36, h * 0.36, w * 0.16, h * 0.16, 4); },
        {Light(c.silk, 0.6), Light(c.silk, 0.3), Dark(c.silk, 0.6), 2, false});
  TextStyle n{h * 0.12, Hex(0x101010), Hex(0x303030)};
  Text(cr, std::to_string(horse + 1), w * 0.44, h * 0.445, n);
  // near legs
  leg(w * 0.62, h * 0.52, 0.7 * std::sin(ph), -0.6 - 0.4 * std::cos(ph + 0.6), coat);
  leg(w * 0.3, h * 0.54, 0.6 * std::sin(ph + kPi), 0.5 + 0.3 * std::cos(ph + 0.6), coat);
  // jockey, crouched forward
  Shape(cr, [&] { Ellipse(cr, w * 0.52, h * 0.28, w * 0.09, h * 0.06, -0.5); },
        {Light(c.silk, 0.3), Dark(c.silk, 0.3), Dark(c.silk, 0.7), 2});
  Color(cr, Hex(0xf0f0f0));
  cairo_set_line_width(cr, w * 0.025);
  cairo_move_to(cr, w * 0.5, h * 0.32);
  cairo_line_to(cr, w * 0.46, h * 0.4);
  cairo_stroke(cr);
  Color(cr, Light(c.silk, 0.1));
  cairo_move_to(cr, w * 0.56, h * 0.26);
  cairo_line_to(cr, w * 0.66, h * 0.3);
  cairo_stroke(cr);
  Shape(cr, [&] { Circle(cr, w * 0.6, h * 0.19, w * 0.04); },
        {Light(c.cap, 0.3), Dark(c.cap, 0.3), Dark(c.cap, 0.8), 2});
  cairo_restore(cr);
}

// A horse in its medallion for the five-horse pick; `breath` 0..1 lifts the head a little.
void HorseMedal(cairo_t* cr, double w, double h, int horse, double breath) {
  const Colours& c = kStable[horse];
  DropShadow(cr, w / 2, h * 0.94, w * 0.34, h * 0.04);
  Shape(
      cr, [&] { Circle(cr, w / 2, h / 2, w * 0.44); }, kGold);
  RGrad(cr, w / 2, h * 0.4, w * 0.4, Light(kTurf, 0.4), Dark(kTurf, 0.3));
  Circle(cr, w / 2, h / 2, w * 0.37);
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, w / 2, h / 2, w * 0.37);
  cairo_clip(cr);
  Around(cr, w * 0.5, h * (0.56 - 0.015 * breath), 0.72, -0.05 * breath, [&] {
    cairo_translate(cr, -w * 0.5, -h * 0.5);
    HorseHeadShape(cr, w, h, c.coat, Dark(c.coat, 0.7));
  });
  cairo_restore(cr);
  Shape(cr, [&] { Circle(cr, w * 0.78, h * 0.22, w * 0.12); },
        {Light(c.silk, 0.3), Dark(c.silk, 0.3), Hex(0x101010), 3});
  TextStyle t{h * 0.14, {1, 1, 1}, Hex(0xe0e0e0), Hex(0x101010), 3};
  Text(cr, std::to_string(horse + 1), w * 0.78, h * 0.225, t);
}

// The chosen medallion spins round and bursts open into a star of gold (15 steps).
void MedalOpen(cairo_t* cr, double w, double h, int horse, int k) {
  double t = k / 14.0;
  if (k < 8) {
    double turn = std::cos(t * kPi * 1.75);
    cairo_save(cr);
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, std::max(0.05, std::abs(turn)), 1);
    cairo_translate(cr, -w / 2, 0);
    HorseMedal(cr, w, h, horse, 0);
    cairo_restore(cr);
  } else {
    double g = (k - 8) / 6.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.2, 0);
    cairo_set_source(cr, p);
    Cover(cr, w, h);
    cairo_pattern_destroy(p);
    Shape(
        cr, [&] { Star(cr, w / 2, h / 2, w * (0.3 + 0.16 * g), w * (0.2 + 0.08 * g), 8, g); },
        kGold);
  }
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4 + t;
    double r = w * 0.46 * t;
    Sparkle(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), w * 0.06, {1, 1, 0.8}, t);
  }
}

}  // namespace

void AddTurfArt(ArtCatalog& catalog) {
  // Ten frames per symbol, symbol after symbol.
  std::vector<ArtItem> icons;
  for (size_t r = 0; r < Symbols().size(); ++r)
    for (int k = 0; k < 10; ++k)
      icons.push_back({200, 200, [r, k](cairo_t* cr, double w, double h) {
                         AnimatedSymbol(cr, w, h, "g4/" + std::to_string(r), Symbols()[r], k);
                       }});
  catalog.AddList("g4icons", std::move(icons));
  catalog.AddSingles("jtu_0", 1, 5, 1, 200, 600, [](cairo_t* cr, double w, double h, int n) {
    SpinStrip(cr, w, h, "g4", Symbols(), kReel, (n - 1) * 1.4, 0.7);
  });
  for (int i = 0; i < 5; ++i) {
    catalog.AddFrames(
        "cavalo" + std::to_string(i + 1), 12, 300, 200,
        [i](cairo_t* cr, double w, double h, int k) { RunningHorse(cr, w, h, i, k, 12); });
    catalog.AddFrames("b2Wait_" + std::to_string(i + 1), 4, 220, 220,
                      [i](cairo_t* cr, double w, double h, int k) {
                        HorseMedal(cr, w, h, i, std::sin(k * kPi / 2));
                      });
    catalog.AddFrames("b2Open_" + std::to_string(i + 1), 15, 220, 220,
                      [i](cairo_t* cr, double w, double h, int k) { MedalOpen(cr, w, h, i, k); });
  }
}

}  // namespace fr
