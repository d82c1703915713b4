/*
 * Slides each row sideways by a sine of its height, resampling it from a scratch copy back into
 * the view.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/filters/kernels.hpp"
#include "platform/filters/row_ops.hpp"

namespace platform::filters {

void wobble(const PixelView& view, double amplitude, double wavelength, double phase,
            FilterScratch& scratch) {
  // The negated test also turns away a NaN wavelength.
  if (view.empty() || amplitude == 0 || !(wavelength > 0)) return;
  const int w = view.width;
  std::uint32_t* line = scratch.image(0, w, 1).pixels;
  for (int y = 0; y < view.height; ++y) {
    // With amplitude 4, wavelength 2 and phase 0, row 0 shifts by 4 and row 1 by -4.
    const double shift =
        amplitude * std::sin(2 * std::numbers::pi * (y + 0.5) / wavelength + phase);
    // Moving right by `shift` reads from the left.
    const PixelShift from = splitShift(-shift);
    std::uint32_t* row = view.row(y);
    std::copy_n(row, w, line);
    shiftRow(line, w, from.whole, from.weight, row);
  }
}

}  // namespace platform::filters
