// The save state in the running application: stored on the application's save, suspend and
// exit, read back by the next start, and left as it was when the game cannot gather one.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/saved_state.hpp"
#include "model/game.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

// Drives a whole application through the rig: the constructor starts it and lets it settle, so a
// test begins with a Game that is set up and a first state already stored. Tests change the Game,
// raise a system event or call save(), then compare the Game with the record that storage holds
// under kSaveStateKey. A reboot puts another Game in the old one's place, so game() looks it up at
// each call, and no test may keep the reference across a reboot.
class AppSavedState : public ::testing::Test {
 protected:
  AppSavedState() {
    rig.start();
    rig.settle();
  }
  Game& game() { return *rig.root.game(); }
  void raise(const std::string& type) { rig.runtime.events().dispatchSystem(type); }
  // A record that does not load comes back as a null Json, so the tests find out by a failed check
  // or by at() throwing, not by reading old data.
  Json stored() const {
    const StorageRead read = rig.root.storage().load(kSaveStateKey);
    return read.loaded() ? read.value : Json();
  }

  AppRootRig rig;
};

TEST_F(AppSavedState, TheRecordHoldsTheFieldsAndTheBattleAndTapeOnlyWhenSet) {
  EXPECT_EQ(stored().value("downloadComplete", Json()), 3.7)
      << "the start-up stores the state once its download is complete";
  raise("applicationSave");
  const Json fresh = stored();
  ASSERT_TRUE(fresh.is_object());
  EXPECT_FALSE(fresh.contains("missionState"));
  EXPECT_FALSE(fresh.contains("foundTape"));
  for (const char* field : {"clientVersion", "player", "abSettings", "settings", "tutorial",
                            "dirtyTutorial", "achievements", "dirtyAchievements",
                            "dailyChallenges", "dirtyDailyChallenges", "dirtyProgress",
                            "dirtyUnconsumed", "notifications", "tasks", "messages", "news",
                            "downloadComplete"}) {
    EXPECT_TRUE(fresh.contains(field)) << field;
  }
  EXPECT_EQ(fresh.at("clientVersion"), rig.root.info().version);

  // The whole fresh record is the base, so the restore changes nothing but the two optional
  // fields. The save after it must write both back from the Game, as storage still holds the
  // record without them.
  Json state = fresh;
  state["missionState"] = {{"sid", "story.main.1-2"}};
  state["foundTape"] = {{"cash", 500}};
  game().restoreSaveState(state);
  raise("applicationSave");
  EXPECT_EQ(stored().at("missionState"), state.at("missionState"));
  EXPECT_EQ(stored().at("foundTape"), state.at("foundTape"));
}

struct SaveEventCase {
  const char* event;
  bool saves;
};

TEST_F(AppSavedState, TheApplicationsSaveSuspendAndExitStoreTheState) {
  const std::vector<SaveEventCase> cases = {{"applicationSave", true},
                                            {"applicationSuspend", true},
                                            {"applicationExit", true},
                                            {"pause", false},
                                            {"unpause", false}};
  int volume = 0;
  for (const SaveEventCase& c : cases) {
    SCOPED_TRACE(c.event);
    // This save levels the store with the Game, so only the case's own event can carry the new
    // volume. The volume rises with each case: at "pause" the store holds 3 and the Game 4, so the
    // comparison is false, as the case expects.
    raise("applicationSave");
    game().setSetting("musicVolume", ++volume);
    raise(c.event);
    EXPECT_EQ(stored().at("settings").at("musicVolume") == volume, c.saves);
  }
}

// What was saved is what the next start plays: a reboot keeps nothing else.
TEST_F(AppSavedState, ARebootStartsFromTheLastStoredState) {
  game().setSetting("celsius", false);
  game().doOnceTutorial("menu:shop:01");
  game().save();
  game().setSetting("shedSortOrder", "rarity");  // not saved
  rig.runtime.events().dispatchSystem("reboot");
  rig.settle();
  // Checked before the settings: without a second start the first two checks below would pass on
  // the old Game's memory.
  ASSERT_EQ(rig.root.starts(), 2);
  EXPECT_EQ(game().getSetting("celsius"), false);
  EXPECT_FALSE(game().needsTutorial("menu:shop:01"));
  EXPECT_EQ(game().getSetting("shedSortOrder", "kind"), "kind");
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
}

TEST_F(AppSavedState, APlayerThatDoesNotCopyStoresNothingAndEndsTheAppAfterTheAlert) {
  raise("applicationSave");
  const Json before = stored();
  // JSON has no number for infinity, so this balance cannot be carried over into a saved copy.
  game().updatePlayer({{"credits", {{"cash", std::numeric_limits<double>::infinity()}}}});
  raise("applicationSave");
  EXPECT_EQ(stored(), before) << "the last stored state stays";
  rig.settle();
  // No error has come yet: the alert holds it back until Enter is pressed.
  EXPECT_TRUE(rig.unhandled.errors.empty());
  rig.runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
  rig.runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
  rig.settle();
  ASSERT_EQ(rig.unhandled.errors.size(), 1u);
  EXPECT_EQ(rig.unhandled.errors[0].message, "can't save player data");
}

// The test build is a developer build: its developer tools learn the player's account id.
TEST_F(AppSavedState, TheDeveloperToolsLearnTheAccountOfTheRestoredPlayer) {
  EXPECT_EQ(rig.root.devTools().playerId(), std::nullopt) << "a first start has no account";
  game().updatePlayer({{"account", {{"id", 4711}, {"uuid", "U-4711"}}}});
  EXPECT_EQ(rig.root.devTools().playerId(), 4711);
  // Without this save the account would be gone after the reboot, which reads only the store.
  game().save();
  rig.runtime.events().dispatchSystem("reboot");
  rig.settle();
  EXPECT_EQ(game().getPlayerId().first, 4711);
  EXPECT_EQ(rig.root.devTools().playerId(), 4711);
}

}  // namespace
}  // namespace vostrel::app::testing
