// The scenery of the bonus screens that draw a number or run a race: the turf track with its
// rails, finish line and posts, the tote board and the prize plate, the photo-finish frame, the
// marker over the player's horse and the dust of the gallop; the felt pockets of the three pool
// balls and the stone slots, with their vines, of the tiger's number.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"

namespace fr {

namespace {

using namespace art;

constexpr Rgb kTurfLight = Hex(0x4fb04a);
constexpr Rgb kTurfDark = Hex(0x1f6a2c);
constexpr Rgb kRail = Hex(0xf6f4ea);
constexpr Rgb kGoldHi = Hex(0xfff0a0);
constexpr Rgb kGoldLo = Hex(0xb07400);
const Style kGoldRim{kGoldHi, kGoldLo, Hex(0x3a2000), 4};

// A small deterministic noise, so the crowd and the grass look the same in every frame drawn.
double Hash(int a, int b) {
  uint32_t h = uint32_t(a) * 374761393u + uint32_t(b) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double(h ^ (h >> 16)) / 4294967295.0;
}

// ---- The track
// Drawn in layers that the race slides under the horses at their own speeds, the far ones
// slower: the sky stays, the grandstand, the turf with its far rail and the near rail each repeat
// exactly across their width, so two copies side by side cover the screen at any offset. Heights
// are given on the track's full height of kTrackHeight pixels; each layer is the band of it
// that it covers.

constexpr double kTrackHeight = 945;
// Where the turf lies on the track: from the far rail to the near one.
constexpr double kFarRail = 0.36;  // share of the height
constexpr double kTurfEnd = 0.98;
// The bands of the layers, in track pixels.
constexpr double kSkyBottom = 0.3 * kTrackHeight;
constexpr double kStandsTop = 158, kStandsBottom = 322;
constexpr double kTurfTop = kFarRail * kTrackHeight, kTurfBottom = kTurfEnd * kTrackHeight;
constexpr double kFarRailTop = 266, kFarRailBottom = 362;

// A spacing near `wanted` that fits a whole number of times across w, so the pattern repeats.
double Fitting(double w, double wanted) {
  return w / std::max(1.0, std::round(w / wanted));
}

void Sky(cairo_t* cr, double w, double h) {
  VGrad(cr, 0, h * 0.3, Hex(0x4a8ee0), Hex(0xcfe6ff));
  cairo_rectangle(cr, 0, 0, w, h * 0.3);
  cairo_fill(cr);
  // a few soft clouds
  for (int i = 0; i < 7; ++i) {
    const double cx = w * (0.08 + 0.14 * i + 0.03 * Hash(i, 1));
    const double cy = h * (0.06 + 0.1 * Hash(i, 2));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    for (int k = 0; k < 4; ++k) {
      Ellipse(cr, cx + (k - 1.5) * w * 0.018, cy + (k % 2) * h * 0.006, w * 0.03, h * 0.022);
      cairo_fill(cr);
    }
  }
}

// The grandstand behind the far rail: a roof on pillars over rows of spectators.
void Grandstand(cairo_t* cr, double w, double h) {
  const double top = h * 0.2, bottom = h * kFarRail - h * 0.02;
  // the stand's back wall and its tiers
  VGrad(cr, top, bottom, Hex(0x5a6478), Hex(0x2a3040));
  cairo_rectangle(cr, 0, top, w, bottom - top);
  cairo_fill(cr);
  // the crowd: heads and shirts in many colours, row by row, one column past each edge so the
  // repeat has no seam
  const Rgb shirts[] = {Hex(0xe04040), Hex(0xf0d040), Hex(0x4080e0), Hex(0xf0f0f0),
                        Hex(0x40b060), Hex(0xe080c0), Hex(0xff9030), Hex(0x303848)};
  const double seat = Fitting(w, 13);
  const int columns = int(std::round(w / seat));
  int row = 0;
  for (double y = top + h * 0.025; y < bottom - h * 0.01; y += h * 0.018, ++row) {
    for (int k = -1; k <= columns; ++k) {
      const int c = (k + columns) % columns;
      const double x = k * seat + (row % 2) * seat / 2 + 3 * Hash(c, row);
      const Rgb shirt = shirts[int(Hash(row, c) * 8) % 8];
      Color(cr, Dark(shirt, 0.15 + 0.2 * Hash(c + 7, row)));
      RoundRect(cr, x - 5, y, 10, h * 0.014, 3);
      cairo_fill(cr);
      Color(cr, Mix(Hex(0xf0c8a0), Hex(0x6a4028), Hash(c, row + 31)));
      Circle(cr, x, y - 1, 3.6);
      cairo_fill(cr);
    }
  }
  // the roof, its shadow over the top rows, and the pillars
  VGrad(cr, top - h * 0.03, top + h * 0.012, Hex(0xf4f0e8), Hex(0xa8a090));
  cairo_rectangle(cr, 0, top - h * 0.03, w, h * 0.042);
  cairo_fill(cr);
  VGrad(cr, top + h * 0.012, top + h * 0.05, {0, 0, 0}, {0, 0, 0}, 0.35);
  cairo_rectangle(cr, 0, top + h * 0.012, w, h * 0.038);
  cairo_fill(cr);
  const double bay = Fitting(w, 260);
  for (double x = bay * 0.3; x < w; x += bay) {
    VGrad(cr, top, bottom, Hex(0xe8e4d8), Hex(0x9a9488));
    cairo_rectangle(cr, x - 5, top, 10, bottom - top);
    cairo_fill(cr);
  }
  // bunting along the roof's edge
  const double flagWidth = Fitting(w, 40);
  for (int i = 0; double(i) * flagWidth < w - 1; ++i) {
    const double x = i * flagWidth;
    const Rgb flag = shirts[i % 3 == 0 ? 0 : i % 3 == 1 ? 3 : 2];
    Color(cr, flag);
    cairo_move_to(cr, x, top + h * 0.012);
    cairo_line_to(cr, x + flagWidth * 0.9, top + h * 0.012);
    cairo_line_to(cr, x + flagWidth * 0.45, top + h * 0.034);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// A white rail on posts, from x0 to x1, its top bar at y; the posts `post` tall.
void Rail(cairo_t* cr, double x0, double x1, double y, double bar, double post, double spacing) {
  for (double x = x0 + spacing / 2; x < x1; x += spacing) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_rectangle(cr, x - bar * 0.25, y + post - bar * 0.2, bar * 1.6, bar * 0.4);
    cairo_fill(cr);
    VGrad(cr, y, y + post, kRail, Hex(0xb8b4a8));
    cairo_rectangle(cr, x - bar * 0.3, y, bar * 0.6, post);
    cairo_fill(cr);
  }
  VGrad(cr, y - bar * 0.5, y + bar * 0.5, Hex(0xffffff), Hex(0xc8c4b8));
  cairo_rectangle(cr, x0, y - bar * 0.5, x1 - x0, bar);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
  cairo_rectangle(cr, x0, y + bar * 0.35, x1 - x0, bar * 0.15);
  cairo_fill(cr);
}

void Turf(cairo_t* cr, double w, double h) {
  const double y0 = h * kFarRail, y1 = h * kTurfEnd;
  VGrad(cr, y0, y1, Dark(kTurfLight, 0.15), kTurfLight);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  cairo_fill(cr);
  // mowing stripes, leaning with the view
  cairo_save(cr);
  cairo_rectangle(cr, 0, y0, w, y1 - y0);
  cairo_clip(cr);
  const double stripe = Fitting(w, 110);
  for (int k = -1; double(k) * stripe < w + 100; ++k) {
    const double x = k * stripe;
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x + stripe / 2, y0);
    cairo_line_to(cr, x + stripe / 2 - 90, y1);
    cairo_line_to(cr, x - 90, y1);
    cairo_close_path(cr);
    Color(cr, Dark(kTurfDark, 0.1), 0.16);
    cairo_fill(cr);
  }
  // tufts of grass and divots, thrown up by earlier races; one cut by the right edge goes on
  // at the left
  for (int i = 0; i < 900; ++i) {
    const double x = Hash(i, 3) * w, y = y0 + Hash(i, 4) * (y1 - y0);
    const double depth = (y - y0) / (y1 - y0);
    const double tw = 2 + 3 * depth;
    Color(cr, Hash(i, 5) > 0.5 ? Light(kTurfLight, 0.25) : Dark(kTurfDark, 0.2), 0.4);
    cairo_rectangle(cr, x, y, tw, 1 + 2 * depth);
    if (x + tw > w) cairo_rectangle(cr, x - w, y, tw, 1 + 2 * depth);
    cairo_fill(cr);
  }
  // the faint guides of the five lanes
  for (int lane = 1; lane < 5; ++lane) {
    const double y = y0 + (y1 - y0) * (0.1 + 0.18 * lane);
    Color(cr, {1, 1, 1}, 0.07);
    cairo_rectangle(cr, 0, y, w, 3);
    cairo_fill(cr);
  }
  // a shadow cast by the far rail and hedge on the nearest strip of turf
  VGrad(cr, y0, y0 + h * 0.04, {0, 0, 0}, {0, 0, 0}, 0.3);
  cairo_rectangle(cr, 0, y0, w, h * 0.04);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The hedge behind the far rail, the rail, and the red and white distance poles on it.
void FarRail(cairo_t* cr, double w, double h) {
  const double rail = h * kFarRail;
  VGrad(cr, rail - h * 0.03, rail, Hex(0x2a6a2a), Hex(0x123a18));
  cairo_rectangle(cr, 0, rail - h * 0.03, w, h * 0.03);
  cairo_fill(cr);
  for (int i = 0; i < 140; ++i) {
    Color(cr, Hex(0x3a8a3a), 0.6);
    const double x = i * w / 140 + 4 * Hash(i, 9), y = rail - h * 0.03 + 3 * Hash(i, 8);
    Circle(cr, x, y, 9);
    cairo_fill(cr);
    if (x + 9 > w) {
      Circle(cr, x - w, y, 9);
      cairo_fill(cr);
    }
  }
  Rail(cr, 0, w, rail - h * 0.012, 9, h * 0.03, Fitting(w, 120));
  const double poles = Fitting(w, 420);
  for (double x = poles / 2; x < w; x += poles) {
    for (int k = 0; k < 5; ++k) {
      Color(cr, k % 2 ? kRail : Hex(0xd02020));
      cairo_rectangle(cr, x - 4, rail - h * 0.075 + k * h * 0.013, 8, h * 0.013);
      cairo_fill(cr);
    }
  }
}

// One band of the track, top to bottom in track pixels, drawn by `draw` on the whole track.
ArtItem TrackBand(double top, double bottom, void (*draw)(cairo_t*, double, double)) {
  return {1920, int(std::ceil(bottom - top)), [top, draw](cairo_t* cr, double w, double) {
            cairo_translate(cr, 0, -top);
            draw(cr, w, kTrackHeight);
          }};
}

// The near rail, in front of the horses: the bar, its posts down to the grass of the infield.
void NearRail(cairo_t* cr, double w, double h) {
  VGrad(cr, h * 0.35, h, Hex(0x2a7a30), Hex(0x14401a));
  cairo_rectangle(cr, 0, h * 0.35, w, h * 0.65);
  cairo_fill(cr);
  Rail(cr, 0, w, h * 0.3, h * 0.2, h * 0.6, 160);
}

// A white line across the track, widening towards the viewer.
void LineAcross(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w * 0.38, 0);
  cairo_line_to(cr, w * 0.62, 0);
  cairo_line_to(cr, w * 0.9, h);
  cairo_line_to(cr, w * 0.1, h);
  cairo_close_path(cr);
  VGrad(cr, 0, h, Hex(0xf0f0ea), Hex(0xffffff), 0.92);
  cairo_fill(cr);
}

// The start: a plain line, a little worn.
void StartLine(cairo_t* cr, double w, double h) {
  cairo_push_group(cr);
  LineAcross(cr, w, h);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.7);
}

// The finish: the line with chequers along its near end.
void FinishLine(cairo_t* cr, double w, double h) {
  LineAcross(cr, w, h);
  for (int k = 0; k < 6; ++k) {
    const double y = h * (0.9 + 0.016 * k);
    Color(cr, {0.1, 0.1, 0.1}, 0.8);
    cairo_rectangle(cr, w * (k % 2 ? 0.5 : 0.12), y, w * 0.38, h * 0.016);
    cairo_fill(cr);
  }
}

// The finish post: a round sign, red with a white ring, on a striped pole.
void FinishPost(cairo_t* cr, double w, double h) {
  const double r = w * 0.42;
  for (int k = 0; k < 6; ++k) {
    Color(cr, k % 2 ? Hex(0xd02020) : kRail);
    cairo_rectangle(cr, w * 0.44, r * 1.8 + k * (h - r * 1.8) / 6, w * 0.12, (h - r * 1.8) / 6 + 1);
    cairo_fill(cr);
  }
  Shape(cr, [&] { Circle(cr, w / 2, r + 2, r); }, {Hex(0xff5050), Hex(0xa00c0c), Hex(0x300000), 3});
  Color(cr, kRail);
  cairo_set_line_width(cr, r * 0.22);
  Circle(cr, w / 2, r + 2, r * 0.62);
  cairo_stroke(cr);
}

// ---- Boards

// Light bulbs around a rounded board.
void Bulbs(cairo_t* cr, double x, double y, double w, double h, double spacing, Rgb glow) {
  auto bulb = [&](double bx, double by) {
    cairo_pattern_t* p = cairo_pattern_create_radial(bx, by, 0, bx, by, 9);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.45, glow.r, glow.g, glow.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 0);
    cairo_set_source(cr, p);
    Circle(cr, bx, by, 9);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  for (double bx = x + spacing / 2; bx < x + w; bx += spacing) {
    bulb(bx, y);
    bulb(bx, y + h);
  }
  for (double by = y + spacing / 2; by < y + h; by += spacing) {
    bulb(x, by);
    bulb(x + w, by);
  }
}

// The results board: a gold frame of bulbs round a dark face, the title strip at its top and
// five columns, one per place.
void Tote(cairo_t* cr, double w, double h) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  RoundRect(cr, 8, 10, w - 8, h - 8, 26);
  cairo_fill(cr);
  Shape(
      cr, [&] { RoundRect(cr, 2, 2, w - 10, h - 10, 26); }, kGoldRim);
  VGrad(cr, 18, h - 18, Hex(0x14284a), Hex(0x060c1c));
  RoundRect(cr, 16, 16, w - 38, h - 38, 16);
  cairo_fill(cr);
  // the title strip
  VGrad(cr, 16, 62, Hex(0x8a1030), Hex(0x4a0418));
  RoundRect(cr, 16, 16, w - 38, 46, 16);
  cairo_fill(cr);
  // five columns, each with its place cell on top
  const double colW = (w - 88) / 5;
  for (int i = 0; i < 5; ++i) {
    const double x = 34 + i * colW;
    VGrad(cr, 70, h - 30, Hex(0x1c3a64), Hex(0x0a162e));
    RoundRect(cr, x + 4, 70, colW - 8, h - 100, 12);
    cairo_fill(cr);
    Color(cr, kGoldHi, 0.35);
    cairo_set_line_width(cr, 2);
    RoundRect(cr, x + 4, 70, colW - 8, h - 100, 12);
    cairo_stroke(cr);
    // the glass sheen
    cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
    RoundRect(cr, x + 8, 74, colW - 16, (h - 100) * 0.4, 10);
    cairo_fill(cr);
  }
  Bulbs(cr, 8, 8, w - 22, h - 22, 34, Hex(0xffc040));
}

