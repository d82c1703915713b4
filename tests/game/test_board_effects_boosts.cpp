// The boosts the battle gives (a team's, a cell's) and board effects leaving the board by id,
// with what is linked to them, or by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/control/mission_boosts.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace Kind = C::BOARD_EFFECTS::KINDS;
namespace Boost = C::BOOSTS::KINDS;

// The sources are told apart by their place in the result: the won boosts, the leader's, a fixed
// run of 1 to 4, the stage's, the timed ones and the active ones.
TEST(BoardEffectsBoosts, EachTeamGetsItsOwnListOfMissionBoosts) {
  const Json won = Json::array({Boost::DEFENSE});
  const Json stage = Json::array({Boost::SPEED});
  const Json timed = {{"10", 1}, {"2", 5}};  // walked by number, not as text
  const Json active = {{"1", 3}, {"4", 0}};  // only those with turns left
  const battle::BoostSources sources{.missionBoosts = won,
                                     .leaderBoost = Boost::HEALTH,
                                     .stageBoosts = stage,
                                     .timeBoosts = timed,
                                     .boosts = active};
  struct TeamCase {
    const char* name;
    std::optional<int> team;
    std::vector<int> boosts;
  };
  // For heroes, 2 is the won boost, 3 the leader's, then 1, 2, 3, 4, then 4 from the stage, 2 and
  // 10 from the timed keys, and 1 from the active ones, where "4" has no turns left. Friendly
  // units lack the leader's 3; enemies and units without a team also lack the won 2.
  const std::vector<TeamCase> cases{
      {"heroes", C::TEAM::HERO, {2, 3, 1, 2, 3, 4, 4, 2, 10, 1}},
      {"friendly units", C::TEAM::FRIENDLY, {2, 1, 2, 3, 4, 4, 2, 10, 1}},
      {"enemies", C::TEAM::ENEMY, {1, 2, 3, 4, 4, 2, 10, 1}},
      {"no team", std::nullopt, {1, 2, 3, 4, 4, 2, 10, 1}},
  };
  for (const TeamCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(battle::missionBoostsFor(c.team, sources), c.boosts);
  }
}

// The sample battle with boosts, fires and smoke laid by the mission file.
class EffectsBattle : public BattleTest {
 protected:
  // The mission state is filled in before the scene is created from it, and settling lets the
  // entry finish before a test starts.
  void SetUp() override {
    Json& mission = rig.host.state["mission"];
    // The boosts carry no id and are given one on loading, while the fires and the smoke bring
    // their own. Both boosts share one cell, and so do the other three effects.
    mission["tokens"]["effects"] = Json::array({
        {{"effectsKind", Kind::BOOST}, {"subKind", Boost::ATTACK}, {"num", 2}, {"i", 2}, {"j", 2}},
        {{"effectsKind", Kind::BOOST}, {"subKind", Boost::SPEED}, {"i", 2}, {"j", 2}},
        {{"effectsKind", Kind::FIRE}, {"ornerId", 7}, {"i", 3}, {"j", 3}, {"id", 70}},
        {{"effectsKind", Kind::FIRE}, {"ornerId", 8}, {"i", 3}, {"j", 3}, {"id", 80}},
        {{"effectsKind", Kind::SMOKE}, {"subKind", 2}, {"i", 3}, {"j", 3}, {"id", 90}},
    });
    mission["stageBoosts"] = Json::array({Boost::SPEED});
    rig.host.state["team"][0]["boost"] = Boost::DEFENSE;
    scene = &rig.createAndEnter();
    rig.settle();
  }
  // The ids come in the order the scene keeps its effects, and the tests compare that order too.
  std::vector<int> idsOnBoard() const {
    std::vector<int> ids;
    for (const battle::BoardEffect* e : scene->boardEffects()) ids.push_back(e->id);
    return ids;
  }
  // Counts what the cell lists, glows included. This can differ from the scene's own list while a
  // removed effect is still fading.
  std::size_t onCell(int i, int j) const { return scene->grid()->getArea(i, j)->boardEffects.size(); }

  battle::MissionScene* scene = nullptr;
  int done = 0;
  // Each completion adds one, so a callback that runs twice shows up just as a missing one does.
  Completion counted() {
    return [this] { ++done; };
  }
};

using BoardEffectsBoostsScene = EffectsBattle;

