// The frame around the bonus screens, one look per machine theme: the board laid over the reels,
// the recessed tiles the boxes stand on, the glowing cursor, the display plates and the title
// banner. Names end in the game number: "bonusBoard2", "bonusCursor3", ...

#include <cmath>
#include <string>

#include "shell/art_catalog.h"
#include "shell/art_draw.h"

namespace fr {

namespace {

using namespace art;

struct FramePalette {
  Rgb frameHi, frameLo, frameLine;  // the carved border
  Rgb faceTop, faceBottom;          // the board's face
  Rgb glow;                         // cursor and accents
  Rgb tileTop, tileBottom;          // the recess a box stands in
  int decoration;                   // 1 classic, 2 jungle, 3 Halloween, 4 turf
};

FramePalette PaletteOf(int game) {
  switch (game) {
    case 2:
      return {Hex(0xfff0a0), Hex(0xb87400), Hex(0x4a2a00),
              Hex(0x1c4a26), Hex(0x082010), Hex(0xfff07a),
              Hex(0x0c2a14), Hex(0x1e4a26), 2};
    case 3:
      return {Hex(0xffb060), Hex(0x7a2ad0), Hex(0x1a0630),
              Hex(0x2a1248), Hex(0x0c0618), Hex(0x9aff5a),
              Hex(0x120826), Hex(0x2a1448), 3};
    case 4:
      return {Hex(0xe8f0ff), Hex(0x3a64b0), Hex(0x0a1a3a),
              Hex(0x1a3a6a), Hex(0x0a1830), Hex(0x8ad0ff),
              Hex(0x0a1a34), Hex(0x1a3460), 4};
    default:
      return {Hex(0xffe08a), Hex(0xa2461a), Hex(0x3a1206),
              Hex(0x4a1a0a), Hex(0x1e0804), Hex(0xffd34d),
              Hex(0x2a0c04), Hex(0x4a1a0a), 1};
  }
}

void Leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
  Around(cr, x, y, 1, angle, [&] {
    Shape(cr,
          [&] {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.3, -len * 0.34, len * 0.75, -len * 0.3, len, 0);
            cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.34, 0, 0);
            cairo_close_path(cr);
          },
          {Light(c, 0.25), Dark(c, 0.35), Dark(c, 0.6), 2});
    Color(cr, Dark(c, 0.55), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.92, 0);
    cairo_stroke(cr);
  });
}

