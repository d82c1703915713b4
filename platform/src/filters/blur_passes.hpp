#pragma once
// The blur's box passes as its two kernels share them: the SSE2 one in blur.cpp and, for CPUs
// with AVX2, one that takes two rows or two columns of pixels a step. Lane for lane both do the
// same integer sums and fixed-point means, so their pixels are the same bit for bit.
#include <cstddef>
#include <cstdint>

#include "platform/filters/parallel.hpp"
#include "platform/filters/pixels.hpp"
#include "platform/filters/scratch.hpp"

namespace platform::filters {

enum class BlurVectors { Widest, Sse2 };

// blur() with the kernel chosen: Widest takes AVX2 where the CPU has it.
void blurWith(const PixelView& view, double radius, FilterScratch& scratch,
              const FilterParallel& parallel, BlurVectors vectors);

namespace blur_passes {

constexpr int kPasses = 3;
constexpr int kFractionBits = 7;  // a channel at most 255 << 7, within an int16

constexpr int kWeightBits = 16;  // the box weights' fixed point

// Half-width n at full weight, the pixel past each end at weight `fraction`. A pass's mean is
// (sum * whole + outer * part) >> kWeightBits, rounded, in unsigned 32-bit lanes: a window of
// channels at most 255 << kFractionBits, times weights that add up to 1 << kWeightBits, stays
// far below 2^32.
struct Box {
  int n;
  float fraction;
  std::uint32_t whole;  // 1 / total weight
  std::uint32_t part;   // fraction / total weight, 0 for a whole box
};

// The vertical passes take the image this many columns at a time, all three passes over them
// before the next: the two int16 images of so many columns stay in the core's cache.
constexpr int kStripColumns = 32;

// Pixels between the vertical passes, 4 int16 each, held strip by strip: a strip's rows follow
// one another, kRowShorts apart, so a vertical pass reads and writes memory in order.
struct Wide {
  static constexpr int kRowShorts = kStripColumns * 4;
  std::int16_t* data;
  int width, height;

  static int strips(int width) { return (width + kStripColumns - 1) / kStripColumns; }
  static std::size_t shortsFor(int width, int height) {
    return static_cast<std::size_t>(strips(width)) * static_cast<std::size_t>(height) * kRowShorts;
  }
  // Pixel x of row y.
  std::int16_t* at(int x, int y) const {
    const std::ptrdiff_t strip = x / kStripColumns;
    return data + (strip * height + y) * kRowShorts + (x % kStripColumns) * 4;
  }
};

// Whether this CPU runs the kernels below.
bool widePassesAvailable();

// Ints a padded line of a row pair takes: width plus n + 1 pixels past each end, two rows of
// four channels a pixel.
inline std::size_t pairLineInts(int width, const Box& box) {
  return static_cast<std::size_t>(width + 2 * (box.n + 1)) * 8;
}

// Rows `a` and `b` of `width` pixels through the three horizontal passes into rows y and
// y + 1 of `out`, with two lines of pairLineInts() ints.
void blurRowPairWide(const std::uint32_t* a, const std::uint32_t* b, const Box& box,
                     std::int32_t* lines, const Wide& out, int y);

// One vertical pass over `count` columns of a strip, two at a time while two are left;
// returns how many it did. Column i of row y is read at in + y * Wide::kRowShorts + 4 * i and
// written there in `out`, or when out is null as pixel x0 + i of the view's row y. `sums`
// holds four ints a column.
int boxColumnsWide(const std::int16_t* in, int height, int count, const Box& box,
                   std::int32_t* sums, std::int16_t* out, const PixelView& pixels, int x0);

}  // namespace blur_passes
}  // namespace platform::filters
