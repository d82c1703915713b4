/*
 * Paints one picture per call, picked by drawShape from the look's shape and laid out in pixels
 * from the look's own size. The painters expect a fresh context, without a transform or a path
 * left over. The skyline, the grunge and the map take positions, sizes and alphas from a Scatter
 * with a constant seed, so adding, dropping or moving one draw changes what is painted after it.
 * Only the two text painters can return false.
 */
#include "shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "brush.hpp"

namespace artgen {
namespace looks = vostrel::assets::looks;
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kWhite{1, 1, 1}, kWindow{1, 0.85, 0.45};

// A fixed stream of numbers in [0, 1), so every build paints the same texture.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  // Unsigned arithmetic wraps modulo 2^32 by definition. The low 8 bits are dropped, as they
  // repeat soonest in a generator of this form, and the 24 left are divided by 2^24, so the
  // largest result is 16777215 / 16777216, just under 1.
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }
  double between(double from, double to) { return from + (to - from) * next(); }

 private:
  std::uint32_t state_;
};

// Paints what `draw` lays down through a mask that is clear at both ends and opaque from
// `edge` of the width in.
template <class Draw>
void withSoftEnds(cairo_t* cr, double w, double edge, Draw draw) {
  // The group gathers the drawing on a surface of its own, so the mask fades the finished result
  // once and not each layer. Popping it also undoes line widths and other settings made by `draw`.
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, w, 0);
  // Only the alpha of these stops counts in a mask. With w 500 and edge 0.04 the picture rises
  // from clear to opaque over x 0 to 20 and falls again from 480 to 500.
  cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(ends, edge, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(ends, 1 - edge, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0);
  cairo_mask(cr, ends);
  cairo_pattern_destroy(ends);
}

void bar(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  withSoftEnds(cr, w, 0.04, [&] {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = mix(s.colour, kWhite, 0.15), bottom = mix(s.colour, {0, 0, 0}, 0.35);
    cairo_pattern_add_color_stop_rgba(shade, 0, top.r, top.g, top.b, 0.9);
    cairo_pattern_add_color_stop_rgba(shade, 1, bottom.r, bottom.g, bottom.b, 0.9);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_rectangle(cr, 0, 0, w, h * 0.08);
    setColour(cr, mix(s.colour, kWhite, 0.5), 0.9);
    cairo_fill(cr);
  });
}

void banner(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  withSoftEnds(cr, w, 0.02, [&] {
    cairo_rectangle(cr, 0, 0, w, h);
    setColour(cr, s.colour, 0.88);
    cairo_fill(cr);
    // Faint diagonal hatching, so the strip reads as a band and not a hole.
    cairo_save(cr);
    // cairo_clip consumes this rectangle, so the hatching starts on an empty path. The restore
    // below lifts the clip again before the edges are drawn.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // Each line climbs to the right over a run of h, so the first must start at -h to reach the
    // top left corner. With h 64 the lines stand 16 apart and are 4 wide.
    for (double x = -h; x < w + h; x += h / 4) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + h, 0);
    }
    setColour(cr, mix(s.colour, kWhite, 0.25), 0.5);
    cairo_set_line_width(cr, h / 16);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double y : {h * 0.04, h * 0.96}) {  // the light edges
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, w, y);
    }
    setColour(cr, mix(s.colour, kWhite, 0.7));
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);
  });
}

