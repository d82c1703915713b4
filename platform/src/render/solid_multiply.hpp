#pragma once
// A rectangle of one colour multiplied over the target: the screen-sized shade a shield lays
// over the scene, a dialog's shadow. Cairo leaves the multiply blend to pixman's general path,
// one channel at a time (about 9 ms for a screen at scale 2); this takes four pixels a step
// with the same sums, so the pixels are cairo's bit for bit.
#include <cstdint>

#include "platform/display/color.hpp"
#include "platform/geometry.hpp"
#include "render/render_context.hpp"
#include "render/sprite_blit.hpp"

namespace platform {

// Multiplies `color` at `opacity` over the pixels that `box` (in the object's local units)
// covers, through an unturned transform outside any clip, and says whether it did: the pixels
// it covers whole are queued with the sprites, so that they land in order among them; those
// its edges cut are cairo's, drawn under a clip on whole pixels. A box that covers no pixel
// whole, or another transform or clip, draws nothing and leaves it to cairo.
bool multiplyOverTarget(RenderContext& ctx, const Bounds& box, Color color, double opacity);

// The colour as cairo hands it to pixman: clamped, premultiplied, rounded to 16 bits a
// channel, of which pixman keeps the upper 8.
std::uint32_t cairoSolidPixel(Color color, double opacity);

// Pixels [x0, x1) x [y0, y1) of the target, within its clip, multiplied by the premultiplied
// `shade` as pixman's multiply combiner does.
void multiplyPixels(const BlitTarget& target, std::uint32_t shade, int x0, int y0, int x1, int y1);

}  // namespace platform
