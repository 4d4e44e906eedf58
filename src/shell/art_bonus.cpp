// Bonus pictures shared by the jungle and Halloween machines: the rolling die, the pool hall of
// the three-ball game, and the prize wheels.

#include <array>
#include <cmath>
#include <string>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"

namespace fr {

namespace {

using namespace art;

// Faces shown by the rolling die's frames: the die comes to rest on a face every 9 frames.
// Frames 35, 8, 17, 53, 26 and 71 rest on 1 to 6; 44 and 62 rest on 4 and 2 on the way.
constexpr int kRestEvery = 9;
constexpr std::array<int, 8> kRestFace = {2, 3, 5, 1, 4, 4, 2, 6};  // at frames 8, 17, ..., 71

void Pips(cairo_t* cr, double x, double y, double w, double h, int face, double shade) {
  static const double spots[7][6][2] = {
      {},
      {{0.5, 0.5}},
      {{0.25, 0.25}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.25, 0.22}, {0.75, 0.22}, {0.25, 0.5}, {0.75, 0.5}, {0.25, 0.78}, {0.75, 0.78}}};
  // face
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
  Rgb hi = Dark(Hex(0xffffff), shade), lo = Dark(Hex(0xd8dce6), shade);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  RoundRect(cr, x, y, w, h, std::min(w, h) * 0.18);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Color(cr, Hex(0x2a2a3a));
  cairo_set_line_width(cr, 2.5);
  RoundRect(cr, x, y, w, h, std::min(w, h) * 0.18);
  cairo_stroke(cr);
  Rgb pip = face == 1 ? Hex(0xd01020) : Hex(0x141420);
  for (int i = 0; i < face; ++i) {
    double px = x + w * spots[face][i][0], py = y + h * spots[face][i][1];
    Color(cr, Dark(pip, shade));
    Ellipse(cr, px, py, w * 0.085, h * 0.085);
    cairo_fill(cr);
    Color(cr, {1, 1, 1}, 0.35 * (1 - shade));
    Ellipse(cr, px - w * 0.02, py - h * 0.025, w * 0.03, h * 0.025);
    cairo_fill(cr);
  }
}

// Frame k of the rolling die: between two resting faces the cube turns a quarter round, the
// new face coming in from the right, with a small hop.
void Die(cairo_t* cr, double w, double h, int k) {
  int next = (k + 72) / kRestEvery % 8;  // the first rest at or after frame k
  int restFrame = 8 + next * kRestEvery;
  int prev = (next + 7) % 8;
  int until = (restFrame - k + 72) % 72;  // frames left before resting
  double turn = until / double(kRestEvery) * (kPi / 2);
  double hop = std::sin(until / double(kRestEvery) * kPi) * h * 0.08;
  double size = w * 0.62;
  double x0 = (w - size) / 2, y0 = (h - size) / 2 - hop;
  DropShadow(cr, w / 2, h * 0.9, size * (0.5 - 0.1 * hop / h * 10), h * 0.05);
  double front = std::cos(turn), side = std::sin(turn);
  double fw = size * front, sw = size * side;
  double left = x0 + (size - fw - sw) / 2;
  // the new face turns in from the left edge, the old one leaves to the right
  if (sw > 1) Pips(cr, left + fw, y0, sw, size, kRestFace[size_t(prev)], 0.35 * front);
  if (fw > 1) Pips(cr, left, y0, fw, size, kRestFace[size_t(next)], 0.35 * side);
  // top edge for depth
  Color(cr, Hex(0xffffff), 0.5);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, left + size * 0.1, y0 + 3);
  cairo_line_to(cr, left + fw + sw - size * 0.1, y0 + 3);
  cairo_stroke(cr);
}

// Pool ball colours by digit (0 is the cue ball's cream with a red ring).
constexpr Rgb kPool[10] = {Hex(0xf4eedc), Hex(0xf8c800), Hex(0x1a4ad0), Hex(0xe0201a),
                           Hex(0x6a2aa0), Hex(0xff7a10), Hex(0x1a8a3a), Hex(0x8a1a1a),
                           Hex(0x141414), Hex(0xf8c800)};