// A bright line along the middle of black: the screens add it, so the black adds nothing. It
// is opaque along its whole length, since they also pull it into wedges whose ends stay lit.
void ray(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  const Rgb halo = mix(s.colour, {0, 0, 0}, 0.7);
  cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(glow, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgb(glow, 0.3, 0, 0, 0);
  // With h 100 the colour is full at y 50, falls to the halo at 42 and 58, and is black up to 30
  // and from 70 on.
  cairo_pattern_add_color_stop_rgb(glow, 0.42, halo.r, halo.g, halo.b);
  cairo_pattern_add_color_stop_rgb(glow, 0.5, s.colour.r, s.colour.g, s.colour.b);
  cairo_pattern_add_color_stop_rgb(glow, 0.58, halo.r, halo.g, halo.b);
  cairo_pattern_add_color_stop_rgb(glow, 0.7, 0, 0, 0);
  cairo_pattern_add_color_stop_rgb(glow, 1, 0, 0, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

// Roofs of many heights along the bottom, their windows lit here and there.
void skyline(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  Scatter scatter(0x5ca1ab1eu);
  const double unit = w / 48;
  for (double x = 0; x < w;) {
    const double bw = unit * scatter.between(2, 5);
    const double bh = h * scatter.between(0.25, 0.9);
    const double top = h - bh;
    // One pixel wider than the step to the next building, so that no seam shows between neighbours
    // at fractional widths.
    cairo_rectangle(cr, x, top, bw + 1, bh);
    // The spire joins the wall's path and is filled with it in one colour. Even on the tallest
    // building, whose roof is at 0.1 h, the tip comes to 0.02 h and stays in the picture.
    if (scatter.next() < 0.25) {  // a spire
      cairo_move_to(cr, x + bw * 0.4, top);
      cairo_line_to(cr, x + bw * 0.5, top - h * 0.08);
      cairo_line_to(cr, x + bw * 0.6, top);
    }
    setColour(cr, mix(s.colour, {0, 0, 0}, scatter.between(0, 0.4)));
    cairo_fill(cr);
    for (double wy = top + unit * 0.6; wy < h - unit; wy += unit * 0.9) {
      // A window starts more than 0.5 units before the right wall and is 0.35 wide, so at least
      // 0.15 units of wall stay beside it.
      for (double wx = x + unit * 0.4; wx < x + bw - unit * 0.5; wx += unit * 0.8) {
        if (scatter.next() < 0.3) {
          cairo_rectangle(cr, wx, wy, unit * 0.35, unit * 0.45);
          setColour(cr, kWindow, scatter.between(0.5, 0.95));
          cairo_fill(cr);
        }
      }
    }
    // At least 2 units, so the loop ends. The last building may run past the right edge, where the
    // surface cuts it off.
    x += bw;
  }
}

// Blotches and scratches of the colour on clear: it darkens what lies under it, multiplied
// or laid over at an alpha.
void grunge(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  Scatter scatter(0x6e0d1e5u);
  // These counts and the pixel sizes below do not grow with the picture, so a larger file gets a
  // sparser texture.
  constexpr int kBlotches = 90, kScratches = 140, kSpecks = 1400;
  for (int k = 0; k < kBlotches; ++k) {
    const double x = scatter.between(0, w), y = scatter.between(0, h);
    const double r = scatter.between(8, 40);
    cairo_pattern_t* blot = cairo_pattern_create_radial(x, y, 0, x, y, r);
    const double a = scatter.between(0.08, 0.3);
    cairo_pattern_add_color_stop_rgba(blot, 0, s.colour.r, s.colour.g, s.colour.b, a);
    // The alpha reaches 0 at the radius of the filled circle, so a blotch has no visible rim.
    cairo_pattern_add_color_stop_rgba(blot, 1, s.colour.r, s.colour.g, s.colour.b, 0);
    cairo_set_source(cr, blot);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(blot);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < kScratches; ++k) {
    const double x = scatter.between(0, w), y = scatter.between(0, h);
    // In radians, about 29 degrees either way, so the scratches run roughly level.
    const double angle = scatter.between(-0.5, 0.5);
    const double length = scatter.between(10, 60);
    cairo_move_to(cr, x, y);
    cairo_rel_line_to(cr, length * std::cos(angle), length * std::sin(angle));
    cairo_set_line_width(cr, scatter.between(0.5, 1.5));
    setColour(cr, s.colour, scatter.between(0.2, 0.5));
    cairo_stroke(cr);
  }
  for (int k = 0; k < kSpecks; ++k) {
    cairo_rectangle(cr, scatter.between(0, w), scatter.between(0, h), 1, 1);
    setColour(cr, s.colour, scatter.between(0.2, 0.6));
    cairo_fill(cr);
  }
}

void star(cairo_t* cr, const looks::ShapeLook& s) {
  const double cx = s.width / 2.0, cy = s.height / 2.0, r = std::min(cx, cy) * 0.92;
  // Ten points, 36 degrees apart starting at the top, alternate between tips at r and notches at
  // 0.42 r. The first cairo_line_to acts as a move, since the path has no current point yet.
  for (int k = 0; k < 10; ++k) {
    const double a = -kPi / 2 + k * kPi / 5;
    const double d = k % 2 == 0 ? r : r * 0.42;
    cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
  }
  cairo_close_path(cr);
  setColour(cr, s.colour);
  cairo_fill_preserve(cr);
  setColour(cr, mix(s.colour, {0, 0, 0}, 0.4));
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
}

void frame(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height, line = std::max(2.0, h * 0.08);
  // A stroke lies half on each side of its path, so an inset of half a line puts its outer edge on
  // the picture's edge. At h 100 the line is 8 and the inset 4.
  roundedRect(cr, line / 2, line / 2, w - line, h - line, h * 0.2);
  setColour(cr, s.colour, 0.95);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void lines(cairo_t* cr, const looks::ShapeLook& s) {
  constexpr double kPitch = 4;
  // One-pixel rows at y 0, 4, 8 and so on are gathered into one path and filled together.
  for (double y = 0; y < s.height; y += kPitch) cairo_rectangle(cr, 0, y, s.width, 1);
  setColour(cr, s.colour, 0.5);
  cairo_fill(cr);
}

void vignette(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  cairo_save(cr);
  cairo_scale(cr, w / 2, h / 2);  // a round gradient stretched to the picture
  // In these units the picture is 2 x 2 about (1, 1). A corner is 1.414 away and gets alpha (1.414
  // - 0.45) * 0.6 = 0.58, the middle of a side is 1 away and gets 0.33, and within 0.45 of the
  // centre nothing is darkened.
  cairo_pattern_t* dark = cairo_pattern_create_radial(1, 1, 0.45, 1, 1, 1.45);
  cairo_pattern_add_color_stop_rgba(dark, 0, s.colour.r, s.colour.g, s.colour.b, 0);
  cairo_pattern_add_color_stop_rgba(dark, 1, s.colour.r, s.colour.g, s.colour.b, 0.6);
  cairo_set_source(cr, dark);
  cairo_paint(cr);
  cairo_pattern_destroy(dark);
  cairo_restore(cr);
}

// The sea, a few land masses and the grid of lines over them.
void worldMap(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  cairo_rectangle(cr, 0, 0, w, h);
  setColour(cr, s.colour);
  cairo_fill(cr);
  Scatter scatter(0x3a9u);
  const Rgb land = mix(s.colour, {0.35, 0.55, 0.35}, 0.6);
  constexpr int kMasses = 7, kLobes = 9;
  for (int m = 0; m < kMasses; ++m) {
    const double cx = scatter.between(0.1, 0.9) * w, cy = scatter.between(0.15, 0.85) * h;
    const double size = scatter.between(0.06, 0.14) * w;
    // The ellipses share one colour and crowd round one centre, so they tend to merge into a
    // ragged mass.
    for (int k = 0; k < kLobes; ++k) {
      ellipse(cr, cx + scatter.between(-1, 1) * size, cy + scatter.between(-0.7, 0.7) * size,
              size * scatter.between(0.4, 0.9), size * scatter.between(0.3, 0.7));
      setColour(cr, land);
      cairo_fill(cr);
    }
  }
  constexpr int kGrid = 8;
  // From 1 to 7, so no line lies on the border. All lines go into one stroke, which keeps the
  // crossings as faint as the rest.
  for (int k = 1; k < kGrid; ++k) {
    cairo_move_to(cr, w * k / kGrid, 0);
    cairo_line_to(cr, w * k / kGrid, h);
    cairo_move_to(cr, 0, h * k / kGrid);
    cairo_line_to(cr, w, h * k / kGrid);
  }
  setColour(cr, mix(s.colour, kWhite, 0.4), 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void spindle(cairo_t* cr, const looks::ShapeLook& s) {
  const double c = s.width / 2.0, r = c * 0.8;
  // Runs clockwise from the top over `share` of a turn: 0.75 ends at angle pi, on the left. The
  // round caps reach half a line width beyond both ends.
  cairo_arc(cr, c, c, r, -kPi / 2, -kPi / 2 + 2 * kPi * s.share);
  setColour(cr, s.colour, 0.9);
  cairo_set_line_width(cr, c * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void balloon(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height, line = h * 0.04;
  const double body = h * 0.78;
  // At h 100 the line is 4, the body runs from y 4 to 82 and the tip of the tail comes down to 96.
  roundedRect(cr, line, line, w - 2 * line, body, body * 0.4);
  cairo_move_to(cr, w * 0.18, body);  // the tail
  cairo_line_to(cr, w * 0.12, h - line);
  cairo_line_to(cr, w * 0.32, body);
  setColour(cr, s.colour);
  cairo_fill_preserve(cr);
  setColour(cr, mix(s.colour, {0, 0, 0}, 0.7));
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

bool word(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  return drawText(cr, s.text, {w / 2, h / 2, w * 0.9, h * 0.4}, s.colour);
}

// The symbol over a slightly larger dark copy of itself, so it reads on any ground.
bool glyph(cairo_t* cr, const looks::ShapeLook& s) {
  const double w = s.width, h = s.height;
  bool complete = true;
  for (const auto& [dx, dy] : std::array<std::array<double, 2>, 4>{
           {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}) {
    // The call stands before `&& complete`, so each copy is drawn even after an earlier one
    // failed. At 100 x 100 a copy is shifted by 3 pixels.
    complete = drawText(cr, s.text, {w / 2 + dx * w * 0.03, h / 2 + dy * h * 0.03, w * 0.9,
                                     h * 0.8}, {0.05, 0.05, 0.08}) && complete;
  }
  return drawText(cr, s.text, {w / 2, h / 2, w * 0.9, h * 0.8}, s.colour) && complete;
}

}  // namespace

bool drawShape(cairo_t* cr, const looks::ShapeLook& shape) {
  using looks::Shape;
  // Clear paints nothing and leaves the surface as it came. Shapes without text break out to the
  // `true` below.
  switch (shape.shape) {
    case Shape::Bar: bar(cr, shape); break;
    case Shape::Banner: banner(cr, shape); break;
    case Shape::Frame: frame(cr, shape); break;
    case Shape::Ray: ray(cr, shape); break;
    case Shape::Lines: lines(cr, shape); break;
    case Shape::Vignette: vignette(cr, shape); break;
    case Shape::Grunge: grunge(cr, shape); break;
    case Shape::Skyline: skyline(cr, shape); break;
    case Shape::Map: worldMap(cr, shape); break;
    case Shape::Star: star(cr, shape); break;
    case Shape::Spindle: spindle(cr, shape); break;
    case Shape::Balloon: balloon(cr, shape); break;
    case Shape::Word: return word(cr, shape);
    case Shape::Glyph: return glyph(cr, shape);
    case Shape::Clear: break;
  }
  return true;
}

}  // namespace artgen
