// Game 4: the horse-racing machine. Racing green, cream rails, burgundy and gold; animated
// reel symbols, and the horses of its two bonus games.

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

constexpr Rgb kTurf = Hex(0x1e7a3a);
constexpr Rgb kBurgundy = Hex(0x8a1030);
const Style kGold{Hex(0xfff0a0), Hex(0xb87400), Hex(0x3a2000), 4};
const Style kSilver{Hex(0xffffff), Hex(0x8a94a8), Hex(0x1a2030), 4};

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

// ---- The racehorse ----
// Drawn in a 300 x 200 box facing right (the race frames' size) and scaled to the picture.
// The legs follow a transverse gallop: hind legs land one after the other, then the forelegs,
// then all four gather under the body in the air. Each leg's fetlock is placed on the ground
// (stance) or on a swing curve, and the knee or hock is solved to reach it.

constexpr double kGround = 188;  // the hooves' soles in stance
constexpr double kStance = 0.3;  // share of the stride a hoof is on the ground
constexpr double kPastern = 10, kHoof = 7;

struct Rider {
  Rgb silk, trim, cap;
  int pattern;  // 0 sash, 1 hoops, 2 diamond, 3 star, 4 spots
};
struct Horse {
  Rgb coat, mane;
  bool points;  // black lower legs (a bay)
  bool blaze;
  int socks;  // bit 0 near fore, 1 far fore, 2 near hind, 3 far hind: white lower legs
  Rider rider;
};
const Horse kHorses[5] = {
    {Hex(0x7a3e18),
     Hex(0x140a06),
     true,
     false,
     0,
     {Hex(0xd81e28), Hex(0xffffff), Hex(0xffffff), 0}},
    {Hex(0x2a2228),
     Hex(0x0a080a),
     false,
     true,
     4,
     {Hex(0x1a50d0), Hex(0xffd020), Hex(0xffd020), 1}},
    {Hex(0xb0652a),
     Hex(0xf0d8a0),
     false,
     true,
     3,
     {Hex(0x18a048), Hex(0xe02a2a), Hex(0xe02a2a), 2}},
    {Hex(0xc8c4c0),
     Hex(0xf4f4f4),
     false,
     false,
     0,
     {Hex(0xffc820), Hex(0x141414), Hex(0x141414), 3}},
    {Hex(0x4a2614),
     Hex(0x100806),
     true,
     false,
     8,
     {Hex(0x8a28c8), Hex(0x30e0e0), Hex(0x30e0e0), 4}},
};

struct LegDef {
  Pt root;                   // elbow or stifle on the body at rest
  double upper, lower;       // forearm or gaskin, cannon
  int side;                  // knees bend forwards, hocks backwards
  double touch, lift;        // hoof x at landing and at lift-off, from the root
  double start;              // stride phase of landing
  double shift;              // how far the root swings forwards and back with the stride
  std::vector<Pt> swing;     // the fetlock's rise off the straight path through the swing
  std::vector<double> fold;  // the pastern's angle to the cannon through the swing
  std::vector<double>
      widths;  // at root, mid upper, knee/hock, mid cannon, fetlock, pastern, coronet
};

const LegDef& Fore() {
  static const LegDef d{{190, 110},
                        36,
                        30,
                        -1,
                        28,
                        -26,
                        0,
                        8,
                        {{0, 0}, {-12, -20}, {-14, -42}, {0, -40}, {14, -18}, {0, 0}},
                        {0, 0.9, 1.5, 1.0, 0.1, 0},
                        {22, 14, 10.5, 7.5, 9, 6.5, 7.5}};
  return d;
}
const LegDef& Hind() {
  static const LegDef d{{112, 110},
                        38,
                        32,
                        1,
                        20,
                        -44,
                        0,
                        10,
                        {{0, 0}, {-8, -20}, {-6, -38}, {6, -26}, {0, 0}},
                        {0, 0.8, 1.3, 0.5, 0},
                        {28, 17, 11, 8, 9, 6.5, 7.5}};
  return d;
}

// Stride phases of landing: far hind, near hind, far fore, near fore.
constexpr double kFarHind = 0.0, kNearHind = 0.1, kFarFore = 0.32, kNearFore = 0.42;

struct LegPose {
  std::vector<Pt> joints;  // root, mid upper, knee/hock, mid cannon, fetlock, mid pastern, coronet
  double hoofTurn = 0;     // the hoof's turn from flat on the ground
};

// The body's place in one frame: a bob and a pitch about the barrel, and the nod of the neck.
struct BodyPose {
  double bob = 0, pitch = 0, nod = 0;
  Pt World(Pt local) const { return Turn(local, {150, 92}, pitch) + Pt{0, bob}; }
  Pt Head(Pt local) const { return World(Turn(local, {204, 78}, nod)); }
};

BodyPose BodyAt(double p) {
  BodyPose b;
  b.bob = -2.5 * std::cos(2 * kPi * (p - 0.85));
  b.pitch = -0.03 * std::cos(2 * kPi * (p - 0.85));
  b.nod = 0.07 * std::cos(2 * kPi * (p - 0.5));
  return b;
}

