#pragma once
// A rectangle of one colour multiplied over the whole target: the screen-sized shade a shield
// or a dialog lays over the scene. Cairo leaves the multiply blend to pixman's general path,
// one channel at a time (about 9 ms for a screen at scale 2); this takes four pixels a step
// with the same sums, so the pixels are cairo's bit for bit.
#include "platform/display/color.hpp"
#include "platform/geometry.hpp"
#include "render/render_context.hpp"

namespace platform {

// Multiplies `color` at `opacity` over every pixel of the target when `box` (in the object's
// local units) covers the target whole through an unturned transform outside any clip, and
// says whether it did; otherwise it draws nothing and cairo must.
bool multiplyOverTarget(RenderContext& ctx, const Bounds& box, Color color, double opacity);

// The colour as cairo hands it to pixman: clamped, premultiplied, rounded to 16 bits a
// channel, of which pixman keeps the upper 8.
std::uint32_t cairoSolidPixel(Color color, double opacity);

}  // namespace platform