void Cobweb(cairo_t* cr, double cx, double cy, double r, double a0, Rgb c) {
  Color(cr, c, 0.35);
  cairo_set_line_width(cr, 2);
  const int spokes = 5;
  for (int i = 0; i < spokes; ++i) {
    const double a = a0 + i * (kPi / 2) / (spokes - 1);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_stroke(cr);
  for (int ring = 1; ring <= 4; ++ring) {
    const double rr = r * ring / 4.5;
    for (int i = 0; i + 1 < spokes; ++i) {
      const double a = a0 + i * (kPi / 2) / (spokes - 1);
      const double b = a0 + (i + 1) * (kPi / 2) / (spokes - 1);
      const double m = (a + b) / 2;
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      cairo_curve_to(cr, cx + rr * 0.8 * std::cos(m), cy + rr * 0.8 * std::sin(m),
                     cx + rr * 0.8 * std::cos(m), cy + rr * 0.8 * std::sin(m),
                     cx + rr * std::cos(b), cy + rr * std::sin(b));
    }
  }
  cairo_stroke(cr);
}

void Bat(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  Color(cr, c, 0.9);
  cairo_move_to(cr, cx, cy - s * 0.1);
  cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.5, cx - s * 0.7, cy - s * 0.3, cx - s, cy - s * 0.2);
  cairo_curve_to(cr, cx - s * 0.8, cy, cx - s * 0.7, cy + s * 0.1, cx - s * 0.6, cy + s * 0.3);
  cairo_curve_to(cr, cx - s * 0.4, cy + s * 0.1, cx - s * 0.2, cy + s * 0.15, cx, cy + s * 0.3);
  cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.15, cx + s * 0.4, cy + s * 0.1, cx + s * 0.6,
                 cy + s * 0.3);
  cairo_curve_to(cr, cx + s * 0.7, cy + s * 0.1, cx + s * 0.8, cy, cx + s, cy - s * 0.2);
  cairo_curve_to(cr, cx + s * 0.7, cy - s * 0.3, cx + s * 0.3, cy - s * 0.5, cx, cy - s * 0.1);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Horseshoe(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_save(cr);
  cairo_set_line_width(cr, r * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Color(cr, Dark(c, 0.5));
  cairo_arc(cr, cx, cy, r, kPi * 0.85, kPi * 2.15);
  cairo_stroke(cr);
  cairo_set_line_width(cr, r * 0.22);
  Color(cr, Light(c, 0.3));
  cairo_arc(cr, cx, cy - r * 0.04, r, kPi * 0.87, kPi * 2.13);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The themed ornaments laid on the board's face and border.
void Decorate(cairo_t* cr, double w, double h, const FramePalette& p) {
  const double s = std::min(w, h) / 900.0;
  switch (p.decoration) {
    case 2: {
      // leaves sprouting from the four corners over the frame
      const Rgb leaf = Hex(0x2fa84a);
      const double corners[4][3] = {{0, 0, 0.5}, {w, 0, 2.6}, {0, h, -0.5}, {w, h, -2.6}};
      for (const auto& c : corners) {
        for (int k = -1; k <= 1; ++k)
          Leaf(cr, c[0], c[1], 130 * s * (k == 0 ? 1.2 : 0.9), c[2] + k * 0.45,
               k == 0 ? leaf : Dark(leaf, 0.15));
      }
      break;
    }
    case 3: {
      Cobweb(cr, 28, 28, 220 * s, 0, Hex(0xe0d8ff));
      Cobweb(cr, w - 28, 28, 220 * s, kPi / 2, Hex(0xe0d8ff));
      // a moon in the top corner and a few bats along the top
      const double mx = w * 0.9, my = h * 0.13, mr = 46 * s;
      cairo_pattern_t* halo = cairo_pattern_create_radial(mx, my, mr, mx, my, mr * 3);
      cairo_pattern_add_color_stop_rgba(halo, 0, 0.9, 1, 0.7, 0.35);
      cairo_pattern_add_color_stop_rgba(halo, 1, 0.9, 1, 0.7, 0);
      cairo_set_source(cr, halo);
      Circle(cr, mx, my, mr * 3);
      cairo_fill(cr);
      cairo_pattern_destroy(halo);
      RGrad(cr, mx - mr * 0.3, my - mr * 0.3, mr * 1.3, Hex(0xfffbe0), Hex(0xd8d090));
      Circle(cr, mx, my, mr);
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i)
        Bat(cr, w * (0.2 + 0.15 * i), h * 0.035 + (i % 2) * 14 * s, 26 * s, Hex(0x0a0410));
      break;
    }
    case 4:
      for (double x : {0.04, 0.96})
        for (double y : {0.07, 0.93}) Horseshoe(cr, w * x, h * y, 34 * s, Hex(0xd8c07a));
      break;
    default:
      for (double x : {0.04, 0.96})
        for (double y : {0.07, 0.93}) {
          Shape(cr, [&] { Star(cr, w * x, h * y, 30 * s, 13 * s, 5); },
                {Hex(0xfff0a0), Hex(0xc07a00), Hex(0x3a1a00), 2});
        }
      break;
  }
}

// A board: a carved border around a deep face, with the theme's ornaments.
void Board(cairo_t* cr, double w, double h, int game) {
  const FramePalette p = PaletteOf(game);
  const double border = std::max(16.0, std::min(w, h) * 0.03);
  // The face covers the middle of the shadow and of the carved border: both are filled as rings
  // around a hole under the face, so the big board costs little more than its rim to draw.
  const double fx = border, fy = border, fw = w - 2 * border - 6, fh = h - 2 * border - 6;
  auto hole = [&] { RoundRect(cr, fx + 8, fy + 8, fw - 16, fh - 16, 24); };
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  // soft shadow under the board
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  RoundRect(cr, 10, 14, w - 14, h - 14, 46);
  hole();
  cairo_fill(cr);
  Shape(cr,
        [&] {
          RoundRect(cr, 3, 3, w - 12, h - 12, 44);
          hole();
        },
        {p.frameHi, p.frameLo, p.frameLine, 5});
  cairo_restore(cr);
  // the face, sunk into the border
  VGrad(cr, fy, fy + fh, p.faceTop, p.faceBottom);
  RoundRect(cr, fx, fy, fw, fh, 30);
  cairo_fill(cr);
  // a glow from the middle so the face is not flat: so soft that it is drawn at an eighth of
  // the size and laid on enlarged (a radial gradient over the whole board costs the most of
  // drawing it, and the board is drawn while a game screen opens)
  cairo_save(cr);
  RoundRect(cr, fx, fy, fw, fh, 30);
  cairo_clip(cr);
  constexpr int kShrink = 8;
  cairo_surface_t* glow = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, int(std::ceil(w / kShrink)) + 1, int(std::ceil(h / kShrink)) + 1);
  cairo_t* gc = cairo_create(glow);
  cairo_scale(gc, 1.0 / kShrink, 1.0 / kShrink);
  cairo_pattern_t* g =
      cairo_pattern_create_radial(w * 0.45, h * 0.45, 0, w * 0.45, h * 0.45, std::max(w, h) * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, p.glow.r, p.glow.g, p.glow.b, 0.14);
  cairo_pattern_add_color_stop_rgba(g, 1, p.glow.r, p.glow.g, p.glow.b, 0);
  cairo_set_source(gc, g);
  cairo_paint(gc);
  cairo_pattern_destroy(g);
  cairo_destroy(gc);
  cairo_scale(cr, kShrink, kShrink);
  cairo_set_source_surface(cr, glow, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_surface_destroy(glow);
  cairo_restore(cr);
  cairo_save(cr);
  RoundRect(cr, fx, fy, fw, fh, 30);
  cairo_clip(cr);
  // inner shadow along the top edge of the face
  VGrad(cr, fy, fy + 40, {0, 0, 0}, p.faceTop, 0.5);
  cairo_rectangle(cr, fx, fy, fw, 40);
  cairo_fill(cr);
  cairo_restore(cr);
  Color(cr, p.frameLine, 0.9);
  cairo_set_line_width(cr, 4);
  RoundRect(cr, fx, fy, fw, fh, 30);
  cairo_stroke(cr);
  Color(cr, Light(p.frameHi, 0.5), 0.5);
  cairo_set_line_width(cr, 2);
  RoundRect(cr, fx - 5, fy - 5, fw + 10, fh + 10, 34);
  cairo_stroke(cr);
  Decorate(cr, w, h, p);
}

// The recess a box stands in.
void Tile(cairo_t* cr, double w, double h, int game) {
  const FramePalette p = PaletteOf(game);
  VGrad(cr, 0, h, p.tileTop, p.tileBottom);
  RoundRect(cr, 4, 4, w - 8, h - 8, 26);
  cairo_fill(cr);
  // shadow inside the top edge, light along the bottom: a hollow
  cairo_save(cr);
  RoundRect(cr, 4, 4, w - 8, h - 8, 26);
  cairo_clip(cr);
  VGrad(cr, 0, 34, {0, 0, 0}, p.tileTop, 0.55);
  cairo_rectangle(cr, 0, 0, w, 34);
  cairo_fill(cr);
  cairo_restore(cr);
  Color(cr, Light(p.frameHi, 0.2), 0.35);
  cairo_set_line_width(cr, 3);
  RoundRect(cr, 5, 5, w - 10, h - 10, 25);
  cairo_stroke(cr);
  Color(cr, {0, 0, 0}, 0.6);
  cairo_set_line_width(cr, 2);
  RoundRect(cr, 2, 2, w - 4, h - 4, 28);
  cairo_stroke(cr);
}

// The cursor: a ring of light around a tile, brightest at its core line, with twinkles at the
// corners. The middle stays clear so the box shows through.
void Cursor(cairo_t* cr, double w, double h, int game) {
  const FramePalette p = PaletteOf(game);
  const double inset = 18;
  auto ring = [&] { RoundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 30); };
  // a faint wash over the box, then the halo from wide and soft to narrow and bright
  Color(cr, p.glow, 0.10);
  ring();
  cairo_fill(cr);
  for (int i = 8; i >= 1; --i) {
    Color(cr, p.glow, 0.06 + 0.05 * (8 - i));
    cairo_set_line_width(cr, i * 4.5);
    ring();
    cairo_stroke(cr);
  }
  Color(cr, Light(p.glow, 0.8), 1);
  cairo_set_line_width(cr, 7);
  ring();
  cairo_stroke(cr);
  for (double x : {inset + 4, w - inset - 4})
    for (double y : {inset + 4, h - inset - 4}) Sparkle(cr, x, y, 30, Light(p.glow, 0.9), 1);
}