// Where the leg's root is at its own phase u (0 at landing), on the body.
Pt LegRoot(const LegDef& d, const BodyPose& body, double u, Pt depth) {
  Pt r = d.root + depth;
  r.x += d.shift * std::cos(2 * kPi * (u - 0.95));
  if (u > kStance) r.y -= 3 * std::sin(kPi * (u - kStance) / (1 - kStance));
  return body.World(r);
}

// The fetlock and the pastern's angle of a hoof on the ground at stance progress s (0 to 1).
void Planted(const LegDef& d, double rootX, double s, Pt& fetlock, double& pastern) {
  Pt coronet{rootX + d.touch + (d.lift - d.touch) * s, kGround - kHoof};
  pastern = 0.96 - 0.3 * std::sin(kPi * s);  // the fetlock sinks under the weight
  fetlock = coronet - Dir(pastern) * kPastern;
}

// The cannon's angle with the hoof planted at stance progress s.
double PlantedCannon(const LegDef& d, double legStart, double s, Pt depth) {
  Pt root = LegRoot(d, BodyAt(legStart + s * kStance), s * kStance, depth);
  Pt fetlock, reached;
  double pastern;
  Planted(d, d.root.x + depth.x, s, fetlock, pastern);
  Pt knee = Bend(root, fetlock, d.upper, d.lower, d.side, &reached);
  return Angle(knee, reached);
}

LegPose PoseLeg(const LegDef& d, double stride, double legStart, Pt depth) {
  double u = Wrap(stride - legStart);
  Pt root = LegRoot(d, BodyAt(stride), u, depth);
  double rootX = d.root.x + depth.x;
  Pt lift, touch, fetlock;
  double aLift, aTouch, pastern;
  Planted(d, rootX, 1, lift, aLift);
  Planted(d, rootX, 0, touch, aTouch);
  bool planted = u < kStance;
  double v = planted ? 0 : (u - kStance) / (1 - kStance);
  if (planted)
    Planted(d, rootX, u / kStance, fetlock, pastern);
  else
    fetlock = Lerp(lift, touch, Ease(v)) + Along(d.swing, v);
  Pt reached;
  Pt knee = Bend(root, fetlock, d.upper, d.lower, d.side, &reached);
  if (!planted) {
    // through the swing the hoof folds back against the cannon and opens again to land
    double relLift = aLift - PlantedCannon(d, legStart, 1, depth);
    double relTouch = aTouch - PlantedCannon(d, legStart, 0, depth);
    size_t n = d.fold.size();
    double at = v * double(n - 1);
    size_t i = std::min(size_t(at), n - 2);
    double fold = d.fold[i] + (d.fold[i + 1] - d.fold[i]) * Ease(at - double(i));
    pastern = Angle(knee, reached) + relLift + (relTouch - relLift) * Ease(v) + fold;
  }
  Pt coronet = reached + Dir(pastern) * kPastern;
  LegPose pose;
  pose.joints = {root,    Lerp(root, knee, 0.45),      knee,   Lerp(knee, reached, 0.5),
                 reached, Lerp(reached, coronet, 0.5), coronet};
  pose.hoofTurn = planted ? 0 : pastern - 0.96;
  return pose;
}

void Hoof(cairo_t* cr, Pt coronet, double turn) {
  std::vector<Pt> local = {{-4.5, -1}, {3, -2.5}, {8.5, kHoof}, {-6, kHoof}};
  cairo_new_path(cr);
  for (size_t i = 0; i < local.size(); ++i) {
    Pt p = Turn(coronet + local[i], coronet, turn);
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.12, 0.1, 0.09);
  cairo_fill_preserve(cr);
  Color(cr, Hex(0x050403));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Pt shine = Turn(coronet + Pt{2.5, 1.5}, coronet, turn);
  Color(cr, {1, 1, 1}, 0.3);
  Ellipse(cr, shine.x, shine.y, 1.2, 3, 0.5 + turn);
  cairo_fill(cr);
}

// A leg in the coat's gradient, fixed in height like the body's, so that a near leg's top
// melts into the body it grows out of; with the lower leg's own colour.
void LegFill(cairo_t* cr, const LegDef& def, const LegPose& leg, const Coat& coat, Rgb lower,
             bool white) {
  cairo_new_path(cr);
  Limb(cr, leg.joints, def.widths);
  Satin(cr, coat, 0);
  // black points, a white sock, or the coat darkening towards the hoof; filled over the leg
  // from the knee (or hock) down only, or a folded leg would catch it higher up
  std::vector<Pt> shin(leg.joints.begin() + 2, leg.joints.end());
  std::vector<double> shinWidths(def.widths.begin() + 2, def.widths.end());
  cairo_new_path(cr);
  Limb(cr, shin, shinWidths);
  Pt knee = leg.joints[2], fetlock = leg.joints[4];
  Pt from = Lerp(knee, fetlock, white ? 0.45 : 0.25);
  Rgb c = white ? Hex(0xf4f0e8) : lower;
  cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, fetlock.x, fetlock.y);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The leg's outline (open at the top for a near leg) and its hoof.
void LegOutline(cairo_t* cr, const LegDef& def, const LegPose& leg, Rgb outline, bool near,
                double line) {
  std::vector<Pt> edge;
  cairo_new_path(cr);
  Limb(cr, leg.joints, def.widths, &edge);
  if (near) {
    cairo_new_path(cr);
    Through(cr, edge, false);
  }
  Color(cr, outline);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Hoof(cr, leg.joints.back(), leg.hoofTurn);
}

