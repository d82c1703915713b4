/*
 * Paints icons, masks and panels, each from one entry of its look table. drawIcon works in a 100 x
 * 100 box and leaves that scale on the context, so it needs a context no one draws on afterwards;
 * masks and panels work in pixels. An icon gets its disc and rim first, then either a sign drawn
 * from lines or a glyph from the font. Only text can make a result false.
 */
#include "signs.hpp"

#include <algorithm>
#include <numbers>

#include "brush.hpp"

namespace artgen {
namespace looks = vostrel::assets::looks;
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kWhite{1, 1, 1};

// The drawn signs, in a 100 x 100 box.
void drawSign(cairo_t* cr, looks::Sign sign) {
  setColour(cr, kWhite);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (sign) {
    case looks::Sign::Lock:
      cairo_set_line_width(cr, 9);
      // The shackle's arch goes from (36, 44) over the top to (64, 44). Both legs end at y 52,
      // below the body's upper edge at 50, so the body covers their round ends.
      cairo_arc(cr, 50, 44, 14, kPi, 2 * kPi);
      cairo_line_to(cr, 64, 52);
      cairo_move_to(cr, 36, 52);
      cairo_line_to(cr, 36, 44);
      cairo_stroke(cr);
      roundedRect(cr, 28, 50, 44, 30, 5);
      cairo_fill(cr);
      break;
    case looks::Sign::Plus:
      cairo_set_line_width(cr, 14);
      cairo_move_to(cr, 50, 26);
      cairo_line_to(cr, 50, 74);
      cairo_move_to(cr, 26, 50);
      cairo_line_to(cr, 74, 50);
      cairo_stroke(cr);
      break;
    case looks::Sign::Cross:
      cairo_set_line_width(cr, 13);
      cairo_move_to(cr, 32, 32);
      cairo_line_to(cr, 68, 68);
      cairo_move_to(cr, 68, 32);
      cairo_line_to(cr, 32, 68);
      cairo_stroke(cr);
      break;
    case looks::Sign::Arrow:
      cairo_set_line_width(cr, 12);
      cairo_move_to(cr, 26, 50);
      cairo_line_to(cr, 70, 50);
      // The head's tip is at 72, 2 beyond the shaft, so the shaft's round cap does not stick out
      // past it.
      cairo_move_to(cr, 54, 32);
      cairo_line_to(cr, 72, 50);
      cairo_line_to(cr, 54, 68);
      cairo_stroke(cr);
      break;
    case looks::Sign::Play:
      // The corners average to (50, 50), so the triangle looks centred on the disc although its
      // box is not.
      cairo_move_to(cr, 38, 28);
      cairo_line_to(cr, 74, 50);
      cairo_line_to(cr, 38, 72);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    // Nothing to draw from lines: drawIcon sends this sign to drawText.
    case looks::Sign::Glyph:
      break;
  }
}

}  // namespace

bool drawIcon(cairo_t* cr, const looks::IconLook& icon, int size) {
  cairo_scale(cr, size / 100.0, size / 100.0);
  // With the rim's width of 5 the disc reaches 46 + 2.5 = 48.5, inside the box's 50.
  cairo_arc(cr, 50, 50, 46, 0, 2 * kPi);
  cairo_pattern_t* shade = cairo_pattern_create_radial(40, 35, 5, 50, 50, 50);
  const Rgb light = mix(icon.disc, kWhite, 0.35);
  cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, icon.disc.r, icon.disc.g, icon.disc.b);
  cairo_set_source(cr, shade);
  // Keeps the circle as the path for the rim stroked below.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
  setColour(cr, kWhite, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (icon.sign != looks::Sign::Glyph) {
    drawSign(cr, icon.sign);
    return true;
  }
  return drawText(cr, icon.glyph, {50, 50, 70, 58}, kWhite);
}

void drawMask(cairo_t* cr, const looks::MaskLook& mask) {
  const double w = mask.width, h = mask.height;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (mask.shape == looks::MaskShape::Disc) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    // One pixel short of the edge: a 128 x 128 mask gets a radius of 63 and stays black all round.
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 0, 2 * kPi);
    cairo_fill(cr);
    return;
  }
  // A column with round shoulders that fades out over its lowest fifth.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
  // Above its first stop a gradient holds that stop's colour, so at h 100 the column is white down
  // to y 80, mid grey at 90 and black at 100.
  cairo_pattern_add_color_stop_rgb(fade, 0.8, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(fade, 1, 0, 0, 0);
  roundedRect(cr, 2, 2, w - 4, h - 4, w / 4);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

bool drawPanel(cairo_t* cr, const looks::PanelLook& panel) {
  const double w = panel.width, h = panel.height;
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(gradient, 0, panel.top.r, panel.top.g, panel.top.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, panel.bottom.r, panel.bottom.g, panel.bottom.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  setColour(cr, mix(panel.top, kWhite, 0.4), 0.8);
  cairo_set_line_width(cr, 4);
  // The inset of 2 is half the line, so the border fills exactly the outer 4 pixels.
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  cairo_stroke(cr);
  if (panel.title.empty()) return true;
  return drawText(cr, panel.title, {w / 2, h / 2, w * 0.85, h * 0.3}, mix(panel.top, kWhite, 0.8));
}

}  // namespace artgen
