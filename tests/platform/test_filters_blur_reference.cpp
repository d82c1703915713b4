// The blur against a plain, per-channel implementation of the same box passes, and against
// itself split between any number of parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "filter_test_image.hpp"
#include "filters/blur_passes.hpp"
#include "platform/filters/kernels.hpp"

namespace platform {
namespace {

using filter_test::GuardedImage;
using filter_test::noise;
using filters::BlurVectors;

constexpr BlurVectors kKernels[] = {BlurVectors::Widest, BlurVectors::Sse2};

constexpr int kPasses = 3;
constexpr int kFractionBits = 7;

// One channel of the image as fixed-point ints, blurred the obvious way: each box pass sums
// the window around every pixel from scratch, holding the edge pixels past the ends.
std::vector<std::uint32_t> referenceBlur(const GuardedImage& image, double radius) {
  const int w = image.width, h = image.height;
  const double half = radius / kPasses;
  const int n = static_cast<int>(half);
  const auto fraction = static_cast<float>(half - n);
  const float scale = 1.0f / (static_cast<float>(2 * n + 1) + 2 * fraction);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int shift = 0; shift < 32; shift += 8) {
    std::vector<int> c(static_cast<std::size_t>(w) * h), next(c.size());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) c[y * w + x] = static_cast<int>((image.at(x, y) >> shift) & 0xff) << kFractionBits;
    }
    const auto pass = [&](bool alongRows) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto at = [&](int k) {
            return alongRows ? c[y * w + std::clamp(x + k, 0, w - 1)] : c[std::clamp(y + k, 0, h - 1) * w + x];
          };
          int sum = 0;
          for (int k = -n; k <= n; ++k) sum += at(k);
          float v = static_cast<float>(sum);
          if (fraction > 0) v += static_cast<float>(at(-n - 1) + at(n + 1)) * fraction;
          next[y * w + x] = static_cast<int>(v * scale + 0.5f);
        }
      }
      std::swap(c, next);
    };
    for (int p = 0; p < kPasses; ++p) pass(true);
    for (int p = 0; p < kPasses; ++p) pass(false);
    for (std::size_t i = 0; i < c.size(); ++i) {
      const int v = std::clamp((c[i] + (1 << (kFractionBits - 1))) >> kFractionBits, 0, 255);
      out[i] |= static_cast<std::uint32_t>(v) << shift;
    }
  }
  return out;
}

int worstChannelGap(const GuardedImage& image, const std::vector<std::uint32_t>& expected) {
  int worst = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((image.at(x, y) >> shift) & 0xff);
        const int b = static_cast<int>((expected[y * image.width + x] >> shift) & 0xff);
        worst = std::max(worst, std::abs(a - b));
      }
    }
  }
  return worst;
}

// Radii as a screen at scale 1 and at scale 2 asks for them (content radius times the scale),
// whole and fractional box widths, over images of odd and even sizes (the wide kernel takes
// pixels two at a time).
struct Case {
  int width, height;
  double radius;
};
constexpr Case kCases[] = {
    {61, 43, 1.5}, {61, 43, 4}, {61, 43, 8}, {97, 65, 16}, {97, 65, 32}, {97, 65, 10.7},
    {40, 7, 12},   {5, 50, 9},  {1, 30, 6},  {2, 2, 3},    {64, 40, 21},
};

TEST(BlurReference, MatchesThePlainBoxPassesWithinOnePerChannel) {
  for (const BlurVectors vectors : kKernels) {
    unsigned seed = 40;
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius
                                      << (vectors == BlurVectors::Widest ? " widest" : " sse2"));
      GuardedImage image = noise(c.width, c.height, ++seed);
      const std::vector<std::uint32_t> expected = referenceBlur(image, c.radius);
      FilterScratch scratch;
      filters::blurWith(image.view(), c.radius, scratch, {}, vectors);
      EXPECT_LE(worstChannelGap(image, expected), 1);
      EXPECT_TRUE(image.guardsIntact());
    }
  }
}

// The box weights are 16-bit fixed point, least exact where the box is widest: a full-screen
// blur's radii at scale 1 and 2, and far wider ones, stay within one of the plain passes.
TEST(BlurReference, WideBoxesStayWithinOnePerChannel) {
  constexpr Case kWide[] = {{160, 96, 16}, {160, 96, 32}, {160, 96, 63.5}, {130, 90, 120}};
  for (const BlurVectors vectors : kKernels) {
    unsigned seed = 70;
    for (const Case& c : kWide) {
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius
                                      << (vectors == BlurVectors::Widest ? " widest" : " sse2"));
      GuardedImage image = noise(c.width, c.height, ++seed);
      const std::vector<std::uint32_t> expected = referenceBlur(image, c.radius);
      FilterScratch scratch;
      filters::blurWith(image.view(), c.radius, scratch, {}, vectors);
      EXPECT_LE(worstChannelGap(image, expected), 1);
    }
  }
}

// The wide kernel does the SSE2 kernel's arithmetic lane for lane: the same pixels, bit for
// bit, over screen-wide images at both scales' radii (several column strips, odd columns left).
TEST(BlurReference, BothKernelsGiveTheSamePixels) {
  if (!filters::blur_passes::widePassesAvailable()) GTEST_SKIP() << "no AVX2 on this CPU";
  constexpr Case kScreens[] = {{241, 161, 16}, {241, 161, 32}, {240, 33, 4}, {199, 70, 8.5}};
  unsigned seed = 90;
  for (const Case& c : kScreens) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
    const GuardedImage original = noise(c.width, c.height, ++seed);
    GuardedImage wide = original, narrow = original;
    FilterScratch a, b;
    filters::blurWith(wide.view(), c.radius, a, {}, BlurVectors::Widest);
    filters::blurWith(narrow.view(), c.radius, b, {}, BlurVectors::Sse2);
    EXPECT_EQ(wide.data, narrow.data);
  }
}

// Parts run on threads of their own, as the renderer's workers run them.
FilterParallel threaded(int parts) {
  return FilterParallel{parts, [parts](const std::function<void(int)>& work) {
                          std::vector<std::thread> threads;
                          for (int p = 1; p < parts; ++p) threads.emplace_back(work, p);
                          work(0);
                          for (auto& t : threads) t.join();
                        }};
}

TEST(BlurReference, SplittingBetweenPartsChangesNoPixel) {
  for (const BlurVectors vectors : kKernels) {
    unsigned seed = 70;
    for (const Case& c : kCases) {
      for (const int parts : {2, 3, 8}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " radius " << c.radius
                                        << " parts " << parts);
        const GuardedImage original = noise(c.width * 3, c.height * 3, ++seed);
        GuardedImage whole = original, split = original;
        FilterScratch a, b;
        filters::blurWith(whole.view(), c.radius, a, {}, vectors);
        filters::blurWith(split.view(), c.radius, b, threaded(parts), vectors);
        EXPECT_EQ(whole.data, split.data);
      }
    }
  }
}

}  // namespace
}  // namespace platform
