#pragma once
// Drawing helpers over cairo for the generated pictures: colours of the look table, rounded
// shapes, and text through pango, which reports a glyph its font lacks.
#include <cairo.h>

#include <string_view>

#include "assets/placeholder_looks.hpp"

namespace artgen {

using vostrel::assets::looks::Rgb;

// Fills the current path with a colour; in silhouette mode (outline pictures) every shape is
// filled white and stroked `grow` units wider, so the figure's outline stands around it.
class Brush {
 public:
  Brush(cairo_t* cr, bool silhouette, double grow = 0)
      : cr_(cr), silhouette_(silhouette), grow_(grow) {}
  cairo_t* cr() const { return cr_; }
  bool silhouette() const { return silhouette_; }
  void fill(Rgb colour, double alpha = 1) const;
  void stroke(Rgb colour, double width) const;

 private:
  cairo_t* cr_;
  bool silhouette_;
  double grow_;
};

Rgb mix(Rgb a, Rgb b, double t);
void setColour(cairo_t* cr, Rgb colour, double alpha = 1);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

struct TextBox {
  double centreX, centreY, maxWidth, size;
};
// One line of bold text centred in the box, shrunk to fit its width. False when the font has
// no glyph for a character of the text.
bool drawText(cairo_t* cr, std::string_view text, const TextBox& box, Rgb colour);

}  // namespace artgen
