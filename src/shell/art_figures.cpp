/*
 * Poses and paints jointed figures. Bend places the middle joint of a two-bone limb, Cycle and
 * Along find values between key poses, and Limb and Through turn the resulting points into smooth
 * cairo paths. Satin then fills such a path, lays sheens over it and outlines it. Layer keeps
 * finished pictures in one shared cache until ForgetLayers empties it, and Twinkle draws through
 * that cache.
 */
#include "shell/art_figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace fr::art {

double Dist(Pt a, Pt b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

Pt Lerp(Pt a, Pt b, double t) {
  return a + (b - a) * t;
}

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned a quarter about
// the origin becomes (0, 1), below it.
Pt Turn(Pt p, Pt about, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  Pt d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

Pt Dir(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

double Angle(Pt from, Pt to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// Returns the middle joint and writes where the limb ends to *end unless that is null. The sign of
// side chooses which way the joint bends.
Pt Bend(Pt root, Pt target, double upper, double lower, int side, Pt* end, double stretch) {
  double d = Dist(root, target);
  double reach = upper + lower;
  // A target slightly out of reach lengthens both bones alike. Bones of 50 and 50 with a stretch
  // of 1.05 reach a target at 104 by growing to 52 each.
  if (d > reach && d <= reach * stretch) {
    double k = d / reach;
    upper *= k;
    lower *= k;
    reach = d;
  }
  double a = Angle(root, target);
  // Beyond reach the limb lies straight and ends short of the target. A target on the root comes
  // here too, as it gives no direction and would make the division below fail.
  if (d >= reach || d < 1e-6) {
    Pt joint = root + Dir(a) * upper;
    if (end) *end = root + Dir(a) * reach;
    return joint;
  }
  // Bones of 60 and 40 cannot fold closer than 20, so a smaller distance counts as 20 for the
  // angle.
  d = std::max(d, std::abs(upper - lower) + 1e-6);
  // the angle at the root between the line to the target and the upper bone
  double c = (upper * upper + d * d - lower * lower) / (2 * upper * d);
  // Rounding may push the cosine just past 1, where acos gives no number. Bones of 50 and a
  // distance of 60 give 0.6, putting the joint 30 along and 40 to the side.
  double off = std::acos(std::clamp(c, -1.0, 1.0));
  if (end) *end = target;
  return root + Dir(a + side * off) * upper;
}

namespace {

// The Bezier controls of the Catmull-Rom segment from p1 to p2.
void Segment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3) {
  // A sixth of the distance between the neighbours gives both segments at a point the same
  // tangent, so they join without a corner. The current point must already be p1.
  Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
  Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}

}  // namespace

void Through(cairo_t* cr, const std::vector<Pt>& pts, bool closed) {
  size_t n = pts.size();
  if (n < 2) return;
  if (closed) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i < n; ++i)
      Segment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    cairo_close_path(cr);
    return;
  }
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // An end has no outer neighbour, so its inner one is mirrored: points at 10 and 30 give -10,
    // and the curve leaves along the first chord.
    Pt p0 = i == 0 ? pts[0] * 2 - pts[1] : pts[i - 1];
    Pt p3 = i + 2 >= n ? pts[n - 1] * 2 - pts[n - 2] : pts[i + 2];
    Segment(cr, p0, pts[i], pts[i + 1], p3);
  }
}

