// Filters that move pixels or shade them by position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "platform/filters/apply.hpp"
#include "platform/filters/kernels.hpp"
#include "filter_test_image.hpp"
#include "platform/filters/row_ops.hpp"
#include "platform/filters/sampling.hpp"

namespace platform {
namespace {

using pixel::alpha;
using pixel::blue;
using pixel::green;
using pixel::pack;
using pixel::red;

using Image = filter_test::GuardedImage;
using filter_test::noise;

// Both have alpha 255, so a test with a white dot on black can read each colour channel alone as
// the share of the dot that landed on a pixel.
constexpr std::uint32_t kWhite = 0xffffffff, kBlack = 0xff000000;

// --- row resampling ---

// Pixels whose channels differ from pixel to pixel and from each other.
std::vector<std::uint32_t> rampRow(int width) {
  std::vector<std::uint32_t> row;
  for (int x = 0; x < width; ++x) {
    // Alpha falls by 9 a pixel and the three colours are derived from it so that none exceeds it,
    // which keeps the pixels premultiplied. At x = 12, alpha is 147, red 110, green 204 % 148 = 56
    // and blue 49. The row must stay at 29 pixels or fewer: at x = 29 the alpha would be -6 and
    // wrap round in the unsigned cast.
    const auto a = static_cast<std::uint32_t>(255 - 9 * x);
    row.push_back(pack(a, a * 3 / 4, static_cast<std::uint32_t>(17 * x) % (a + 1), a / 3));
  }
  return row;
}

TEST(RowResampling, ShiftingARowMatchesMixingEachPixelWithItsNeighbour) {
  for (int width = 1; width <= 13; ++width) {
    const std::vector<std::uint32_t> row = rampRow(width);
    // Offsets run past the widest row, 13 pixels, on both sides, so there are cases where every
    // output pixel comes from a held edge as well as cases that straddle it.
    for (int offset = -15; offset <= 15; ++offset) {
      for (const std::uint32_t weight : {0u, 1u, 128u, 255u}) {
        // Exactly as wide as the row, so a read past it is a heap overflow.
        std::vector<std::uint32_t> source(row), out(static_cast<std::size_t>(width));
        filters::shiftRow(source.data(), width, offset, weight, out.data());
        for (int x = 0; x < width; ++x) {
          // Positions outside the row take the nearest end pixel. With width 4, offset 3 and x =
          // 2, both taps (5 and 6) become pixel 3, so the weight no longer matters.
          const auto at = [&](int i) { return row[static_cast<std::size_t>(std::clamp(i, 0, width - 1))]; };
          const std::uint32_t a = at(x + offset), b = at(x + offset + 1);
          // Passing the same pair as upper and lower row with a vertical weight of 0 reduces the
          // four-pixel mix to a horizontal one, which makes mixBlock the reference for the row
          // version, rounding included.
          ASSERT_EQ(out[static_cast<std::size_t>(x)], filters::mixBlock(a, b, a, b, weight, 0))
              << "width " << width << " offset " << offset << " weight " << weight << " x " << x;
        }
      }
    }
  }
}

TEST(RowResampling, BlendingRowsMatchesMixingEachPixel) {
  for (int width = 1; width <= 9; ++width) {
    const std::vector<std::uint32_t> top = rampRow(width);
    // The bottom row is the top one reversed, so the two differ at nearly every x and a swapped
    // top and bottom would show in the result.
    std::vector<std::uint32_t> bottom(top.rbegin(), top.rend()), out(static_cast<std::size_t>(width));
    for (const std::uint32_t weight : {0u, 3u, 200u}) {
      filters::blendRows(top.data(), bottom.data(), weight, out.data(), width);
      for (std::size_t x = 0; x < top.size(); ++x) {
        // Here the left and right pixels of the block are equal and the horizontal weight is 0,
        // leaving just the vertical mix that blendRows does.
        ASSERT_EQ(out[x], filters::mixBlock(top[x], top[x], bottom[x], bottom[x], 0, weight)) << width << " " << x;
      }
    }
  }
}

// --- channel offset ---

TEST(ChannelOffset, MovesRedByTheOffsetAndBlueTheOtherWay) {
  struct Case {
    int dx, dy;
  };
  // The dot sits in the middle of 33 x 33, so offsets of up to 4 stay inside and nothing is lost
  // at an edge. For {3, 0}, red must turn up at (19, 16), blue at (13, 16), and green must stay at
  // (16, 16).
  for (const Case c : {Case{3, 0}, Case{0, 2}, Case{-4, 1}, Case{2, -3}}) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
    Image image(33, 33, kBlack);
    image.at(16, 16) = kWhite;
    FilterScratch scratch;
    filters::channelOffset(image.view(), c.dx, c.dy, scratch);
    for (int y = 0; y < 33; ++y) {
      for (int x = 0; x < 33; ++x) {
        const std::uint32_t p = image.at(x, y);
        // The ground is opaque black, so moving channels about may not open any transparency, not
        // even at the place the dot's red and blue left.
        ASSERT_EQ(alpha(p), 255u);
        ASSERT_EQ(red(p), x == 16 + c.dx && y == 16 + c.dy ? 255u : 0u) << x << "," << y;
        ASSERT_EQ(green(p), x == 16 && y == 16 ? 255u : 0u) << x << "," << y;
        ASSERT_EQ(blue(p), x == 16 - c.dx && y == 16 - c.dy ? 255u : 0u) << x << "," << y;
      }
    }
    EXPECT_TRUE(image.guardsIntact());
  }
}

TEST(ChannelOffset, AChannelMovedOntoTransparencyBringsItsAlpha) {
  Image image(9, 3);
  image.at(4, 1) = kWhite;
  FilterScratch scratch;
  filters::channelOffset(image.view(), 2, 0, scratch);
  // On a clear image each moved channel needs the alpha of the pixel it came from. With alpha left
  // at 0 the red at (6, 1) would exceed it and break premultiplication. The dot's own pixel keeps
  // its alpha too, holding only green.
  EXPECT_EQ(image.at(6, 1), pack(255, 255, 0, 0));
  EXPECT_EQ(image.at(4, 1), pack(255, 0, 255, 0));
  EXPECT_EQ(image.at(2, 1), pack(255, 0, 0, 255));
  EXPECT_EQ(image.at(5, 1), 0u);
  EXPECT_TRUE(image.allPremultiplied());
}

TEST(ChannelOffset, AHalfPixelSplitsTheChannelAndTheScaleDoublesTheOffset) {
  Image half(9, 1, kBlack);
  half.at(4, 0) = kWhite;
  FilterScratch scratch;
  filters::channelOffset(half.view(), 0.5, 0, scratch);
  // Half of 255 is 127.5, which rounds up to 128 in both pixels, so the two halves add up to 256
  // rather than 255.
  EXPECT_EQ(red(half.at(4, 0)), 128u);
  EXPECT_EQ(red(half.at(5, 0)), 128u);

  Image scaled(21, 1, kBlack);
  scaled.at(10, 0) = kWhite;
  PixelView view = scaled.view();
  applyFilter(Filter(FilterKind::ChannelOffset).with("xOffset", 3).with("yOffset", 0), view,
              scratch, 2);
  // The offset is given in unscaled pixels: 3 at scale 2 becomes 6, which takes red from 10 to 16
  // and blue from 10 to 4.
  EXPECT_EQ(red(scaled.at(16, 0)), 255u);
  EXPECT_EQ(blue(scaled.at(4, 0)), 255u);
}

// --- median ---

std::uint32_t bruteMedian(Image& image, int x, int y) {
  // Each channel gets its own median, so the result can be a colour that none of the nine pixels
  // has.
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::vector<std::uint32_t> values;
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        // Clamping repeats edge pixels rather than leaving them out, so there are nine values
        // everywhere. A corner pixel is counted four times in its own window.
        const int sx = std::clamp(x + i, 0, image.width - 1), sy = std::clamp(y + j, 0, image.height - 1);
        values.push_back((image.at(sx, sy) >> shift) & 0xff);
      }
    }
    // Index 4 of nine values is the middle one. nth_element puts it in place without sorting the
    // rest.
    std::nth_element(values.begin(), values.begin() + 4, values.end());
    out |= values[4] << shift;
  }
  return out;
}

