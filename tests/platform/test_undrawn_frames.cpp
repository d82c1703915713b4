// A loop that does not draw still ends its frames for the renderer: the captures and filtered
// layers a frame did not ask for go, with the pictures they hold, as they go before a drawn
// frame. Otherwise a post effect's capture of every frame stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/filters/filter.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

constexpr int kSide = 16;

std::shared_ptr<Texture> solid(std::uint32_t argb) {
  const std::vector<std::uint32_t> pixels(kSide * kSide, argb);
  return Texture::fromPixels(kSide, kSide, pixels.data());
}

struct Case {
  const char* name;
  bool filtered;  // the picture inside the captured group draws through a layer of its own
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class UndrawnFrames : public ::testing::TestWithParam<Case> {};

TEST_P(UndrawnFrames, LetGoOfTheCapturesAndLayersNoFrameAskedFor) {
  Runtime rt(testing::logicOnly());
  Group& base = rt.stage().add<Group>();
  std::shared_ptr<Texture> picture = solid(0xff336699u);
  Image& image = base.add<Image>(picture, kSide, kSide);
  image.x = image.y = 40;
  if (GetParam().filtered) image.setFilter(Filter(FilterKind::Blur).with("radius", 2));

  std::weak_ptr<Texture> captured;
  {
    const std::optional<Capture> shot = rt.capture(base);
    ASSERT_TRUE(shot && shot->texture);
    captured = shot->texture;
  }
  const std::weak_ptr<Texture> shown = picture;
  image.removeSelf();
  picture.reset();
  rt.stepFrames(2);
  EXPECT_TRUE(captured.expired()) << "the capture is still kept";
  EXPECT_TRUE(shown.expired()) << "a kept layer or capture still holds the picture";
}

TEST_P(UndrawnFrames, KeepTheCaptureEachFrameAsksForAgain) {
  Runtime rt(testing::logicOnly());
  Group& base = rt.stage().add<Group>();
  Image& image = base.add<Image>(solid(0xffcc3300u), kSide, kSide);
  image.x = image.y = 40;
  if (GetParam().filtered) image.setFilter(Filter(FilterKind::Blur).with("radius", 2));

  std::shared_ptr<Texture> first;
  rt.events().frame.add([&](const FrameEvent&) {
    const std::optional<Capture> shot = rt.capture(base);
    ASSERT_TRUE(shot && shot->texture);
    if (!first) first = shot->texture;
    EXPECT_EQ(shot->texture, first) << "a still base was drawn anew";
  });
  rt.stepFrames(4);
}

INSTANTIATE_TEST_SUITE_P(Pictures, UndrawnFrames,
                         ::testing::Values(Case{"Plain", false}, Case{"Filtered", true}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace platform
