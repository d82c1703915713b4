// The ally screens as drawn at scale 1 with flat stand-in pictures: an ally's profile, another
// agency's, the Command Center's laid-out list and the search with the player's own QR code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ally_screens_fixture.hpp"
#include "flat_picture.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;

// Gives the pictures flat colours, opens one screen and compares the rendered canvas with a stored
// golden image. The constructor fills the assets before a test body runs, so the pictures are in
// place when a screen opens. Each test then prepares the data it needs, opens its overlay, lets
// time pass where the screen needs it, and calls drawnAs last.
class AllyScreensGolden : public AllyScreensFixture {
 protected:
  // Each picture a colour of its own, so the parts can be told apart.
  AllyScreensGolden() {
    putFlatPicture(AssetClass::Flags, "JP", 0xffffff, 1);
    putFlatPicture(AssetClass::Flags, "_unknown", 0x808080, 1);
    putFlatPicture(AssetClass::Flags, "_back", 0x404080, 1);
    putFlatPicture(AssetClass::Icons, "allies", 0xc0c0c0, 1);
    putFlatPicture(AssetClass::Icons, "world", 0x40a0ff, 1);
    putFlatPicture(AssetClass::Icons, "vs_white", 0xffffff, 1);
    putFlatPicture(AssetClass::Icons, "mail", 0xffe040, 1);
    putFlatPicture(AssetClass::Icons, "add-ally", 0x40ff80, 1);
    putFlatPicture(AssetClass::Icons, "remove-ally", 0xff4040, 1);
    putFlatPicture(AssetClass::Icons, "look", 0xffff40, 1);
  }

  // The member hides the namespace function of the same name, so the call inside has to be
  // qualified; unqualified it would find this four-parameter member and not compile.
  void putFlatPicture(AssetClass cls, const char* id, std::uint32_t rgb, double alpha) {
    testing::putFlatPicture(tree.folders().base(platform::Folder::Resource), assets, cls, id, rgb, alpha);
  }

  ::testing::AssertionResult drawnAs(const std::string& golden) {
    rt.renderer().render(rt.stage(), rt.canvas());
    return platform::testing::matchesGolden(rt.canvas(), golden);
  }
};

class AgencyProfileGolden : public AllyScreensGolden {};
class CommandCenterGolden : public AllyScreensGolden {};
class FindAgentsGolden : public AllyScreensGolden {};

TEST_F(AgencyProfileGolden, AnAllysProfile) {
  // The id must equal the 4242 of the profile opened next; the test below opens the same id
  // without this step.
  agency.addAlly(Json{{"id", 4242}});
  open(overlays::kAgencyProfileName, Json{{"player", otherAgency(4242, "Kaito", tokyo())}});
  EXPECT_TRUE(drawnAs("screens/agencyInfo-ally.png"));
}

TEST_F(AgencyProfileGolden, AnotherAgencysProfile) {
  open(overlays::kAgencyProfileName, Json{{"player", otherAgency(4242, "Kaito")}});
  EXPECT_TRUE(drawnAs("screens/agencyInfo-other.png"));
}

TEST_F(CommandCenterGolden, TheCommandCenter) {
  player(Json{{"allies", 3}}, Json::object(), 25000);
  answer("/user/getMessages", Json::object());
  answer("/user/getAllies", Json{{"allies", {otherAgency(4242, "Kaito", tokyo()),
                                             otherAgency(4343, "Mira")}}});
  open(overlays::kCommandCenterName);
  // A layout that never comes stops the test here, so a half-built list is not compared;
  // kSettledMs adds more time before the drawing.
  ASSERT_TRUE(runUntil([this] { return live<overlays::CommandCenterOverlay>().laidOut(); }));
  run(kSettledMs);
  EXPECT_TRUE(drawnAs("screens/agencyAllies.png"));
}

TEST_F(FindAgentsGolden, FindAllies) {
  open(overlays::kFindAgentsName);
  run(overlays::FindAgentsOverlay::kQrFadeMs);
  EXPECT_TRUE(drawnAs("screens/alliesAdd.png"));
}

}  // namespace
}  // namespace vostrel::testing