// A mass of hair growing along a root line and streaming back in locks: each lock grows from
// `at` the way `dir` points, `len` long; the tips wave with `wave`.
struct Lock {
  Pt at, dir;
  double len;
};
void Locks(cairo_t* cr, const std::vector<Lock>& locks, double wave, Rgb hair, double line) {
  size_t n = locks.size();
  if (n < 2) return;
  std::vector<Pt> outline;
  std::vector<Pt> tips(n);
  for (size_t i = 0; i < n; ++i) {
    const Lock& l = locks[i];
    Pt across{-l.dir.y, l.dir.x};
    tips[i] = l.at + l.dir * l.len + across * (std::sin(wave + double(i) * 1.3) * l.len * 0.12);
    outline.push_back(l.at);
  }
  for (size_t k = n; k-- > 0;) {
    outline.push_back(tips[k]);
    if (k > 0) {
      // the notch between two locks
      Pt mid = Lerp(locks[k].at, locks[k - 1].at, 0.5);
      outline.push_back(Lerp(mid, Lerp(tips[k], tips[k - 1], 0.5), 0.55));
    }
  }
  cairo_new_path(cr);
  Through(cr, outline, true);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  VGrad(cr, y0, y1, Light(hair, 0.15), Dark(hair, 0.35));
  cairo_fill_preserve(cr);
  Color(cr, Dark(hair, 0.75));
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // a sheen along each lock
  Color(cr, Light(hair, 0.45), 0.45);
  cairo_set_line_width(cr, 0.9);
  for (size_t i = 0; i < n; ++i) {
    Pt a = Lerp(locks[i].at, tips[i], 0.15), b = Lerp(locks[i].at, tips[i], 0.7);
    Pt across{-locks[i].dir.y, locks[i].dir.x};
    Pt m = Lerp(a, b, 0.5) + across * (std::sin(wave + double(i)) * 1.5);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, m.x, m.y, m.x, m.y, b.x, b.y);
  }
  cairo_stroke(cr);
}

// The tail streaming out behind from the dock at `root`: a plume that widens, then parts into
// three locks; `wave` ripples it.
void Tail(cairo_t* cr, Pt root, double angle, double wave, Rgb hair, double line) {
  const int n = 6;
  std::vector<Pt> top, bottom, centre;
  Pt at = root;
  for (int k = 0; k <= n; ++k) {
    double t = k / double(n);
    double a = angle + 0.22 * t + 0.18 * std::sin(wave - t * 3.5) * t;
    if (k > 0) at = at + Dir(a) * 9.5;
    double wd = 7 + 16 * std::sin(std::min(1.0, t * 1.4) * kPi / 2) - 4 * t;
    Pt across = Dir(a + kPi / 2);
    centre.push_back(at);
    top.push_back(at - across * (wd / 2));
    bottom.push_back(at + across * (wd / 2));
  }
  Pt end = centre.back(), dir = Dir(Angle(centre[n - 1], end));
  Pt across{-dir.y, dir.x};
  std::vector<Pt> outline(top.begin(), top.end());
  outline.push_back(end + dir * 8 - across * 7 + across * (2 * std::sin(wave)));
  outline.push_back(end - across * 2.5);
  outline.push_back(end + dir * 14 + across * (2 * std::sin(wave + 1)));
  outline.push_back(end + across * 3);
  outline.push_back(end + dir * 6 + across * 9 + across * (2 * std::sin(wave + 2)));
  outline.insert(outline.end(), bottom.rbegin(), bottom.rend());
  cairo_new_path(cr);
  Through(cr, outline, true);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  VGrad(cr, y0, y1, Light(hair, 0.15), Dark(hair, 0.35));
  cairo_fill_preserve(cr);
  Color(cr, Dark(hair, 0.75));
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Color(cr, Light(hair, 0.45), 0.45);
  cairo_set_line_width(cr, 0.9);
  for (double side : {-0.25, 0.1}) {
    std::vector<Pt> strand;
    for (int k = 1; k < n; ++k)
      strand.push_back(Lerp(centre[size_t(k)], top[size_t(k)], side + 0.3));
    cairo_new_path(cr);
    Through(cr, strand, false);
    cairo_stroke(cr);
  }
}