// A numbered pool ball rolling: the number's disc travels across the ball over 6 frames.
void PoolBall(cairo_t* cr, double w, double h, int digit, int frame) {
  double r = w * 0.44;
  DropShadow(cr, w / 2, h * 0.92, r * 0.8, h * 0.05);
  Ball(cr, w / 2, h / 2, r, kPool[digit]);
  cairo_save(cr);
  Circle(cr, w / 2, h / 2, r);
  cairo_clip(cr);
  if (digit == 9 || digit == 0) {
    // striped ball: white caps top and bottom
    Color(cr, Hex(0xffffff), 0.9);
    cairo_rectangle(cr, 0, 0, w, h / 2 - r * 0.55);
    cairo_rectangle(cr, 0, h / 2 + r * 0.55, w, h);
    cairo_fill(cr);
  }
  double t = frame / 6.0;
  double dx = std::sin((t - 0.5) * kPi * 0.9) * r * 0.55;
  double squeeze = std::cos((t - 0.5) * kPi * 0.9);
  Color(cr, {1, 1, 1});
  Ellipse(cr, w / 2 + dx, h / 2, r * 0.48 * squeeze, r * 0.48);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2 + dx, h / 2);
  cairo_scale(cr, squeeze, 1);
  TextStyle n{r * 0.62, Hex(0x101010), Hex(0x303030)};
  Text(cr, std::to_string(digit), 0, 0, n);
  cairo_restore(cr);
  cairo_restore(cr);
  Color(cr, {1, 1, 1}, 0.7);
  Ellipse(cr, w / 2 - r * 0.35, h / 2 - r * 0.45, r * 0.22, r * 0.12, -0.6);
  cairo_fill(cr);
}

// The blur laid over a ball while it spins.
void SpinOverlay(cairo_t* cr, double w, double h, int frame) {
  double r = w * 0.46;
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.2, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 0.85, 0.9, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.6, 0.8, 0.9);
  cairo_set_source(cr, p);
  Circle(cr, w / 2, h / 2, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (int i = 0; i < 5; ++i) {
    double a = frame * kPi / 4 + i * 2 * kPi / 5;
    Color(cr, kPool[(i * 3 + 1) % 10], 0.55);
    cairo_set_line_width(cr, w * 0.08);
    cairo_arc(cr, w / 2, h / 2, r * (0.3 + 0.12 * i), a, a + 1.6);
    cairo_stroke(cr);
  }
  TextStyle q{h * 0.36, Hex(0x1a2a6a), Hex(0x0a0a3a), {1, 1, 1}, 4};
  Text(cr, "?", w / 2, h / 2, q);
}

// The pool player lining up a shot: the cue arm draws back and strikes over 8 frames.
void Player(cairo_t* cr, double w, double h, int frame) {
  double stroke = std::sin(frame * kPi / 4) * w * 0.06;
  DropShadow(cr, w * 0.45, h * 0.95, w * 0.3, h * 0.03);
  Rgb vest = Hex(0x2a2a6a), shirt = Hex(0xf4f4f8), skin = Hex(0xf0c090);
  // legs
  Color(cr, Hex(0x1a1a22));
  cairo_set_line_width(cr, w * 0.09);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, w * 0.3, h * 0.62);
  cairo_line_to(cr, w * 0.22, h * 0.92);
  cairo_move_to(cr, w * 0.38, h * 0.62);
  cairo_line_to(cr, w * 0.46, h * 0.92);
  cairo_stroke(cr);
  // bent body
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.24, h * 0.64);
          cairo_curve_to(cr, w * 0.22, h * 0.46, w * 0.36, h * 0.36, w * 0.6, h * 0.38);
          cairo_line_to(cr, w * 0.62, h * 0.48);
          cairo_curve_to(cr, w * 0.46, h * 0.5, w * 0.42, h * 0.58, w * 0.42, h * 0.66);
          cairo_close_path(cr);
        },
        {Light(vest, 0.3), Dark(vest, 0.3), Hex(0x0a0a1a), 3});
  // head with cap
  Shape(cr, [&] { Circle(cr, w * 0.68, h * 0.33, w * 0.08); },
        {Light(skin, 0.2), Dark(skin, 0.2), Hex(0x5a3a1a), 2});
  Shape(cr, [&] { cairo_arc(cr, w * 0.68, h * 0.31, w * 0.085, kPi, 2 * kPi); },
        {Hex(0x3a3a3a), Hex(0x101010), Hex(0x000000), 2, false});
  // cue and arms
  double cx = w * 0.3 - stroke, cy = h * 0.5;
  Color(cr, Hex(0xc08a4a));
  cairo_set_line_width(cr, w * 0.025);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, w * 0.98 - stroke, h * 0.44);
  cairo_stroke(cr);
  Color(cr, Hex(0x3a2010));
  cairo_set_line_width(cr, w * 0.035);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + w * 0.18, cy - h * 0.015);
  cairo_stroke(cr);
  Color(cr, shirt);
  cairo_set_line_width(cr, w * 0.05);
  cairo_move_to(cr, w * 0.36, h * 0.44);
  cairo_line_to(cr, cx + w * 0.06, cy + h * 0.04);
  cairo_move_to(cr, w * 0.56, h * 0.42);
  cairo_line_to(cr, w * 0.8, h * 0.45);
  cairo_stroke(cr);
  Color(cr, skin);
  Circle(cr, cx + w * 0.06, cy + h * 0.03, w * 0.03);
  Circle(cr, w * 0.8, h * 0.45, w * 0.03);
  cairo_fill(cr);
}

