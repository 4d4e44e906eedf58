// Bonus pictures shared by the jungle and Halloween machines: the rolling die, the pool hall of
// the three-ball game, and the prize wheels.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"
#include "shell/art_figures.h"

namespace fr {

namespace {

using namespace art;

// Faces shown by the rolling die's frames: the die comes to rest on a face every 9 frames.
// Frames 35, 8, 17, 53, 26 and 71 rest on 1 to 6; 44 and 62 rest on 5 and 2 on the way
// (each rest a face next to the one before, so that one quarter turn brings it round).
constexpr int kRestEvery = 9;
constexpr std::array<int, 8> kRestFace = {2, 3, 5, 1, 5, 4, 2, 6};  // at frames 8, 17, ..., 71

// One face of the die in its own unit square (0 to 1 both ways): ivory with rounded corners,
// the pips, `shade` darkening it away from the light; `line` is the outline's width in units
// of the square.
void DieFace(cairo_t* cr, int face, double shade, double line) {
  static const double spots[7][6][2] = {
      {},
      {{0.5, 0.5}},
      {{0.25, 0.25}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}},
      {{0.25, 0.22}, {0.75, 0.22}, {0.25, 0.5}, {0.75, 0.5}, {0.25, 0.78}, {0.75, 0.78}}};
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 1, 1);
  Rgb hi = Dark(Hex(0xffffff), shade), lo = Dark(Hex(0xd4d8e4), shade);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  RoundRect(cr, 0, 0, 1, 1, 0.16);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Rgb pip = face == 1 ? Hex(0xd01020) : Hex(0x141420);
  for (int i = 0; i < face; ++i) {
    double px = spots[face][i][0], py = spots[face][i][1];
    Color(cr, Dark(pip, shade));
    Circle(cr, px, py, 0.085);
    cairo_fill(cr);
    Color(cr, {1, 1, 1}, 0.35 * (1 - shade));
    Ellipse(cr, px - 0.02, py - 0.025, 0.03, 0.025);
    cairo_fill(cr);
  }
  Color(cr, Hex(0x2a2a3a));
  cairo_set_line_width(cr, line);
  RoundRect(cr, 0, 0, 1, 1, 0.16);
  cairo_stroke(cr);
}

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
Vec3 Scaled(Vec3 v, double s) {
  return {v.x * s, v.y * s, v.z * s};
}
Vec3 Sum(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Frame k of the rolling die, seen from the front. Between two rests the cube turns a quarter
// round its upright axis, the new face coming in from the left, and hops, tipping its top
// towards the viewer on the way; at rest it faces square on, only the front face showing.
void Die(cairo_t* cr, double w, double h, int k) {
  int next = (k + 72) / kRestEvery % 8;  // the first rest at or after frame k
  int restFrame = 8 + next * kRestEvery;
  int prev = (next + 7) % 8;
  int until = (restFrame - k + 72) % 72;      // frames left before resting
  double q = 1 - until / double(kRestEvery);  // progress of this quarter turn
  int front = kRestFace[size_t(next)], before = kRestFace[size_t(prev)];
  int top = 1;  // a face beside both, for the top during the turn
  while (top == front || top == 7 - front || top == before || top == 7 - before) ++top;
  double turn = (1 - q) * kPi / 2, tip = 0.5 * std::sin(kPi * q);
  double hop = std::sin(kPi * q) * h * 0.1;
  // the cube's own axes (it rests with `front` on +z, `before` on +x, `top` on +y) in the view
  auto view = [&](Vec3 v) {
    // turn about the upright axis, then tip the top towards the viewer
    Vec3 a{v.x * std::cos(turn) - v.z * std::sin(turn), v.y,
           v.x * std::sin(turn) + v.z * std::cos(turn)};
    return Vec3{a.x, a.y * std::cos(tip) - a.z * std::sin(tip),
                a.y * std::sin(tip) + a.z * std::cos(tip)};
  };
  struct Side {
    Vec3 normal, right, up;
    int face;
  };
  const Side sides[6] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, front},
                         {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, before},
                         {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 7 - front},
                         {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 7 - before},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, top},
                         {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 7 - top}};
  double half = std::round(w * 0.3);
  // whole pixels, so that the resting face is painted pixel for pixel
  double cx = std::round(w / 2), cy = std::round(h * 0.52 - hop);
  DropShadow(cr, w / 2, h * 0.88, half * (1.2 - 0.25 * hop / (h * 0.1)), h * 0.05,
             0.4 - 0.15 * hop / (h * 0.1));
  // the cube's body behind the faces, a little inside its corners: it fills the notches the
  // faces' rounded corners leave where they meet
  {
    std::vector<Pt> corners;
    for (int i = 0; i < 8; ++i) {
      Vec3 v = view({i & 1 ? 0.93 : -0.93, i & 2 ? 0.93 : -0.93, i & 4 ? 0.93 : -0.93});
      corners.push_back({cx + v.x * half, cy - v.y * half});
    }
    std::sort(corners.begin(), corners.end(),
              [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Pt o, Pt a, Pt b) {
      return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Pt> hull;
    for (int pass = 0; pass < 2; ++pass) {
      size_t start = hull.size();
      for (const Pt& p : corners) {
        while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
          hull.pop_back();
        hull.push_back(p);
      }
      hull.pop_back();
      std::reverse(corners.begin(), corners.end());
    }
    cairo_new_path(cr);
    for (size_t i = 0; i < hull.size(); ++i)
      if (i == 0)
        cairo_move_to(cr, hull[i].x, hull[i].y);
      else
        cairo_line_to(cr, hull[i].x, hull[i].y);
    cairo_close_path(cr);
    Color(cr, Hex(0xa8acb8));
    cairo_fill(cr);
  }
  const Vec3 light{-0.35, 0.5, 0.8};
  for (const Side& s : sides) {
    Vec3 n = view(s.normal);
    if (n.z <= 0.02) continue;
    Vec3 c = view(s.normal), u = view(s.right), v = view(s.up);
    // the face's unit square (y down on the face) onto the screen
    Vec3 corner = Sum(c, Sum(Scaled(u, -1), v));
    cairo_matrix_t m;
    cairo_matrix_init(&m, 2 * u.x * half, -2 * u.y * half, -2 * v.x * half, 2 * v.y * half,
                      cx + corner.x * half, cy - corner.y * half);
    double lit = (n.x * light.x + n.y * light.y + n.z * light.z) / light.z;
    double shade = std::clamp(0.42 * (1 - lit), 0.0, 0.45);
    // each face is drawn once, in full light, and laid on the cube; the shade goes over it
    const double size = 2 * half, margin = 4;
    cairo_surface_t* face = Layer("dieface/" + std::to_string(s.face), int(size + 2 * margin),
                                  int(size + 2 * margin), [&](cairo_t* lc) {
                                    cairo_translate(lc, margin, margin);
                                    cairo_scale(lc, size, size);
                                    DieFace(lc, s.face, 0, 2.5 / size);
                                  });
    cairo_save(cr);
    cairo_transform(cr, &m);
    cairo_save(cr);
    cairo_scale(cr, 1 / size, 1 / size);
    cairo_set_source_surface(cr, face, -margin, -margin);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    if (shade > 0.005) {
      Color(cr, {0, 0, 0}, shade);
      RoundRect(cr, 0, 0, 1, 1, 0.16);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

// Pool ball colours by digit (0 is the cue ball's cream with a red ring).
constexpr Rgb kPool[10] = {Hex(0xf4eedc), Hex(0xf8c800), Hex(0x1a4ad0), Hex(0xe0201a),
                           Hex(0x6a2aa0), Hex(0xff7a10), Hex(0x1a8a3a), Hex(0x8a1a1a),
                           Hex(0x141414), Hex(0xf8c800)};

// A numbered pool ball rolling: the number's disc travels across the ball over 6 frames.
void PoolBall(cairo_t* cr, double w, double h, int digit, int frame) {
  double r = w * 0.44;
  // the ball itself is the same in every frame: drawn once per digit
  cairo_surface_t* ball =
      Layer("poolball/" + std::to_string(digit), int(w), int(h), [&](cairo_t* lc) {
        DropShadow(lc, w / 2, h * 0.92, r * 0.8, h * 0.05);
        Ball(lc, w / 2, h / 2, r, kPool[digit]);
        if (digit == 9 || digit == 0) {
          // striped ball: white caps top and bottom
          Circle(lc, w / 2, h / 2, r);
          cairo_clip(lc);
          Color(lc, Hex(0xffffff), 0.9);
          cairo_rectangle(lc, 0, 0, w, h / 2 - r * 0.55);
          cairo_rectangle(lc, 0, h / 2 + r * 0.55, w, h);
          cairo_fill(lc);
        }
      });
  cairo_set_source_surface(cr, ball, 0, 0);
  cairo_paint(cr);
  cairo_save(cr);
  Circle(cr, w / 2, h / 2, r);
  cairo_clip(cr);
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

// A cue from butt to tip: an ebony butt with ivory rings, a maple shaft, the white ferrule
// and the blue tip; `width` is the butt's thickness.
void CueStick(cairo_t* cr, Pt butt, Pt tip, double width) {
  double len = Dist(butt, tip);
  double a = Angle(butt, tip);
  cairo_save(cr);
  cairo_translate(cr, butt.x, butt.y);
  cairo_rotate(cr, a);
  auto band = [&](double x0, double x1, Rgb top, Rgb bottom) {
    double w0 = width * (1 - 0.55 * x0 / len), w1 = width * (1 - 0.55 * x1 / len);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, -w0 / 2);
    cairo_line_to(cr, x1, -w1 / 2);
    cairo_line_to(cr, x1, w1 / 2);
    cairo_line_to(cr, x0, w0 / 2);
    cairo_close_path(cr);
    VGrad(cr, -w0 / 2, w0 / 2, top, bottom);
    cairo_fill(cr);
  };
  double joint = len * 0.42;
  band(0, len * 0.03, Hex(0x3a3a40), Hex(0x0a0a0c));                     // bumper
  band(len * 0.03, len * 0.3, Hex(0x5a3420), Hex(0x1a0a04));             // ebony butt
  band(len * 0.3, len * 0.32, Hex(0xfff8e8), Hex(0xb8b0a0));             // ring
  band(len * 0.32, joint, Hex(0x7a4a28), Hex(0x2a1408));                 // forearm of the cue
  band(joint, joint + len * 0.015, Hex(0xfff8e8), Hex(0xb8b0a0));        // joint collar
  band(joint + len * 0.015, len * 0.975, Hex(0xf8dca0), Hex(0xb08848));  // maple shaft
  band(len * 0.975, len * 0.993, Hex(0xffffff), Hex(0xd0d0d0));          // ferrule
  band(len * 0.993, len, Hex(0x4a8aff), Hex(0x1a3aa0));                  // tip
  // points of the butt's inlay
  Color(cr, Hex(0xfff8e8), 0.9);
  for (int i = 0; i < 2; ++i) {
    double x = len * (0.32 + 0.05 * i);
    double w = width * (1 - 0.55 * x / len);
    cairo_move_to(cr, x, -w * 0.3);
    cairo_line_to(cr, x + len * 0.05, 0);
    cairo_line_to(cr, x, w * 0.3);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  // the sheen along the top
  Color(cr, {1, 1, 1}, 0.35);
  cairo_set_line_width(cr, std::max(1.0, width * 0.18));
  cairo_move_to(cr, len * 0.05, -width * 0.22);
  cairo_line_to(cr, len * 0.96, -width * 0.22 * 0.45);
  cairo_stroke(cr);
  // outline
  Color(cr, Hex(0x140800));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, 0, -width / 2);
  cairo_line_to(cr, len, -width * 0.45 / 2);
  cairo_line_to(cr, len, width * 0.45 / 2);
  cairo_line_to(cr, 0, width / 2);
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// How far the cue has moved from the address at frame k of 8: two slow draws back, the strike
// and the follow-through.
double CueStroke(int k) {
  static const double d[8] = {0, -9, -18, -24, -20, 8, 14, 6};
  return d[k % 8];
}

// The pool player bent over the table in a waistcoat, lining up and playing a shot over 8
// frames, in a 260 x 300 box: the cue arm swings from the elbow, the cue slides over the
// bridge hand.
void Player(cairo_t* cr, double w, double h, int frame) {
  cairo_save(cr);
  cairo_scale(cr, w / 260, h / 300);
  const double line = 2;
  const Rgb ink = Hex(0x1a1014);
  const Rgb skin = Hex(0xf2c49a), trousers = Hex(0x2c2c36), vest = Hex(0x8a1a2c);
  const Rgb shirt = Hex(0xf6f6fa);
  DropShadow(cr, 110, 292, 78, 6, 0.4);
  // the cue line: from the grip below the elbow, over the bridge hand, to the tip
  double d = CueStroke(frame);
  Pt bridge{240, 167};
  Pt grip0{128, 158};
  Pt along = Dir(Angle(grip0, bridge));
  Pt grip = grip0 + along * d;
  Pt butt = grip - along * 48, tip = bridge + along * (18 + d);
  auto limb = [&](std::vector<Pt> joints, std::vector<double> widths, Rgb top, Rgb bottom) {
    cairo_new_path(cr);
    Limb(cr, joints, widths);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    Satin(cr, {top, bottom, ink, y0, y1}, line);
  };
  auto shoe = [&](Pt ankle, double shade) {
    cairo_new_path(cr);
    Through(cr,
            {ankle + Pt{-12, -4}, ankle + Pt{6, -6}, ankle + Pt{22, 2}, ankle + Pt{26, 9},
             ankle + Pt{-14, 10}},
            true);
    Satin(cr,
          {Dark(Hex(0x4a4a50), shade), Dark(Hex(0x08080a), shade), ink, ankle.y - 6, ankle.y + 10},
          line, {{ankle + Pt{10, -2}, 9, 0.5}});
  };
  // far (left) leg forward, the knee bent
  limb({{114, 182}, {150, 226}, {151, 282}}, {30, 20, 15}, Dark(trousers, 0.25),
       Dark(trousers, 0.5));
  shoe({151, 282}, 0.3);
  // far arm reaching forward to the bridge on the table
  limb({{178, 134}, {210, 156}, {234, 168}}, {17, 13, 11}, Dark(shirt, 0.25),
       Dark(Hex(0xc8c8d4), 0.25));
  Shape(cr,
        [&] {
          cairo_move_to(cr, 230, 164);
          cairo_curve_to(cr, 236, 158, 244, 160, 246, 166);
          cairo_curve_to(cr, 254, 168, 256, 174, 250, 176);
          cairo_line_to(cr, 232, 176);
          cairo_close_path(cr);
        },
        {Dark(skin, 0.15), Dark(skin, 0.35), ink, line * 0.8, false});
  // near (right) leg straight behind
  limb({{100, 182}, {86, 234}, {72, 282}}, {32, 21, 15}, Light(trousers, 0.12), trousers);
  shoe({72, 282}, 0);
  // torso in the waistcoat, bent over the shot; the shirt shows at the collar
  cairo_new_path(cr);
  Through(cr,
          {{84, 176},
           {96, 158},
           {118, 140},
           {144, 125},
           {168, 115},
           {186, 113},
           {195, 128},
           {189, 146},
           {168, 160},
           {142, 176},
           {118, 190},
           {96, 194}},
          true);
  cairo_path_t* torso = cairo_copy_path(cr);
  Satin(cr, {Light(vest, 0.25), Dark(vest, 0.35), ink, 112, 196}, 0, {{{140, 136}, 30, 0.3}});
  cairo_save(cr);
  cairo_append_path(cr, torso);
  cairo_clip(cr);
  // the satin back panel, the buckle strap and the front edge with its buttons
  Color(cr, Dark(vest, 0.55));
  cairo_new_path(cr);
  Through(cr, {{84, 176}, {96, 158}, {118, 140}, {144, 125}, {168, 115}, {150, 134}, {112, 160}},
          true);
  cairo_fill(cr);
  Color(cr, Hex(0x1a0a0a));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 104, 160);
  cairo_line_to(cr, 122, 148);
  cairo_stroke(cr);
  Color(cr, shirt);
  cairo_new_path(cr);
  Through(cr, {{178, 112}, {196, 118}, {196, 138}, {186, 134}}, true);
  cairo_fill(cr);
  Color(cr, Light(vest, 0.35), 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_new_path(cr);
  Through(cr, {{186, 134}, {170, 152}, {146, 170}, {122, 186}}, false);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    Pt b = Lerp({182, 140}, {128, 181}, i / 3.0);
    Ball(cr, b.x, b.y, 2.6, Hex(0xe8c040));
  }
  cairo_restore(cr);
  cairo_append_path(cr, torso);
  Color(cr, ink);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_path_destroy(torso);
  // head, low over the cue, looking down the line of the shot
  {
    Pt c{202, 124};
    // neck and bow tie
    Shape(cr, [&] { Ellipse(cr, 192, 134, 8, 7, 0.4); },
          {skin, Dark(skin, 0.25), ink, line * 0.8, false});
    Shape(cr,
          [&] {
            cairo_move_to(cr, 193, 138);
            cairo_line_to(cr, 186, 132);
            cairo_line_to(cr, 186, 144);
            cairo_close_path(cr);
            cairo_move_to(cr, 193, 138);
            cairo_line_to(cr, 200, 133);
            cairo_line_to(cr, 200, 145);
            cairo_close_path(cr);
          },
          {Hex(0x3a3a44), Hex(0x08080c), ink, 1.2, false});
    cairo_new_path(cr);
    Through(cr,
            {c + Pt{-18, -6}, c + Pt{-6, -20}, c + Pt{12, -18}, c + Pt{21, -6}, c + Pt{24, 4},
             c + Pt{21, 8}, c + Pt{20, 14}, c + Pt{14, 20}, c + Pt{0, 20}, c + Pt{-14, 12}},
            true);
    Satin(cr, {Light(skin, 0.2), Dark(skin, 0.2), ink, c.y - 20, c.y + 20}, line,
          {{c + Pt{4, -6}, 14, 0.3}});
    // hair, combed back
    cairo_new_path(cr);
    Through(cr,
            {c + Pt{-20, -2}, c + Pt{-14, -18}, c + Pt{2, -25}, c + Pt{18, -20}, c + Pt{22, -10},
             c + Pt{10, -12}, c + Pt{-2, -10}, c + Pt{-8, -2}},
            true);
    Satin(cr, {Hex(0x5a3a24), Hex(0x1a0e06), ink, c.y - 25, c.y}, line * 0.8,
          {{c + Pt{4, -18}, 8, 0.4}});
    // ear, eye on the shot, brow, nose and moustache
    Shape(cr, [&] { Ellipse(cr, c.x - 6, c.y + 2, 4, 6, 0.2); },
          {skin, Dark(skin, 0.3), ink, 1.2, false});
    Color(cr, Hex(0x101010));
    Ellipse(cr, c.x + 14, c.y - 1, 2.2, 1.8, 0.3);
    cairo_fill(cr);
    Color(cr, Hex(0x2a1a0e));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, c.x + 9, c.y - 6);
    cairo_line_to(cr, c.x + 18, c.y - 5);
    cairo_stroke(cr);
    Shape(cr,
          [&] {
            cairo_move_to(cr, c.x + 14, c.y + 9);
            cairo_curve_to(cr, c.x + 19, c.y + 8, c.x + 23, c.y + 12, c.x + 22, c.y + 15);
            cairo_curve_to(cr, c.x + 18, c.y + 13, c.x + 14, c.y + 14, c.x + 12, c.y + 12);
            cairo_close_path(cr);
          },
          {Hex(0x4a2a18), Hex(0x1a0e06), ink, 0.8, false});
  }
  // the cue, under the chin and over the bridge hand
  CueStick(cr, butt, tip, 7);
  // bridge fingers over the cue
  Color(cr, Dark(skin, 0.15));
  Circle(cr, bridge.x + 2, bridge.y - 3, 3.2);
  cairo_fill_preserve(cr);
  Color(cr, ink);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // the cue arm: the upper arm still, the forearm swinging from the elbow to the grip
  Pt shoulder{168, 128}, elbow{132, 118};
  limb({shoulder, Lerp(shoulder, elbow, 0.5), elbow}, {20, 17, 14}, shirt, Hex(0xc8c8d4));
  limb({elbow, grip + Pt{0, -6}}, {14, 11}, shirt, Hex(0xc8c8d4));
  // rolled cuff and the hand round the cue
  Pt cuff = Lerp(elbow, grip, 0.68);
  Shape(cr, [&] { Ellipse(cr, cuff.x, cuff.y, 8, 4, Angle(elbow, grip) + kPi / 2); },
        {shirt, Hex(0xb8b8c8), ink, 1.2, false});
  Shape(cr, [&] { Ellipse(cr, grip.x, grip.y, 6.5, 7.5, 0.2); },
        {Light(skin, 0.1), Dark(skin, 0.25), ink, line * 0.8, false});
  cairo_restore(cr);
}

// The cue of the player, striking the cue ball with the same stroke (320 x 120): two draws
// back, the strike, and the ball rolling away as the cue follows through.
void Cue(cairo_t* cr, double w, double h, int frame) {
  cairo_save(cr);
  cairo_scale(cr, w / 320, h / 120);
  double d = CueStroke(frame);
  int rolled = std::max(0, frame - 4);
  double bx = 242 + 27 * rolled, by = 70;
  if (rolled > 0) {
    // the ball's wake on the cloth and a puff of chalk where it was struck
    Color(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 240, by + 9);
    cairo_line_to(cr, bx - 12, by + 9);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      double a = -1.2 + 0.6 * i;
      double r = 6 + 5 * rolled;
      Color(cr, Hex(0x6a9aff), 0.5 / rolled);
      Circle(cr, 230 + r * std::cos(a) * 0.6, by + r * std::sin(a) * 0.6, 2.5);
      cairo_fill(cr);
    }
  }
  DropShadow(cr, bx + 3, by + 13, 15, 4, 0.45);
  Ball(cr, bx, by, 13, Hex(0xf8f4ea));
  // the cue rises a little towards the butt, as it lies on the bridge
  Pt tip{227 + d, 71};
  Pt butt = tip + Dir(kPi - 0.07) * 220;
  DropShadow(cr, (butt.x + tip.x) / 2, 100, 110, 3, 0.25);
  CueStick(cr, butt, tip, 11);
  cairo_restore(cr);
}

// A racked ball seen from above: solids 1 to 8, stripes 9 to 15 (a white ball with a band),
// each with its number on a white disc.
void RackBall(cairo_t* cr, Pt c, double r, int n) {
  Rgb colour = kPool[n > 8 ? n - 8 : n];
  DropShadow(cr, c.x + r * 0.15, c.y + r * 0.9, r * 0.9, r * 0.3, 0.35);
  Ball(cr, c.x, c.y, r, n > 8 ? Hex(0xf8f4ea) : colour);
  if (n > 8) {
    cairo_save(cr);
    Circle(cr, c.x, c.y, r);
    cairo_clip(cr);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(c.x - r * 0.35, c.y - r * 0.4, r * 0.05, c.x, c.y, r * 1.05);
    Rgb hi = Light(colour, 0.5), lo = Dark(colour, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, c.x - r, c.y - r * 0.55, 2 * r, r * 1.1);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  Color(cr, Hex(0xfffcf4));
  Circle(cr, c.x, c.y, r * 0.45);
  cairo_fill(cr);
  TextStyle t{r * (n > 9 ? 0.5 : 0.62), Hex(0x101010), Hex(0x303030)};
  Text(cr, std::to_string(n), c.x, c.y + r * 0.02, t);
  Color(cr, {1, 1, 1}, 0.7);
  Ellipse(cr, c.x - r * 0.38, c.y - r * 0.5, r * 0.22, r * 0.12, -0.6);
  cairo_fill(cr);
}

// The fifteen balls in their wooden triangle, the one ball at the apex and the eight in the
// middle; a twinkle hops from ball to ball. Drawn once; the frames add the twinkle.
void Rack(cairo_t* cr, double w, double h, int frame) {
  const double r = 15.5, rowStep = r * std::sqrt(3.0);
  auto centre = [&](int row, int i) {
    return Pt{110 + (i - row / 2.0) * 2 * r, 58 + row * rowStep};
  };
  cairo_surface_t* rack = Layer("rack", int(w), int(h), [&](cairo_t* lc) {
    cairo_scale(lc, w / 220, h / 200);
    static const int order[15] = {1, 9, 2, 10, 8, 3, 11, 7, 14, 4, 5, 13, 15, 6, 12};
    // the frame: a triangle of polished wood round the felt
    std::vector<Pt> outer, inner;
    for (double g : {11.0, 1.0}) {
      Pt top = centre(0, 0) + Pt{0, -r * 2 - g * 2};
      Pt left = centre(4, 0) + Pt{-r * 1.73 - g * 1.73, r + g};
      Pt right = centre(4, 4) + Pt{r * 1.73 + g * 1.73, r + g};
      (g > 5 ? outer : inner) = {top, left, right};
    }
    DropShadow(lc, 110, 190, 98, 7, 0.4);
    cairo_new_path(lc);
    cairo_set_line_join(lc, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(lc, outer[0].x, outer[0].y);
    cairo_line_to(lc, outer[1].x, outer[1].y);
    cairo_line_to(lc, outer[2].x, outer[2].y);
    cairo_close_path(lc);
    cairo_move_to(lc, inner[0].x, inner[0].y);
    cairo_line_to(lc, inner[2].x, inner[2].y);
    cairo_line_to(lc, inner[1].x, inner[1].y);
    cairo_close_path(lc);
    cairo_set_fill_rule(lc, CAIRO_FILL_RULE_EVEN_ODD);
    Satin(lc, {Hex(0xc8804a), Hex(0x5a2a0c), Hex(0x1a0800), 20, 190}, 2.2, {{{80, 100}, 60, 0.25}});
    cairo_set_fill_rule(lc, CAIRO_FILL_RULE_WINDING);
    // the felt showing inside the frame
    Color(lc, Hex(0x0e5a26), 0.9);
    cairo_move_to(lc, inner[0].x, inner[0].y);
    cairo_line_to(lc, inner[1].x, inner[1].y);
    cairo_line_to(lc, inner[2].x, inner[2].y);
    cairo_close_path(lc);
    cairo_fill(lc);
    int n = 0;
    for (int row = 0; row < 5; ++row)
      for (int i = 0; i <= row; ++i) RackBall(lc, centre(row, i), r, order[n++]);
  });
  cairo_set_source_surface(cr, rack, 0, 0);
  cairo_paint(cr);
  // the twinkle visits the balls in turn
  static const int row[8] = {0, 2, 4, 1, 3, 4, 2, 3}, col[8] = {0, 1, 3, 0, 2, 0, 2, 3};
  Pt c = centre(row[frame % 8], col[frame % 8]);
  double sx = w / 220, sy = h / 200;
  Sparkle(cr, (c.x - r * 0.4) * sx, (c.y - r * 0.5) * sy, r * 1.1 * sx);
}

// The table seen from above: a mahogany frame with pearl diamonds, green cushions, six
// pockets; the cue ball runs into the yellow and sends it into the corner pocket (8 frames).
void Table(cairo_t* cr, double w, double h, int frame) {
  const double x0 = 36, y0 = 37, x1 = 324, y1 = 183, r = 9.5;
  cairo_surface_t* table = Layer("table", int(w), int(h), [&](cairo_t* lc) {
    cairo_scale(lc, w / 360, h / 220);
    DropShadow(lc, 180, 210, 170, 10, 0.45);
    cairo_new_path(lc);
    RoundRect(lc, 8, 10, 344, 200, 22);
    Satin(lc, {Hex(0xa0582a), Hex(0x3a1606), Hex(0x140600), 10, 210}, 3,
          {{{120, 30}, 90, 0.22}, {{260, 190}, 70, 0.12}});
    // cushions
    Color(lc, Hex(0x0c4a1e));
    cairo_rectangle(lc, x0 - 9, y0 - 9, x1 - x0 + 18, y1 - y0 + 18);
    cairo_fill(lc);
    // the cloth, lit from the lamp above
    RGrad(lc, 180, 110, 170, Hex(0x2ab454), Hex(0x0e6a2c));
    cairo_rectangle(lc, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(lc);
    Color(lc, {1, 1, 1}, 0.35);
    cairo_set_line_width(lc, 1.2);
    cairo_move_to(lc, 108, y0);
    cairo_line_to(lc, 108, y1);
    cairo_stroke(lc);
    Circle(lc, 252, 110, 2);
    cairo_fill(lc);
    // diamonds on the rails
    Color(lc, Hex(0xfff4e0));
    for (int i = 1; i < 8; ++i) {
      if (i == 4) continue;
      double x = x0 + (x1 - x0) * i / 8;
      for (double y : {y0 - 18, y1 + 18}) {
        Star(lc, x, y, 3, 1.6, 4);
        cairo_fill(lc);
      }
    }
    for (int i = 1; i < 4; ++i) {
      double y = y0 + (y1 - y0) * i / 4;
      for (double x : {x0 - 18, x1 + 18}) {
        Star(lc, x, y, 3, 1.6, 4);
        cairo_fill(lc);
      }
    }
    // pockets with their chrome rims
    for (double px : {x0, 180.0, x1})
      for (double py : {y0, y1}) {
        double pr = px == 180 ? 11 : 13;
        Shape(lc, [&] { Circle(lc, px, py, pr + 3); },
              {Hex(0xf0f0f4), Hex(0x70747c), Hex(0x202428), 1.2, false});
        RGrad(lc, px, py, pr, Hex(0x000000), Hex(0x1a1a1a));
        Circle(lc, px, py, pr);
        cairo_fill(lc);
      }
  });
  cairo_set_source_surface(cr, table, 0, 0);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_scale(cr, w / 360, h / 220);
  auto ball = [&](Pt c, Rgb colour, double scale = 1) {
    DropShadow(cr, c.x + 2, c.y + 3, r * scale, r * 0.6 * scale, 0.4);
    Ball(cr, c.x, c.y, r * scale, colour);
  };
  // the still balls
  ball({238, 70}, Hex(0xe0201a));
  ball({190, 152}, Hex(0x141414));
  ball({150, 74}, Hex(0x1a4ad0));
  // the shot: the cue ball meets the yellow at frame 3, the yellow drops at frame 7
  Pt pocket{x1 - 2, y1 - 2}, yellow0{252, 134};
  Pt toPocket = pocket - yellow0;
  Pt dir = toPocket * (1 / Dist(pocket, yellow0));
  Pt contact = yellow0 - dir * (2 * r);
  Pt cue0{84, 96};
  Pt cue = frame <= 3 ? Lerp(cue0, contact, frame / 3.0)
                      : contact + Pt{dir.y, -dir.x} * (6 * Ease((frame - 3) / 4.0));
  Pt yellow = frame <= 3 ? yellow0 : Lerp(yellow0, pocket, std::min(1.0, (frame - 3) / 3.0));
  if (frame < 7) ball(yellow, Hex(0xf8c800), frame == 6 ? 0.8 : 1);
  ball(cue, Hex(0xf8f4ea));
  cairo_restore(cr);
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
    // Where a wheel's values stand closer than 15 degrees, their numbers lean a little towards
    // the wider side and shrink to what the narrower gap holds, so neighbours never touch.
    const int prev = v == 1 ? 24 : v - 1, next = v == 24 ? 1 : v + 1;
    auto gap = [&](int a, int b) { return double((rest(b) - rest(a) + 720) % 360); };
    auto labelAt = [&](int u) {
      const int up = u == 1 ? 24 : u - 1, un = u == 24 ? 1 : u + 1;
      return double(rest(u)) + (gap(u, un) - gap(up, u)) / 4;
    };
    const double here = labelAt(v);
    const double room = std::min(std::fmod(labelAt(next) - here + 720, 360.0),
                                 std::fmod(here - labelAt(prev) + 720, 360.0));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -here * kPi / 180);
    TextStyle t{r * 0.11 * std::min(1.0, room / 15), {1, 1, 1}, Hex(0xfff0c0), Hex(0x101010), 3};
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
