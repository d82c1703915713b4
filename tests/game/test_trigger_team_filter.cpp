// Mission triggers in the running battle: a trigger tile's `targetTeam` lets only the units of
// its teams set it off, and a trigger's banner, effect sheet and sound are shown in turn, each
// waited for before the chain goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/token_spec_reader.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace Kind = C::BOARD_EFFECTS::KINDS;

constexpr int kBattleMs = 60000;

// Heroes 1 and 2 at (1, 2) and (1, 3), a monster at (7, 3); everyone skips where they stand.
void placeTeam(Json& state) {
  state["mission"]["tokens"].erase("characters");
  state["mission"]["objectives"] = Json::array({{{"type", C::MISSION::NORMAL}}});
  const auto placedHero = [](int id, int charId, int j) {
    Json hero = heroToken(id, charId);
    hero.update({{"team", C::TEAM::HERO}, {"i", 1}, {"j", j}});
    return hero;
  };
  state["mission"]["tokens"]["placed"] =
      Json::array({placedHero(1, 10, 2), placedHero(2, 20, 3),
                   {{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", 7}, {"j", 3}}});
}

Json triggerTile(int i, int j, const Json& targetTeam) {
  Json tile = {{"effectsKind", Kind::TRIGGER}, {"i", i}, {"j", j}, {"triggerId", 1}};
  if (!targetTeam.is_null()) tile["targetTeam"] = targetTeam;
  return tile;
}

TEST(TriggerTeamFilter, ATileFiresOnlyForAUnitOfItsTeams) {
  struct Case {
    const char* name;
    Json targetTeam;  // null: no filter
    int i, j;         // the tile: under hero 1 (1, 2) or under the monster (7, 3)
    bool fires;
  };
  const Json hero = C::TEAM::HERO, enemy = C::TEAM::ENEMY;
  const std::vector<Case> cases = {
      {"no filter, a hero on it", nullptr, 1, 2, true},
      {"no filter, the monster on it", nullptr, 7, 3, true},
      {"one team, a unit of it", hero, 1, 2, true},
      {"one team, a unit of another", hero, 7, 3, false},
      {"one team, exactly: a hero is no PLAYER", C::TEAM::PLAYER, 1, 2, false},
      {"a list, a unit of one of them", Json::array({hero, enemy}), 7, 3, true},
      {"a list, a unit of none of them", Json::array({enemy, C::TEAM::CRYPTID}), 1, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattleRig rig;
    placeTeam(rig.host.state);
    rig.host.state["mission"]["tokens"]["effects"] =
        Json::array({triggerTile(c.i, c.j, c.targetTeam)});
    rig.host.state["mission"]["triggers"] = {{"1", {{"teamSync", 5}}}};
    battle::MissionScene& scene = rig.createAndEnter();
    rig.run(kBattleMs);
    EXPECT_GT(scene.turnState().turn, 3) << "every unit has acted on its cell";
    EXPECT_EQ(rig.stepTaken("trigger 1"), c.fires);
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
  }
}

// The tile's teams as the mission files write them; the rest of the spec is read as before.
TEST(TriggerTeamFilter, TheTilesSpecReadsOneTeamOrAList) {
  const auto teams = [](const Json& value) {
    Json tile = triggerTile(4, 3, value);
    return battle::readBoardEffectSpec(tile).targetTeams;
  };
  EXPECT_EQ(teams(nullptr), std::vector<int>{});
  EXPECT_EQ(teams(C::TEAM::ENEMY), std::vector<int>{C::TEAM::ENEMY});
  EXPECT_EQ(teams(Json::array({C::TEAM::PLAYER, C::TEAM::HERO})),
            (std::vector<int>{C::TEAM::PLAYER, C::TEAM::HERO}));
  EXPECT_EQ(battle::readBoardEffectSpec(triggerTile(4, 3, C::TEAM::ENEMY)).triggerId, 1);
}

// A chain of the four presentations: each is waited for, and the sound until its cue has ended.
TEST(TriggerTeamFilter, ABannerAnEffectAndASoundArePlayedInTurnAndWaitedFor) {
  BattleRig rig;
  placeTeam(rig.host.state);
  rig.host.state["mission"]["tokens"]["effects"] = Json::array({triggerTile(1, 2, nullptr)});
  rig.host.state["mission"]["triggers"] = {
      {"1", {{"once", true}, {"banner", "INTRUDER"}, {"nextTriggerId", 2}}},
      {"2", {{"fx", 47}, {"speed", 2}, {"nextTriggerId", 3}}},
      {"3", {{"sound", "kick"}, {"volume", 0.5}, {"nextTriggerId", 4}}},
      {"4", {{"bgm", "boss"}}}};
  rig.host.holdCues = true;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.run(kBattleMs);
  EXPECT_TRUE(inOrder(scene.steps(), {"trigger 1", "renderAlert INTRUDER", "displayEffect 47"}))
      << ::testing::PrintToString(scene.steps());
  ASSERT_EQ(rig.host.heldCues.size(), 1u) << "the sound is played with its options";
  EXPECT_TRUE(inOrder(rig.host.calls, {"playKick"}));
  EXPECT_FALSE(inOrder(rig.host.calls, {"loadBGM boss"})) << "the chain waits for the cue's end";

  rig.host.heldCues.front()(true);
  rig.run(kBattleMs);
  EXPECT_TRUE(inOrder(rig.host.calls, {"playKick", "loadBGM boss", "playBGM boss"}));
  EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

}  // namespace
}  // namespace vostrel::testing
