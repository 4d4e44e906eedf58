/*
 * Turns short calls into cairo paths, sources and finished shapes. The path functions append to
 * the current path and the gradient functions replace the source, so a caller builds a path, sets
 * a source and fills. Shape, Ball and Text do the whole job and use up the path. The cairo context
 * carries all the state between calls, and source, line width and line join are often left
 * changed, so callers set their own before drawing.
 */
#include "shell/art_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fr::art {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Color(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 100 by 20 box with r = 15 gets 10, so its ends are
  // half circles.
  r = std::min(r, std::min(w, h) / 2);
  // Without a new sub-path cairo_arc would draw a line from the current point to the first corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  // A scale of zero would put the cairo context into an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path keeps its shape after the restore, and a later stroke has an even width because the
  // scale is gone.
  cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2 == 0) ? outer : inner;
    // Starts straight up and alternates outer and inner corners. Five points give ten corners, 36
    // degrees apart.
    double a = rotation - kPi / 2 + i * kPi / points;
    double x = cx + r * std::cos(a);
    double y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Cover(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

void VGrad(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this releases just the local one.
  cairo_pattern_destroy(p);
}

void RGrad(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Shape(cairo_t* cr, const Style& style) {
  double x0, y0, x1, y1;
  // The gradient and gloss follow the path's own bounds, not the picture's.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // Clipping for the gloss uses up the path and cairo_restore does not bring it back, so a copy is
  // kept for the outline.
  cairo_path_t* path = cairo_copy_path(cr);
  if (style.fill) {
    VGrad(cr, y0, y1, style.light, style.dark);
    cairo_fill_preserve(cr);
  }
  if (style.gloss) {
    cairo_save(cr);
    cairo_clip(cr);
    double h = y1 - y0;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    // For a shape from 0 to 100 the ellipse reaches from -12 to 48, cut off at the top by the
    // clip, while the white fades out towards 55.
    Ellipse(cr, (x0 + x1) / 2, y0 + h * 0.18, (x1 - x0) * 0.42, h * 0.3);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
  }
  if (style.line > 0) {
    Color(cr, style.outline);
    cairo_set_line_width(cr, style.line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
  cairo_path_destroy(path);
}

void Shape(cairo_t* cr, const std::function<void()>& path, const Style& style) {
  cairo_new_path(cr);
  path();
  Shape(cr, style);
}

void Ball(cairo_t* cr, double cx, double cy, double r, Rgb base) {
  // The light starts up and to the left of the centre. The outer circle is slightly larger than
  // the ball, so the edge stops just short of the darkest colour.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05);
  Rgb hi = Light(base, 0.55);
  Rgb lo = Dark(base, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // specular spot
  cairo_pattern_t* s = cairo_pattern_create_radial(cx - r * 0.38, cy - r * 0.45, 0, cx - r * 0.38,
                                                   cy - r * 0.45, r * 0.35);
  cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(s, 1, 1, 1, 1, 0);
  cairo_set_source(cr, s);
  Circle(cr, cx - r * 0.38, cy - r * 0.45, r * 0.35);
  cairo_fill(cr);
  cairo_pattern_destroy(s);
}

void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  // A round gradient on a unit circle becomes an elliptical fade through the scale, so rx and ry
  // must not be zero.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  if (r <= 0 || alpha <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha * 0.8);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  Circle(cr, cx, cy, r * 0.6);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Color(cr, c, alpha);
  Star(cr, cx, cy, r, r * 0.18, 4);
  cairo_fill(cr);
}

void Text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style) {
  std::string s(text);
  // The serif flag wins when condensed is set too.
  const char* family = style.serif       ? "DejaVu Serif"
                       : style.condensed ? "DejaVu Sans Condensed"
                                         : "DejaVu Sans";
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // Centres the visible ink, not the advance width or baseline. With a width of 40, a bearing of 2
  // and cx = 100, x is 78 and the ink spans 80 to 120.
  double x = cx - e.width / 2 - e.x_bearing;
  double y = cy - e.height / 2 - e.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  // The fill comes later and covers the inner half of the stroke, so a width of 14 shows as 7
  // around the letters.
  if (style.outlineWidth > 0) {
    Color(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  VGrad(cr, cy + e.height / 2 * -1, cy + e.height / 2, style.fill, style.fill2);
  cairo_fill(cr);
}

void Around(cairo_t* cr, double cx, double cy, double s, double angle,
            const std::function<void()>& draw) {
  // What is drawn gets scaled first, then turned, then moved. Line widths set inside scale as
  // well.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, s, s);
  draw();
  cairo_restore(cr);
}

}  // namespace fr::art
