#pragma once
// A linear gradient queued with the sprites, set up as cairo sets it up for pixman (its stops,
// points and sampling; see gradient_fill.hpp), and drawn by pixman a band of rows at a time.
// Pixman works each row of a gradient out on its own, so any split of the rows gives the
// pixels cairo's one composite would.
#include <cstdint>
#include <vector>

#include "render/pixman_sampling.hpp"
#include "render/sprite_blit.hpp"

namespace platform {

struct GradientStop {
  std::int32_t offset;    // 16.16
  std::uint16_t argb[4];  // unpremultiplied, as pixman takes them: alpha, red, green, blue
};

struct QueuedGradient {
  std::int32_t from[2], to[2];  // the gradient's points, 16.16, in its own space
  std::vector<GradientStop> stops;
  PixmanSampling sampling;
  int x0, y0, x1, y1;  // the pixels it covers, within the target
};

// Rows [y0, y1) of the gradient laid over the target with pixman's over.
void drawGradientRows(const QueuedGradient& gradient, const BlitTarget& target, int y0, int y1);

}  // namespace platform