// A cue stick with a sheen running along it.
void Cue(cairo_t* cr, double w, double h, int frame) {
  double t = frame / 8.0;
  Around(cr, w / 2, h / 2, 1, -0.5, [&] {
    double L = w * 0.55;
    cairo_pattern_t* p = cairo_pattern_create_linear(-L, 0, L, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.08, 0.03);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.35, 0.18, 0.06);
    cairo_pattern_add_color_stop_rgb(p, 0.36, 0.85, 0.62, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.97, 0.95, 0.8, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.975, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.4, 0.9);
    cairo_set_source(cr, p);
    cairo_move_to(cr, -L, -h * 0.05);
    cairo_line_to(cr, L, -h * 0.02);
    cairo_line_to(cr, L, h * 0.02);
    cairo_line_to(cr, -L, h * 0.05);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Color(cr, Hex(0x1a0a00));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Sparkle(cr, -L + 2 * L * t, -h * 0.03, h * 0.12);
  });
  Ball(cr, w * 0.84, h * 0.2, h * 0.1, {1, 1, 1});
}

// The triangle rack full of balls, a glint moving over them.
void Rack(cairo_t* cr, double w, double h, int frame) {
  double s = w * 0.085;
  int n = 0;
  for (int row = 0; row < 5; ++row)
    for (int i = 0; i <= row; ++i) {
      double x = w / 2 + (i - row / 2.0) * s * 2;
      double y = h * 0.2 + row * s * 1.75;
      Ball(cr, x, y, s, kPool[(n++ % 9) + 1]);
    }
  Shape(cr,
        [&] {
          cairo_move_to(cr, w / 2, h * 0.2 - s * 2.3);
          cairo_line_to(cr, w / 2 + s * 6.2, h * 0.2 + s * 8.4);
          cairo_line_to(cr, w / 2 - s * 6.2, h * 0.2 + s * 8.4);
          cairo_close_path(cr);
        },
        {Hex(0xd08a4a), Hex(0x6a3a10), Hex(0x2a1000), s * 0.5, false, false});
  int k = frame % 8;
  Sparkle(cr, w / 2 + (k - 3.5) * s * 1.2, h * 0.2 + (k % 4) * s * 1.7, s * 0.9);
}

// The table seen from above, a ball rolling towards a pocket.
void Table(cairo_t* cr, double w, double h, int frame) {
  Shape(cr, [&] { RoundRect(cr, w * 0.03, h * 0.05, w * 0.94, h * 0.88, h * 0.1); },
        {Hex(0x9a5a2a), Hex(0x3a1a08), Hex(0x1a0800), 4});
  RGrad(cr, w / 2, h / 2, w * 0.5, Hex(0x2ab050), Hex(0x0a5a24));
  cairo_rectangle(cr, w * 0.1, h * 0.17, w * 0.8, h * 0.64);
  cairo_fill(cr);
  Color(cr, Hex(0x0a0a0a));
  for (double x : {0.1, 0.5, 0.9})
    for (double y : {0.17, 0.81}) {
      Circle(cr, w * x, h * y, h * 0.05);
      cairo_fill(cr);
    }
  Color(cr, {1, 1, 1}, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, w * 0.3, h * 0.17);
  cairo_line_to(cr, w * 0.3, h * 0.81);
  cairo_stroke(cr);
  double t = frame / 8.0;
  Ball(cr, w * (0.3 + 0.55 * t), h * (0.5 + 0.26 * t), h * 0.045, {1, 1, 1});
  Ball(cr, w * 0.7, h * 0.4, h * 0.045, Hex(0xe0201a));
  Ball(cr, w * 0.62, h * 0.62, h * 0.045, Hex(0xf8c800));
}

