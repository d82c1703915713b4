// The filters that take four or eight pixels a step (AVX2 where the CPU has it), against plain
// one-pixel versions of the same formulas over seeded noise, at the sizes of both scales cut
// down and at widths that leave every kind of remainder: the pixels must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "filter_test_image.hpp"
#include "filters/color_kernels.hpp"
#include "filters/row_kernels.hpp"
#include "platform/filters/kernels.hpp"
#include "platform/filters/row_ops.hpp"
#include "platform/filters/sampling.hpp"

namespace platform {
namespace {

using filter_test::GuardedImage;
using filter_test::noise;

// Widths around the steps of 2, 4 and 8 pixels, and a screen row at scale 1 and 2.
constexpr int kWidths[] = {1, 3, 4, 7, 8, 9, 15, 17, 31, 480, 960};

TEST(FilterVectorReference, MixingRowsGivesMixBlocksPixelsWithEveryKernel) {
  for (const int width : kWidths) {
    GuardedImage rows = noise(width, 2, static_cast<unsigned>(width));
    for (const std::uint32_t f : {0u, 1u, 77u, 128u, 255u}) {
      for (const auto vectors :
           {filters::row_kernels::RowVectors::Widest, filters::row_kernels::RowVectors::Sse2}) {
        // Exactly as wide as the row, so a write past it is a heap overflow.
        std::vector<std::uint32_t> out(static_cast<std::size_t>(width));
        filters::row_kernels::mixRows(&rows.at(0, 0), &rows.at(0, 1), f, out.data(), width,
                                      vectors);
        for (int x = 0; x < width; ++x) {
          const std::uint32_t a = rows.at(x, 0), b = rows.at(x, 1);
          ASSERT_EQ(out[static_cast<std::size_t>(x)], filters::mixBlock(a, b, a, b, f, 0))
              << "width " << width << " f " << f << " x " << x;
        }
      }
    }
  }
}

// --- colour maps ---

// One pixel at a time in floats: out_c = (wr r + wg g) + (wb b + offset a), held to 0..a and
// rounded to even; alpha kept.
void plainColorMatrix(GuardedImage& image, const filters::ColorMatrix& m) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      const auto a = static_cast<float>(pixel::alpha(p));
      const float in[3] = {static_cast<float>(pixel::red(p)), static_cast<float>(pixel::green(p)),
                           static_cast<float>(pixel::blue(p))};
      std::uint32_t out[3];
      for (int c = 0; c < 3; ++c) {
        const auto w = [&](int from) { return static_cast<float>(m.weights[c][from]); };
        const float v = (w(0) * in[0] + w(1) * in[1]) +
                        (w(2) * in[2] + static_cast<float>(m.offset[c]) * a);
        out[c] = static_cast<std::uint32_t>(std::nearbyint(std::max(std::min(v, a), 0.0f)));
      }
      image.at(x, y) = pixel::pack(pixel::alpha(p), out[0], out[1], out[2]);
    }
  }
}

TEST(FilterVectorReference, ColourMapsGiveThePlainOnesPixelsWithEveryKernel) {
  const filters::ColorMatrix maps[] = {
      filters::sepiaMatrix(1),
      filters::desaturateMatrix(0.7),
      filters::duotoneMatrix(Color{0.2, 0, 0.3, 1}, Color{1, 0.9, 0.4, 1}),
      filters::contrastMatrix(1.5),
      filters::brightnessMatrix(-0.3),
  };
  unsigned seed = 40;
  for (const filters::ColorMatrix& map : maps) {
    for (const int width : kWidths) {
      for (const auto vectors : {filters::ColorVectors::Widest, filters::ColorVectors::Sse2}) {
        SCOPED_TRACE(testing::Message() << "width " << width << " map " << seed);
        const GuardedImage original = noise(width, 3, ++seed);
        GuardedImage fast = original, plain = original;
        filters::applyColorMatrixWith(fast.view(), map, vectors);
        plainColorMatrix(plain, map);
        ASSERT_EQ(fast.data, plain.data);
      }
    }
  }
}

// --- channel offset ---

