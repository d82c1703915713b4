#pragma once
// The pictures that are no figures: icons (a sign on a coloured disc), masks (a white shape on
// black) and screen panels (a gradient with the title).
#include <cairo.h>

#include "assets/placeholder_looks.hpp"

namespace artgen {

// False when the glyph is missing from the font.
bool drawIcon(cairo_t* cr, const vostrel::assets::looks::IconLook& icon, int size);
void drawMask(cairo_t* cr, const vostrel::assets::looks::MaskLook& mask);
bool drawPanel(cairo_t* cr, const vostrel::assets::looks::PanelLook& panel);

}  // namespace artgen