void BodyPath(cairo_t* cr, const BodyPose& b) {
  auto B = [&](double x, double y) { return b.World({x, y}); };
  auto H = [&](double x, double y) { return b.Head({x, y}); };
  auto move = [&](Pt p) { cairo_move_to(cr, p.x, p.y); };
  auto curve = [&](Pt c1, Pt c2, Pt p) { cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p.x, p.y); };
  cairo_new_path(cr);
  move(B(84, 68));
  curve(B(98, 58), B(116, 55), B(132, 60));      // croup
  curve(B(146, 65), B(160, 69), B(176, 65));     // back
  curve(B(186, 62), B(193, 57), H(201, 57));     // withers
  curve(H(214, 50), H(230, 35), H(244, 29));     // crest
  curve(H(250, 27), H(256, 29), H(260, 33));     // poll
  curve(H(268, 41), H(280, 53), H(288, 61));     // face
  curve(H(292, 65), H(292, 72), H(286, 74));     // muzzle
  curve(H(282, 76), H(277, 76), H(273, 72));     // chin
  curve(H(266, 70), H(258, 69), H(250, 65));     // jaw
  curve(H(243, 62), H(240, 58), H(237, 57));     // throat
  curve(H(231, 66), H(224, 77), B(219, 90));     // underside of the neck
  curve(B(216, 99), B(212, 107), B(203, 113));   // chest
  curve(B(195, 119), B(184, 121), B(170, 121));  // girth
  curve(B(150, 122), B(132, 119), B(122, 114));  // belly
  curve(B(116, 119), B(108, 122), B(98, 119));   // stifle
  curve(B(86, 115), B(76, 101), B(76, 88));      // back of the thigh
  curve(B(76, 78), B(78, 72), B(84, 68));
  cairo_close_path(cr);
}

// The saddle cloth with the number, the saddle and the girth, in the body's own place (drawn
// in each frame: a laid-on picture would blur the number as the body pitches).
void Tack(cairo_t* cr, int horse) {
  const Horse& h = kHorses[horse];
  const Rider& r = h.rider;
  std::vector<Pt> cloth = {Pt{126, 64}, Pt{166, 64}, Pt{165, 99}, Pt{128, 100}};
  cairo_new_path(cr);
  Through(
      cr,
      {cloth[0], Lerp(cloth[0], cloth[1], 0.5) + Pt{0, 1}, cloth[1],
       Lerp(cloth[1], cloth[2], 0.5) + Pt{1, 0}, cloth[2], Lerp(cloth[2], cloth[3], 0.5) + Pt{0, 1},
       cloth[3], Lerp(cloth[3], cloth[0], 0.5) + Pt{-1, 0}},
      true);
  Shape(cr, {Hex(0xffffff), Hex(0xd8d8e0), Hex(0x202028), 1.4, false});
  Color(cr, r.silk);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cloth[3].x + 2, cloth[3].y - 3);
  cairo_line_to(cr, cloth[2].x - 2, cloth[2].y - 3);
  cairo_stroke(cr);
  Pt at = Pt{146, 83};
  // a light silk (the yellow) would not stand out on the white cloth: its number is darker
  double lum = 0.3 * r.silk.r + 0.6 * r.silk.g + 0.1 * r.silk.b;
  Rgb ink = lum > 0.6 ? Dark(r.silk, 0.45) : r.silk;
  TextStyle t{22, Light(ink, 0.1), Dark(ink, 0.35), Hex(0x101010), 2};
  Text(cr, std::to_string(horse + 1), at.x, at.y, t);
  Color(cr, Hex(0x3a2414));
  Pt g0 = Pt{171, 64}, g1 = Pt{176, 119};
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, g0.x, g0.y);
  cairo_line_to(cr, g1.x, g1.y);
  cairo_stroke(cr);
  cairo_new_path(cr);
  Through(cr, {Pt{144, 62}, Pt{158, 64}, Pt{176, 60}, Pt{172, 66}, Pt{148, 67}}, true);
  Shape(cr, {Hex(0x6a4a30), Hex(0x2a1a0e), Hex(0x140a04), 1.2, true});
}

// The rider's place: crouched over the withers, the legs taking up the horse's bob so that
// the body moves half as much.
constexpr Pt kHip{152, 50}, kShoulder{187, 38}, kRiderHead{201, 29};
Pt RiderOffset(const BodyPose& body) {
  return {0, body.bob * 0.5};
}

