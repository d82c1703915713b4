// Player Name against the local game server, reached from Game Settings as the player reaches
// it: a new name is kept on both sides and shows in Game Settings built again; a name the server
// refuses gets "Invalid Name", and the old name stays on both sides and on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/i18n.hpp"
#include "fx/story_bit.hpp"
#include "overlays/settings/game_settings_overlay.hpp"
#include "overlays/settings/player_name_overlay.hpp"
#include "served_screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr double kLimitMs = 10000;
constexpr double kStoryTypedMs = 4000;

class PlayerNameServed : public ::testing::Test {
 protected:
  PlayerNameServed() {
    rig.start();
    rig.settle();
    rig.game().setTutorial(overlays::GameSettingsOverlay::kTutorialFlag, true);
    rig.game().showOverlay(overlays::kGameSettingsName);
    EXPECT_TRUE(runUntil([this] { return settings() != nullptr && rig.root.scenes().idle(); }));
    rig.settle();
  }

  overlays::GameSettingsOverlay* settings() {
    return dynamic_cast<overlays::GameSettingsOverlay*>(rig.root.scenes().overlay());
  }
  overlays::PlayerNameOverlay* nameScreen() {
    return dynamic_cast<overlays::PlayerNameOverlay*>(rig.root.scenes().overlay());
  }
  bool runUntil(const std::function<bool()>& reached) {
    for (double waited = 0; !reached() && waited < kLimitMs; waited += ScreenRig::kStepMs) {
      rig.run(ScreenRig::kStepMs);
    }
    return reached();
  }
  // The pen tapped, the field emptied, `name` typed and handed over with the enter key.
  void typeName(const std::string& name) {
    ASSERT_NE(settings(), nullptr);
    rig.tap(*settings()->pen());
    ASSERT_TRUE(runUntil([this] { return nameScreen() != nullptr && rig.root.scenes().idle(); }));
    rig.settle();
    platform::Events& events = rig.runtime.events();
    while (!nameScreen()->entry()->text().empty()) {
      events.dispatchKey("deleteBack", platform::KeyPhase::Down);
      events.dispatchKey("deleteBack", platform::KeyPhase::Up);
    }
    events.textInput.emit(platform::TextInputEvent{name});
    rig.pressEnter();
    rig.settle();
  }
  std::string confirmation(const std::string& name) {
    return L(overlays::PlayerNameOverlay::kConfirmText, Json{{"name", name}});
  }
  std::string serverName() {
    return rig.serverRecord()["account"].value("name", std::string());
  }

  ServedScreenRig rig;
};

TEST_F(PlayerNameServed, ANewNameIsKeptOnBothSidesAndShowsInGameSettings) {
  const std::string before = rig.game().getPlayerName();
  typeName("Chief Ostrel");
  ASSERT_TRUE(rig.root.ui().dialogs().anyOpen());
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  ASSERT_TRUE(runUntil([this] { return settings() != nullptr && rig.root.scenes().idle(); }))
      << "back to Game Settings";
  rig.settle();
  EXPECT_EQ(settings()->playerName()->text(), "Chief Ostrel");
  EXPECT_EQ(rig.game().getPlayerName(), "Chief Ostrel");
  EXPECT_EQ(serverName(), "Chief Ostrel");
  EXPECT_NE(before, "Chief Ostrel");
  EXPECT_EQ(rig.received("user", "updateName").size(), 1u);
}

TEST_F(PlayerNameServed, ARefusedNameAlertsAndTheOldNameStays) {
  const std::string before = rig.game().getPlayerName();
  // Bytes that are not UTF-8 travel as replacement characters, 18 bytes in all here: within the
  // field's 16 typed bytes, past the server's limit.
  typeName("Chief Ostrel ab\xFF");
  ASSERT_TRUE(rig.root.ui().dialogs().anyOpen());
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  ASSERT_TRUE(runUntil([this] {
    return rig.root.ui().dialogs().anyOpen() &&
           platform::testing::showsText(rig.runtime.stage(), L("Invalid Name"));
  }));
  rig.settle();  // the alert opened
  ASSERT_TRUE(answerDialog(rig, L("OK")));
  rig.settle();
  ASSERT_NE(nameScreen(), nullptr) << "the screen stays";
  EXPECT_EQ(nameScreen()->entry()->text(), before);
  EXPECT_EQ(rig.game().getPlayerName(), before);
  EXPECT_EQ(rig.received("user", "updateName").size(), 1u) << "the server was asked";
  EXPECT_NE(serverName(), "Chief Ostrel ab\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vostrel::app::testing