TEST(Median, MatchesTheMedianOfEachChannelOverItsNeighbours) {
  // Widths around the four-pixel lanes, edges held.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{5, 4}, std::pair{13, 7}}) {
    // The filter works in place, so the reference has to read from an untouched copy. Reading the
    // filtered image would feed finished medians into the neighbours still to be checked.
    Image original = noise(w, h, static_cast<unsigned>(w * 31 + h));
    Image image = original;
    FilterScratch scratch;
    filters::median3x3(image.view(), scratch);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(image.at(x, y), bruteMedian(original, x, y)) << w << "x" << h << " at " << x << "," << y;
      }
    }
    // Medians taken channel by channel keep premultiplication: if each colour is at most its alpha
    // in all nine pixels, the same holds for the middle values.
    EXPECT_TRUE(image.allPremultiplied());
    EXPECT_TRUE(image.guardsIntact());
  }
}

TEST(Median, RemovesALoneOutlier) {
  // The corners are the hard cases. With held edges an outlier at (0, 0) fills four of the nine
  // places in its own window, still one short of the five needed to become the median.
  for (const auto& [x, y] : {std::pair{5, 4}, std::pair{0, 0}, std::pair{10, 8}}) {
    Image image(11, 9, pack(255, 40, 80, 120));
    image.at(x, y) = kWhite;
    FilterScratch scratch;
    filters::median3x3(image.view(), scratch);
    for (std::uint32_t p : image.data) {
      // The image's data also holds guard pixels, which keep their own value and have to be passed
      // over when checking the picture.
      if (p != Image::kGuard) {
        ASSERT_EQ(p, pack(255, 40, 80, 120));
      }
    }
  }
}