// The plate of the bonus won: burgundy in gold with bulbs, the total in the middle.
void PrizePlate(cairo_t* cr, double w, double h) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  RoundRect(cr, 8, 10, w - 8, h - 8, 26);
  cairo_fill(cr);
  Shape(
      cr, [&] { RoundRect(cr, 2, 2, w - 10, h - 10, 26); }, kGoldRim);
  RGrad(cr, w / 2, h * 0.45, w * 0.6, Hex(0xa8183e), Hex(0x3a0414));
  RoundRect(cr, 16, 16, w - 38, h - 38, 16);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  RoundRect(cr, 22, 22, w - 50, (h - 38) * 0.42, 14);
  cairo_fill(cr);
  // laurels either side of the total
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 6; ++k) {
      const double t = k / 5.0;
      const double x = w / 2 + side * (w * 0.4 - t * w * 0.04);
      const double y = h * (0.78 - 0.45 * t);
      Around(cr, x, y, 1, side * (0.6 - t * 0.9), [&] {
        Shape(cr, [&] { Ellipse(cr, 0, 0, 16, 7); }, {kGoldHi, kGoldLo, Hex(0x3a2000), 1.5, false});
      });
    }
  }
  Bulbs(cr, 8, 8, w - 22, h - 22, 34, Hex(0xffc040));
}