// A prize wheel of 24 sectors. The wheel screens turn it clockwise (screen rotation) by their
// angle and read value v under the pointer at the top when the angle is rest(v): so value v is
// drawn at rest(v) degrees anticlockwise from the top. Sector edges lie halfway between
// neighbouring values.
void PrizeWheel(cairo_t* cr, double w, double h, int (*rest)(int),
                const std::array<Rgb, 3>& colours) {
  double cx = w / 2, cy = h / 2, r = w * 0.46;
  // screen angle (radians, clockwise from the x axis) of value v's centre
  auto centre = [&](int v) { return -double(rest(v)) * kPi / 180 - kPi / 2; };
  auto edge = [&](int v, int next) {
    double a = centre(v), b = centre(next);
    while (b > a) b -= 2 * kPi;  // values run anticlockwise
    while (b < a - 2 * kPi) b += 2 * kPi;
    return (a + b) / 2;
  };
  DropShadow(cr, cx, cy + r * 0.06, r * 1.02, r * 1.02, 0.4);
  Shape(cr, [&] { Circle(cr, cx, cy, r); }, {Hex(0xfff0a0), Hex(0xb07000), Hex(0x3a2000), 4});
  for (int v = 1; v <= 24; ++v) {
    double from = edge(v, v == 24 ? 1 : v + 1), to = edge(v == 1 ? 24 : v - 1, v);
    while (to < from) to += 2 * kPi;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r * 0.9, from, to);
    cairo_close_path(cr);
    Rgb c = colours[size_t(v % 3)];
    RGrad(cr, cx, cy, r * 0.9, Light(c, 0.35), c);
    cairo_fill_preserve(cr);
    Color(cr, Hex(0xfff0a0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, centre(v) + kPi / 2);
    TextStyle t{r * 0.11, {1, 1, 1}, Hex(0xfff0c0), Hex(0x101010), 3};
    Text(cr, std::to_string(v), 0, -r * 0.72, t);
    cairo_restore(cr);
    double stud = edge(v, v == 24 ? 1 : v + 1);
    Ball(cr, cx + r * 0.95 * std::cos(stud), cy + r * 0.95 * std::sin(stud), r * 0.025,
         Hex(0xffffe0));
  }
  Shape(cr, [&] { Circle(cr, cx, cy, r * 0.2); }, {Hex(0xfff0a0), Hex(0xb07000), Hex(0x3a2000), 3});
  TextStyle t{r * 0.09, Hex(0xffffff), Hex(0xffe0a0), Hex(0x5a2a00), 3};
  Text(cr, "BONUS", cx, cy, t);
}

int Game2Rest(int v) {
  return (15 * v + 344) % 360;
}
int Game3Rest(int v) {
  return (15 * v + 335 + (v >= 11 && v <= 13 ? 4 : 0)) % 360;
}

}  // namespace

void AddBonusArt(ArtCatalog& catalog) {
  catalog.AddFrames("dices2", 72, 160, 160, Die);
  for (int d = 0; d < 10; ++d)
    catalog.AddFrames("_BALL" + std::to_string(d), 6, 160, 160,
                      [d](cairo_t* cr, double w, double h, int k) { PoolBall(cr, w, h, d, k); });
  catalog.AddFrames("_BALL_M", 8, 160, 160, SpinOverlay);
  catalog.AddFrames("_PLAYER", 8, 260, 300, Player);
  catalog.AddFrames("_TACO", 8, 320, 120, Cue);
  catalog.AddFrames("_BALLS", 8, 220, 200, Rack);
  catalog.AddFrames("_MESA", 8, 360, 220, Table);
  // The wheels of the two wheel bonuses, for their scenes.
  catalog.AddSingle(
      "g2Wheel", {600, 600, [](cairo_t* cr, double w, double h) {
                    PrizeWheel(cr, w, h, Game2Rest, {Hex(0x1a8a3a), Hex(0xe0a010), Hex(0xc0301a)});
                  }});
  catalog.AddSingle(
      "g3Wheel", {600, 600, [](cairo_t* cr, double w, double h) {
                    PrizeWheel(cr, w, h, Game3Rest, {Hex(0x6a2ab0), Hex(0xff7a00), Hex(0x2a2a3a)});
                  }});
}

}  // namespace fr
