#pragma once
// Row-at-a-time resampling shared by the filters that move pixels: the same rounding as
// mixBlock() (sampling.hpp), several pixels at a time.
#include <cstdint>

namespace platform::filters {

// A shift split into whole pixels and the weight, in 1/256, of the pixel after.
struct PixelShift {
  int whole;
  std::uint32_t weight;
};
PixelShift splitShift(double shift);

// out[i] = r0[i] (256 - fy) + r1[i] fy in 1/256, for i < count.
void blendRows(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t fy,
               std::uint32_t* out, int count);

// out[x] = row[x + offset] (256 - fx) + row[x + offset + 1] fx in 1/256, for x < width, reading
// the edge pixels of the width-pixel row wherever that falls outside it.
void shiftRow(const std::uint32_t* row, int width, int offset, std::uint32_t fx,
              std::uint32_t* out);

}  // namespace platform::filters