// A display: a dark glass plate in a thin frame.
void DisplayPlate(cairo_t* cr, double w, double h, int game) {
  const FramePalette p = PaletteOf(game);
  Shape(cr, [&] { RoundRect(cr, 3, 3, w - 6, h - 6, 22); },
        {p.frameHi, p.frameLo, p.frameLine, 3, false});
  VGrad(cr, 10, h - 10, Dark(p.faceBottom, 0.3), Dark(p.faceTop, 0.2));
  RoundRect(cr, 10, 10, w - 20, h - 20, 16);
  cairo_fill(cr);
  // the glass's sheen on its upper half
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 10, 0, h * 0.5);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.12);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  RoundRect(cr, 12, 12, w - 24, h * 0.5 - 12, 14);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  Color(cr, p.glow, 0.35);
  cairo_set_line_width(cr, 2);
  RoundRect(cr, 10, 10, w - 20, h - 20, 16);
  cairo_stroke(cr);
}

// The banner under a screen's title.
void Banner(cairo_t* cr, double w, double h, int game) {
  const FramePalette p = PaletteOf(game);
  const double tail = h * 0.5;
  Shape(cr,
        [&] {
          cairo_move_to(cr, 0, h * 0.2);
          cairo_line_to(cr, tail * 1.4, h * 0.2);
          cairo_line_to(cr, tail * 1.4, h * 0.95);
          cairo_line_to(cr, 0, h * 0.95);
          cairo_line_to(cr, tail * 0.6, h * 0.58);
          cairo_close_path(cr);
          cairo_move_to(cr, w, h * 0.2);
          cairo_line_to(cr, w - tail * 1.4, h * 0.2);
          cairo_line_to(cr, w - tail * 1.4, h * 0.95);
          cairo_line_to(cr, w, h * 0.95);
          cairo_line_to(cr, w - tail * 0.6, h * 0.58);
          cairo_close_path(cr);
        },
        {Dark(p.frameLo, 0.2), Dark(p.frameLo, 0.55), p.frameLine, 3, false});
  // a deep face in a bright rim, so the title on it reads in the theme's light colour
  Shape(cr, [&] { RoundRect(cr, tail, 4, w - 2 * tail, h * 0.8, h * 0.18); },
        {Light(p.frameLo, 0.08), Dark(p.frameLo, 0.5), p.frameHi, 5});
}

