// The story arc list as drawn at scale 1 with flat stand-in pictures: the special arcs' row, a
// new arc, an arc with days left and the shop row, over the globe.
#include <gtest/gtest.h>

#include <cstdint>

#include "mission_lists_fixture.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::Json;

constexpr std::int64_t kTwoDaysMs = 2 * 86'400'000 + 5'000'000;

class ArcSelectGolden : public MissionListsFixture {
 protected:
  // Each picture has a colour of its own so the parts can be told apart.
  ArcSelectGolden() {
    putFlatPicture(AssetClass::Menu, "hbarBlack", 0x101010, 0.9);
    putFlatPicture(AssetClass::Icons, "world", 0xffffff, 1);
    putFlatPicture(AssetClass::Arc, "0", 0x406080, 0.8);
    putFlatPicture(AssetClass::Arc, "1", 0x805030, 0.8);
    putFlatPicture(AssetClass::Arc, "2", 0x308050, 0.8);
    putFlatPicture(AssetClass::Arc, "3", 0x703080, 0.8);
    registerMore([this](nav::ScreenRegistry& more) {
      overlays::registerArcSelect(more, {.context = overlayContext(agency), .kit = &kit});
    });
    agency.setTutorial("menu:missionArc:01", true);
  }
};

TEST_F(ArcSelectGolden, TheStoryListWithANewArcAndATimeLeft) {
  const std::int64_t now = agency.getTime();
  putTable("arcs.json",
           Json{{{"id", 3}, {"kind", "normal"}, {"name", "Harbour Nights"},
                 {"timeframe", {{"min", now - 1}, {"max", now + kTwoDaysMs}}}},
                {{"id", 2}, {"kind", "normal"}, {"name", "Old Town"}},
                {{"id", 1}, {"kind", "normal"}, {"name", "First Steps"}}});
  putMissionCatalogue(Json{{{"sid", "trial.a1"}, {"arc", 1}},
                           {{"sid", "trial.a2"}, {"arc", 2}},
                           {{"sid", "trial.a3"}, {"arc", 3}}});
  Json player = agency.getPlayerCopy();
  player["progress"]["m"]["trial.a1"] = {{"i", 1}};
  player["progress"]["m"]["trial.a3"] = {{"i", 1}};
  agency.setPlayer(player);

  openOverlay(overlays::kArcSelectName, {{"kind", "normal"}});
  auto* list = dynamic_cast<overlays::ArcSelectOverlay*>(scenes.overlay());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 5u);
  EXPECT_TRUE(drawnAs("arc_select_story.png"));
}

}  // namespace
}  // namespace vostrel::testing
