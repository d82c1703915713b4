/*
 * Turns paths and text into paint on a cairo context. The shape helpers only append to the current
 * path; Brush::fill or Brush::stroke then paints it and leaves the path empty for the next shape.
 * In silhouette mode both ignore the colour they are given and paint opaque white, widened by the
 * grow amount.
 */
#include "brush.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <numbers>
#include <string>

namespace artgen {
namespace {
// The symbol font that ships with the game's Debian packages (fonts-dejavu-core).
constexpr const char* kFont = "DejaVu Sans Bold";
}  // namespace

void setColour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void Brush::fill(Rgb colour, double alpha) const {
  if (!silhouette_) {
    setColour(cr_, colour, alpha);
    cairo_fill(cr_);
    return;
  }
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_fill_preserve(cr_);
  // Half of a stroke falls inside the path, so the width is doubled: a grow of 3 strokes 6 wide
  // and adds 3 outside the edge. The fill above preserves the path for this stroke.
  cairo_set_line_width(cr_, 2 * grow_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr_);
}

void Brush::stroke(Rgb colour, double width) const {
  if (silhouette_) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    width += 2 * grow_;
  } else {
    setColour(cr_, colour);
  }
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr_);
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  constexpr double kQuarter = std::numbers::pi / 2;
  // Corner arcs of more than half a side would overlap: a 30 by 8 box asked for radius 6 gets 4.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kQuarter, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kQuarter);
  cairo_arc(cr, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The path keeps its stretched shape after the restore, while a later stroke gets an even pen
  // width. A zero radius would make the matrix singular and put the context in an error state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
}

bool drawText(cairo_t* cr, std::string_view text, const TextBox& box, Rgb colour) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string(kFont);
  pango_font_description_set_absolute_size(font, box.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  const bool complete = pango_layout_get_unknown_glyphs_count(layout) == 0;
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  const double width = static_cast<double>(logical.width) / PANGO_SCALE;
  const double height = static_cast<double>(logical.height) / PANGO_SCALE;
  // Shrinks only: text 120 wide with a maxWidth of 90 is scaled by 0.75, shorter text keeps its
  // size.
  const double shrink = width > box.maxWidth && width > 0 ? box.maxWidth / width : 1.0;
  cairo_save(cr);
  cairo_translate(cr, box.centreX, box.centreY);
  cairo_scale(cr, shrink, shrink);
  // Centred on the ink, so a symbol sits in the middle of its disc whatever its bearings.
  const double inkX = static_cast<double>(ink.x) / PANGO_SCALE;
  const double inkY = static_cast<double>(ink.y) / PANGO_SCALE;
  const double inkW = static_cast<double>(ink.width) / PANGO_SCALE;
  const double inkH = static_cast<double>(ink.height) / PANGO_SCALE;
  // Blank text has no ink, so its logical box is centred instead.
  const bool useInk = inkW > 0 && inkH > 0;
  cairo_move_to(cr, -(useInk ? inkX + inkW / 2 : width / 2),
                -(useInk ? inkY + inkH / 2 : height / 2));
  setColour(cr, colour);
  // The layout was made before the translate and scale, so it has to take up the new matrix.
  pango_cairo_update_layout(cr, layout);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  return complete;
}

}  // namespace artgen
