// The developer switches as the composition root hands them to the running game: set through
// the settings' variables, they reach the agents, the teams, the skills' templates, the
// missions and the first scene; the ads start with the saved player's no-ads credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/composition_root.hpp"
#include "app/saved_state.hpp"
#include "battle/view/mission_info_card.hpp"
#include "core/dev_switches.hpp"
#include "core/settings.hpp"
#include "model/game.hpp"
#include "platform/net/fake_transport.hpp"
#include "support/app_root_rig.hpp"
#include "support/capture.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using Env = std::map<std::string, std::string, std::less<>>;

Env withSeed(Env env) {
  env.emplace("VOSTREL_RANDOM_SEED", kSeed);
  return env;
}

// The root as AppRootRig builds it, with variables of the test's own; the save state given is
// stored before the application starts.
struct DevRootRig {
  explicit DevRootRig(Env env, bool answering = false)
      : environment(withSeed(std::move(env))), answerDialogs(answering) {}

  void start(const std::optional<Json>& saved = std::nullopt) {
    ASSERT_TRUE(root.launch());
    if (saved) {
      ASSERT_TRUE(root.storage().save(kSaveStateKey, *saved));
    }
    runtime.events().dispatchSystem("applicationStart");
    for (double waited = 0; !root.setUp() && waited < AppRootRig::kStartLimitMs;
         waited += AppRootRig::kStepMs) {
      if (root.ui().dialogs().anyOpen()) pressEnter();
      runtime.advance(AppRootRig::kStepMs);
    }
    ASSERT_TRUE(root.setUp());
  }
  void settle() { runtime.advance(AppRootRig::kSettleMs); }
  void pressEnter() {
    runtime.events().dispatchKey("enter", platform::KeyPhase::Down);
    runtime.events().dispatchKey("enter", platform::KeyPhase::Up);
  }
  Game& game() { return *root.game(); }
  std::vector<std::string> errors() const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
      if (line.starts_with("ERROR ")) found.push_back(line);
    }
    return found;
  }

  platform::testing::LogCapture log;
  platform::testing::ErrorCapture unhandled;
  TemporaryDataRoot data;
  platform::Folders folders = platform::Folders::underRoot(data.path(), VOSTREL_DATA_DIR);
  platform::Runtime runtime{platform::testing::logicOnly()};
  Env environment;
  bool answerDialogs;
  CompositionRoot root{RootEnvironment{
      .runtime = runtime,
      .folders = folders,
      .env = platform::device::fixedEnvironment(environment),
      .headless = true,
      .transport =
          [] {
            auto transport = std::make_unique<platform::FakeTransport>();
            transport->setResponder(AppRootRig::withImageList());
            return transport;
          }(),
      .deviceSeconds = [] { return kDeviceSeconds; },
      .answerDialogs = answerDialogs}};
};

Settings settingsOf(const Env& env) {
  return Settings::load({.files = {}, .env = platform::device::fixedEnvironment(env)});
}

// A setting of a switch's name sets it: JSON values as such, anything else as a text; `dev`
// itself and unknown names are not taken, and the release record takes nothing.
TEST(DevSwitchSettings, ASettingOfTheSwitchsNameSetsIt) {
  const Settings settings = settingsOf({{"VOSTREL_DEV_MISSION", "beta.125"},
                                        {"VOSTREL_DEV_TEAM_LEVEL", "30"},
                                        {"VOSTREL_DEV_TEAM", "[40, 0, 0, 0]"},
                                        {"VOSTREL_DEV_FAKE_LOGIN_BONUS", "true"},
                                        {"VOSTREL_SKIP_STORY", "false"},
                                        {"VOSTREL_DEV", "false"},
                                        {"VOSTREL_DEV_NO_SUCH_SWITCH", "1"}});
  const DevSwitches dev = DevSwitches::developer().withSettings(settings);
  EXPECT_EQ(dev["devMission"], "beta.125");
  EXPECT_EQ(dev["devTeamLevel"], 30);
  EXPECT_EQ(dev["devTeam"], Json::array({40, 0, 0, 0}));
  EXPECT_TRUE(dev.on("devFakeLoginBonus"));
  EXPECT_FALSE(dev.on("skipStory"));
  EXPECT_TRUE(dev.on("dev"));
  EXPECT_TRUE(dev["devNoSuchSwitch"].is_null());
  EXPECT_FALSE(dev.on("devGhostTeam")) << "a switch no setting names keeps its default";

  const DevSwitches release = DevSwitches::release().withSettings(settings);
  EXPECT_FALSE(release.on("dev"));
  EXPECT_FALSE(release.on("devMission"));
}

