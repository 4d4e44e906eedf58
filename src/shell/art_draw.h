#pragma once

// Small drawing vocabulary shared by the art of every theme: colours, paths, shaded fills,
// glossy highlights and outlined text, all on cairo.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace fr::art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Light(Rgb c, double t) {
  return Mix(c, {1, 1, 1}, t);
}
inline Rgb Dark(Rgb c, double t) {
  return Mix(c, {0, 0, 0}, t);
}

constexpr double kPi = 3.14159265358979323846;

void Color(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (added to the current path; nothing is drawn).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);

// Fills the picture's rectangle with the current source (unlike cairo_paint, bounded when the
// picture is drawn into a larger surface, such as a reel strip).
void Cover(cairo_t* cr, double w, double h);

// Sources.
void VGrad(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
void RGrad(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer);

// A filled shape: the current path gets a top-to-bottom gradient, a glossy highlight on its
// upper half and an outline; the path is consumed.
struct Style {
  Rgb light, dark, outline;
  double line = 4;
  bool gloss = true;
  bool fill = true;  // off: only the gloss and the outline, over what is drawn already
};
void Shape(cairo_t* cr, const Style& style);
// Builds a path with `path`, then draws it as Shape.
void Shape(cairo_t* cr, const std::function<void()>& path, const Style& style);

// A shaded sphere with a specular highlight.
void Ball(cairo_t* cr, double cx, double cy, double r, Rgb base);
// A soft dark ellipse under an object.
void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);
// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c = {1, 1, 1}, double alpha = 1);

// Text centred on (cx, cy): outline stroked under a fill (a gradient from `fill` to
// `fill2` top to bottom). Fonts are DejaVu through cairo's font API.
struct TextStyle {
  double size = 40;
  Rgb fill{1, 1, 1};
  Rgb fill2{1, 1, 1};
  Rgb outline{0, 0, 0};
  double outlineWidth = 0;
  bool bold = true;
  bool serif = false;
  bool condensed = false;
};
void Text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);

// Runs `draw` with the origin moved to (cx, cy), scaled by s and turned by angle (radians).
void Around(cairo_t* cr, double cx, double cy, double s, double angle,
            const std::function<void()>& draw);

}  // namespace fr::art
