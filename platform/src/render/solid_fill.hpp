#pragma once
// A rectangle of one colour laid or multiplied over the target: the screen-sized shade a shield
// lays over the scene, a dialog's panel and its shadow. Cairo fills them on one thread, and
// leaves the multiply blend to pixman's general path, one channel at a time (about 9 ms for a
// screen at scale 2); these take four pixels a step on the sprites' threads with the same sums,
// so the pixels are cairo's bit for bit.
#include <cstdint>

#include "platform/display/color.hpp"
#include "platform/geometry.hpp"
#include "render/render_context.hpp"
#include "render/sprite_blit.hpp"

namespace platform {

// Lays (BlendMode::Normal) or multiplies `color` at `opacity` over the pixels that `box` (in the
// object's local units) covers, through an unturned transform outside any clip, and says
// whether it did: the pixels it covers whole are queued with the sprites, so that they land in
// order among them; those its edges cut are cairo's, drawn under a clip on whole pixels with the
// context's operator. A box that covers no pixel whole, another blend, transform or clip draws
// nothing and leaves it to cairo.
bool fillSolidOverTarget(RenderContext& ctx, const Bounds& box, Color color, double opacity,
                         BlendMode mode);

// The colour as cairo hands it to pixman: clamped, premultiplied, rounded to 16 bits a
// channel, of which pixman keeps the upper 8.
std::uint32_t cairoSolidPixel(Color color, double opacity);

// Pixels [x0, x1) x [y0, y1) of the target, within its clip, under the premultiplied `shade`
// as pixman's over (Normal) or multiply combiner does.
void fillSolidPixels(const BlitTarget& target, std::uint32_t shade, BlendMode mode, int x0, int y0,
                     int x1, int y1);

}  // namespace platform