// The cream plate at the left of a lane that carries the horse's label.
void LanePlate(cairo_t* cr, double w, double h) {
  Shape(cr, [&] { RoundRect(cr, 2, 2, w - 4, h - 4, h * 0.3); },
        {Hex(0xfffbee), Hex(0xd8d0b8), Hex(0x2a2418), 3});
}

// The notice over the track before the first race.
void Notice(cairo_t* cr, double w, double h) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  RoundRect(cr, 10, 14, w - 10, h - 10, 34);
  cairo_fill(cr);
  Shape(
      cr, [&] { RoundRect(cr, 3, 3, w - 12, h - 12, 34); }, kGoldRim);
  VGrad(cr, 20, h - 20, Hex(0x1a3460), Hex(0x08122a));
  RoundRect(cr, 18, 18, w - 42, h - 42, 24);
  cairo_fill(cr);
  for (double x : {0.06, 0.94})
    Shape(
        cr, [&] { Star(cr, w * x, h * 0.14, 22, 9, 5); }, kGoldRim);
}

// The photo-finish frame: a camera's corner marks round the line, the line itself in red, and
// a strip of film along top and bottom.
void Photo(cairo_t* cr, double w, double h) {
  const double m = 20, arm = w * 0.22;
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
  cairo_fill(cr);
  // the bottom strip is wider, with a plain middle for the caption
  for (double y : {0.0, h - 44.0}) {
    const double sh = y > 0 ? 44 : 28;
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 0.88);
    cairo_rectangle(cr, 0, y, w, sh);
    cairo_fill(cr);
    Color(cr, Hex(0xf0e8d0), 0.9);
    for (double x = 8; x < w; x += 26) {
      if (y > 0 && x > w * 0.16 && x < w * 0.8) continue;
      RoundRect(cr, x, y + sh / 2 - 6, 14, 12, 3);
      cairo_fill(cr);
    }
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  Color(cr, {1, 1, 1});
  cairo_set_line_width(cr, 8);
  const double x0 = m, y0 = m + 24, x1 = w - m, y1 = h - m - 40;
  for (int cx = 0; cx < 2; ++cx)
    for (int cy = 0; cy < 2; ++cy) {
      const double x = cx ? x1 : x0, y = cy ? y1 : y0;
      const double dx = cx ? -arm : arm, dy = cy ? -arm : arm;
      cairo_move_to(cr, x + dx, y);
      cairo_line_to(cr, x, y);
      cairo_line_to(cr, x, y + dy);
      cairo_stroke(cr);
    }
  Color(cr, Hex(0xff2a2a), 0.9);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, w / 2, y0 + 10);
  cairo_line_to(cr, w / 2, y1 - 10);
  cairo_stroke(cr);
  // the recording light
  RGrad(cr, x1 - 34, y0 + 30, 14, Hex(0xff8080), Hex(0xc00000));
  Circle(cr, x1 - 34, y0 + 30, 12);
  cairo_fill(cr);
}

