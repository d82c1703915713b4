// The running game's battle shows its cut-ins and takes the team-sync bar's touches: a full
// bar tapped while a hero waits offers that hero its V-Skill, the bar's tip shows while the
// finger is down, a V-Skill plays its cut-in and zooms the camera out over the board and back,
// and a focus, assist or item shows its cut-in (headless, on the stepped clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "battle/control/battle_camera.hpp"
#include "battle/control/team_sync.hpp"
#include "battle/units/action_records.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "battle/units/character.hpp"
#include "battle/view/battle_display_presenter.hpp"
#include "battle/view/leader_cut_in.hpp"
#include "battle/view/scroll_band.hpp"
#include "battle/view/team_sync_bar_view.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/mission/mission.hpp"
#include "support/dev_battle_rig.hpp"
#include "support/golden.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::DisplayObject;
using platform::TouchPhase;
constexpr int kFull = static_cast<int>(battle::TeamSync::kMax);

constexpr int kFrameLimit = 30 * 600;
constexpr const char* kTip =
    "When Team Syncro ratio reaches 100% you can active the current agent's powerful V-Ability";

// The source tree's resources but for a test battle of its own: `base` with the mission's
// starting team sync set.
class SyncedResources {
 public:
  SyncedResources(const std::string& base, int teamSync) {
    const fs::path source = VOSTREL_DATA_DIR;
    root_ = data_.path() / "resources";
    fs::create_directories(root_ / "dev" / "battles");
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      if (entry.path().filename() != "dev") fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    }
    std::ifstream in(source / "dev" / "battles" / (base + ".json"));
    platform::Json battle = platform::Json::parse(in);
    battle["state"]["mission"]["teamSync"] = teamSync;
    std::ofstream(root_ / "dev" / "battles" / "synced.json") << battle.dump();
  }
  const fs::path& path() const { return root_; }

 private:
  app::testing::TemporaryDataRoot data_;
  fs::path root_;
};

platform::RuntimeOptions drawnAtScaleOne() {
  platform::RuntimeOptions drawn;
  drawn.scale = 1;
  return drawn;
}

scenes::MissionScreen* screenOf(const DevBattleRig& rig) {
  return dynamic_cast<scenes::MissionScreen*>(rig.root.scenes().currentScene());
}

battle::TeamSyncBarView* barOf(const DevBattleRig& rig) {
  scenes::MissionScreen* screen = screenOf(rig);
  if (!screen || !screen->display()) return nullptr;
  return dynamic_cast<battle::TeamSyncBarView*>(&screen->display()->teamSyncBarView());
}

void runToTheBoard(DevBattleRig& rig) {
  rig.start();
  rig.runUntil([&rig] { return rig.battle() && rig.battle()->isReady() && rig.tokens(); },
               DevBattleRig::kCoverLimitMs);
  ASSERT_TRUE(rig.battle() && rig.battle()->isReady());
  ASSERT_NE(barOf(rig), nullptr);
}

bool anyShown(const DisplayObject& object, const std::function<bool(const DisplayObject&)>& match) {
  if (!object.isVisible) return false;
  if (match(object)) return true;
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) {
      if (anyShown(group->child(k), match)) return true;
    }
  }
  return false;
}

int countShown(const DisplayObject& object, const std::function<bool(const DisplayObject&)>& match) {
  if (!object.isVisible) return 0;
  int found = match(object) ? 1 : 0;
  if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) found += countShown(group->child(k), match);
  }
  return found;
}

bool tipShown(const DisplayObject& object) {
  const auto* text = dynamic_cast<const platform::Text*>(&object);
  return text && text->text() == kTip;
}

bool leaderCutInShown(const DisplayObject& object) { return object.name == battle::kLeaderCutInName; }

bool cutInShown(const DisplayObject& object) {
  const auto* band = dynamic_cast<const battle::ScrollBand*>(&object);
  if (!band) return false;
  const std::string& line = band->line().text();
  return line.starts_with("FOCUS") || line.starts_with("ASSIST") || line.starts_with("USE GEAR");
}

int asked(const DevBattleRig& rig) {
  const auto& steps = rig.battle()->steps();
  return static_cast<int>(std::count_if(steps.begin(), steps.end(), [](const std::string& step) {
    return step.starts_with("askLeaderSkill ");
  }));
}

