#pragma once
// The sprite blitter's inner loop for turned or freely scaled images, four pixels a step with
// AVX2 on CPUs that have it. Lane for lane it does the SSE2 sampler's arithmetic, so the
// pixels are the same bit for bit.
#include <cstdint>

#include "platform/display/color.hpp"

namespace platform {

// Pixels [x, end) of a row, all wholly inside the sprite's box (no coverage, no clamping),
// sampling at su = u + 0.5 texel, sv = v + 0.5 texel, stepping by (du, dv) a pixel.
struct SampledRun {
  std::uint32_t* row;
  int x, end;
  std::int32_t u, v, du, dv;
  const std::uint32_t* texels;  // the padded texture
  int stride;                   // texels a padded row
  std::uint32_t alpha;          // 0..256
};

// Whether this CPU runs sampleRunWide().
bool wideSamplingAvailable();

// Draws whole groups of four pixels of `run`, advancing x, u and v past them: fewer than four
// are left for the caller. Only to be called when wideSamplingAvailable().
void sampleRunWide(SampledRun& run, BlendMode mode);

}  // namespace platform