TEST_F(BoardEffectsBoostsScene, ACellGivesEachBoostItsNumberOfTimes) {
  // The attack boost has a num of 2 and counts twice; the speed boost names none and counts once.
  // Fires and smoke give no boosts.
  EXPECT_EQ(scene->getBoardBoosts(Cell{2, 2}), (std::vector<int>{1, 1, 4}));
  EXPECT_TRUE(scene->getBoardBoosts(Cell{3, 3}).empty());
  const std::vector<int> heroes = scene->getMissionBoosts(C::TEAM::HERO);
  EXPECT_EQ(heroes, (std::vector<int>{2, 1, 2, 3, 4, 4})) << "the leader's boost, then the rest";
  EXPECT_EQ(scene->getMissionBoosts(C::TEAM::ENEMY), (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST_F(BoardEffectsBoostsScene, RemovingAMissionBoostRemovesItsGlow) {
  // The boosts took 1000000 and 1000002, each followed by its glow.
  ASSERT_EQ(idsOnBoard(), (std::vector<int>{1000000, 1000001, 1000002, 1000003, 70, 80, 90}));
  // The glow refers to its boost by linkedId, and through this link removing the boost takes the
  // glow along.
  EXPECT_EQ(scene->getBoardEffect(1000001)->linkedId, 1000000);
  scene->removeBoardEffect(1000000, counted());
  // The scene's list and the ids change at once, but the cell keeps both effects until the fade
  // ends. Code that reads the cell in between still finds them.
  EXPECT_EQ(idsOnBoard(), (std::vector<int>{1000002, 1000003, 70, 80, 90}));
  EXPECT_FALSE(scene->tokenIds().isUsed(1000000));
  EXPECT_FALSE(scene->tokenIds().isUsed(1000001));
  EXPECT_EQ(onCell(2, 2), 4u) << "still on the cell while fading";
  rig.settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(onCell(2, 2), 2u);
  EXPECT_EQ(scene->getBoardBoosts(Cell{2, 2}), (std::vector<int>{4}));
  EXPECT_EQ(countOf(rig.presenter.calls, "fadeOutToken 1000001 500"), 1);
}

TEST_F(BoardEffectsBoostsScene, ClearingOneUnitsFireLeavesTheOtherFireAndTheSmoke) {
  // Both parts of the filter must match: the other fire has ornerId 8 and the smoke is of another
  // kind, so both stay.
  scene->clearBoardEffectAtPosition(3, 3, battle::EffectClearFilter{.kind = Kind::FIRE, .ornerId = 7},
                                    counted());
  EXPECT_EQ(idsOnBoard(), (std::vector<int>{1000000, 1000001, 1000002, 1000003, 80, 90}));
  EXPECT_EQ(onCell(3, 3), 2u) << "the match leaves its cell at once";
  EXPECT_TRUE(scene->hasEffect(3, 3, Kind::FIRE));
  EXPECT_TRUE(scene->hasEffect(3, 3, Kind::SMOKE));
  EXPECT_TRUE(scene->tokenIds().isUsed(70)) << "a cell clear frees no id";
  rig.settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(countOf(rig.presenter.calls, "fadeOutToken 70 1500"), 1);
}

TEST_F(BoardEffectsBoostsScene, ClearingACellOfEveryKindTakesTheGlowsToo) {
  // An empty filter matches every effect on the cell, so two boosts and two glows go together, and
  // the cell is empty before any fade has run.
  scene->clearBoardEffectAtPosition(2, 2, std::nullopt, counted());
  EXPECT_EQ(idsOnBoard(), (std::vector<int>{70, 80, 90}));
  EXPECT_EQ(onCell(2, 2), 0u);
  EXPECT_TRUE(scene->getBoardBoosts(Cell{2, 2}).empty());
  rig.settle();
  EXPECT_EQ(done, 1);
}

TEST_F(BoardEffectsBoostsScene, RemovalsThatFindNothingStillCompleteOnce) {
  scene->removeBoardEffect(424242, counted());
  scene->clearBoardEffectAtPosition(9, 5, std::nullopt, counted());
  rig.settle();
  // One completion for the unknown id and one for the empty cell. A caller that waits for the
  // removal would otherwise never go on.
  EXPECT_EQ(done, 2);
  EXPECT_EQ(idsOnBoard().size(), 7u);
}

TEST_F(BoardEffectsBoostsScene, AUnitLaysAnEffectThroughTheScene) {
  BoardEffectSpec smoke;
  smoke.effectsKind = Kind::SMOKE;
  smoke.subKind = 2;
  scene->addToken(smoke, 6, 2, counted());
  rig.settle();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(scene->hasEffect(6, 2, Kind::SMOKE));
  BoardEffectSpec offBoard = smoke;
  // Column 12 is off the board. The one error recorded is expected here, so it is counted and then
  // cleared.
  scene->addToken(offBoard, 12, 2, counted());
  rig.settle();
  EXPECT_EQ(done, 2) << "an effect off the board is left out, and the adding completes";
  EXPECT_EQ(rig.errors.size(), 1u);
  rig.errors.clear();
}

}  // namespace
}  // namespace vostrel::testing
