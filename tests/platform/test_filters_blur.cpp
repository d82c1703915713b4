/*
 * Checks the blur and zoom blur kernels by properties an exact result must have: flat images stay
 * flat, light is neither gained nor lost, spread is bounded and zero strength does nothing. Most
 * tests build an image, run a kernel in place on its view with a scratch buffer, then read the
 * pixels back. The last zoom test compares the kernel bit for bit with plainZoomBlur, so the
 * arithmetic there and in plainZoomBlurPixel has to follow the kernel's rounding and pass order
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/filters/apply.hpp"
#include "platform/filters/kernels.hpp"
#include "platform/filters/sampling.hpp"
#include "filter_test_image.hpp"

namespace platform {
namespace {

using pixel::alpha;
using pixel::blue;
using pixel::green;
using pixel::pack;
using pixel::red;

using Image = filter_test::GuardedImage;
using filter_test::noise;

// --- blur ---

TEST(Blur, AUniformImageStaysExactlyTheSame) {
  for (const double radius : {0.5, 1.0, 2.7, 9.0, 40.0}) {
    // The 10x6 and 1x5 images are narrower than the boxes of the widest radius, so a window can
    // run past both ends at once. Exact equality also requires that the box weights add up to one
    // after rounding.
    for (const auto& [w, h] : {std::pair{48, 32}, std::pair{10, 6}, std::pair{1, 5}}) {
      Image image(w, h, pack(200, 150, 100, 50));
      FilterScratch scratch;
      filters::blur(image.view(), radius, scratch);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          ASSERT_EQ(image.at(x, y), pack(200, 150, 100, 50)) << radius << " at " << x << "," << y;
        }
      }
      EXPECT_TRUE(image.guardsIntact());
    }
  }
}

// The block and the lone pixel lie far enough inside that even radius 12 does not reach an edge.
// The lone pixel at 20 spreads to about 8, so no light is lost or repeated there.
TEST(Blur, KeepsTheTotalOfEachChannelAwayFromTheEdges) {
  for (const double radius : {1.0, 4.5, 12.0}) {
    Image image(96, 80);
    for (int y = 30; y < 50; ++y) {
      for (int x = 40; x < 52; ++x) image.at(x, y) = pack(255, 255, 128, (x * 7 + y) % 64);
    }
    image.at(20, 20) = pack(90, 10, 80, 0);  // a lone pixel too
    std::vector<double> before;
    // The order is alpha, red, green, blue, which the loop below rebuilds from its index: i = 2
    // gives shift 24 - 16 = 8, green.
    for (int shift : {24, 16, 8, 0}) before.push_back(image.sum(shift));
    FilterScratch scratch;
    filters::blur(image.view(), radius, scratch);
    for (std::size_t i = 0; i < 4; ++i) {
      const double after = image.sum(24 - 8 * static_cast<int>(i));
      // The slack covers rounding in every touched pixel. Alpha starts at 240 * 255 + 90 = 61290,
      // so it may move by about 311.
      EXPECT_NEAR(after, before[i], before[i] * 0.005 + 5) << "radius " << radius << " channel " << i;
    }
    EXPECT_TRUE(image.allPremultiplied());
  }
}

// Noise runs up to the borders here, where edge handling can change the total slightly. The check
// is therefore on the mean, within half a level.
TEST(Blur, KeepsTheMeanOfALargeImage) {
  Image image = noise(160, 120, 21);
  const double before = image.sum(16) / (160 * 120);
  FilterScratch scratch;
  filters::blur(image.view(), 6, scratch);
  EXPECT_NEAR(image.sum(16) / (160 * 120), before, 0.5);
  EXPECT_TRUE(image.allPremultiplied());
  EXPECT_TRUE(image.guardsIntact());
}

TEST(Blur, SpreadsAPointSymmetricallyAndNoFartherThanTheRadius) {
  constexpr int kSize = 41, kMid = 20;
  for (const double radius : {3.0, 7.5, 12.0}) {
    SCOPED_TRACE(radius);
    Image image(kSize, kSize);
    image.at(kMid, kMid) = 0xffffffff;
    FilterScratch scratch;
    filters::blur(image.view(), radius, scratch);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const std::uint32_t p = image.at(x, y);
        // The middle is 20 of 0 to 40, so the mirrored coordinate 40 - x is in range for every x.
        ASSERT_EQ(p, image.at(2 * kMid - x, y)) << x << "," << y;
        ASSERT_EQ(p, image.at(x, 2 * kMid - y)) << x << "," << y;
        // Three box passes each widen the point by at most ceil(radius / 3) pixels. At radius 7.5
        // that is 3 * 3 = 9, a little past the radius itself because a fractional box still
        // touches the next pixel.
        if (std::max(std::abs(x - kMid), std::abs(y - kMid)) > 3 * std::ceil(radius / 3)) {
          ASSERT_EQ(p, 0u) << x << "," << y;
        }
      }
    }
    // Falls off from the middle.
    EXPECT_GT(alpha(image.at(kMid, kMid)), alpha(image.at(kMid + static_cast<int>(radius / 2), kMid)));
    // Stops one short because it reads x + 1. Equality is allowed since the tail is a run of
    // zeros.
    for (int x = kMid; x < kSize - 1; ++x) {
      EXPECT_GE(alpha(image.at(x, kMid)), alpha(image.at(x + 1, kMid))) << x;
    }
  }
}

TEST(Blur, NoRadiusChangesNothing) {
  const Image original = noise(17, 9, 4);
  Image image = original;
  FilterScratch scratch;
  filters::blur(image.view(), 0, scratch);
  // The data includes the guard pixels, so this also shows that nothing was written around the
  // image.
  EXPECT_EQ(image.data, original.data);
}

TEST(Blur, ContentUnitsScaleWithThePixelsPerUnit) {
  Image atOne(64, 48), atTwo(64, 48);
  atOne.at(30, 20) = atTwo.at(30, 20) = 0xffffffff;
  FilterScratch scratch;
  filters::blur(atOne.view(), 9, scratch);
  PixelView view = atTwo.view();
  // A radius of 4.5 units at 2 pixels per unit is 9 pixels, the radius used directly above. The
  // scratch is reused as that blur left it, so stale contents must not affect the result.
  applyFilter(Filter(FilterKind::Blur).with("radius", 4.5), view, scratch, 2);
  EXPECT_EQ(atOne.data, atTwo.data);
}

TEST(Blur, AScratchThatHasServedAnImageSizeGrowsNoMore) {
  FilterScratch scratch;
  Image image = noise(120, 80, 9);
  filters::blur(image.view(), 20, scratch);
  // Measured after the first blur, which is the one allowed to allocate. Repeats at the same size,
  // and then a smaller radius, must fit in what is already held.
  const std::size_t held = scratch.bytesHeld();
  for (int i = 0; i < 3; ++i) filters::blur(image.view(), 20, scratch);
  filters::blur(image.view(), 5, scratch);
  EXPECT_EQ(scratch.bytesHeld(), held);
}

// --- zoom blur ---

TEST(ZoomBlur, AUniformImageStaysExactlyTheSame) {
  // By the formula in plainZoomBlur these intensities run from one pass to seven. Averaging equal
  // values is exact even when rounding up: (99 + 99 + 1) >> 1 = 99.
  for (const double intensity : {0.05, 1.0, 6.0}) {
    Image image(40, 30, pack(255, 12, 200, 99));
    FilterScratch scratch;
    filters::zoomBlur(image.view(), 0.3, 0.6, intensity, 2, scratch);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) ASSERT_EQ(image.at(x, y), pack(255, 12, 200, 99)) << intensity;
    }
    EXPECT_TRUE(image.guardsIntact());
  }
}

// The size is odd so that the centre, 0.5 * 21 = 10.5, is the middle of pixel 10. Scaling toward
// it leaves that pixel sampling itself in every pass; with an even size the centre would fall
// between pixels.
TEST(ZoomBlur, ThePixelAtTheCentreKeepsItsValue) {
  Image image = noise(21, 21, 13);
  const std::uint32_t centre = image.at(10, 10);
  FilterScratch scratch;
  filters::zoomBlur(image.view(), 0.5, 0.5, 2, 1, scratch);
  EXPECT_EQ(image.at(10, 10), centre);
  EXPECT_TRUE(image.allPremultiplied());
}

// A bright column at x = 20 on a strip whose centre is its left edge: every pixel averages the
// image between itself and 1 - e^-intensity of the way in, so the light streaks outward from
// the column as far as 20 e^intensity (with a soft end a few pixels long) and never inward.
TEST(ZoomBlur, StreaksRunFromTheCentreOutAsFarAsTheIntensityReaches) {
  for (const double intensity : {0.2, 0.4}) {
    SCOPED_TRACE(intensity);
    Image image(64, 8);
    for (int y = 0; y < 8; ++y) image.at(20, y) = 0xffffffff;
    FilterScratch scratch;
    filters::zoomBlur(image.view(), 0, 0.5, intensity, 0.5, scratch);
    // The column's middle is at 20.5, and a pixel sees it while its innermost sample, at
    // e^-intensity of its distance, is not beyond it. That gives 25 for intensity 0.2 and 30 for
    // 0.4.
    const int reach = static_cast<int>(20.5 * std::exp(intensity));
    for (int x = 0; x < 20; ++x) EXPECT_EQ(image.at(x, 4), 0u) << x;
    for (int x = 21; x < reach; ++x) EXPECT_GT(alpha(image.at(x, 4)), 0u) << x;
    // Each bilinear pass softens the end a little, so pixels are required to be black only from
    // six past the reach.
    for (int x = reach + 6; x < 64; ++x) EXPECT_EQ(image.at(x, 4), 0u) << x;
    EXPECT_TRUE(image.allPremultiplied());
  }
}

TEST(ZoomBlur, NoIntensityChangesNothing) {
  const Image original = noise(30, 20, 2);
  Image image = original;
  FilterScratch scratch;
  // In the plain version's terms, zero intensity gives log2(1) = 0 passes, clamped to one at scale
  // 1, where each pixel is averaged with itself.
  filters::zoomBlur(image.view(), 0.5, 0.5, 0, 2, scratch);
  EXPECT_EQ(image.data, original.data);
}

TEST(ZoomBlur, RepeatedAveragingDoesNotDriftBrighter) {
  // An image of two levels one apart: every average has a half to round.
  Image image(80, 60);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) image.at(x, y) = (x + y) % 2 ? pack(255, 101, 101, 101) : pack(255, 100, 100, 100);
  }
  FilterScratch scratch;
  // This takes nine passes by the plain formula. Rounding every half up would lift the mean from
  // 100.5 toward 101, so the passes have to alternate their rounding.
  filters::zoomBlur(image.view(), 0.5, 0.5, 3, 0.5, scratch);
  EXPECT_NEAR(image.sum(16) / (80 * 60), 100.5, 0.3);
}

// The zoom blur as plainly as it can be written: per pass, every pixel averaged with the
// bilinear sample (rounded after each axis) of the pass's input scaled toward the centre.
std::uint32_t plainZoomBlurPixel(const Image& in, int x, int y, double cx, double cy,
                                 double scale, bool roundUp) {
  // Scales the pixel's middle toward the centre, then returns to index space: x = 20, cx = 10 and
  // scale 0.5 give 14.75. Regrouping the terms can change the last bits of the result, and the
  // comparison is exact.
  const double sx = cx + (0.5 - cx) * scale - 0.5 + x * scale;
  const auto tx = filters::tapAt(static_cast<float>(sx), in.width);
  const auto ty = filters::tapAt(static_cast<float>(cy + (y + 0.5 - cy) * scale - 0.5), in.height);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto c = [&](int px, int py) { return (in.at(px, py) >> shift) & 0xffu; };
    // Down each column first, then across, rounding each.
    const auto down = [&](int px) {
      // Weights are in 256ths and 128 rounds to nearest: 10 and 20 at weight 64 give 3328 >> 8 =
      // 13.
      return (c(px, ty.first) * (256 - ty.weight) + c(px, ty.second) * ty.weight + 128) >> 8;
    };
    const std::uint32_t left = down(tx.first), right = down(tx.second);
    const std::uint32_t sample = (left * (256 - tx.weight) + right * tx.weight + 128) >> 8;
    // With 101 and 100 the result is 101 when rounding up and 100 otherwise. It cannot exceed 255,
    // so it never spills into the next channel.
    out |= ((sample + c(x, y) + (roundUp ? 1 : 0)) >> 1) << shift;
  }
  return out;
}

Image plainZoomBlur(const Image& original, double centerX, double centerY, double intensity,
                    double grain) {
  Image image = original;
  const double cx = centerX * image.width, cy = centerY * image.height;
  double reach = 0;
  for (const double x : {0.0, double(image.width)}) {
    for (const double y : {0.0, double(image.height)}) {
      // The farthest corner moves the most for a given change of scale, so it decides how finely
      // the scales must be spaced.
      reach = std::max(reach, std::hypot(x - cx, y - cy));
    }
  }
  // The cap keeps log1p(-spacing) finite when the grain is as large as the image.
  const double spacing = std::min(std::max(grain, 0.5) / reach, 0.999);
  // Passes double the number of samples, so n of them cover 2^n - 1 steps. For 61x37, centred,
  // intensity 0.6 and grain 2, about 10.4 steps are needed, which takes 4 passes. The limit of 10
  // can leave the steps wider than the grain.
  const int passes = std::clamp(
      static_cast<int>(std::ceil(std::log2(intensity / -std::log1p(-spacing) + 1))), 1, 10);
  // Squaring the scale after each pass gives m, m^2, m^4, m^8. With 4 passes the innermost sample
  // is at m^15 = e^-intensity, and all 16 are evenly spaced in the exponent.
  const double m = std::exp(-intensity / ((1 << passes) - 1));
  double scale = m;
  for (int pass = 0; pass < passes; ++pass, scale *= scale) {
    // Every pixel must read the pass's input, so the pass works from a copy while it overwrites
    // the image.
    const Image in = image;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        image.at(x, y) = plainZoomBlurPixel(in, x, y, cx, cy, scale, pass % 2 == 0);
      }
    }
  }
  return image;
}

// The row-wise zoom blur (rows mixed once, columns stepped several pixels at a time, bands on
// threads) gives the plain one's pixels exactly, for odd sizes at both scales and centres
// inside, on the edge and outside.
TEST(ZoomBlur, MatchesThePlainPerPixelAverageExactly) {
  struct Case {
    int w, h;
    double cx, cy, intensity, grain;
  };
  // The first four cases are pairs with size and grain both doubled, which keeps the pass count
  // the same. The centre at 1.4, -0.2 sends sample positions past the image edge, and the
  // one-pixel width leaves no second column to mix.
  const Case cases[] = {
      {61, 37, 0.5, 0.5, 0.6, 2},  {122, 74, 0.5, 0.5, 0.6, 4},  {61, 37, 0.2, 0.9, 3, 2},
      {122, 74, 0.2, 0.9, 3, 4},   {45, 53, 0, 0.5, 0.3, 0.5},  {90, 106, 1.4, -0.2, 1.5, 1},
      {7, 5, 0.5, 0.5, 6, 2},      {1, 9, 0.5, 0.3, 1, 2},
  };
  // Four parts run one after another, last first: the split into bands shows, not the threads.
  const FilterParallel threads[] = {
      FilterParallel{},
      FilterParallel{4, [](const std::function<void(int)>& work) {
                       // Running the last band first exposes a band that relies on rows an earlier
                       // one has already finished.
                       for (int part = 3; part >= 0; --part) work(part);
                     }}};
  for (const Case& c : cases) {
    for (const FilterParallel& parallel : threads) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.cx << "," << c.cy
                                      << " intensity " << c.intensity << " parts "
                                      << parallel.partCount());
      const Image original = noise(c.w, c.h, static_cast<unsigned>(c.w * 31 + c.h));
      Image image = original;
      FilterScratch scratch;
      filters::zoomBlur(image.view(), c.cx, c.cy, c.intensity, c.grain, scratch, parallel);
      ASSERT_EQ(image.data, plainZoomBlur(original, c.cx, c.cy, c.intensity, c.grain).data);
      EXPECT_TRUE(image.guardsIntact());
    }
  }
}

}  // namespace
}  // namespace platform
