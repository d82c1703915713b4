// The mission list as drawn at scale 1 with flat stand-in pictures, once its opening has
// settled: the arc's hint, an allied mission with its flag, and a new mission with a guest and
// an entry fee.
#include <gtest/gtest.h>

#include "core/i18n.hpp"
#include "mission_lists_fixture.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"

namespace vostrel::testing {
namespace {

using assets::AssetClass;
using platform::Json;

constexpr double kSettledMs = 1200;

class MissionSelectGolden : public MissionListsFixture {
 protected:
  MissionSelectGolden() {
    registerMore([this](nav::ScreenRegistry& more) {
      overlays::registerMissionSelect(more, {.context = overlayContext(agency)});
    });
    i18n::useLanguage(i18n::texts(), "en", Json{{"Name:60", "Vessa"}});
    putFlatPicture(AssetClass::Icons, "world", 0xffffff, 1);
    putFlatPicture(AssetClass::Icons, "missionGo", 0xffffff, 1);
    putFlatPicture(AssetClass::Flags, "PT", 0x30a050, 1);
  }
  ~MissionSelectGolden() override { i18n::texts().setLocaleData(Json(), "en"); }
};

TEST_F(MissionSelectGolden, AHintAnAllyAndAFee) {
  const Json ally{{"name", "Rook"}, {"location", {{"city", "Lisbon"}, {"code", "PT"}}}};
  const Json missions = Json::array(
      {Json{{"name", "Night Watch"}, {"new", true}, {"danger", 4}, {"teamSize", 3},
            {"guest", {{"charId", 60}}}, {"cost", 2500}},
       Json{{"name", "Harbour Guard"}, {"new", false}, {"danger", 2}, {"ally", ally}}});
  openOverlay(overlays::kMissionSelectName,
              Json{{"arc", {{"name", "Harbour Story"}, {"hint", "Bring a healer"},
                            {"missions", missions}}}});
  run(kSettledMs);
  EXPECT_TRUE(drawnAs("mission_select_hint_ally_fee.png"));
}

}  // namespace
}  // namespace vostrel::testing
