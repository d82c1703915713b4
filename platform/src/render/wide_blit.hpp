#pragma once
// The sprite blitter's inner loops with AVX2, for CPUs that have it: sampling turned or freely
// scaled images eight (then four) pixels a step, and laying whole-texel images eight pixels a
// step. Lane for
// lane they do the SSE2 loops' arithmetic, so the pixels are the same bit for bit.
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

// Whether this CPU runs sampleRunWide() and composeRunWide().
bool wideSamplingAvailable();

// Draws whole groups of eight, then four, pixels of `run`, advancing x, u and v past them:
// fewer than four are left for the caller. Only to be called when wideSamplingAvailable().
void sampleRunWide(SampledRun& run, BlendMode mode);

// Pixels row[0 .. n) take texels src[0], src[step], ... (step 1 or -1) times alpha / 256,
// blended as `mode` says, eight at a time: returns how many it drew, fewer than eight short
// of n. Only to be called when wideSamplingAvailable().
int composeRunWide(std::uint32_t* row, const std::uint32_t* src, int step, int n,
                   std::uint32_t alpha, BlendMode mode);

}  // namespace platform