// The marker over the player's horse: a golden arrow pointing down, with a halo, and the
// horse's number in a disc on its shaft.
void Marker(cairo_t* cr, double w, double h, int number) {
  cairo_pattern_t* halo = cairo_pattern_create_radial(w / 2, h * 0.45, 0, w / 2, h * 0.45, w * 0.5);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.95, 0.5, 0.55);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.9, 0.3, 0);
  cairo_set_source(cr, halo);
  Cover(cr, w, h);
  cairo_pattern_destroy(halo);
  Shape(cr,
        [&] {
          cairo_move_to(cr, w * 0.3, h * 0.06);
          cairo_line_to(cr, w * 0.7, h * 0.06);
          cairo_line_to(cr, w * 0.7, h * 0.46);
          cairo_line_to(cr, w * 0.92, h * 0.46);
          cairo_line_to(cr, w * 0.5, h * 0.94);
          cairo_line_to(cr, w * 0.08, h * 0.46);
          cairo_line_to(cr, w * 0.3, h * 0.46);
          cairo_close_path(cr);
        },
        {Hex(0xfff6a0), Hex(0xf0a000), Hex(0x3a1a00), 4});
  Shape(cr, [&] { Circle(cr, w / 2, h * 0.3, w * 0.3); },
        {Hex(0xffffff), Hex(0xd8d8d0), Hex(0x3a1a00), 3, false});
  TextStyle t{h * 0.3, Hex(0x101828), Hex(0x101828)};
  Text(cr, std::to_string(number), w / 2, h * 0.3, t);
}