// The pill behind a box's value text, so the number reads over any picture.
void ValuePill(cairo_t* cr, double w, double h) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.62);
  RoundRect(cr, 2, 2, w - 4, h - 4, h * 0.3);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 0.9, 0.5, 0.7);
  cairo_set_line_width(cr, 3);
  RoundRect(cr, 3, 3, w - 6, h - 6, h * 0.3);
  cairo_stroke(cr);
}

}  // namespace

void AddBonusFrameArt(ArtCatalog& catalog) {
  for (int game = 1; game <= 4; ++game) {
    const std::string n = std::to_string(game);
    auto add = [&](const std::string& name, int w, int h,
                   void (*draw)(cairo_t*, double, double, int)) {
      catalog.AddSingle(name + n, {w, h, [draw, game](cairo_t* cr, double cw, double ch) {
                                     draw(cr, cw, ch, game);
                                   }});
    };
    add("bonusBoard", 1860, 910, Board);
    add("bonusPanel", 1240, 720, Board);
    add("bonusTile", 320, 240, Tile);
    add("bonusCursor", 352, 272, Cursor);
    add("bonusDisplay", 420, 150, DisplayPlate);
    add("bonusBanner", 1040, 130, Banner);
  }
  catalog.AddSingle("bonusValuePill", {260, 110, ValuePill});
}

}  // namespace fr
