#include "shell/art_logo.h"

#include <algorithm>
#include <utility>

#include "shell/art_draw.h"

namespace fr::art {

namespace {

constexpr const char* kTitle = "FIVE REELS";
constexpr double kFontSize = 156;
constexpr double kTracking = 10;  // extra room between letters

// The letters' outlines as the current path, in the logo's own coordinates, centred.
void LettersPath(cairo_t* cr) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kFontSize);
  const char* title = kTitle;
  // Width with the tracking, letter by letter.
  double width = 0;
  int letters = 0;
  for (const char* p = title; *p; ++p, ++letters) {
    const char one[2] = {*p, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, one, &e);
    width += e.x_advance;
  }
  width += kTracking * (letters - 1);
  cairo_text_extents_t all;
  cairo_text_extents(cr, title, &all);
  double x = (kLogoWidth - width) / 2;
  const double y = kLogoHeight / 2 - all.height / 2 - all.y_bearing;
  cairo_new_path(cr);
  for (const char* p = title; *p; ++p) {
    const char one[2] = {*p, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, one, &e);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, one);
    x += e.x_advance + kTracking;
  }
}

// Runs draw in the logo's coordinates on a picture of w x h.
template <class F>
void InLogoSpace(cairo_t* cr, double w, double h, F&& draw) {
  cairo_save(cr);
  cairo_scale(cr, w / kLogoWidth, h / kLogoHeight);
  draw();
  cairo_restore(cr);
}

}  // namespace

void Logo(cairo_t* cr, double w, double h) {
  InLogoSpace(cr, w, h, [cr] {
    const double top = kLogoHeight / 2 - kFontSize * 0.38;
    const double bottom = kLogoHeight / 2 + kFontSize * 0.38;
    LettersPath(cr);
    cairo_path_t* letters = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A warm glow: wide soft strokes under everything.
    constexpr std::pair<double, double> kGlow[] = {{58, 0.05}, {44, 0.07}, {32, 0.1}};
    for (const auto& [width, alpha] : kGlow) {
      cairo_new_path(cr);
      cairo_append_path(cr, letters);
      Color(cr, Hex(0xff8a2a), alpha);
      cairo_set_line_width(cr, width);
      cairo_stroke(cr);
    }
    // The dark outline, then a gold rim inside it.
    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    Color(cr, Hex(0x2a0c00));
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    VGrad(cr, top, bottom, Hex(0xfff0a0), Hex(0x9a4a0a));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    // The face: light gold at the top, deep orange at the foot.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(face, 0, 1.0, 0.97, 0.78);
    cairo_pattern_add_color_stop_rgb(face, 0.45, 1.0, 0.83, 0.30);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.88, 0.47, 0.08);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    // The bevel: a glossy upper half and a shade along the lower edges, inside the letters.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, top, 0, kLogoHeight / 2 + 4);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.65);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, 0, 0, kLogoWidth, kLogoHeight / 2 + 4);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_translate(cr, 0, -5);
    cairo_new_path(cr);
    cairo_append_path(cr, letters);
    Color(cr, Hex(0x6a2800), 0.45);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(letters);
    // Two glints where the light catches the letters.
    Sparkle(cr, 250, top + 6, 22, Hex(0xffffff), 0.95);
    Sparkle(cr, 1000, top + 14, 16, Hex(0xffffff), 0.85);
  });
}

void LogoSheen(cairo_t* cr, double w, double h, double at) {
  InLogoSpace(cr, w, h, [cr, at] {
    LettersPath(cr);
    cairo_clip(cr);
    // A slanted band, wide and soft, from left of the first letter to right of the last.
    constexpr double kBand = 170;
    constexpr double kSlant = 90;
    const double x = -kBand - kSlant + (kLogoWidth + 2 * kBand + kSlant) * std::clamp(at, 0.0, 1.0);
    cairo_pattern_t* band = cairo_pattern_create_linear(x, 0, x + kBand, 0);
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 0.92, 0.75);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
    cairo_set_source(cr, band);
    cairo_move_to(cr, x + kSlant, 0);
    cairo_line_to(cr, x + kSlant + kBand, 0);
    cairo_line_to(cr, x + kBand, kLogoHeight);
    cairo_line_to(cr, x, kLogoHeight);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
  });
}

}  // namespace fr::art