// The pool of light the player's horse runs in.
void Ring(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.55, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.85, 0.3, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.2, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  Color(cr, Hex(0xfff0a0), 0.8);
  cairo_set_line_width(cr, 3);
  Ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.34);
  cairo_stroke(cr);
}

// A puff of turf and dust.
void Dust(cairo_t* cr, double w, double h) {
  for (int k = 0; k < 5; ++k) {
    const double cx = w * (0.3 + 0.1 * k), cy = h * (0.55 - 0.05 * (k % 2));
    const double r = h * (0.28 + 0.06 * (k % 3));
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.78, 0.72, 0.56, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.78, 0.72, 0.56, 0);
    cairo_set_source(cr, p);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // clods of turf
  for (int k = 0; k < 4; ++k) {
    Color(cr, Hex(0x3a5a20), 0.7);
    Circle(cr, w * (0.2 + 0.2 * k), h * (0.3 + 0.15 * (k % 2)), 2.5);
    cairo_fill(cr);
  }
}

// The dust's life: a puff grows from 0.45 of its size to 1.55 across and 1.25 down while it
// fades out from 0.55. Each step is drawn at its size with its fade, so a frame copies it as it
// is instead of stretching and fading the picture (which the processor pays for pixel by pixel).
constexpr int kDustSteps = 24;
constexpr double kDustW = 110, kDustH = 70;

