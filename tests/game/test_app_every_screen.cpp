// Every screen the root registers, opened headless on the stepped clock: a scene through
// gotoScene, an overlay through showOverlay over "top". Each stays up for 60 frames and closes
// again, with nothing logged as "ERROR", no unhandled error, and an overlay's completion run
// exactly once. The hero's command menus open over a running battle, with the record a tap on a
// unit gives them, the counter game with the record of the hero's attack on the monster, and
// the boost roulette with the empty record; the mission result, with the empty record, is
// closed by a tap after its sequence. A screen that cannot open here is listed below
// with the reason. The stand-ins for screens still to come are among them. A picture shown as
// a labelled box is one the stand-in looks leave boxed on purpose.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/asset_class.hpp"
#include "assets/placeholder_looks.hpp"
#include "heroes_against_a_monster.hpp"
#include "model/game.hpp"
#include "battle/view/action_menu_params.hpp"
#include "nav/screen_registry.hpp"
#include "platform/scenes/scene.hpp"
#include "services/server_client/client_options.hpp"
#include "support/prepared_screens.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

// The screens that cannot open headless, each with why.
const std::map<std::string, std::string, std::less<>> kSkipped = {
    {"missionRetry", "hands over to \"mission\" at once; the MissionRetry tests open it alone"},
    {"agencyUpgrade", "closes itself on entry, back to the section; the SectionRankUp tests open it"},
};

// The battle overlays: each opens over a battle of two heroes against a monster, with the
// first hero acting on the unit named here.
enum class BattleTarget { Itself, Ally, Enemy };
const std::map<std::string, BattleTarget, std::less<>> kBattleOverlays = {
    {"missionMenuAttack", BattleTarget::Enemy},
    {"missionMinigame", BattleTarget::Enemy},
    {"missionMenuFocus", BattleTarget::Itself},
    {"missionMenuAssist", BattleTarget::Ally},
    {"missionCountergame", BattleTarget::Enemy},
    {"missionBoostRoulette", BattleTarget::Itself},
    {"missionMenuRevive", BattleTarget::Ally},
};
// The counter game reads the attack; the slowest crossing keeps it open while it is watched.
constexpr const char* kCounterGame = "missionCountergame";
constexpr int kSlowestSpeedK = 2000;
constexpr int kSomeReach = 100;
// The roulette reads the running battle alone: it is opened with the empty record.
constexpr const char* kBoostRoulette = "missionBoostRoulette";

// The result needs no battle: opened with the empty record it shows $0 and no heroes, and
// closes on a tap once its sequence has ended.
constexpr const char* kMissionResult = "missionResult";
constexpr double kPastResultSequenceMs = 5000;
constexpr int kLooksTappedAway = 10;

constexpr int kFramesShown = 60;
// The test's own scene, left for and come back from; the registry does not hold it.
constexpr const char* kElsewhere = "elsewhere";
constexpr platform::Point kAnywhere{240, 160};

class EveryScreen : public ::testing::Test {
 protected:
  EveryScreen() {
    rig.root.scenes().registerScene(kElsewhere, [] { return std::make_unique<platform::Scene>(); });
    rig.start();
    // What the game's setup hands the game-server client: the build's server, so that the
    // page overlays build addresses the web pages allow.
    const GameServer& api = rig.root.info().api;
    pelkora::ClientOptions server;
    server.host = api.host;
    server.port = api.port;
    server.ssl = api.ssl;
    rig.root.client().init(std::move(server));
    // The result's close refreshes the position, whose place the server names.
    rig.answer("location", "geocode", platform::Json());
    rig.settle();
  }

  Game& game() { return *rig.root.game(); }
  platform::SceneManager& scenes() { return rig.root.scenes(); }
  bool isLive(const std::string& name) {
    for (const std::string& live : scenes().sceneNames()) {
      if (live == name) return true;
    }
    return false;
  }
  void gotoAndSettle(const std::string& name) {
    game().gotoScene(name);
    rig.settle();
  }

  void openScene(const std::string& name) {
    gotoAndSettle(kElsewhere);
    vostrel::testing::prepareScreen(name, game());
    gotoAndSettle(name);
    ASSERT_EQ(scenes().currentSceneName(), name);
    rig.runtime.stepFrames(kFramesShown);
    EXPECT_EQ(scenes().currentSceneName(), name);
    gotoAndSettle(kElsewhere);
    EXPECT_FALSE(isLive(name)) << "the scene is gone once the game has left it";
  }

  // Over a battle of two heroes against a monster, opened as a tap on a unit opens it.
  // One battle serves them all; it stands still on its first hero's turn, as the heroes' AI is
  // off, so nothing of it is under way when the test leaves it.
  void revealOverBattle(const std::string& name, BattleTarget target, int& completions) {
    if (scenes().currentSceneName() != "mission" || !rig.battle() || rig.battle()->exited()) {
      gotoAndSettle(kElsewhere);
      ASSERT_TRUE(rig.openBattle(vostrel::testing::heroesAgainstAMonster({10, 20})));
      ASSERT_TRUE(rig.runBattleUntil([this] { return rig.battle()->waitingHero() != nullptr; }));
    }
    const std::vector<battle::Character*> heroes = rig.battle()->getPlayerCharacters();
    ASSERT_EQ(heroes.size(), 2u);
    const std::vector<battle::Character*> enemies = rig.battle()->getEnemyCharacters(*heroes[0]);
    ASSERT_FALSE(enemies.empty());
    const battle::Character* acted = target == BattleTarget::Itself ? heroes[0]
                                     : target == BattleTarget::Ally ? heroes[1]
                                                                    : enemies[0];
    auto record = std::make_shared<OverlayParams>();
    if (name == kCounterGame) {
      record->data["action"] = {{"source", heroes[0]->getId()},
                                {"target", acted->getId()},
                                {"speedK", kSlowestSpeedK},
                                {"attackK", kSomeReach}};
    } else if (name == kBoostRoulette) {
      record->data = platform::Json::object();
    } else {
      battle::ActionMenuParams{.character = heroes[0]->getId(),
                                 .target = acted->getId(),
                                 .team = rig.battle()->team(),
                                 .boosts = rig.battle()->boosts()}
          .writeTo(record->data);
    }
    record->game = &game();
    record->onComplete = [&completions](const OverlayResult&) { ++completions; };
    game().revealOverlay(name, record);
  }

