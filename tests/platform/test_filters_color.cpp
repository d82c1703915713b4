/*
 * Checks the per-pixel colour filters on premultiplied pixels. Rules shared by the filters, such
 * as keeping transparency, alpha and channels no larger than alpha, run over noise images for the
 * whole colorFilters list. Exact values go through filtered, which applies one filter to a 1x1
 * image. Expected numbers are stated in straight colour and then scaled by alpha, because the
 * filters work on straight colour while the image stores premultiplied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/filters/apply.hpp"
#include "platform/filters/color_transform.hpp"
#include "platform/filters/kernels.hpp"
#include "filter_test_image.hpp"

namespace platform {
namespace {

using pixel::alpha;
using pixel::blue;
using pixel::green;
using pixel::pack;
using pixel::red;

using Image = filter_test::GuardedImage;

// Each channel is drawn from 0 to alpha, so the pixel is always valid. C++ leaves the order of the
// three channel calls open, so a seed may give different channels under another compiler; tests
// should not depend on particular noise values.
std::uint32_t premultipliedPixel(std::mt19937& random) {
  const std::uint32_t a = random() % 256;
  const auto channel = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(random() % (a + 1)); };
  return pack(a, channel(), channel(), channel());
}

Image noise(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.at(x, y) = premultipliedPixel(random);
  }
  return image;
}

// A premultiplied channel is colour times alpha, so one larger than alpha would mean a straight
// colour above 1.
bool premultipliedValid(std::uint32_t p) {
  return red(p) <= alpha(p) && green(p) <= alpha(p) && blue(p) <= alpha(p);
}

// Suits filters whose result depends on the pixel alone, since the image has no neighbours and
// only one position.
std::uint32_t filtered(const Filter& filter, std::uint32_t p) {
  Image image(1, 1, p);
  PixelView view = image.view();
  FilterScratch scratch;
  applyFilter(filter, view, scratch);
  return image.at(0, 0);
}

constexpr std::uint32_t kWhite = 0xffffffff, kBlack = 0xff000000;

// Every filter that changes pixels one by one.
std::vector<Filter> colorFilters() {
  // The polynomial has constant terms of 0.2 in red and 0.5 in alpha. Applied to a fully
  // transparent pixel they would make it visible, so it passes the transparency test only if such
  // pixels are left at zero.
  return {
      Filter::colorPolynomial({0.2, 0.5, 0, 0, 0, 0, 0.06, 0.28, 0, 0.56, 0, 0.36, 0.5, 0.5, 0, 0}),
      Filter(FilterKind::Desaturate).with("intensity", 0.7),
      Filter(FilterKind::Greyscale),
      Filter(FilterKind::Duotone).with("darkR", 0.3).with("darkB", 0.4).with("lightG", 0.8),
      Filter(FilterKind::Sepia),
      Filter(FilterKind::Invert),
      Filter(FilterKind::Contrast).with("contrast", 2.5),
      Filter(FilterKind::Brightness).with("intensity", 0.4),
      Filter(FilterKind::Vignette).with("radius", 0).with("softness", 0.1),
      Filter(FilterKind::WoodCut),
  };
}

TEST(ColorFilters, TransparentPixelsStayTransparentAndResultsStayPremultiplied) {
  for (const Filter& filter : colorFilters()) {
    SCOPED_TRACE(std::string(filterKindName(filter.kind())));
    Image image = noise(37, 11, 7);
    // Puts a clear pixel at every third place of one noise row, so transparent and coloured pixels
    // sit side by side within the same run.
    for (int x = 0; x < 37; x += 3) image.at(x, 5) = 0;
    PixelView view = image.view();
    FilterScratch scratch;
    applyFilter(filter, view, scratch);
    for (int x = 0; x < 37; x += 3) EXPECT_EQ(image.at(x, 5), 0u) << x;
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 37; ++x) ASSERT_TRUE(premultipliedValid(image.at(x, y))) << x << "," << y;
    }
    EXPECT_TRUE(image.guardsIntact());
  }
}

TEST(ColorFilters, AlphaIsKeptByAllButThePolynomial) {
  const Image original = noise(16, 16, 3);
  for (const Filter& filter : colorFilters()) {
    // The polynomial has its own alpha row and may change alpha on purpose.
    if (filter.kind() == FilterKind::ColorPolynomial) continue;
    SCOPED_TRACE(std::string(filterKindName(filter.kind())));
    Image image = original;
    PixelView view = image.view();
    FilterScratch scratch;
    applyFilter(filter, view, scratch);
    // Walks the raw data, so guard pixels are compared along with the image.
    for (std::size_t i = 0; i < image.data.size(); ++i) ASSERT_EQ(alpha(image.data[i]), alpha(original.data[i])) << i;
  }
}

TEST(ColorFilters, InvertTwiceGivesTheOriginal) {
  const Image original = noise(23, 9, 11);
  Image image = original;
  filters::invert(image.view());
  // Without this a filter that did nothing would pass the round trip. Inverting turns a
  // premultiplied channel c into alpha - c, which loses nothing, so the second run restores every
  // bit.
  EXPECT_NE(image.data, original.data);
  filters::invert(image.view());
  EXPECT_EQ(image.data, original.data);
}

TEST(ColorFilters, InvertFlipsStraightColour) {
  EXPECT_EQ(filtered(Filter(FilterKind::Invert), kWhite), kBlack);
  EXPECT_EQ(filtered(Filter(FilterKind::Invert), pack(255, 200, 55, 0)), pack(255, 55, 200, 255));
  // Half-transparent red: straight (1, 0, 0) becomes (0, 1, 1) at the same alpha.
  EXPECT_EQ(filtered(Filter(FilterKind::Invert), pack(128, 128, 0, 0)), pack(128, 0, 128, 128));
}

TEST(ColorFilters, IdentityPolynomialChangesNoPremultipliedPixel) {
  // Every alpha with every channel value it allows.
  Image image(256, 256);
  for (std::uint32_t a = 0; a < 256; ++a) {
    for (std::uint32_t c = 0; c < 256; ++c) {
      // Columns past the row's alpha are held at alpha so every pixel is valid: alpha 100 and c =
      // 200 give 100, 0, 50. The three channels differ so that a swap between them would show.
      image.at(static_cast<int>(c), static_cast<int>(a)) = pack(a, std::min(c, a), a - std::min(c, a), std::min(c, a) / 2);
    }
  }
  const Image original = image;
  PixelView view = image.view();
  FilterScratch scratch;
  // Each group of four holds the constant, x, x^2 and x^3 factors of one channel, so a lone 1 in
  // second place returns x. What is tested is that dividing by alpha and multiplying back rounds
  // to the same byte.
  applyFilter(Filter::colorPolynomial({0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}), view,
              scratch);
  EXPECT_EQ(image.data, original.data);
}

TEST(ColorFilters, PolynomialIsACubicOfStraightColour) {
  // red: 0.3 x; green: 0.06 x^2 + 0.28 x^3; blue: 1 - x; alpha halved.
  const Filter night = Filter::colorPolynomial(
      {0, 0.3, 0, 0, 0, 0, 0.06, 0.28, 1, -1, 0, 0, 0, 0.5, 0, 0});
  // Rounds the straight colour to a byte first and then multiplies by alpha 128, rounding to
  // nearest. For 0.34 that is 87, then (87 * 128 + 127) / 255 = 44.
  const auto at128 = [](double x) {
    return (static_cast<std::uint32_t>(std::lround(x * 255)) * 128 + 127) / 255;
  };
  // At x = 1 each cubic is the sum of its factors: green is 0.06 + 0.28 = 0.34 and blue is 1 - 1 =
  // 0.
  EXPECT_EQ(filtered(night, kWhite), pack(128, at128(0.3), at128(0.34), 0));
  const std::uint32_t grey = filtered(night, pack(255, 102, 102, 102));  // x = 0.4
  // 0.3 * 0.4 is the straight red and 0.5 the new alpha, giving 15.3. The tolerance of one leaves
  // the order of rounding open.
  EXPECT_NEAR(red(grey), 0.3 * 0.4 * 0.5 * 255, 1.0);
  EXPECT_NEAR(green(grey), (0.06 * 0.16 + 0.28 * 0.064) * 0.5 * 255, 1.0);
  EXPECT_NEAR(blue(grey), 0.6 * 0.5 * 255, 1.0);
  EXPECT_EQ(alpha(grey), 128u);
  // Values past 0..1 are held there.
  const Filter bright = Filter::colorPolynomial({0.5, 2, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0});
  // Red is 0.5 + 2 * 200 / 255, about 2.07, and is held at 1; green is -1 and is held at 0. Blue
  // passes through as 9.
  EXPECT_EQ(filtered(bright, pack(255, 200, 200, 9)), pack(255, 255, 0, 9));
}

TEST(ColorFilters, FullDesaturationGivesEqualChannels) {
  Image image = noise(31, 7, 5);
  PixelView view = image.view();
  FilterScratch scratch;
  applyFilter(Filter(FilterKind::Desaturate).with("intensity", 1), view, scratch);
  for (std::uint32_t p : image.data) {
    // Guard pixels lie in the same data but are not filtered, so they need not be grey.
    if (p == Image::kGuard) continue;
    ASSERT_EQ(red(p), green(p));
    ASSERT_EQ(green(p), blue(p));
  }
  // Pure colours give their luminance.
  EXPECT_EQ(filtered(Filter(FilterKind::Greyscale), pack(255, 255, 0, 0)), pack(255, 76, 76, 76));
  // Green weighs about 0.587 and red 0.299, so full green gives 149.7, rounded to 150, and full
  // red 76.2, rounded to 76.
  EXPECT_EQ(filtered(Filter(FilterKind::Greyscale), pack(255, 0, 255, 0)), pack(255, 150, 150, 150));
}

TEST(ColorFilters, PartialDesaturationMovesHalfWayToGrey) {
  const std::uint32_t p = filtered(Filter(FilterKind::Desaturate).with("intensity", 0.5),
                                   pack(255, 255, 0, 0));
  // Halfway from 255 to the grey 76.2 is 165.6. Green starts at 0 and rises to 38.1.
  EXPECT_NEAR(red(p), (255 + 76.2) / 2, 1.0);
  EXPECT_NEAR(green(p), 76.2 / 2, 1.0);
}

// One row of the table below: in and out are premultiplied, and name identifies the row when it
// fails.
struct KnownColour {
  const char* name;
  Filter filter;
  std::uint32_t in, out;
};

TEST(ColorFilters, WhiteAndBlackUnderTheGreyAndToneFilters) {
  // Black maps to the dark colour and white to the light one, as bytes 51, 26, 102 and 255, 204,
  // 153. At alpha 128 the light colour is scaled again: 0.8 * 128 = 102.4 gives 102.
  const Filter duotone = Filter(FilterKind::Duotone)
                             .with("darkR", 0.2).with("darkG", 0.1).with("darkB", 0.4)
                             .with("lightR", 1).with("lightG", 0.8).with("lightB", 0.6);
  // Contrast stretches around mid-grey: at 1.5, 100 becomes 127.5 - 1.5 * 27.5 = 86.25, stored as
  // 86. Brightness adds its intensity in straight colour, so 0.2 adds 51 to an opaque pixel but
  // only 20 at alpha 100, where a channel already at 100 stays there.
  const std::vector<KnownColour> cases = {
      {"greyscale white", Filter(FilterKind::Greyscale), kWhite, kWhite},
      {"greyscale black", Filter(FilterKind::Greyscale), kBlack, kBlack},
      {"desaturate white", Filter(FilterKind::Desaturate), kWhite, kWhite},
      {"sepia white", Filter(FilterKind::Sepia), kWhite, pack(255, 255, 255, 239)},
      {"sepia black", Filter(FilterKind::Sepia), kBlack, kBlack},
      {"sepia none", Filter(FilterKind::Sepia).with("intensity", 0), pack(255, 10, 200, 30),
       pack(255, 10, 200, 30)},
      {"duotone black", duotone, kBlack, pack(255, 51, 26, 102)},
      {"duotone white", duotone, kWhite, pack(255, 255, 204, 153)},
      {"half-transparent duotone white", duotone, pack(128, 128, 128, 128), pack(128, 128, 102, 77)},
      {"contrast 1.5", Filter(FilterKind::Contrast).with("contrast", 1.5), pack(255, 20, 100, 200),
       pack(255, 0, 86, 236)},
      {"contrast 4", Filter(FilterKind::Contrast).with("contrast", 4), pack(255, 60, 120, 200),
       pack(255, 0, 98, 255)},
      {"contrast 0", Filter(FilterKind::Contrast).with("contrast", 0), pack(255, 0, 90, 255),
       pack(255, 128, 128, 128)},
      {"brighter", Filter(FilterKind::Brightness).with("intensity", 0.2), pack(255, 0, 100, 250),
       pack(255, 51, 151, 255)},
      {"brighter, half-transparent", Filter(FilterKind::Brightness).with("intensity", 0.2),
       pack(100, 0, 50, 100), pack(100, 20, 70, 100)},
      {"darker", Filter(FilterKind::Brightness).with("intensity", -0.2), pack(255, 0, 100, 250),
       pack(255, 0, 49, 199)},
  };
  for (const KnownColour& c : cases) {
    const std::uint32_t out = filtered(c.filter, c.in);
    // Uses EXPECT rather than ASSERT so one wrong row does not hide the others, and prints hex so
    // each channel reads as two digits.
    EXPECT_EQ(out, c.out) << c.name << ": got " << std::hex << out;
  }
}

}  // namespace
}  // namespace platform