// A touch begun and lifted where the object stands.
void tap(DevBattleRig& rig, const DisplayObject& on, platform::TouchId id = 1) {
  const platform::Point at = on.localToContent({0, 0});
  rig.runtime.injectTouch(id, TouchPhase::Began, at.x, at.y);
  rig.runtime.injectTouch(id, TouchPhase::Ended, at.x, at.y);
}

// A hero waits for its command and the board takes touches: the input shield is down.
bool heroAwaitsTouches(DevBattleRig& rig) {
  const auto battle = rig.battle();
  scenes::MissionScreen* screen = screenOf(rig);
  return battle && !battle->exited() && battle->waitingHero() && screen && screen->display() &&
         !screen->display()->shieldCatching();
}

// Steps until a hero waits for its command and the bar shows "USE".
bool untilAHeroWaitsAtAFullBar(DevBattleRig& rig) {
  for (int frame = 0; frame < kFrameLimit; ++frame) {
    rig.runtime.stepFrames(1);
    const auto battle = rig.battle();
    if (!battle || battle->exited()) return false;
    battle::TeamSyncBarView* bar = barOf(rig);
    if (heroAwaitsTouches(rig) && battle->teamSyncBar().isMax() && !battle->teamSyncBar().isPending() &&
        bar && bar->label().text() == battle::teamSyncLabel(100)) {
      return true;
    }
  }
  return false;
}

TEST(BattleCutInsOnScreen, AFullBarTappedWhileAHeroWaitsOffersItsVSkillOnce) {
  SyncedResources synced("survival3", kFull);
  DevBattleRig rig("synced", platform::testing::logicOnly(), synced.path());
  runToTheBoard(rig);
  ASSERT_TRUE(untilAHeroWaitsAtAFullBar(rig));
  battle::TeamSyncBarView& bar = *barOf(rig);
  const int before = asked(rig);
  tap(rig, bar.label());
  tap(rig, bar.label(), 2);  // a second tap while the offer is open starts nothing
  EXPECT_TRUE(rig.battle()->teamSyncBar().isPending());
  EXPECT_EQ(asked(rig), before + 1);
}

TEST(BattleCutInsOnScreen, ABarBelowFullTappedWhileAHeroWaitsOffersNothing) {
  SyncedResources synced("survival3", 40);
  DevBattleRig rig("synced", platform::testing::logicOnly(), synced.path());
  runToTheBoard(rig);
  std::optional<int> before;
  for (int frame = 0; frame < kFrameLimit && !before; ++frame) {
    rig.runtime.stepFrames(1);
    if (heroAwaitsTouches(rig) && !rig.battle()->teamSyncBar().isMax()) before = asked(rig);
  }
  ASSERT_TRUE(before);
  tap(rig, barOf(rig)->label());
  EXPECT_FALSE(rig.battle()->teamSyncBar().isPending());
  EXPECT_EQ(asked(rig), *before);
}

TEST(BattleCutInsOnScreen, TheBarsTipShowsOnceWhileTheFingerIsDown) {
  DevBattleRig rig;
  runToTheBoard(rig);
  const auto untilTouchable = [&rig] {
    for (int frame = 0; frame < kFrameLimit; ++frame) {
      if (heroAwaitsTouches(rig)) return true;
      rig.runtime.stepFrames(1);
    }
    return false;
  };
  ASSERT_TRUE(untilTouchable());
  battle::TeamSyncBarView& bar = *barOf(rig);
  DisplayObject& stage = rig.runtime.stage();
  const platform::Point body = bar.trough().localToContent({0, 0});
  ASSERT_TRUE(rig.runtime.injectTouch(1, TouchPhase::Began, body.x, body.y));
  rig.runtime.stepFrames(10);
  EXPECT_EQ(countShown(stage, tipShown), 1);
  rig.runtime.injectTouch(1, TouchPhase::Ended, body.x, body.y);
  rig.runtime.advance(500);
  EXPECT_EQ(countShown(stage, tipShown), 0);
  ASSERT_TRUE(untilTouchable());
  ASSERT_TRUE(rig.runtime.injectTouch(2, TouchPhase::Began, body.x, body.y));
  rig.runtime.stepFrames(10);
  EXPECT_EQ(countShown(stage, tipShown), 1) << "a second press shows the tip again, once";
  rig.runtime.injectTouch(2, TouchPhase::Ended, body.x, body.y);
}

