// The iris, the wood cut and the swirl against plain implementations of the same formulas that
// visit every pixel and clamp every neighbour: the fast versions skip pixels the hole or the
// turn cannot reach, divide only for translucent pixels, read the edge rows once and sample
// four pixels at a time, none of which may change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "filter_test_image.hpp"
#include "platform/filters/kernels.hpp"

namespace platform {
namespace {

using filter_test::GuardedImage;

// Seeded noise with every other pixel opaque (a screen is mostly opaque) and a clear band.
GuardedImage mixedNoise(int w, int h, unsigned seed) {
  GuardedImage image = filter_test::noise(w, h, seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = image.at(x, y);
      // Raising alpha to 255 keeps the pixel premultiplied, whatever its colours. The pixels in
      // between keep the alpha the noise gave them.
      if ((x + y) % 2 == 0) p |= 0xff000000u;
      // Comes after the opaque step on purpose, so the band is clear from side to side. On 80 rows
      // it is row 26.
      if (y == h / 3) p = 0;
    }
  }
  return image;
}

void plainIris(GuardedImage& image, double cx, double cy, double aperture, double smoothness,
               double aspect) {
  // Distances are in image heights, and aspect stretches the horizontal part to match. Each pixel
  // depends only on itself, so working in place needs no copy.
  const double w = image.width, h = image.height, outer = aperture + smoothness;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double dx = ((x + 0.5) / w - cx) * aspect, dy = (y + 0.5) / h - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      // Pixels beyond the fade are left alone, not multiplied by 1. This also covers a smoothness
      // of 0: outer then equals aperture, so the division below is not reached.
      if (d >= outer) continue;
      double keep = 0;
      if (d > aperture) {
        const double t = (d - aperture) / smoothness;
        keep = t * t * (3 - 2 * t);
      }
      // The share kept is in 1/256, from 0 to 256. At 256 the rounding returns each channel
      // unchanged, as (255 * 256 + 128) >> 8 is 255. Colours and alpha get the same factor, which
      // keeps them premultiplied.
      const auto k = static_cast<std::uint32_t>(std::lround(keep * 256));
      std::uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = (image.at(x, y) >> shift) & 0xff;
        out |= (((c * k + 0x80) >> 8) & 0xff) << shift;
      }
      image.at(x, y) = out;
    }
  }
}

void plainWoodCut(GuardedImage& image, double intensity, double threshold) {
  const int w = image.width, h = image.height;
  // Brightness is worked out for the whole image before any pixel is written, because edges read
  // neighbours that would otherwise already be cut to black or white.
  std::vector<int> luma(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = image.at(x, y), a = pixel::alpha(p);
      // The weights add up to 256, so grey keeps its value.
      const std::uint32_t l = (pixel::red(p) * 77 + pixel::green(p) * 150 + pixel::blue(p) * 29) >> 8;
      // Divides alpha out again, rounding to nearest: half-transparent white, 128 in each channel,
      // gives 255. A clear pixel counts as 0 and avoids the division by zero.
      luma[y * w + x] = a == 0 ? 0 : static_cast<int>(std::min(255u, (l * 255 + a / 2) / a));
    }
  }
  const auto at = [&](int x, int y) {
    return luma[std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1)];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = pixel::alpha(image.at(x, y));
      // Clear pixels are left as they are, yet their brightness of 0 still makes an edge for the
      // pixels beside them.
      if (a == 0) continue;
      int gx = 0, gy = 0;
      for (int k = -1; k <= 1; ++k) {
        // The middle row or column counts double, so a full step from 0 to 255 gives 4 * 255. That
        // is the divisor below; slanted edges can add up to more and are capped at 1.
        const int weight = k == 0 ? 2 : 1;
        gx += weight * (at(x + 1, y + k) - at(x - 1, y + k));
        gy += weight * (at(x + k, y + 1) - at(x + k, y - 1));
      }
      const float edge = std::min(1.0f, static_cast<float>(std::abs(gx) + std::abs(gy)) / (4 * 255.0f));
      const float level = static_cast<float>(at(x, y)) / 255.0f - static_cast<float>(intensity) * edge;
      // The cut is a soft band of 0.04 on each side of the threshold. A level exactly on it gives
      // t = 0.5 and half-grey paper. All of this is in float, since double could round a pixel
      // differently and the comparison is exact.
      const float t = std::clamp((level - static_cast<float>(threshold) + 0.04f) / (2 * 0.04f), 0.0f, 1.0f);
      const float paper = t * t * (3 - 2 * t);
      const auto c = static_cast<std::uint32_t>(paper * static_cast<float>(a) + 0.5f);
      image.at(x, y) = pixel::pack(a, c, c, c);
    }
  }
}

