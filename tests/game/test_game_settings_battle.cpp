// Game Settings in its battle form, opened by the battle's gears over a running battle: no
// social icon, the battle waiting under it, and the battle going on once it closes.
#include <gtest/gtest.h>

#include <string>

#include "core/i18n.hpp"
#include "heroes_against_a_monster.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "support/screen_rig.hpp"
#include "ui/spinner.hpp"
#include "ui/ui.hpp"

namespace vostrel::app::testing {
namespace {

class GameSettingsBattle : public ::testing::Test {
 protected:
  GameSettingsBattle() {
    rig.start();
    rig.settle();
  }
  ScreenRig rig;
};

TEST_F(GameSettingsBattle, TheGearsOpenTheBattleFormAndTheBattleGoesOnOnceItCloses) {
  ASSERT_TRUE(rig.openBattle(vostrel::testing::heroesAgainstAMonster({10, 20})));
  const auto battle = rig.battle();
  // The gears are tapped while the battle waits on the player, not under the spinner of an
  // enemy's thinking.
  ASSERT_TRUE(rig.runBattleUntil([&] {
    return !rig.root.ui().isShowShield(std::string(ui::kSpinnerShield)) && !rig.waitingLook();
  }));
  const int turn = battle->turn();

  battle->openSettings();
  rig.settle();
  ASSERT_EQ(rig.root.scenes().overlayName(), overlays::kGameSettingsName);
  auto* settings = dynamic_cast<overlays::GameSettingsOverlay*>(rig.root.scenes().overlay());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->titleText(), L(overlays::GameSettingsOverlay::kTitle));
  ASSERT_NE(settings->overlayParams(), nullptr);
  EXPECT_EQ(settings->overlayParams()->data.value("fromMission", false), true) << "its battle form";
  EXPECT_EQ(settings->social(), nullptr);
  EXPECT_FALSE(rig.waitingLook()) << "no narration in a battle";
  EXPECT_TRUE(rig.game().isPaused()) << "the battle waits under it";

  // The back key, the frame's done: the battle's own shields may lie over the close button.
  rig.pressBack();
  rig.settle();
  EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
  EXPECT_EQ(rig.battle(), battle) << "the same battle, still running";
  EXPECT_FALSE(battle->exited());
  EXPECT_TRUE(rig.runBattleUntil([&] { return battle->turn() > turn; }))
      << "the next turn runs: " << ::testing::PrintToString(battle->steps());
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

}  // namespace
}  // namespace vostrel::app::testing
