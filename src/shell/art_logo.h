#pragma once

// The game's title as a drawn logo: gold letters with a bevel, a dark outline and a warm glow,
// and the frames of a sheen that sweeps across them.

#include <cairo.h>

namespace fr::art {

// The logo's own size in design pixels; its pictures may be drawn at any size of this shape.
constexpr double kLogoWidth = 1240;
constexpr double kLogoHeight = 240;

// The logo filling a picture of w x h.
void Logo(cairo_t* cr, double w, double h);
// A band of light across the letters only, `at` of the way through its sweep (0: before the
// first letter, 1: past the last); drawn over the logo.
void LogoSheen(cairo_t* cr, double w, double h, double at);

}  // namespace fr::art
