// The info menu as drawn at scale 1 over the half-dark probe scene, with a flat stand-in for
// its faint icon: outside a battle (eight rows, the list scrolling past the window) and from a
// battle (the three pages).
#include <gtest/gtest.h>

#include <string>

#include "flat_picture.hpp"
#include "info_menu_fixture.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

class InfoMenuGolden : public InfoMenuFixture {
 protected:
  InfoMenuGolden() {
    putFlatPicture(tree.folders().base(platform::Folder::Resource), assets,
                   assets::AssetClass::Icons, "info", 0x40c0ff, 1);
  }
  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

TEST_F(InfoMenuGolden, OutsideABattle) {
  openMenu();
  ASSERT_EQ(shownMenu().rows().size(), 8u);
  EXPECT_TRUE(drawnAs("screens/supportTop.png"));
}

TEST_F(InfoMenuGolden, FromABattle) {
  openMenu({{"fromMission", true}});
  ASSERT_EQ(shownMenu().rows().size(), 3u);
  EXPECT_TRUE(drawnAs("screens/supportTop-fromMission.png"));
}

}  // namespace
}  // namespace vostrel::testing