// The swirl's formula pixel by pixel: the turn at each distance from a table of cos and sin in
// quarter pixels, and a bilinear sample of the image before the turn, edges held, weights in
// 1/256.
std::uint32_t plainSample(const GuardedImage& image, float x, float y) {
  const auto tap = [](float position, int size, int& first, int& second) {
    const float held = std::clamp(position, 0.0f, static_cast<float>(size - 1));
    first = static_cast<int>(held);
    auto weight = static_cast<std::uint32_t>((held - static_cast<float>(first)) * 256.0f + 0.5f);
    // A fraction within 1/512 of the next pixel rounds to a full 256. Position 3.999 becomes pixel
    // 4 with weight 0, so weights stay between 0 and 255.
    if (weight >= 256) {
      first = std::min(first + 1, size - 1);
      weight = 0;
    }
    second = std::min(first + 1, size - 1);
    return weight;
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  const std::uint32_t fx = tap(x, image.width, x0, x1), fy = tap(y, image.height, y0, y1);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto c = [&](int px, int py) { return (image.at(px, py) >> shift) & 0xff; };
    // Mixes vertically first, then across, rounding after each step. The order matters, because
    // swapping it can change a channel by one.
    const std::uint32_t left = (c(x0, y0) * (256 - fy) + c(x0, y1) * fy + 128) >> 8;
    const std::uint32_t right = (c(x1, y0) * (256 - fy) + c(x1, y1) * fy + 128) >> 8;
    out |= ((left * (256 - fx) + right * fx + 128) >> 8) << shift;
  }
  return out;
}

void plainSwirl(GuardedImage& image, double intensity, double radius, double centerX,
                double centerY) {
  const double reach = radius * 0.5 * std::min(image.width, image.height);
  if (intensity == 0 || reach < 1) return;
  // Each pixel samples from elsewhere in the image, so reading needs a copy that is not being
  // overwritten.
  const GuardedImage source = image;
  const double cx = centerX * image.width, cy = centerY * image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d2 = dx * dx + dy * dy;
      if (d2 >= reach * reach) continue;
      // Distance is rounded to quarter pixels, so 10.1 uses the turn for 10. The reference has to
      // do this as well to match a version that looks turns up in a table.
      const double step = std::floor(std::sqrt(d2) * 4 + 0.5);
      // Rounding can carry the distance past the reach: with a reach of 9.9, a pixel at 9.89
      // counts as 10. Held at 0, it does not turn; squared unheld, it would turn slightly.
      const double t = std::max(0.0, 1 - step / 4 / reach);
      // The sign is reversed because this finds where a pixel's colour came from, not where it
      // goes.
      const double angle = -intensity * t * t;
      const auto c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
      const auto fx = static_cast<float>(dx), fy = static_cast<float>(dy);
      // The half pixel taken off turns a position measured from the image's edge back into a pixel
      // index.
      image.at(x, y) = plainSample(source, static_cast<float>(cx) + c * fx - s * fy - 0.5f,
                                   static_cast<float>(cy) + s * fx + c * fy - 0.5f);
    }
  }
}

