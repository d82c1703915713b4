/*
 * Draws an atlas with cairo and saves it as a PNG. paintAtlas reduces the descriptor's frames to
 * distinct rectangles, gives them a moment t from 0 to 1 by their place in that list, and hands
 * all but the 1 x 1 ones to paintPicture, which calls the painter for the plan's look. The
 * painters share one cairo context and work in sheet units; spark and film vary by the seeded
 * Noise instead of by t. They may change source, line width, caps and joins freely, because
 * paintPicture restores the state after each picture.
 */
#include "paint.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

namespace fxgen {
namespace {

constexpr double kPi = std::numbers::pi;

struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  double small() const { return std::min(w, h); }
};

// Seeded per sheet and picture, so every build paints the same atlas.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : engine_(seed) {}
  // The divisor is the engine's largest value, so both 0 and 1 can come out, and between can
  // return either bound.
  double next() { return double(engine_()) / double(std::mt19937::max()); }
  double between(double a, double b) { return a + (b - a) * next(); }

 private:
  std::mt19937 engine_;
};

std::uint32_t seedOf(const std::string& name, std::size_t picture) {
  std::uint32_t h = 2166136261u;
  // The unsigned product wraps modulo 2^32. The cast keeps a negative char from setting the upper
  // bits, so the hash does not depend on whether char is signed.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h ^ static_cast<std::uint32_t>(picture * 2654435761u);
}

void colour(cairo_t* cr, const Rgb& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(alpha, 0.0, 1.0));
}

// A soft disc: the colour at the centre, clear at radius r.
void glow(cairo_t* cr, double x, double y, double r, const Rgb& c, double alpha) {
  if (r <= 0 || alpha <= 0) return;
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  // This leaves the gradient as the context's source, so a painter must call colour before it
  // strokes or fills with a plain colour again.
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void burst(cairo_t* cr, const Box& b, double t, const Rgb& c) {
  // The square root makes the disc grow fast, then slowly: in a 100 unit box the radius is 7.5 at
  // t = 0, 28.75 at 0.25 and 50 at 1.
  const double r = (0.15 + 0.85 * std::sqrt(t)) * b.small() / 2;
  const double fade = std::pow(1 - t, 1.3);
  glow(cr, b.cx(), b.cy(), r, c, fade);
  cairo_set_line_width(cr, std::max(1.0, b.small() / 60));
  colour(cr, c, fade);
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * kPi / 10 + t;
    cairo_move_to(cr, b.cx() + std::cos(a) * r * 0.4, b.cy() + std::sin(a) * r * 0.4);
    cairo_line_to(cr, b.cx() + std::cos(a) * r * 1.25, b.cy() + std::sin(a) * r * 1.25);
  }
  cairo_stroke(cr);
}

void flash(cairo_t* cr, const Box& b, double t, const Rgb& c) {
  // Rises to 1 at t = 0.15, then falls to 0 at t = 1. At both ends alpha is 0 and glow returns
  // early, so the first and last pictures stay empty.
  const double alpha = t < 0.15 ? t / 0.15 : (1 - t) / 0.85;
  const double r = std::hypot(b.w, b.h) / 2 * (0.6 + 0.4 * t);
  glow(cr, b.cx(), b.cy(), r, c, alpha);
}

void ring(cairo_t* cr, const Box& b, double t, const Rgb& c) {
  const double r = (0.08 + 0.92 * t) * b.small() * 0.48;
  const double fade = 1 - t;
  glow(cr, b.cx(), b.cy(), r, c, fade * 0.35);
  // The line thins as the ring grows, but not below 1 unit: in a 100 unit box it is 10 wide at t =
  // 0 and 5 at 0.5.
  cairo_set_line_width(cr, std::max(1.0, (1 - t) * b.small() * 0.1));
  colour(cr, c, fade);
  cairo_arc(cr, b.cx(), b.cy(), r, 0, 2 * kPi);
  cairo_stroke(cr);
}