std::vector<ArtItem> DustLife() {
  std::vector<ArtItem> steps;
  for (int k = 0; k < kDustSteps; ++k) {
    const double t = (k + 0.5) / kDustSteps;
    const int w = int(std::lround(kDustW * (0.45 + 1.1 * t)));
    const int h = int(std::lround(kDustH * (0.45 + 0.8 * t)));
    const double alpha = 0.55 * (1 - t);
    steps.push_back({w, h, [alpha](cairo_t* cr, double sw, double sh) {
                       cairo_push_group(cr);
                       cairo_scale(cr, sw / kDustW, sh / kDustH);
                       Dust(cr, kDustW, kDustH);
                       cairo_pop_group_to_source(cr);
                       cairo_paint_with_alpha(cr, alpha);
                     }});
  }
  return steps;
}

// ---- Pool pockets and stone slots

// The felt recess a pool ball sits in, in a ring of polished wood: green felt for the jungle,
// purple for Halloween.
void BallPocket(cairo_t* cr, double w, double h, int game) {
  const Rgb felt = game == 3 ? Hex(0x4a2a8a) : Hex(0x1a7a3a);
  const Rgb wood = game == 3 ? Hex(0x3a2020) : Hex(0x6a3a14);
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
  DropShadow(cr, cx, cy + r * 0.9, r * 0.9, r * 0.14, 0.4);
  Shape(cr, [&] { Circle(cr, cx, cy, r); },
        {Light(wood, 0.3), Dark(wood, 0.4), Dark(wood, 0.8), 4});
  Color(cr, kGoldHi, 0.7);
  cairo_set_line_width(cr, 3);
  Circle(cr, cx, cy, r * 0.86);
  cairo_stroke(cr);
  RGrad(cr, cx, cy - r * 0.2, r * 0.85, Light(felt, 0.15), Dark(felt, 0.55));
  Circle(cr, cx, cy, r * 0.82);
  cairo_fill(cr);
  // the hollow's shadow at its top
  cairo_save(cr);
  Circle(cr, cx, cy, r * 0.82);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  Circle(cr, cx, cy - r * 0.5, r * 0.8);
  Circle(cr, cx, cy - r * 0.28, r * 0.8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The recess in the stone a digit appears in.
void StoneSlot(cairo_t* cr, double w, double h) {
  Shape(cr, [&] { RoundRect(cr, 3, 3, w - 6, h - 6, w * 0.12); },
        {Hex(0x8a8470), Hex(0x3a3628), Hex(0x1a1810), 5});
  VGrad(cr, h * 0.08, h * 0.92, Hex(0x14120c), Hex(0x3a3628));
  RoundRect(cr, w * 0.09, h * 0.07, w * 0.82, h * 0.86, w * 0.09);
  cairo_fill(cr);
  // moss at the corners
  for (int k = 0; k < 10; ++k) {
    Color(cr, Hex(0x3a8a3a), 0.55);
    Circle(cr, (k < 5 ? w * 0.1 : w * 0.88) + 6 * Hash(k, 2),
           (k % 5 < 2 ? h * 0.08 : h * 0.92) + 8 * Hash(k, 3), 6 + 4 * Hash(k, 4));
    cairo_fill(cr);
  }
}

void LeafAt(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
  Around(cr, x, y, 1, angle, [&] {
    Shape(cr,
          [&] {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.3, -len * 0.36, len * 0.75, -len * 0.3, len, 0);
            cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.36, 0, 0);
            cairo_close_path(cr);
          },
          {Light(c, 0.25), Dark(c, 0.35), Dark(c, 0.65), 1.5});
    Color(cr, Dark(c, 0.5), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.9, 0);
    cairo_stroke(cr);
  });
}