// The rider without the arms (they move with the horse's head): drawn once per horse and
// reused by every frame. Box x 126 to 222, y 10 to 94.
constexpr double kRiderX = 126, kRiderY = 10;
constexpr int kRiderW = 96, kRiderH = 84;
void RiderBody(cairo_t* cr, const Horse& h) {
  const Rider& r = h.rider;
  Pt hip = kHip, shoulder = kShoulder, head = kRiderHead;
  Rgb skin = Hex(0xe8b48a);
  Style silk{Light(r.silk, 0.3), Dark(r.silk, 0.25), Dark(r.silk, 0.75), 1.4, false};
  // near leg: white breeches, black boot with a tan top, foot in the stirrup
  Pt knee{177, 62}, ankle{166, 80}, toe{175, 83};
  Pt stirrup{170, 86};
  Color(cr, Hex(0x2a1a10));
  cairo_set_line_width(cr, 1.4);
  Pt leather{166, 62};
  cairo_move_to(cr, leather.x, leather.y);
  cairo_line_to(cr, stirrup.x, stirrup.y);
  cairo_stroke(cr);
  // torso, crouched over the withers
  cairo_new_path(cr);
  Limb(cr, {hip, Lerp(hip, shoulder, 0.5) + Pt{0, -2}, shoulder}, {17, 19, 15});
  cairo_path_t* torso = cairo_copy_path(cr);
  Shape(cr, silk);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, torso);
  cairo_clip(cr);
  Color(cr, r.trim);
  cairo_set_line_width(cr, 5);
  Pt mid = Lerp(hip, shoulder, 0.5);
  switch (r.pattern) {
    case 0:  // sash
      cairo_move_to(cr, mid.x - 12, mid.y - 12);
      cairo_line_to(cr, mid.x + 8, mid.y + 14);
      cairo_stroke(cr);
      break;
    case 1:  // hoops round the body
      for (double t : {0.25, 0.55, 0.85}) {
        Pt c = Lerp(hip, shoulder, t);
        Pt n = Dir(Angle(hip, shoulder) + kPi / 2) * 12;
        cairo_move_to(cr, c.x - n.x, c.y - n.y);
        cairo_line_to(cr, c.x + n.x, c.y + n.y);
      }
      cairo_set_line_width(cr, 3.5);
      cairo_stroke(cr);
      break;
    case 2:  // a diamond on the back
      cairo_move_to(cr, mid.x, mid.y - 8);
      cairo_line_to(cr, mid.x + 6, mid.y);
      cairo_line_to(cr, mid.x, mid.y + 8);
      cairo_line_to(cr, mid.x - 6, mid.y);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 3:  // a star
      Star(cr, mid.x, mid.y, 7, 3, 5, -0.3);
      cairo_fill(cr);
      break;
    default:  // spots
      for (Pt s : {Pt{-10, -2}, Pt{-2, -6}, Pt{6, -1}, Pt{-4, 4}, Pt{10, -8}}) {
        Circle(cr, mid.x + s.x, mid.y + s.y, 2.2);
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, torso);
  Color(cr, Dark(r.silk, 0.75));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_path_destroy(torso);
  // leg over the torso
  cairo_new_path(cr);
  Limb(cr, {hip + Pt{2, 4}, knee}, {12, 9});
  Shape(cr, {Hex(0xffffff), Hex(0xc8c8d0), Hex(0x3a3a48), 1.3, false});
  cairo_new_path(cr);
  Limb(cr, {knee, Lerp(knee, ankle, 0.5), ankle, toe}, {9, 7, 6, 4.5});
  Shape(cr, {Hex(0x3a3a3a), Hex(0x080808), Hex(0x000000), 1.2, false});
  Color(cr, Hex(0xc8904a));
  cairo_set_line_width(cr, 3);
  Pt top = Lerp(knee, ankle, 0.18);
  Pt n = Dir(Angle(knee, ankle) + kPi / 2) * 4.5;
  cairo_move_to(cr, top.x - n.x, top.y - n.y);
  cairo_line_to(cr, top.x + n.x, top.y + n.y);
  cairo_stroke(cr);
  Color(cr, Hex(0xd0d4dc));
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, stirrup.x - 5, stirrup.y + 1);
  cairo_line_to(cr, stirrup.x + 5, stirrup.y + 1);
  cairo_stroke(cr);
  // head: face, goggles, cap with its peak
  Shape(cr, [&] { Circle(cr, head.x, head.y + 1, 6.5); },
        {Light(skin, 0.2), Dark(skin, 0.25), Hex(0x5a3a24), 1.2, false});
  Color(cr, Hex(0x202830));
  RoundRect(cr, head.x + 1, head.y - 1, 6.5, 3.5, 1.5);
  cairo_fill(cr);
  Color(cr, Hex(0x9ad0ff), 0.8);
  Circle(cr, head.x + 5, head.y + 0.7, 1.2);
  cairo_fill(cr);
  Shape(cr,
        [&] {
          cairo_arc(cr, head.x - 0.5, head.y - 0.5, 7.2, kPi * 1.02, kPi * 2.05);
          cairo_close_path(cr);
        },
        {Light(r.cap, 0.35), Dark(r.cap, 0.2), Dark(r.cap, 0.8), 1.3, true});
  Shape(cr,
        [&] {
          cairo_move_to(cr, head.x + 5, head.y - 1.5);
          cairo_curve_to(cr, head.x + 9, head.y - 2, head.x + 12, head.y - 0.5, head.x + 13,
                         head.y + 0.5);
          cairo_line_to(cr, head.x + 5, head.y + 0.3);
          cairo_close_path(cr);
        },
        {Dark(r.cap, 0.2), Dark(r.cap, 0.45), Dark(r.cap, 0.8), 1, false});
}

