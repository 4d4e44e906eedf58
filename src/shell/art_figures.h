#pragma once

// Body parts for the animals and people of the bonus games: points, two-bone limbs solved to
// reach a target, smooth outlines through points, tapered limbs, looping key frames for gait
// cycles, satin shading, and layers drawn once and reused by later frames.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/art_draw.h"

namespace fr::art {

struct Pt {
  double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) {
  return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
  return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double s) {
  return {a.x * s, a.y * s};
}
double Dist(Pt a, Pt b);
Pt Lerp(Pt a, Pt b, double t);
// `p` turned by `angle` radians about `about` (clockwise on screen for a positive angle).
Pt Turn(Pt p, Pt about, double angle);
// The unit vector at `angle` radians (0 along x, pi/2 straight down on screen).
Pt Dir(double angle);
double Angle(Pt from, Pt to);

// The middle joint of a two-bone limb from `root`, bones `upper` and `lower`, whose end reaches
// for `target`. `side` +1 puts the joint towards the way from root to target turned a quarter
// clockwise on screen (for a limb hanging down: towards the left), -1 the other way. A target out
// of reach stretches the bones by up to `stretch` and then straightens the limb towards it; `end`
// receives the point the limb reaches.
Pt Bend(Pt root, Pt target, double upper, double lower, int side, Pt* end = nullptr,
        double stretch = 1.04);

// Smooth curves through the points (centripetal Catmull-Rom as Bezier segments), added to the
// current path; an open run starts with a move to its first point.
void Through(cairo_t* cr, const std::vector<Pt>& pts, bool closed);

// A tapered limb around a chain of joints, `width[i]` thick at joint i, rounded at both ends:
// adds the closed outline to the current path, clockwise on screen. `edge` receives the outline
// from one side of the root round the far end to the other side, open at the root: stroked, it
// outlines a limb that grows out of a body without a seam across its top.
void Limb(cairo_t* cr, const std::vector<Pt>& joints, const std::vector<double>& width,
          std::vector<Pt>* edge = nullptr);

// The value at phase t (period 1, any real) of keys spaced evenly over one cycle, on a smooth
// closed curve through them.
double Cycle(const std::vector<double>& keys, double t);
Pt Cycle(const std::vector<Pt>& keys, double t);
// Phase t folded into [0, 1).
double Wrap(double t);
// The point at t (0 to 1) of a smooth open curve through keys spaced evenly from 0 to 1.
Pt Along(const std::vector<Pt>& keys, double t);
// 0 to 1 with an easy start and end.
double Ease(double t);

// Satin shading of the current path: a top-to-bottom gradient from `light` to `dark` (fixed
// between y0 and y1 so that neighbouring parts match), soft sheens where the light catches
// the round of a muscle, then the outline when `line` is above 0. Consumes the path.
struct Coat {
  Rgb light, dark, outline;
  double y0 = 0, y1 = 1;
};
struct Sheen {
  Pt at;
  double r = 0;
  double alpha = 0.35;
};
void Satin(cairo_t* cr, const Coat& coat, double line, const std::vector<Sheen>& sheens = {});
// Only the sheens, within the current path (which may join several parts); consumes the path.
void Sheens(cairo_t* cr, const std::vector<Sheen>& sheens);
// Only the gradient of `coat`, as the current source.
void CoatSource(cairo_t* cr, const Coat& coat);

// A picture drawn once per key and size (w x h) and kept for the life of the process: the
// frames of one animation that share a part paint it instead of drawing it again.
cairo_surface_t* Layer(const std::string& key, int w, int h,
                       const std::function<void(cairo_t*)>& draw);
// A twinkle like Sparkle, laid on from one drawn once per colour: for animations that scatter
// many of them over every frame.
void Twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c = {1, 1, 1}, double alpha = 1);

// Forgets every layer, so that the next frames draw them again (to measure a first load).
void ForgetLayers();

}  // namespace fr::art