// --- vignette and iris ---

TEST(Vignette, DarkensTheCornersAndLeavesTheCentre) {
  Image image(96, 64, kWhite);
  filters::vignette(image.view(), 0.5, 0.5);
  const auto level = [&](int x, int y) { return red(image.at(x, y)); };
  EXPECT_EQ(image.at(48, 32), kWhite);
  EXPECT_EQ(image.at(60, 36), kWhite);  // within the radius
  EXPECT_LT(level(0, 0), 20u);
  // The shade must grow with distance from the centre: the corner is darker than the middle of the
  // left edge, which is darker than a point halfway in.
  EXPECT_LT(level(0, 0), level(0, 32));
  EXPECT_LT(level(0, 32), level(24, 32));
  // Opposite corners are equally far from the centre when distance is measured from pixel centres.
  // Measuring from pixel corners would put (0, 0) and (95, 63) at different levels.
  EXPECT_EQ(level(0, 0), level(95, 63));
  EXPECT_EQ(level(0, 0), level(95, 0));
  for (std::uint32_t p : image.data) {
    if (p != Image::kGuard) {
      ASSERT_EQ(alpha(p), 255u);
    }
  }
  EXPECT_TRUE(image.guardsIntact());
}

TEST(Iris, CutsARoundSoftHole) {
  // 96 x 64 is 1.5 heights wide; the hole is round in pixels.
  Image image(96, 64, kBlack);
  // Distances are in image heights, so the hole is fully clear up to 6.4 pixels from the centre
  // and has faded out by 19.2. At (60, 32) the distance is about 0.195, a little under halfway
  // through the fade, and black there keeps an alpha of about 119.
  filters::iris(image.view(), 0.5, 0.5, 0.1, 0.2, 1.5);
  EXPECT_EQ(image.at(48, 32), 0u);
  EXPECT_EQ(image.at(50, 30), 0u);  // within the aperture
  EXPECT_EQ(image.at(48 + 12, 32), image.at(48, 32 + 12));  // 0.195 heights either way
  EXPECT_GT(alpha(image.at(60, 32)), 0u);
  EXPECT_LT(alpha(image.at(60, 32)), 255u);
  EXPECT_EQ(image.at(0, 32), kBlack);  // beyond aperture + smoothness
  EXPECT_EQ(image.at(48, 0), kBlack);
  // Going outward from the centre, alpha may rise or stay but not dip. The loop ends at 94 because
  // it also reads x + 1.
  for (int x = 48; x < 95; ++x) EXPECT_LE(alpha(image.at(x, 32)), alpha(image.at(x + 1, 32))) << x;
  EXPECT_TRUE(image.allPremultiplied());
}

TEST(Iris, AClosedApertureLeavesTheImage) {
  const Image original = noise(20, 10, 3);
  Image image = original;
  // Aperture 0 has to be a case of its own. The plain fade formula would still clear pixels within
  // the smoothness, here 0.3 heights, around the centre.
  filters::iris(image.view(), 0.5, 0.5, 0, 0.3, 1);
  EXPECT_EQ(image.data, original.data);
}

// --- swirl, wobble ---

TEST(Swirl, LeavesWhatLiesOutsideItsRadius) {
  const Image original = noise(40, 40, 8);
  Image image = original;
  FilterScratch scratch;
  filters::swirl(image.view(), 3, 0.5, 0.5, 0.5, scratch);  // radius 10 around (20, 20)
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      // The distance is taken from pixel centres, as in the swirl itself, and the limit belongs to
      // the outside: a pixel at exactly 10 must be unchanged to the bit.
      if (std::hypot(x + 0.5 - 20, y + 0.5 - 20) >= 10) {
        ASSERT_EQ(image.at(x, y), const_cast<Image&>(original).at(x, y)) << x << "," << y;
      }
    }
  }
  // Without this a swirl that did nothing at all would pass the loop above.
  EXPECT_NE(image.data, original.data);
  EXPECT_TRUE(image.allPremultiplied());
}