// The rider's arms and the reins: the far arm behind the horse's neck, the near one in front.
void RiderArm(cairo_t* cr, const Horse& h, const BodyPose& body, double stride, Pt bit, bool far) {
  const Rider& r = h.rider;
  Pt off = RiderOffset(body);
  double push = std::cos(2 * kPi * (stride - 0.5));  // hands go with the horse's head
  Pt shoulder = kShoulder + off;
  Pt hands = Pt{218 + 3 * push, 56 + 1.5 * push} + off;
  auto arm = [&](Pt sh, Pt hand, double shade) {
    Pt elbow = Bend(sh, hand, 15, 16, 1);
    std::vector<Pt> e;
    cairo_new_path(cr);
    Limb(cr, {sh, elbow, hand}, {9, 7, 6}, &e);
    VGrad(cr, sh.y - 6, hand.y + 6, Dark(Light(r.silk, 0.25), shade), Dark(r.silk, 0.3 + shade));
    cairo_fill_preserve(cr);
    Color(cr, Dark(r.silk, 0.75));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // armband in the trim colour
    Pt band = Lerp(elbow, hand, 0.55);
    Color(cr, Dark(r.trim, shade));
    cairo_set_line_width(cr, 3);
    Pt n = Dir(Angle(elbow, hand) + kPi / 2) * 3;
    cairo_move_to(cr, band.x - n.x, band.y - n.y);
    cairo_line_to(cr, band.x + n.x, band.y + n.y);
    cairo_stroke(cr);
    Shape(cr, [&] { Circle(cr, hand.x, hand.y, 3.4); },
          {Dark(Hex(0xf4f0e8), shade), Dark(Hex(0xc8c0b0), shade), Hex(0x3a3026), 1, false});
  };
  if (far) {
    arm(shoulder + Pt{-3, -1}, hands + Pt{-4, -2}, 0.3);
    return;
  }
  // reins from the bit to the hands
  Color(cr, Hex(0x3a2010));
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, bit.x, bit.y);
  cairo_curve_to(cr, bit.x - 20, bit.y - 4, hands.x + 20, hands.y + 6, hands.x, hands.y);
  cairo_stroke(cr);
  arm(shoulder, hands, 0);
}

// The rider in its place for this frame.
void DrawRider(cairo_t* cr, int horse, const BodyPose& body) {
  cairo_surface_t* rider =
      Layer("g4rider/" + std::to_string(horse), kRiderW, kRiderH, [&](cairo_t* lc) {
        cairo_translate(lc, -kRiderX, -kRiderY);
        RiderBody(lc, kHorses[horse]);
      });
  // on whole units, so that the rider stays sharp in the race frames
  Pt at = Pt{kRiderX, kRiderY + std::round(RiderOffset(body).y)};
  cairo_set_source_surface(cr, rider, at.x, at.y);
  cairo_paint(cr);
}