// Taps the full bar whenever a hero waits, until the V-Skill's cut-in shows (the watched
// battle's answers may say "Not now" first); false if it never does.
bool untilTheVSkillCutIn(DevBattleRig& rig) {
  for (int frame = 0; frame < kFrameLimit; ++frame) {
    rig.runtime.stepFrames(1);
    const auto battle = rig.battle();
    if (!battle || battle->exited()) return false;
    if (anyShown(rig.runtime.stage(), leaderCutInShown)) return true;
    battle::TeamSyncBarView* bar = barOf(rig);
    if (bar && heroAwaitsTouches(rig) && battle->teamSyncBar().isMax() && !battle->teamSyncBar().isPending()) {
      tap(rig, bar->label());
    }
  }
  return false;
}

// The waiting hero's turn ends with its V-Skill, as the bar's answer ends it; the camera goes
// out to the whole board while the V-Skill plays and comes back in for a later turn.
TEST(BattleCutInsOnScreen, AVSkillZoomsTheCameraOutOverTheBoardAndBack) {
  DevBattleRig rig;
  runToTheBoard(rig);
  std::optional<platform::Json> skill;
  battle::Character* hero = nullptr;
  for (int frame = 0; frame < kFrameLimit && !skill; ++frame) {
    rig.runtime.stepFrames(1);
    hero = heroAwaitsTouches(rig) ? rig.battle()->waitingHero() : nullptr;
    if (hero) skill = hero->getLeaderSkill();
  }
  ASSERT_TRUE(skill) << "no waiting hero with a V-Skill";
  battle::ActionInfo action;
  action.action = battle::TeamSyncBar::kVSkillAction;
  action.source = action.target = hero;
  action.skill = battle::skillRefFromTemplate(*skill);
  const platform::Group& camera = *screenOf(rig)->display()->layers().battle;
  constexpr double kNear = 1e-3;
  const double field = battle::BattleCamera::kFieldScale;
  ASSERT_GT(camera.xScale, field + kNear) << "the waiting hero is not zoomed in on";
  const Cell cell = *hero->getCell();
  rig.battle()->endAction(*hero, BoardCell{cell.x, cell.y}, action);
  double lowest = camera.xScale;
  bool out = false, back = false;
  for (int frame = 0; frame < kFrameLimit && !back && !rig.battle()->exited(); ++frame) {
    rig.runtime.stepFrames(1);
    lowest = std::min(lowest, camera.xScale);
    out = out || std::abs(camera.xScale - field) < kNear;
    back = out && camera.xScale > field + kNear;
  }
  EXPECT_TRUE(out) << "the camera went no lower than " << lowest;
  EXPECT_TRUE(back) << "the camera never came back in";
}

// The screen at scale 1 a little into the V-Skill's cut-in, and into the first cut-in of a
// focus, an assist or an item.
constexpr int kFramesIntoTheCutIn = 20;
constexpr int kFramesIntoTheVSkill = 6;

TEST(BattleCutInsOnScreenGolden, TheVSkillCutIn) {
  SyncedResources synced("survival3", kFull);
  DevBattleRig rig("synced", drawnAtScaleOne(), synced.path());
  runToTheBoard(rig);
  ASSERT_TRUE(untilTheVSkillCutIn(rig));
  rig.runtime.stepFrames(kFramesIntoTheVSkill);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "battle_dev_vskill_cut_in.png"));
}

TEST(BattleCutInsOnScreenGolden, TheFirstCutIn) {
  DevBattleRig rig("skirmish4v6", drawnAtScaleOne());
  runToTheBoard(rig);
  bool seen = false;
  for (int frame = 0; frame < kFrameLimit && !seen && !rig.battle()->exited(); ++frame) {
    rig.runtime.stepFrames(1);
    seen = anyShown(rig.runtime.stage(), cutInShown);
  }
  ASSERT_TRUE(seen) << "no focus, assist or item cut-in in the battle";
  rig.runtime.stepFrames(kFramesIntoTheCutIn);
  EXPECT_TRUE(platform::testing::matchesGolden(rig.runtime.canvas(), "battle_dev_cut_in.png"));
}

}  // namespace
}  // namespace vostrel::testing