void slash(cairo_t* cr, const Box& b, double t, const Rgb& c) {
  // The lines reach full length at t = 0.5 and only then begin to fade. At t = 0 they have no
  // length, and the round caps show them as dots.
  const double reach = std::min(1.0, t * 2);
  const double fade = t < 0.5 ? 1 : (1 - t) * 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    const double off = (i - 1) * b.h * 0.22;
    const double x0 = b.x + b.w * 0.15, y0 = b.y + b.h * 0.2 + off;
    const double x1 = b.x + b.w * 0.85, y1 = b.y + b.h * 0.8 + off;
    cairo_set_line_width(cr, std::max(1.0, b.small() * 0.05));
    colour(cr, c, fade);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + (x1 - x0) * reach, y0 + (y1 - y0) * reach);
    cairo_stroke(cr);
  }
}

void spark(cairo_t* cr, const Box& b, Noise& noise, const Rgb& c) {
  // A jagged bolt corner to corner of the stored part, a glow under a bright core.
  std::vector<std::pair<double, double>> points;
  const int segments = 9;
  for (int i = 0; i <= segments; ++i) {
    const double s = double(i) / segments;
    // No jitter at the ends, so the bolt runs between the middles of two opposite sides: left to
    // right in a wide box, top to bottom otherwise.
    const double jitter = (i == 0 || i == segments) ? 0 : noise.between(-0.35, 0.35);
    const double along = b.w > b.h ? b.x + s * b.w : b.cx() + jitter * b.w;
    const double across = b.w > b.h ? b.cy() + jitter * b.h : b.y + s * b.h;
    points.push_back({along, across});
  }
  auto stroke = [&](double width, double alpha) {
    cairo_set_line_width(cr, width);
    colour(cr, c, alpha);
    cairo_move_to(cr, points[0].first, points[0].second);
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_stroke(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  stroke(std::max(1.0, b.small() * 0.12), 0.3);
  stroke(std::max(1.0, b.small() * 0.03), noise.between(0.75, 1));
}

void flame(cairo_t* cr, const Box& b, double t, const Rgb& c) {
  for (int i = 0; i < 5; ++i) {
    // One full turn from t = 0 to 1, so the last picture matches the first and the fire can loop.
    // The 1.3 offset keeps the five tongues out of step.
    const double phase = t * 2 * kPi + i * 1.3;
    const double cx = b.x + b.w * (0.2 + 0.15 * i);
    const double height = b.h * (0.55 + 0.35 * std::sin(phase));
    const double half = b.w * 0.1;
    const double base = b.y + b.h;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base, 0, base - height);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, cx - half, base);
    cairo_curve_to(cr, cx - half, base - height * 0.5, cx, base - height * 0.7, cx, base - height);
    cairo_curve_to(cr, cx, base - height * 0.7, cx + half, base - height * 0.5, cx + half, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void muzzle(cairo_t* cr, const Box& b, double t, const Rgb& c) {
  const double outer = b.small() / 2 * (0.55 + 0.45 * std::sin(kPi * t));
  const int points = 8;
  cairo_move_to(cr, b.cx() + outer, b.cy());
  for (int i = 1; i < points * 2; ++i) {
    const double a = i * kPi / points;
    // Even corners are tips and odd ones notches, 22.5 degrees apart. Corner 0 is the move_to
    // above, so the loop starts at 1.
    const double r = i % 2 ? outer * 0.35 : outer;
    cairo_line_to(cr, b.cx() + std::cos(a) * r, b.cy() + std::sin(a) * r);
  }
  cairo_close_path(cr);
  colour(cr, c, 0.8);
  cairo_fill(cr);
  glow(cr, b.cx(), b.cy(), outer * 0.6, {1, 1, 1}, 1);
}

void film(cairo_t* cr, const Box& b, Noise& noise) {
  // Multiplied over the screen: near-white with a flickering grey, specks and scratches.
  const double level = noise.between(0.9, 1);
  cairo_set_source_rgb(cr, level, level, level * 0.97);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_fill(cr);
  // Darkens towards the corners: a 160 x 90 box is clear of it up to radius 36, and the tint
  // reaches alpha 0.35 at the corners, 91.8 from the centre.
  cairo_pattern_t* v = cairo_pattern_create_radial(b.cx(), b.cy(), b.small() * 0.4, b.cx(), b.cy(),
                                                   std::hypot(b.w, b.h) / 2);
  cairo_pattern_add_color_stop_rgba(v, 0, 0.3, 0.25, 0.2, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.3, 0.25, 0.2, 0.35);
  cairo_set_source(cr, v);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_fill(cr);
  cairo_pattern_destroy(v);
  for (int i = 0; i < 14; ++i) {
    const double grey = noise.between(0.35, 0.8);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_arc(cr, b.x + noise.next() * b.w, b.y + noise.next() * b.h, noise.between(0.3, 1.2), 0,
              2 * kPi);
    cairo_fill(cr);
  }
  const int scratches = noise.next() < 0.5 ? 1 : 2;
  for (int i = 0; i < scratches; ++i) {
    const double x = b.x + noise.next() * b.w;
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, x, b.y);
    cairo_line_to(cr, x + noise.between(-3, 3), b.y + b.h);
    cairo_stroke(cr);
  }
}

void paintPicture(cairo_t* cr, const SheetPlan& plan, const Box& b, double t, Noise& noise) {
  cairo_save(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  // Burst rays, slashes and scratches can overrun the box and are cut here, so they do not spill
  // into a neighbouring picture. cairo_clip also clears the path, so the painter starts with an
  // empty one.
  cairo_clip(cr);
  switch (plan.look) {
    case Look::Burst: burst(cr, b, t, plan.colour); break;
    case Look::Flash: flash(cr, b, t, plan.colour); break;
    case Look::Ring: ring(cr, b, t, plan.colour); break;
    case Look::Slash: slash(cr, b, t, plan.colour); break;
    case Look::Spark: spark(cr, b, noise, plan.colour); break;
    case Look::Flame: flame(cr, b, t, plan.colour); break;
    case Look::Muzzle: muzzle(cr, b, t, plan.colour); break;
    case Look::Film: film(cr, b, noise); break;
  }
  // Lifts the clip as well. cairo_clip intersects with the clip in force, so without this the next
  // picture, elsewhere in the atlas, would be clipped away.
  cairo_restore(cr);
}

}  // namespace

std::string paintAtlas(const SheetPlan& plan, const platform::SheetDescriptor& descriptor,
                       double pixelScale, const std::filesystem::path& png) {
  const auto& sheet = descriptor.sheet;
  const int w = int(std::ceil(sheet.sheetContentWidth * pixelScale));
  const int h = int(std::ceil(sheet.sheetContentHeight * pixelScale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // From here on coordinates and line widths are in sheet units, whatever the scale.
  cairo_scale(cr, pixelScale, pixelScale);

  // Each rectangle once, in order of first showing: its place in that order is its moment in
  // the animation.
  std::vector<std::tuple<int, int, int, int>> pictures;
  for (const platform::SheetFrame& f : sheet.frames) {
    // Holds repeat a frame, so the 36 frames of fx1 come down to 17 pictures. The atlas rectangle
    // alone is compared, not the source offset.
    const auto r = std::make_tuple(f.x, f.y, f.width, f.height);
    if (std::find(pictures.begin(), pictures.end(), r) == pictures.end()) pictures.push_back(r);
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto [x, y, pw, ph] = pictures[i];
    // It still counts in `pictures`, so skipping it does not shift the t or the seed of the
    // others.
    if (pw == 1 && ph == 1) continue;  // an empty picture
    const double t = pictures.size() > 1 ? double(i) / double(pictures.size() - 1) : 0;
    Noise noise(seedOf(plan.name, i));
    paintPicture(cr, plan, Box{double(x), double(y), double(pw), double(ph)}, t, noise);
  }

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // A surface that could not be created carries an error status, which this call returns too, so
  // one check covers both failures.
  const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    return png.string() + ": " + cairo_status_to_string(status);
  }
  return {};
}

}  // namespace fxgen