// Horse `horse` (0 to 4) with its jockey at stride phase `stride` (0 to 1), in the 300 x 200
// box.
void Racehorse(cairo_t* cr, int horse, double stride) {
  const Horse& h = kHorses[horse];
  const double line = 1.6;
  BodyPose body = BodyAt(stride);
  Rgb outline = Dark(h.coat, 0.82);
  Coat coat{Light(h.coat, 0.28), Dark(h.coat, 0.38), outline, 58, 124};
  Coat far{Dark(h.coat, 0.22), Dark(h.coat, 0.55), outline, 58, 124};
  Rgb lower = h.points ? Hex(0x16100c) : Dark(h.coat, 0.3);
  DropShadow(cr, 150, kGround + 2, 100, 6, 0.4);
  const Pt farDepth{-5, -3};
  for (auto [def, start, sock] : {std::tuple{&Hind(), kFarHind, 8}, {&Fore(), kFarFore, 2}}) {
    LegPose leg = PoseLeg(*def, stride, start, farDepth);
    LegFill(cr, *def, leg, far, Dark(lower, 0.2), h.socks & sock);
    LegOutline(cr, *def, leg, outline, false, line);
  }
  // tail streaming behind
  double wave = stride * 2 * kPi;
  {
    Tail(cr, body.World({84, 69}), kPi + 0.12 + 0.06 * std::sin(wave) + body.pitch, wave, h.mane,
         line * 0.8);
  }
  Pt bit = body.Head({277, 70});
  RiderArm(cr, h, body, stride, bit, true);
  // the body in one piece, shaded
  BodyPath(cr, body);
  cairo_path_t* silhouette = cairo_copy_path(cr);
  const std::vector<Sheen> sheens = {{body.World({200, 84}), 28, 0.32},
                                     {body.World({108, 80}), 30, 0.3},
                                     {body.Head({258, 44}), 14, 0.25}};
  Satin(cr, coat, line);
  // the near legs grow out of the body; the light catches shoulder, haunch and head across
  // both
  LegPose nearHind = PoseLeg(Hind(), stride, kNearHind, {});
  LegPose nearFore = PoseLeg(Fore(), stride, kNearFore, {});
  LegFill(cr, Hind(), nearHind, coat, lower, h.socks & 4);
  LegFill(cr, Fore(), nearFore, coat, lower, h.socks & 1);
  cairo_new_path(cr);
  cairo_append_path(cr, silhouette);
  Limb(cr, nearHind.joints, Hind().widths);
  Limb(cr, nearFore.joints, Fore().widths);
  Sheens(cr, sheens);
  // muscle lines (all inside the body): shoulder, flank and the round of the haunch
  Color(cr, Dark(h.coat, 0.6), 0.5);
  cairo_set_line_width(cr, 1.2);
  auto stroke = [&](std::vector<Pt> pts) {
    for (Pt& p : pts) p = body.World(p);
    cairo_new_path(cr);
    Through(cr, pts, false);
    cairo_stroke(cr);
  };
  stroke({{212, 80}, {204, 96}, {196, 108}});
  stroke({{118, 72}, {122, 92}, {118, 108}});
  stroke({{176, 106}, {160, 112}, {140, 110}});
  // the jaw's round
  Pt cheek = body.Head({252, 56});
  cairo_new_path(cr);
  cairo_arc(cr, cheek.x, cheek.y, 10, 0.2 + body.nod, 2.3 + body.nod);
  cairo_stroke(cr);
  if (h.blaze) {
    Color(cr, Hex(0xf8f4ec), 0.95);
    std::vector<Pt> blaze = {body.Head({259, 31}), body.Head({265, 36}), body.Head({286, 62}),
                             body.Head({282, 64})};
    cairo_new_path(cr);
    Through(cr, blaze, true);
    cairo_fill(cr);
  }
  LegOutline(cr, Hind(), nearHind, outline, true, line);
  LegOutline(cr, Fore(), nearFore, outline, true, line);
  cairo_path_destroy(silhouette);
  // saddle cloth with the number, saddle and girth
  {
    cairo_save(cr);
    cairo_translate(cr, 0, body.bob);
    cairo_translate(cr, 150, 92);
    cairo_rotate(cr, body.pitch);
    cairo_translate(cr, -150, -92);
    Tack(cr, horse);
    cairo_restore(cr);
  }
  // ear, mane and forelock
  {
    std::vector<Pt> ear = {body.Head({243, 31}), body.Head({237, 14}), body.Head({241, 16}),
                           body.Head({251, 29})};
    cairo_new_path(cr);
    Through(cr, ear, true);
    Satin(cr, coat, line * 0.8);
    // the mane lies along the crest and streams back and up in the wind
    std::vector<Lock> mane;
    for (int i = 0; i < 8; ++i) {
      double t = i / 7.0;
      Pt at = body.Head({245 - 44 * t, 31 + 24 * t + 3 * t * t});
      mane.push_back({at, Dir(kPi + 0.75 - 0.3 * t + body.nod + 0.1 * std::sin(wave + i)),
                      15 + 5 * std::sin(t * kPi)});
    }
    Locks(cr, mane, wave + 1, h.mane, line * 0.8);
    Locks(cr,
          {{body.Head({249, 30}), Dir(-0.6 + body.nod), 9},
           {body.Head({252, 31}), Dir(-0.3 + body.nod), 10}},
          wave, h.mane, line * 0.7);
  }
  // eye, nostril, mouth and the bridle
  {
    Pt eye = body.Head({258, 42});
    Color(cr, Hex(0x0a0604));
    Ellipse(cr, eye.x, eye.y, 3.6, 2.6, 0.55 + body.nod);
    cairo_fill(cr);
    Color(cr, {1, 1, 1}, 0.85);
    Circle(cr, eye.x + 0.9, eye.y - 0.8, 0.9);
    cairo_fill(cr);
    Pt nostril = body.Head({284, 63});
    Color(cr, Dark(h.coat, 0.75));
    Ellipse(cr, nostril.x, nostril.y, 2.4, 1.4, 0.9 + body.nod);
    cairo_fill(cr);
    Color(cr, Dark(h.coat, 0.7));
    cairo_set_line_width(cr, 1);
    Pt m0 = body.Head({287, 72}), m1 = body.Head({279, 71});
    cairo_move_to(cr, m0.x, m0.y);
    cairo_line_to(cr, m1.x, m1.y);
    cairo_stroke(cr);
    Color(cr, Hex(0x241408));
    cairo_set_line_width(cr, 2);
    auto strap = [&](std::vector<Pt> pts) {
      for (Pt& p : pts) p = body.Head(p);
      cairo_new_path(cr);
      Through(cr, pts, false);
      cairo_stroke(cr);
    };
    strap({{248, 32}, {256, 48}, {267, 62}, {277, 70}});  // cheekpiece
    strap({{275, 49}, {273, 60}, {270, 70}});             // noseband
    strap({{247, 34}, {253, 35}, {257, 33}});             // browband
    Color(cr, Hex(0xd8d8d8));
    Circle(cr, bit.x, bit.y, 1.8);
    cairo_fill(cr);
  }
  DrawRider(cr, horse, body);
  RiderArm(cr, h, body, stride, bit, false);
}

// Race frames: an 11-frame stride (the race shows frames 0 to 10); frame 11 closes the loop.
constexpr int kStrideFrames = 11;

void RunningHorse(cairo_t* cr, double w, double h, int horse, int frame) {
  cairo_save(cr);
  cairo_scale(cr, w / 300, h / 200);
  Racehorse(cr, horse, double(frame % kStrideFrames) / kStrideFrames);
  cairo_restore(cr);
}

