#pragma once
// A rectangle's linear gradient on the sprites' threads (a window's backdrop, a banner). Cairo
// hands a gradient to pixman, which works it out on one thread: a screen-wide band takes a
// fifth of a millisecond at scale 2. Set up here as cairo sets it up, pixman composites it band
// by band in its place among the sprites (queued_gradient.hpp), bit for bit as cairo's.
#include <cairo.h>

#include "platform/geometry.hpp"
#include "render/render_context.hpp"

namespace platform {

// Queues `linear` (a linear gradient, padded) over `box` (local units) and says whether it
// did: only for a box whose edges fall on whole pixels through an unturned transform, drawn
// with over, outside any clip, and a gradient cairo samples as such (not one colour, not
// degenerate, not of unit scale, within pixman's range). Otherwise nothing is drawn.
bool fillGradientOverTarget(RenderContext& ctx, const Bounds& box, cairo_pattern_t* linear);

}  // namespace platform