  void openOverlay(const std::string& name) {
    int completions = 0;
    if (const auto battle = kBattleOverlays.find(name); battle != kBattleOverlays.end()) {
      revealOverBattle(name, battle->second, completions);
    } else if (name == kMissionResult) {
      // Over the test's quiet scene: the title's notices, or the story bits the battle's
      // overlays left waiting, would stand over it and take the tap.
      gotoAndSettle(kElsewhere);
      for (int tries = 0; tries < kLooksTappedAway && rig.waitingLook(); ++tries) {
        rig.tap(kAnywhere.x, kAnywhere.y);
        rig.settle();
      }
      ASSERT_FALSE(rig.waitingLook());
      auto record = std::make_shared<OverlayParams>();
      record->game = &game();
      record->onComplete = [&completions](const OverlayResult&) { ++completions; };
      game().revealOverlay(name, record);
    } else {
      if (scenes().currentSceneName() != "top") gotoAndSettle("top");
      game().showOverlay(name, OverlayCompletion([&](const OverlayResult&) { ++completions; }));
    }
    rig.run(1000);
    ASSERT_EQ(scenes().overlayName(), name);
    rig.runtime.stepFrames(kFramesShown);
    EXPECT_EQ(scenes().overlayName(), name);
    EXPECT_EQ(completions, 0);
    if (name == kMissionResult) {
      rig.run(kPastResultSequenceMs);
      rig.tap(kAnywhere.x, kAnywhere.y);
    } else {
      game().hideOverlay();
    }
    rig.settle();
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_FALSE(game().isPaused());
    EXPECT_FALSE(rig.root.ui().isShowShield(nav::Navigation::kOverlayShield));
    EXPECT_EQ(completions, 1);
  }

  ScreenRig rig{{{"VOSTREL_DEV_HERO_AI", "false"}}};
};

TEST_F(EveryScreen, OpensAndClosesEveryRegisteredScreen) {
  ASSERT_NE(rig.root.screens(), nullptr);
  std::set<std::string, std::less<>> opened;
  for (const nav::ScreenEntry& entry : rig.root.screens()->entries()) {
    if (kSkipped.contains(entry.name)) continue;
    SCOPED_TRACE(entry.name);
    const std::size_t errorsBefore = rig.errors().size();
    if (entry.kind == nav::ScreenKind::Scene) {
      openScene(entry.name);
    } else {
      openOverlay(entry.name);
    }
    EXPECT_EQ(rig.errors().size(), errorsBefore) << rig.errors().back();
    EXPECT_TRUE(rig.unhandled.errors.empty()) << rig.unhandled.errors.front().message;
    opened.insert(entry.name);
  }
  // Every picture left a labelled box is one the stand-in looks leave boxed on purpose.
  constexpr std::string_view kNoLook = "DEBUG no stand-in look for\t";
  for (const std::string& line : rig.log.lines) {
    if (!line.starts_with(kNoLook)) continue;
    const std::string key = line.substr(kNoLook.size());
    const std::size_t colon = key.find(':');
    const auto cls = assets::assetClassNamed(key.substr(0, colon));
    ASSERT_TRUE(cls.has_value()) << key;
    EXPECT_TRUE(assets::looks::isBoxedOnPurpose(*cls, key.substr(colon + 1))) << key;
  }
  // A screen registered later is opened above or listed as skipped; nothing slips through.
  for (const nav::ScreenEntry& entry : rig.root.screens()->entries()) {
    EXPECT_TRUE(opened.contains(entry.name) || kSkipped.contains(entry.name)) << entry.name;
  }
}

TEST_F(EveryScreen, SkipsOnlyScreensThatAreRegistered) {
  for (const auto& [name, why] : kSkipped) {
    EXPECT_TRUE(rig.root.screens()->contains(name)) << name << " is skipped but not registered";
  }
}

TEST_F(EveryScreen, HasTheTitleSceneAndThePageOverlays) {
  const nav::ScreenRegistry& screens = *rig.root.screens();
  ASSERT_NE(screens.find("top"), nullptr);
  EXPECT_EQ(screens.find("top")->kind, nav::ScreenKind::Scene);
  for (const char* overlay : {"newsToday", "supportHelp", "alliesInfo"}) {
    ASSERT_NE(screens.find(overlay), nullptr) << overlay;
    EXPECT_EQ(screens.find(overlay)->kind, nav::ScreenKind::Overlay);
  }
}

}  // namespace
}  // namespace vostrel::app::testing
