// The stand-ins for screens still to come: each opens as the overlay frame titled with its own
// name, says in the log that it stands in, and its close button closes it with no result; the
// battle's settings open over a running battle, which goes on once they close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "heroes_against_a_monster.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/placeholder_overlays.hpp"
#include "support/screen_rig.hpp"
#include "ui/spinner.hpp"
#include "ui/ui.hpp"

namespace vostrel::app::testing {
namespace {

class ScreenPlaceholders : public ::testing::Test {
 protected:
  ScreenPlaceholders() {
    rig.start();
    rig.settle();
  }

  overlays::Overlay* shown() {
    return dynamic_cast<overlays::Overlay*>(rig.root.scenes().overlay());
  }
  // Lines logged since `from` that name the overlay as a stand-in.
  long standInLines(const std::string& name, std::size_t from) {
    return std::count_if(rig.log.lines.begin() + static_cast<std::ptrdiff_t>(from),
                         rig.log.lines.end(), [&](const std::string& line) {
                           return line.starts_with("INFO ") &&
                                  line.find("\t" + name + "\t") != std::string::npos &&
                                  line.find("stand-in") != std::string::npos;
                         });
  }

  ScreenRig rig;
};

TEST_F(ScreenPlaceholders, EachOpensTitledWithItsNameAndItsCloseButtonClosesItWithNoResult) {
  for (const std::string_view placeholder : overlays::kPlaceholderOverlays) {
    const std::string name(placeholder);
    SCOPED_TRACE(name);
    const std::size_t logged = rig.log.lines.size();
    std::vector<OverlayResult> results;
    rig.game().showOverlay(name, OverlayCompletion([&](const OverlayResult& r) { results.push_back(r); }));
    rig.settle();

    ASSERT_EQ(rig.root.scenes().overlayName(), name);
    overlays::Overlay* overlay = shown();
    ASSERT_NE(overlay, nullptr) << "built on the overlay frame";
    EXPECT_EQ(overlay->titleText(), name);
    EXPECT_EQ(standInLines(name, logged), 1);
    ASSERT_NE(overlay->closeButton(), nullptr);

    rig.tap(*overlay->closeButton());
    rig.settle();
    EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
    EXPECT_FALSE(rig.game().isPaused());
    ASSERT_EQ(results.size(), 1u) << "the completion runs once";
    EXPECT_EQ(results[0].values, platform::Json::array()) << "with no values";
  }
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

TEST_F(ScreenPlaceholders, TheBattlesSettingsOpenOverItAndTheBattleGoesOnOnceTheyClose) {
  ASSERT_TRUE(rig.openBattle(vostrel::testing::heroesAgainstAMonster({10, 20})));
  const auto battle = rig.battle();
  // The gears are tapped while the battle waits on the player, not under the spinner of an
  // enemy's thinking.
  ASSERT_TRUE(rig.runBattleUntil([&] {
    return !rig.root.ui().isShowShield(std::string(ui::kSpinnerShield)) && !rig.waitingLook();
  }));
  const int turn = battle->turn();
  const std::size_t logged = rig.log.lines.size();

  battle->openSettings();
  rig.settle();
  ASSERT_EQ(rig.root.scenes().overlayName(), "settingsTop");
  overlays::Overlay* overlay = shown();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->titleText(), "settingsTop");
  ASSERT_NE(overlay->overlayParams(), nullptr);
  EXPECT_EQ(overlay->overlayParams()->data.value("fromMission", false), true) << "its battle form";
  EXPECT_EQ(standInLines("settingsTop", logged), 1);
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