// A horse's medallion for the five-horse pick: horse and rider galloping out of a gold ring
// over a glimpse of the track, the number on a badge in the rider's colours. `stride` is the
// horse's stride phase.
void HorseMedal(cairo_t* cr, double w, double h, int horse, double stride) {
  const Rider& r = kHorses[horse].rider;
  DropShadow(cr, w / 2, h * 0.94, w * 0.34, h * 0.04);
  Shape(
      cr, [&] { Circle(cr, w / 2, h / 2, w * 0.44); }, kGold);
  cairo_save(cr);
  Circle(cr, w / 2, h / 2, w * 0.37);
  cairo_clip(cr);
  VGrad(cr, h * 0.13, h * 0.6, Hex(0x5aa8f0), Hex(0xd8ecff));
  Cover(cr, w, h);
  VGrad(cr, h * 0.58, h * 0.88, Light(kTurf, 0.2), Dark(kTurf, 0.25));
  cairo_rectangle(cr, 0, h * 0.58, w, h);
  cairo_fill(cr);
  // the far rail with its posts
  Color(cr, Hex(0xf4f4ec));
  cairo_rectangle(cr, 0, h * 0.53, w, h * 0.018);
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, w * (0.12 + 0.16 * i), h * 0.53, w * 0.012, h * 0.06);
    cairo_fill(cr);
  }
  // the ring's inner shadow
  cairo_pattern_t* rim = cairo_pattern_create_radial(w / 2, h / 2, w * 0.3, w / 2, h / 2, w * 0.37);
  cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, rim);
  Cover(cr, w, h);
  cairo_pattern_destroy(rim);
  cairo_restore(cr);
  // the horse breaks out of the ring a little at nose, tail and hooves
  cairo_save(cr);
  double s = w * 0.7 / 300;
  cairo_translate(cr, w * 0.5 - 148 * s, h * 0.55 - 104 * s);
  cairo_scale(cr, s, s);
  Racehorse(cr, horse, stride);
  cairo_restore(cr);
  Shape(cr, [&] { Circle(cr, w * 0.8, h * 0.2, w * 0.12); },
        {Light(r.silk, 0.3), Dark(r.silk, 0.3), Hex(0x101010), 3});
  cairo_save(cr);
  Circle(cr, w * 0.8, h * 0.2, w * 0.12);
  cairo_clip(cr);
  Color(cr, r.trim, 0.9);
  cairo_set_line_width(cr, w * 0.03);
  cairo_arc(cr, w * 0.8, h * 0.2, w * 0.1, kPi * 0.15, kPi * 0.85);
  cairo_stroke(cr);
  cairo_restore(cr);
  TextStyle t{h * 0.15, {1, 1, 1}, Hex(0xe8e8e8), Hex(0x101010), 3};
  Text(cr, std::to_string(horse + 1), w * 0.8, h * 0.2, t);
}

// The resting medallion, drawn once per horse: the waiting frames and the first frames of the
// opening paint it.
cairo_surface_t* RestingMedal(int horse, double w, double h) {
  return Layer("g4medal/" + std::to_string(horse), int(w), int(h),
               [&](cairo_t* lc) { HorseMedal(lc, w, h, horse, 0.55); });
}

// The waiting medallion: frame 0 at rest, then a glint running round the ring.
void MedalWait(cairo_t* cr, double w, double h, int horse, int k) {
  cairo_set_source_surface(cr, RestingMedal(horse, w, h), 0, 0);
  cairo_paint(cr);
  if (k == 0) return;
  double a = -kPi * 0.75 + k * kPi * 0.5;
  Twinkle(cr, w / 2 + w * 0.405 * std::cos(a), h / 2 + w * 0.405 * std::sin(a), w * 0.09);
}

// The chosen medallion spins round and bursts open into a star of gold (15 steps).
void MedalOpen(cairo_t* cr, double w, double h, int horse, int k) {
  double t = k / 14.0;
  if (k < 8) {
    cairo_surface_t* medal = RestingMedal(horse, w, h);
    double turn = std::cos(t * kPi * 1.75);
    cairo_save(cr);
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, std::max(0.05, std::abs(turn)), 1);
    cairo_translate(cr, -w / 2, 0);
    cairo_set_source_surface(cr, medal, 0, 0);
    // plain bilinear: the default filter's downscaling costs several times as much
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
  } else {
    double g = (k - 8) / 6.0;
    cairo_surface_t* glow = Layer("g4glow", int(w), int(h), [&](cairo_t* lc) {
      cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.5);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.2, 0);
      cairo_set_source(lc, p);
      Circle(lc, w / 2, h / 2, w * 0.5);
      cairo_fill(lc);
      cairo_pattern_destroy(p);
    });
    cairo_set_source_surface(cr, glow, 0, 0);
    cairo_paint(cr);
    Shape(
        cr, [&] { Star(cr, w / 2, h / 2, w * (0.3 + 0.16 * g), w * (0.2 + 0.08 * g), 8, g); },
        kGold);
  }
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4 + t;
    double r = w * 0.46 * t;
    Twinkle(cr, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), w * 0.06, {1, 1, 0.8}, t);
  }
}

}  // namespace

double RacehorseHoofTravel() {
  // A hoof is planted for kStance of the stride and travels from its landing to its lift-off;
  // the fore and hind hooves travel a little differently, so the mean of the two.
  const double fore = Fore().touch - Fore().lift, hind = Hind().touch - Hind().lift;
  const double perFrame = (fore + hind) / 2 / (kStance * kStrideFrames);
  return perFrame / 200;  // the race frame's height in the units the legs are drawn in
}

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
        [i](cairo_t* cr, double w, double h, int k) { RunningHorse(cr, w, h, i, k); });
    catalog.AddFrames("b2Wait_" + std::to_string(i + 1), 4, 220, 220,
                      [i](cairo_t* cr, double w, double h, int k) { MedalWait(cr, w, h, i, k); });
    catalog.AddFrames("b2Open_" + std::to_string(i + 1), 15, 220, 220,
                      [i](cairo_t* cr, double w, double h, int k) { MedalOpen(cr, w, h, i, k); });
  }
}

}  // namespace fr
