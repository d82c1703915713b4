#pragma once
// The pictures the screens stretch and tint: bars, strips, frames, rays, overlays, the home
// map's world and skyline, marks and words, each filling its own file size.
#include <cairo.h>

#include "assets/placeholder_looks.hpp"

namespace artgen {

// False when the font lacks a glyph of the shape's text.
bool drawShape(cairo_t* cr, const vostrel::assets::looks::ShapeLook& shape);

}  // namespace artgen