// Screens at scale 1 and 2 cut down, odd sizes, a single row and a single column.
struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{120, 80}, {240, 160}, {37, 101}, {1, 9}, {9, 1}};

TEST(FilterPlainReference, IrisChangesThePixelsThePlainOneChanges) {
  struct Hole {
    double cx, cy, aperture, smoothness, aspect;
  };
  // Includes centres outside the image, a hard edge, an aperture that clears everything, aspect 0,
  // where only height counts and the hole becomes a band, and a negative aspect, which must act
  // like a positive one.
  const Hole holes[] = {
      {0.5, 0.5, 0.1, 0.2, 1.5},  {0.5, 0.5, 0.3, 0.05, 1},   {0.1, 0.8, 0.2, 0.3, 0.6},
      {-0.4, 0.5, 0.5, 0.1, 2},   {1.3, 1.2, 0.6, 0.6, 1.5},  {0.5, 0.5, 0.2, 0.2, 0},
      {0.5, 0.3, 0.2, 0.1, -1.5}, {0.5, 0.5, 2, 0.5, 1},      {0.25, 0.5, 0.05, 0, 3},
  };
  unsigned seed = 11;
  for (const Hole& hole : holes) {
    for (const Size& size : kSizes) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " at " << hole.cx
                                      << "," << hole.cy << " aspect " << hole.aspect);
      // Both start from the same pixels, since plain is copied from fast before either is
      // filtered.
      GuardedImage fast = mixedNoise(size.width, size.height, ++seed), plain = fast;
      filters::iris(fast.view(), hole.cx, hole.cy, hole.aperture, hole.smoothness, hole.aspect);
      plainIris(plain, hole.cx, hole.cy, hole.aperture, hole.smoothness, hole.aspect);
      EXPECT_EQ(fast.data, plain.data);
    }
  }
}

TEST(FilterPlainReference, WoodCutGivesThePlainOnesPixels) {
  // Pairs of intensity and threshold. Intensity 0 leaves a plain cut without edges, and 3 lets
  // even faint edges carve.
  const double settings[][2] = {{0.8, 0.5}, {0, 0.3}, {3, 0.7}};
  unsigned seed = 50;
  for (const auto& [intensity, threshold] : settings) {
    for (const Size& size : kSizes) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " intensity "
                                      << intensity);
      GuardedImage fast = mixedNoise(size.width, size.height, ++seed), plain = fast;
      FilterScratch scratch;
      filters::woodCut(fast.view(), intensity, threshold, scratch);
      plainWoodCut(plain, intensity, threshold);
      EXPECT_EQ(fast.data, plain.data);
    }
  }
}

TEST(FilterPlainReference, SwirlGivesThePlainOnesPixels) {
  struct Turn {
    double intensity, radius, cx, cy;
  };
  // Covers both directions, centres off the image, and radii from small to larger than the
  // picture: radius 4 on 120 x 80 reaches 160 pixels, past every corner. On the images one pixel
  // wide or high, radii under 2 give a reach below 1, where nothing may change.
  const Turn turns[] = {
      {2, 1, 0.5, 0.5},   {-3.5, 0.8, 0.4, 0.6}, {50, 1.5, 0.5, 0.5}, {0.7, 2, 0.1, 0.9},
      {-50, 0.3, 0.7, 0.2}, {1, 1, 1.2, -0.3},  {5, 4, 0.5, 0.5},
  };
  unsigned seed = 80;
  for (const Turn& turn : turns) {
    for (const Size& size : kSizes) {
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " intensity "
                                      << turn.intensity << " radius " << turn.radius);
      GuardedImage fast = mixedNoise(size.width, size.height, ++seed), plain = fast;
      FilterScratch scratch;
      filters::swirl(fast.view(), turn.intensity, turn.radius, turn.cx, turn.cy, scratch);
      plainSwirl(plain, turn.intensity, turn.radius, turn.cx, turn.cy);
      EXPECT_EQ(fast.data, plain.data);
    }
  }
}

}  // namespace
}  // namespace platform
