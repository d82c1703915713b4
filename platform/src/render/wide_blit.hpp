#pragma once
// The sprite blitter's inner loops with AVX2, for CPUs that have it: sampling turned or freely
// scaled images eight pixels a step, edges included, and laying whole-texel images eight
// pixels a step. Lane for lane they do the SSE2 loops' arithmetic, so the pixels are the same
// bit for bit.
#include <cstdint>

#include "platform/display/color.hpp"

namespace platform {

// One texture axis of a sampled sprite, in 16.16 fixed-point texels.
struct SampledAxis {
  std::int32_t limit;             // the largest sample coordinate inside the padded texture
  std::int32_t innerLo, innerHi;  // a pixel at [innerLo, innerHi] lies wholly inside the box
  double size;                    // the box, in texels
  double pixelsPerTexel;          // device pixels per texel along the axis
  // Whether every coordinate in [innerLo, innerHi] takes the whole coverage, 256, as it does
  // unless the box is enlarged so far that the fixed-point bounds round inward.
  bool innerWhole;
};

// Whether every fixed-point coordinate in [axis.innerLo, axis.innerHi] has the edge
// coverage 256 (the coverage falls towards both ends of that span, so its ends decide).
bool innerCoverageWhole(const SampledAxis& axis);

// What every row of a turned or freely scaled sprite shares.
struct SampledSprite {
  const std::uint32_t* texels;  // the padded texture
  int stride;                   // texels a padded row
  std::uint32_t alpha;          // 0..256
  std::int32_t du, dv;          // texel steps a pixel along a row
  SampledAxis u, v;
};

// Whether this CPU runs sampleRowWide() and composeRunWide().
bool wideSamplingAvailable();

// Pixels [x, end) of `row`, the first at texel coordinates (u, v): each sampled at u + 0.5 and
// v + 0.5 texel, clamped into the padded texture, its coverage of the box's edges taken by
// its distance to them (as blitSprite()'s edge pixels), blended as `mode` says. Only to be
// called when wideSamplingAvailable().
void sampleRowWide(const SampledSprite& sprite, std::uint32_t* row, int x, int end,
                   std::int32_t u, std::int32_t v, BlendMode mode);

// Pixels row[0 .. n) take texels src[0], src[step], ... (step 1 or -1) times alpha / 256,
// blended as `mode` says, eight at a time: returns how many it drew, fewer than eight short
// of n. Only to be called when wideSamplingAvailable().
int composeRunWide(std::uint32_t* row, const std::uint32_t* src, int step, int n,
                   std::uint32_t alpha, BlendMode mode);

}  // namespace platform