TEST(Swirl, TurnsAPointClockwiseByTheTwistAtItsDistance) {
  // A dot 10 right of the centre, within a radius of 32: a twist of (1 - 10/32)^2 * intensity,
  // a quarter turn, takes it 10 below the centre.
  Image image(64, 64, kBlack);
  // The four pixels meet at (42, 32), exactly 10 right of the centre (32, 32), so the dot has no
  // lean to one side.
  for (int y = 31; y <= 32; ++y) {
    for (int x = 41; x <= 42; ++x) image.at(x, y) = kWhite;
  }
  // Solves the twist formula for the intensity: 1 - 10/32 is 0.6875, its square about 0.473, and a
  // quarter turn divided by that is about 3.32.
  const double quarter = std::numbers::pi / 2 / std::pow(1 - 10.0 / 32, 2);
  FilterScratch scratch;
  filters::swirl(image.view(), quarter, 1, 0.5, 0.5, scratch);
  int brightestX = 0, brightestY = 0;
  std::uint32_t brightest = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (red(image.at(x, y)) > brightest) brightest = red(image.at(x, y)), brightestX = x, brightestY = y;
    }
  }
  EXPECT_GT(brightest, 128u);
  // The dot should land around (32, 42), where four pixels meet, so any of them may come out
  // brightest. The tolerance covers those and the smear from the twist varying across the dot.
  EXPECT_NEAR(brightestX, 31.5, 1.5);
  EXPECT_NEAR(brightestY, 41.5, 1.5);
}

TEST(Wobble, ShiftsEachRowAlongTheWave) {
  // Wavelength 4 with a phase of pi/4: row 0 moves right by the amplitude, row 1 stays, row 2
  // moves left.
  Image image(16, 3, kBlack);
  for (int y = 0; y < 3; ++y) image.at(8, y) = kWhite;
  FilterScratch scratch;
  // Taking rows at their centres, y + 0.5, the wave's angle is pi/2, pi and 3 pi/2 for the three
  // rows. That gives shifts of 3, 0 and -3 and puts the dots at 11, 8 and 5. The exact colours
  // also demand that the tiny rounding error of sin(pi) leaks nothing into a neighbour.
  filters::wobble(image.view(), 3, 4, std::numbers::pi / 4, scratch);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(image.at(x, 0), x == 11 ? kWhite : kBlack) << x;
    EXPECT_EQ(image.at(x, 1), x == 8 ? kWhite : kBlack) << x;
    EXPECT_EQ(image.at(x, 2), x == 5 ? kWhite : kBlack) << x;
  }
  EXPECT_TRUE(image.guardsIntact());
}

// --- wood cut ---

TEST(WoodCut, CutsFlatAreasByTheThresholdAndCarvesEdges) {
  const auto grey = [](std::uint32_t v) { return pack(255, v, v, v); };
  struct Case {
    const char* name;
    std::uint32_t level;
    double threshold;
    std::uint32_t out;
  };
  // Level 180 is about 0.71 of full brightness and 70 about 0.27, so both lie well clear of the
  // cuts at 0.5 and 0.8 and come out as pure white or black.
  for (const Case c : {Case{"light", 180, 0.5, kWhite}, Case{"dark", 70, 0.5, kBlack},
                       Case{"light, higher cut", 180, 0.8, kBlack}}) {
    Image image(8, 8, grey(c.level));
    FilterScratch scratch;
    filters::woodCut(image.view(), 1, c.threshold, scratch);
    for (std::uint32_t p : image.data) {
      if (p != Image::kGuard) {
        ASSERT_EQ(p, c.out) << c.name;
      }
    }
  }
  // Two light areas: the edge between them is carved dark; without intensity it is not.
  for (const double intensity : {1.0, 0.0}) {
    Image image(16, 4, grey(240));
    for (int y = 0; y < 4; ++y) {
      // The step from 240 to 170 gives an edge strength of 4 * 70 / 1020, about 0.27. At x = 8
      // that lowers the brightness from 0.67 to about 0.39, under the cut, while x = 7 drops from
      // 0.94 to about 0.67 and stays white. The carved line is therefore on the darker side, which
      // is where the check looks.
      for (int x = 8; x < 16; ++x) image.at(x, y) = grey(170);
    }
    FilterScratch scratch;
    filters::woodCut(image.view(), intensity, 0.5, scratch);
    EXPECT_EQ(image.at(2, 2), kWhite);
    EXPECT_EQ(image.at(13, 2), kWhite);
    EXPECT_EQ(image.at(8, 2), intensity > 0 ? kBlack : kWhite) << intensity;
  }
}

}  // namespace
}  // namespace platform
