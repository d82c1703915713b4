// A picture baked through its tint and filter: the image then shows the drawn result in a box
// grown by the margin, on the fast path (no filter, no tint), at the scale asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/intro/baked_picture.hpp"

namespace vostrel::scenes::intro {
namespace {

constexpr int kWide = 20, kHigh = 10;
constexpr double kMargin = 3;

std::shared_ptr<const platform::Texture> opaqueRed() {
  const std::vector<std::uint32_t> pixels(kWide * kHigh, 0xFFFF0000u);
  return platform::Texture::fromPixels(kWide, kHigh, pixels.data());
}

TEST(IntroFilmBakedLook, ABlurredSilhouetteSpillsIntoItsMarginAndDrawsPlainly) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    platform::Renderer renderer(1);
    platform::Group parent;
    auto& image = parent.add<platform::Image>(opaqueRed(), kWide, kHigh);
    image.xScale = -1.5;  // the hero's mirror and size stay the image's own
    bakeLook(renderer, image,
             {.tint = platform::Color::black(),
              .filter = platform::Filter(platform::FilterKind::Blur).with("radius", kMargin),
              .margin = kMargin},
             scale);

    EXPECT_DOUBLE_EQ(image.width(), kWide + 2 * kMargin);
    EXPECT_DOUBLE_EQ(image.height(), kHigh + 2 * kMargin);
    EXPECT_DOUBLE_EQ(image.xScale, -1.5);
    EXPECT_EQ(image.filter(), nullptr);
    EXPECT_EQ(image.fillColor(), platform::Color::white());
    const platform::Texture& baked = *image.texture();
    ASSERT_EQ(baked.pixelWidth(), static_cast<int>((kWide + 2 * kMargin) * scale));
    ASSERT_EQ(baked.pixelHeight(), static_cast<int>((kHigh + 2 * kMargin) * scale));

    const platform::Color middle = baked.pixel(baked.pixelWidth() / 2, baked.pixelHeight() / 2);
    EXPECT_GT(middle.a, 0.9);
    EXPECT_LT(middle.r + middle.g + middle.b, 0.05) << "tinted black";
    // Half a margin out from the picture's left edge, the blur has spread some of it.
    const platform::Color spilt = baked.pixel(static_cast<int>(kMargin / 2 * scale), baked.pixelHeight() / 2);
    EXPECT_GT(spilt.a, 0.02);
    EXPECT_LT(spilt.a, middle.a);
  }
}

TEST(IntroFilmBakedLook, AnImageWithoutAPictureIsLeftAsItWas) {
  platform::Renderer renderer(1);
  platform::Group parent;
  auto& image = parent.add<platform::Image>(nullptr, kWide, kHigh);
  image.setFillColor(platform::Color::black());
  bakeLook(renderer, image, {.filter = platform::Filter(platform::FilterKind::Greyscale), .margin = kMargin}, 1);
  EXPECT_DOUBLE_EQ(image.width(), kWide);
  EXPECT_EQ(image.fillColor(), platform::Color::black());
}

}  // namespace
}  // namespace vostrel::scenes::intro