// Red sampled at (x - dx, y - dy) and blue at (x + dx, y + dy): down the two columns first,
// then across, both rounded, the edges held; alpha the most of the three.
GuardedImage plainChannelOffset(const GuardedImage& source, double dx, double dy) {
  GuardedImage out = source;
  const int w = source.width, h = source.height;
  const auto sample = [&](int x, int y, double sx, double sy) {
    const filters::PixelShift across = filters::splitShift(sx);
    const filters::Tap down = filters::tapAt(static_cast<float>(y + sy), h);
    const int x0 = std::clamp(x + across.whole, 0, w - 1);
    const int x1 = std::clamp(x + across.whole + 1, 0, w - 1);
    return filters::mixBlock(source.at(x0, down.first), source.at(x1, down.first),
                             source.at(x0, down.second), source.at(x1, down.second), across.weight,
                             down.weight);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t r = sample(x, y, -dx, -dy), g = source.at(x, y);
      const std::uint32_t b = sample(x, y, dx, dy);
      const std::uint32_t a = std::max({pixel::alpha(r), pixel::alpha(g), pixel::alpha(b)});
      out.at(x, y) = pixel::pack(a, pixel::red(r), pixel::green(g), pixel::blue(b));
    }
  }
  return out;
}

TEST(FilterVectorReference, ChannelOffsetGivesThePlainOnesPixels) {
  struct Case {
    int w, h;
    double dx, dy;
  };
  // The TV effect's offsets at both scales (whole rows down, a fraction across), fractions both
  // ways, offsets past the image's edges.
  const Case cases[] = {{61, 37, 3.7, 1},    {122, 74, 7.4, 2},  {122, 74, -2.2, 2},
                        {31, 17, 0.5, -2.25}, {9, 40, -1, 40},    {33, 5, 40, 0.5},
                        {960, 20, 3.96, 2}};
  const FilterParallel threads[] = {
      FilterParallel{},
      FilterParallel{3, [](const std::function<void(int)>& work) {
                       for (int part = 2; part >= 0; --part) work(part);
                     }}};
  for (const Case& c : cases) {
    for (const FilterParallel& parallel : threads) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " by " << c.dx << "," << c.dy
                                      << " parts " << parallel.partCount());
      const GuardedImage original = noise(c.w, c.h, static_cast<unsigned>(c.w + 7 * c.h));
      GuardedImage image = original;
      FilterScratch scratch;
      filters::channelOffset(image.view(), c.dx, c.dy, scratch, parallel);
      ASSERT_EQ(image.data, plainChannelOffset(original, c.dx, c.dy).data);
      EXPECT_TRUE(image.guardsIntact());
    }
  }
}

// --- vignette ---

void plainVignette(GuardedImage& image, double radius, double softness) {
  const double w = image.width, h = image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
      const double d = std::sqrt(2 * (u * u + v * v));
      double fade = d < radius ? 0 : 1;
      if (radius + softness > radius) {
        const double t = std::clamp((d - radius) / (radius + softness - radius), 0.0, 1.0);
        fade = t * t * (3 - 2 * t);
      }
      const auto k = static_cast<std::uint32_t>(std::lround((1 - fade) * 256));
      const std::uint32_t p = image.at(x, y);
      std::uint32_t out = p & 0xff000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((p >> shift) & 0xff) * k + 128) >> 8) << shift;
      }
      image.at(x, y) = out;
    }
  }
}

TEST(FilterVectorReference, VignetteGivesThePlainOnesPixels) {
  struct Case {
    int w, h;
    double radius, softness;
  };
  // The default, a wide soft edge, one darkening from the centre, a hard edge.
  const Case cases[] = {{61, 37, 0.5, 0.5},  {122, 74, 0.5, 0.5}, {31, 17, 0.2, 1.5},
                        {17, 31, 0, 0.75},   {45, 22, 0.6, 0},    {480, 20, 0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " radius " << c.radius
                                    << " softness " << c.softness);
    const GuardedImage original = noise(c.w, c.h, static_cast<unsigned>(c.w * 3 + c.h));
    GuardedImage image = original, plain = original;
    filters::vignette(image.view(), c.radius, c.softness);
    plainVignette(plain, c.radius, c.softness);
    ASSERT_EQ(image.data, plain.data);
    EXPECT_TRUE(image.guardsIntact());
  }
}

}  // namespace
}  // namespace platform