// The team switches reach the records and the teams; the skills' templates fall back on the
// registry for a V-Skill the "skills" table lacks.
TEST(DevSwitchesInTheGame, TheTeamSwitchesAndTheSkillRegistryReachTheAgents) {
  platform::testing::LogCapture quiet;
  DevRootRig rig({{"VOSTREL_DEV_TEAM_LEVEL", "30"},
                  {"VOSTREL_DEV_TEAM_SKILL_LEVEL", "[2, 3]"},
                  {"VOSTREL_DEV_TEAM", "[20, 0, 10, 0]"},
                  {"VOSTREL_DEV_GHOST_TEAM", "[10, 0, 0, 20]"}});
  rig.start();
  Game& game = rig.game();
  for (const int charId : {10, 20}) {
    CharacterBase base;
    base.charId = charId;
    base.xp = 5;
    game.updateCharacter(base);
  }
  CharacterBase agent;
  agent.charId = 10;
  const CharacterRecord record = game.makeCharacter(agent);
  EXPECT_EQ(record.level, 30);
  EXPECT_EQ(std::vector<int>(record.skillRanks.begin(), record.skillRanks.end()),
            (std::vector<int>{2, 3, -1, -1, -1}));

  const std::vector<TeamSlot> team = game.getTeam();
  ASSERT_EQ(team.size(), 4u);
  ASSERT_TRUE(team[0] && team[2]);
  EXPECT_EQ(team[0]->charId, 20);
  EXPECT_EQ(team[2]->charId, 10);
  EXPECT_FALSE(team[1] || team[3]);
  const std::vector<TeamSlot> ghosts = game.getGhostTeam();
  ASSERT_EQ(ghosts.size(), 4u);
  ASSERT_TRUE(ghosts[0] && ghosts[3]);
  EXPECT_EQ(ghosts[3]->charId, 20);

  constexpr int kVSkillOfAgent10 = 200010;  // in the registry, not in the "skills" table
  const SkillTemplate skill = game.getSkillTemplate(kVSkillOfAgent10);
  ASSERT_TRUE(skill.is_object());
  EXPECT_EQ(skill.value("id", 0), kVSkillOfAgent10);
  EXPECT_FALSE(game.getCharacterTemplate(10).skillInfo.leader.empty());
}

// Developer builds list the arcs for developers and keep a test mission's flag; with
// devFakeLoginBonus the roulette shows "Fake rewards" and grants nothing, unasked of the server.
TEST(DevSwitchesInTheGame, TheMissionSwitchesReachTheMissions) {
  platform::testing::LogCapture quiet;
  DevRootRig rig(Env{{"VOSTREL_DEV_FAKE_LOGIN_BONUS", "true"}});
  rig.start();
  Game& game = rig.game();

  const Json arcs = game.getArcMissionList();
  EXPECT_TRUE(std::ranges::any_of(arcs, [](const Json& arc) { return arc.value("id", 0) == -1; }))
      << arcs.dump();
  const MissionResult extended =
      game.extendMissionData(Json{{"sid", "beta.125"}, {"isDebugTest", true}});
  ASSERT_TRUE(std::holds_alternative<Json>(extended));
  EXPECT_EQ(std::get<Json>(extended).at("mission").value("isDebugTest", false), true);

  std::optional<Json> reply;
  game.collectBonusRouletteReward(Json::object(), [&reply](const Json& r) { reply = r; });
  ASSERT_TRUE(rig.root.ui().dialogs().anyOpen()) << "the alert waits for the player";
  rig.pressEnter();
  rig.runtime.advance(AppRootRig::kStepMs);
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, (Json{{"reward", {{"entryBoost", 1}}}}));
  EXPECT_EQ(game.getBoost(1), 0) << "nothing is granted";
}

// The ads start with the saved player's no-ads credit.
TEST(DevSwitchesInTheGame, TheAdsStartWithThePlayersNoAdsCredit) {
  platform::testing::LogCapture quiet;
  DevRootRig rig(Env{});
  rig.start(Json{{"player", {{"credits", {{"noAds", true}}}}}});
  EXPECT_TRUE(rig.game().isNoAds());
  EXPECT_FALSE(rig.root.ads().isAds());
}

// devMission set through its variable: the game sets a debug mission state of that sid up with
// the current team and opens "mission" in place of the title.
TEST(DevSwitchesInTheGame, TheDevelopersMissionOpensInTheMissionScene) {
  DevRootRig rig(Env{{"VOSTREL_DEV_MISSION", "beta.125"}});
  rig.start();
  const Json& state = rig.game().getMissionState();
  ASSERT_TRUE(state.is_object()) << "the state is set up before the scene opens";
  EXPECT_EQ(state.value("sid", ""), "beta.125");
  EXPECT_EQ(state.at("mission").value("isDebugTest", false), true);
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "mission");
  EXPECT_TRUE(rig.errors().empty()) << rig.errors().front();
  EXPECT_TRUE(rig.unhandled.errors.empty());
}

// Headless with the dialogs answered, the mission card is tapped once it has been read, so the
// developer's mission goes on to its board; without the answerer the card waits for the player.
TEST(DevSwitchesInTheGame, AHeadlessDevelopersMissionHasItsCardTappedWhenDialogsAreAnswered) {
  constexpr double kReadMs = 6000;
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    DevRootRig rig(Env{{"VOSTREL_DEV_MISSION", "beta.125"}}, answer);
    rig.start();
    rig.settle();
    ASSERT_EQ(rig.root.scenes().currentSceneName(), "mission");
    for (double waited = 0; waited < kReadMs && !rig.root.ui().isShowShield(battle::kMissionInfoShield);
         waited += AppRootRig::kStepMs) {
      rig.runtime.advance(AppRootRig::kStepMs);
    }
    ASSERT_TRUE(rig.root.ui().isShowShield(battle::kMissionInfoShield));
    rig.runtime.advance(kReadMs);
    EXPECT_EQ(rig.root.ui().isShowShield(battle::kMissionInfoShield), !answer);
    EXPECT_EQ(std::ranges::any_of(rig.log.lines,
                                  [](const std::string& l) {
                                    return l.find("tapped") != std::string::npos &&
                                           l.ends_with(battle::kMissionInfoShield);
                                  }),
              answer);
  }
}

// A sid without a mission file has nothing to play: the title opens, and the developer is told.
TEST(DevSwitchesInTheGame, AnUnknownDevelopersMissionOpensTheTitle) {
  DevRootRig rig(Env{{"VOSTREL_DEV_MISSION", "beta.99999"}});
  rig.start();
  rig.settle();
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  ASSERT_EQ(rig.errors().size(), 1u);
  EXPECT_NE(rig.errors().front().find("beta.99999"), std::string::npos) << rig.errors().front();
}

}  // namespace
}  // namespace vostrel::app::testing