// Adds a closed outline around the joints, with one full width for each joint. Fewer than two
// joints or a different number of widths adds nothing.
void Limb(cairo_t* cr, const std::vector<Pt>& joints, const std::vector<double>& width,
          std::vector<Pt>* edge) {
  size_t n = joints.size();
  if (n < 2 || width.size() != n) return;
  std::vector<Pt> left(n), right(n);
  std::vector<Pt> along(n);
  for (size_t i = 0; i < n; ++i) {
    Pt a = joints[i == 0 ? 0 : i - 1], b = joints[i + 1 < n ? i + 1 : n - 1];
    // The floor avoids dividing by zero when the neighbouring joints coincide.
    double len = std::max(1e-6, Dist(a, b));
    along[i] = (b - a) * (1 / len);
    Pt normal{-along[i].y, along[i].x};
    left[i] = joints[i] + normal * (width[i] / 2);
    right[i] = joints[i] - normal * (width[i] / 2);
  }
  std::vector<Pt> around(left.begin(), left.end());
  around.push_back(joints[n - 1] + along[n - 1] * (width[n - 1] / 2));
  around.insert(around.end(), right.rbegin(), right.rend());
  // The copy is taken before the start cap and any reversal, so it runs from the first joint along
  // one side, round the tip and back: 2n + 1 points.
  if (edge) *edge = around;
  around.push_back(joints[0] - along[0] * (width[0] / 2));
  // always clockwise on screen, so that limbs added to one path with a body (drawn clockwise
  // too) join it rather than cancel where they overlap
  double area = 0;
  for (size_t i = 0; i < around.size(); ++i) {
    const Pt& a = around[i];
    const Pt& b = around[(i + 1) % around.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The sum is twice the signed area; with y pointing down a negative one means anticlockwise.
  if (area < 0) std::reverse(around.begin(), around.end());
  Through(cr, around, true);
}

// Brings any t into one turn, negative ones too: -0.25 becomes 0.75.
double Wrap(double t) {
  return t - std::floor(t);
}

namespace {

template <class T>
T CatmullRom(const std::vector<T>& keys, double t) {
  size_t n = keys.size();
  if (n == 0) return T{};
  if (n == 1) return keys[0];
  // The keys are evenly spaced round a loop. With four keys, t = 0.625 gives 2.5, halfway from key
  // 2 to key 3.
  double at = Wrap(t) * double(n);
  // A tiny negative t can round up to a full turn in Wrap; the remainder then leads back to key 0.
  size_t i = size_t(at) % n;
  double u = at - std::floor(at);
  const T& p0 = keys[(i + n - 1) % n];
  const T& p1 = keys[i];
  const T& p2 = keys[(i + 1) % n];
  const T& p3 = keys[(i + 2) % n];
  double u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5;
}

}  // namespace

// The open counterpart of Cycle: t is clamped, so the ends hold instead of leading round.
Pt Along(const std::vector<Pt>& keys, double t) {
  size_t n = keys.size();
  if (n == 0) return {};
  if (n == 1) return keys[0];
  double at = std::clamp(t, 0.0, 1.0) * double(n - 1);
  // At t = 1 this stays on the last segment with u = 1, which gives the last key without reading
  // past it.
  size_t i = std::min(size_t(at), n - 2);
  double u = at - double(i);
  Pt p1 = keys[i], p2 = keys[i + 1];
  Pt p0 = i == 0 ? p1 * 2 - p2 : keys[i - 1];
  Pt p3 = i + 2 >= n ? p2 * 2 - p1 : keys[i + 2];
  double u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5;
}

// Starts and ends with no speed: 0.25 gives 0.15625 and 0.5 stays 0.5.
double Ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double Cycle(const std::vector<double>& keys, double t) {
  return CatmullRom(keys, t);
}

Pt Cycle(const std::vector<Pt>& keys, double t) {
  return CatmullRom(keys, t);
}

void Sheens(cairo_t* cr, const std::vector<Sheen>& sheens) {
  // each sheen fills only its own circle inside the shape: a radial gradient over the whole
  // shape costs several times as much
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  bool clipped = false;
  for (const Sheen& s : sheens) {
    if (s.r <= 0 || s.alpha <= 0) continue;
    if (s.at.x + s.r < x0 || s.at.x - s.r > x1 || s.at.y + s.r < y0 || s.at.y - s.r > y1) continue;
    // The clip is set up at the first sheen that may show, so a call with none skips that cost.
    // Either way the path is gone afterwards.
    if (!clipped) {
      cairo_save(cr);
      cairo_clip(cr);
      clipped = true;
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(s.at.x, s.at.y, 0, s.at.x, s.at.y, s.r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, s.alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    Circle(cr, s.at.x, s.at.y, s.r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  if (clipped)
    cairo_restore(cr);
  else
    cairo_new_path(cr);
}

void CoatSource(cairo_t* cr, const Coat& coat) {
  VGrad(cr, coat.y0, coat.y1, coat.light, coat.dark);
  // The gradient's range comes from the coat, not the path, so parts painted separately share one
  // shading. Beyond the range the end colours continue.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
}

void Satin(cairo_t* cr, const Coat& coat, double line, const std::vector<Sheen>& sheens) {
  CoatSource(cr, coat);
  cairo_fill_preserve(cr);
  // Sheens uses up the path, so a copy is put back for the outline, which goes on last to lie over
  // the sheens.
  cairo_path_t* shape = cairo_copy_path(cr);
  Sheens(cr, sheens);
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  if (line > 0) {
    Color(cr, coat.outline);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

namespace {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

using LayerCache = std::map<std::string, std::unique_ptr<cairo_surface_t, SurfaceFree>>;
LayerCache& Layers() {
  static LayerCache cache;
  return cache;
}

}  // namespace

// Destroys the cached surfaces, so pointers got from Layer must not be used after this.
void ForgetLayers() {
  Layers().clear();
}

// Draws on the first request and returns the stored surface later without calling draw, so key
// must name everything but the size that changes the picture. The cache owns the surface; callers
// must not destroy it.
cairo_surface_t* Layer(const std::string& key, int w, int h,
                       const std::function<void(cairo_t*)>& draw) {
  LayerCache& cache = Layers();
  std::string id = key + "@" + std::to_string(w) + "x" + std::to_string(h);
  auto it = cache.find(id);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cairo_t* cr = cairo_create(surface.get());
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  // The entry is added after drawing, so draw may itself ask for layers under other keys.
  return cache.emplace(id, std::move(surface)).first->second.get();
}

void Twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  if (r <= 0 || alpha <= 0) return;
  const double drawn = 24;  // the radius it is drawn at; scaled down it stays crisp
  // 52 pixels: the star's 48 and a margin of 2 on each side.
  const int size = int(2 * drawn) + 4;
  // Alpha stays out of the key because it is applied when painting, so one star serves every fade
  // of its colour.
  std::string key = "twinkle/" + std::to_string(int(c.r * 255)) + "," +
                    std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255));
  cairo_surface_t* star = Layer(
      key, size, size, [&](cairo_t* lc) { Sparkle(lc, size / 2.0, size / 2.0, drawn, c, 1); });
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r / drawn, r / drawn);
  // Puts the middle of the layer on (cx, cy), about which the scale works.
  cairo_set_source_surface(cr, star, -size / 2.0, -size / 2.0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(cr, std::min(1.0, alpha));
  cairo_restore(cr);
}

}  // namespace fr::art