// Vines and leaves over a slot whose digit is still hidden, a question mark carved beneath.
void VineCover(cairo_t* cr, double w, double h) {
  Shape(cr, [&] { RoundRect(cr, w * 0.09, h * 0.07, w * 0.82, h * 0.86, w * 0.09); },
        {Hex(0x6a6450), Hex(0x3a3628), Hex(0x1a1810), 3, false});
  TextStyle q{h * 0.5, Hex(0x2a2618), Hex(0x1a1810), Hex(0x8a8470), 2};
  q.serif = true;
  Text(cr, "?", w / 2, h * 0.5, q);
  // two vines hanging from the top, leaves along them
  for (int v = 0; v < 2; ++v) {
    const double x0 = w * (0.28 + 0.44 * v);
    Color(cr, Hex(0x2a5a1a));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x0, 0);
    cairo_curve_to(cr, x0 + w * 0.2 * (v ? -1 : 1), h * 0.35, x0 - w * 0.15 * (v ? -1 : 1), h * 0.6,
                   x0 + w * 0.05, h * 0.95);
    cairo_stroke(cr);
    for (int k = 0; k < 7; ++k) {
      const double t = k / 6.0;
      const double y = h * (0.05 + 0.85 * t);
      const double x = x0 + w * 0.12 * std::sin(t * 5 + v * 2);
      LeafAt(cr, x, y, w * 0.26, (k % 2 ? 0.5 : kPi - 0.5) + 0.3 * Hash(k, v),
             k % 3 ? Hex(0x2f9a3a) : Hex(0x4ab040));
    }
  }
}

}  // namespace

void AddBonusRaceArt(ArtCatalog& catalog) {
  catalog.AddSingle("raceSky", TrackBand(0, kSkyBottom, Sky));
  catalog.AddSingle("raceStands", TrackBand(kStandsTop, kStandsBottom, Grandstand));
  catalog.AddSingle("raceTurf", TrackBand(kTurfTop, kTurfBottom, Turf));
  catalog.AddSingle("raceFarRail", TrackBand(kFarRailTop, kFarRailBottom, FarRail));
  catalog.AddSingle("raceRailNear", {1920, 66, NearRail});
  catalog.AddSingle("raceFinishLine", {44, 590, FinishLine});
  catalog.AddSingle("raceStartLine", {30, 590, StartLine});
  catalog.AddSingle("raceFinishPost", {90, 110, FinishPost});
  catalog.AddSingle("raceTote", {1330, 262, Tote});
  catalog.AddSingle("racePrizePlate", {540, 262, PrizePlate});
  catalog.AddSingle("raceLanePlate", {196, 52, LanePlate});
  catalog.AddSingle("raceNotice", {980, 400, Notice});
  catalog.AddSingle("racePhoto", {380, 600, Photo});
  for (int n = 1; n <= 5; ++n)
    catalog.AddSingle("raceMarker" + std::to_string(n),
                      {96, 124, [n](cairo_t* cr, double w, double h) { Marker(cr, w, h, n); }});
  catalog.AddList("raceDustLife", DustLife());
  catalog.AddSingle("raceRing", {360, 96, Ring});
  for (int game : {2, 3})
    catalog.AddSingle(
        "ballPocket" + std::to_string(game),
        {250, 250, [game](cairo_t* cr, double w, double h) { BallPocket(cr, w, h, game); }});
  catalog.AddSingle("stoneSlot", {214, 274, StoneSlot});
  catalog.AddSingle("vineCover", {200, 260, VineCover});
}

}  // namespace fr
