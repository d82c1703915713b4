// The battle's set-up on the board: ids handed out in list order, heroes whose id is taken,
// placement on the nearest open cell, tokens that cannot be placed, heat and cold, and the
// set-up trace of a fixture mission against its golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/control/token_temperature.hpp"
#include "battle_golden.hpp"
#include "battle_harness_fixture.hpp"
#include "core/defines_battle.hpp"

namespace vostrel::testing {
namespace {

// The set-up is what these look at: the battles they settle end without the end's questions.
class MissionSetupBoard : public BattleTest {
 protected:
  MissionSetupBoard() { rig.host.booksEndings = false; }
};
using platform::Json;
using battle::Status;

Json monsterAt(int i, int j) { return Json{{"charId", kMonsterId}, {"team", C::TEAM::ENEMY}, {"i", i}, {"j", j}}; }

// The sample battle with the mission's fields changed.
Json stateWith(const Json& missionChange) {
  // Each named field replaces the sample's whole field, with no merging inside it. A change that
  // gives tokens with only waves therefore also takes the sample's heroes and placed monster off
  // the list.
  Json state = sampleMissionState();
  for (const auto& [key, value] : missionChange.items()) state["mission"][key] = value;
  return state;
}

std::optional<Cell> cellOf(const Character& unit) { return unit.getCell(); }

Character* unitWithCharId(battle::MissionScene& scene, int charId, int nth = 0) {
  for (Character* unit : scene.getTokens()) {
    // nth goes down only on a matching charId, because && skips the second test otherwise. With
    // nth 1 the first match sees 1 and leaves 0, and the second match sees 0 and is returned. Too
    // few matches give null.
    if (unit->state().charId == charId && nth-- == 0) return unit;
  }
  return nullptr;
}

TEST_F(MissionSetupBoard, IdsAreHandedOutInListOrderFromAMillion) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  ASSERT_TRUE(scene.setTokensDone());
  ASSERT_NE(scene.waveToken(), nullptr);
  EXPECT_EQ(scene.waveToken()->getId(), battle::kWaveTokenId);
  // The wave token has its own id, and the id table does not count it as used.
  EXPECT_FALSE(scene.tokenIds().isUsed(battle::kWaveTokenId));
  Character* placed = unitWithCharId(scene, kMonsterId);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->getId(), 1000000) << "the placed monster comes before the heroes";
  EXPECT_EQ(cellOf(*placed), (Cell{7, 3}));
  EXPECT_EQ(scene.getCharacter(1)->state().charId, 10);
  EXPECT_EQ(scene.getCharacter(2)->state().charId, 20);
  EXPECT_EQ(cellOf(*scene.getCharacter(1)), (Cell{1, 2})) << "the side start area";
  EXPECT_EQ(scene.getLeader(), scene.getCharacter(1));
  // The monster and two heroes; the wave token is not among them.
  EXPECT_EQ(scene.getTokens().size(), 3u);
  // During the set-up the recorded call ends with the cell. A token added after the board is shown
  // gets the word arrival behind it.
  EXPECT_EQ(countOf(rig.presenter.callsOf("showToken"), "showToken 1000000 7,3"), 1);
}

TEST_F(MissionSetupBoard, AMissionTokenThatTakesIdOneLeavesTheLeaderWithItsHero) {
  // Both the placed monster and the first hero ask for id 1. The monster is added first and keeps
  // it, so the hero is given 1000000, and whatever finds the hero by id has to follow: the leader
  // and the team slot.
  rig.host.state = stateWith(
      {{"tokens",
        {{"characters", Json::array({{{"id", 1}, {"charId", 10}}, {{"id", 2}, {"charId", 20}}})},
         {"placed", Json::array({{{"id", 1}, {"charId", kMonsterId}, {"i", 7}, {"j", 3}}})}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  EXPECT_EQ(scene.getCharacter(1)->state().charId, kMonsterId) << "added first, it keeps 1";
  Character* leader = scene.getLeader();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->state().charId, 10);
  EXPECT_EQ(leader->getId(), 1000000);
  EXPECT_EQ(scene.team()[0]["id"], 1000000) << "the slot follows its hero";
  EXPECT_EQ(scene.roster().getTeamMemberByIndex(2)->state().charId, 20);
  EXPECT_EQ(countOf(rig.warnings, "dupe tokenId\t1"), 1) << ::testing::PrintToString(rig.warnings);
}

TEST_F(MissionSetupBoard, AMalformedIdIsReplacedLikeADupe) {
  rig.host.state = stateWith({{"tokens", {{"placed", Json::array({{{"id", "seven"}, {"charId", kMonsterId}, {"i", 7}, {"j", 3}},
                                                                  {{"id", -4}, {"charId", kMonsterId}, {"i", 7}, {"j", 4}}})}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  EXPECT_EQ(unitWithCharId(scene, kMonsterId, 0)->getId(), 1000000);
  EXPECT_EQ(unitWithCharId(scene, kMonsterId, 1)->getId(), 1000001);
  // The warning shows the id as JSON text, hence the quotes around the word and none around -4.
  EXPECT_EQ(countOf(rig.warnings, "dupe tokenId\t\"seven\""), 1);
  EXPECT_EQ(countOf(rig.warnings, "dupe tokenId\t-4"), 1);
}

TEST_F(MissionSetupBoard, ASecondTokenOnATakenCellGoesToTheFirstOpenCellOfTheFirstRing) {
  // Ring 1 around (5,3) is columns 4 to 6 and rows 2 to 4. The second monster gets the first cell
  // of that walk, (4,2), and the third finds it taken and goes on to (4,3).
  rig.host.state = stateWith(
      {{"tokens", {{"waves", Json::array({Json::array({monsterAt(5, 3), monsterAt(5, 3), monsterAt(5, 3)})})}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  ASSERT_EQ(scene.getTokens().size(), 3u);
  EXPECT_EQ(cellOf(*unitWithCharId(scene, kMonsterId, 0)), (Cell{5, 3}));
  EXPECT_EQ(cellOf(*unitWithCharId(scene, kMonsterId, 1)), (Cell{4, 2}))
      << "columns from low to high, rows from low to high";
  EXPECT_EQ(cellOf(*unitWithCharId(scene, kMonsterId, 2)), (Cell{4, 3}));
  EXPECT_EQ(countOf(rig.warnings, "cannot stand at position\t5\t3"), 2);
}

TEST_F(MissionSetupBoard, ATokenOffTheBoardTakesTheFirstOpenCellOfTheNearestRing) {
  // Ring 1 around (11,3) begins at column 10, past the last column, 9. Ring 2 covers columns 9 to
  // 13 and rows 1 to 5, so its first cell on the board is (9,1).
  rig.host.state = stateWith({{"tokens", {{"placed", Json::array({monsterAt(11, 3)})}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  Character* monster = unitWithCharId(scene, kMonsterId);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(cellOf(*monster), (Cell{9, 1})) << "ring 1 lies wholly off the board";
}

TEST_F(MissionSetupBoard, ATokenWithNoOpenCellNearItIsLeftOffAndTheSetUpCompletes) {
  // The board is a single cell and the placed monster comes before the hero, so the hero finds
  // neither its own cell nor a ring cell open. A token that fails still has to be ticked off, or
  // the set-up would wait for it and the first turn would never come.
  rig.host.state = stateWith({{"terrainWidth", 1},
                              {"terrainHeight", 1},
                              {"backgroundExtra", Json::array()},
                              {"startArea", Json::array({Json::array({1, 1})})},
                              {"tokens",
                               {{"characters", Json::array({{{"id", 1}, {"charId", 10}}})},
                                {"placed", Json::array({monsterAt(1, 1)})}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  EXPECT_TRUE(scene.setTokensDone());
  EXPECT_TRUE(rig.stepTaken("updateTurn first"));
  EXPECT_EQ(scene.getTokens().size(), 1u);
  EXPECT_EQ(scene.getCharacter(1), nullptr) << "the hero never reached the board";
  EXPECT_EQ(rig.errors, std::vector<std::string>{"cannot place token\t1\t1\t1"});
  rig.errors.clear();
}

TEST_F(MissionSetupBoard, ATokenWithoutACellIsNeverIndexedAndTheAddingCompletes) {
  // The spec has neither i nor j. The error still shows 1000000, so the id is drawn before the
  // missing cell ends the placing.
  rig.host.state = stateWith({{"tokens", {{"placed", Json::array({{{"charId", kMonsterId}}})}}}});
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  EXPECT_TRUE(scene.setTokensDone());
  EXPECT_EQ(unitWithCharId(scene, kMonsterId), nullptr);
  EXPECT_EQ(rig.errors, std::vector<std::string>{"cannot place token\t1000000\tno cell"});
  rig.errors.clear();
}

TEST_F(MissionSetupBoard, AddingTokensLaterCompletesOnceEachAlsoWithoutAToken) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  int made = 0, none = 0;
  // A callback with neither unit nor effect counts as none. The conditional picks one of the two
  // counters and the += changes it in place, so every call raises exactly one.
  const auto count = [&](Character* unit, battle::LiveBoardEffect* effect) {
    (unit || effect ? made : none) += 1;
  };
  // The four calls are a unit that can be placed, one whose weather condition asks for night, a
  // record that is neither kind of token, and a value that is no record. The last three give an
  // empty callback, so made is 1 and none is 3.
  const auto id = scene.addToken(monsterAt(8, 1), std::nullopt, count);
  scene.addToken({{"charId", kMonsterId}, {"weather", {{"day", C::ENVIRONMENT::NIGHT}}}},
                 Cell{8, 2}, count);
  scene.addToken({{"name", "neither a unit nor an effect"}}, Cell{8, 3}, count);
  scene.addToken(Json::array({1}), std::nullopt, count);
  rig.run(1000);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(none, 3);
  ASSERT_TRUE(id);
  EXPECT_EQ(scene.getCharacter(*id)->state().spec.rest["placedAtTurn"], 0);
  EXPECT_TRUE(countOf(rig.presenter.calls, "showToken " + std::to_string(*id) + " 8,1 arrival") == 1)
      << "placed once the board is shown: the arrival flash";
}

// A token's spec may bring statuses (mission files, summons): they are made when it is drawn,
// before its first turn.
TEST_F(MissionSetupBoard, TheStatusesATokenSpecBringsAreMadeWhenItIsAdded) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  Json sleeper = monsterAt(8, 1);
  sleeper["statusEffects"] = {{"Sleep", {{"duration", 1}}}, {"Flying", {{"duration", false}}}};
  Character* made = nullptr;
  scene.addToken(sleeper, std::nullopt, [&made](Character* unit, battle::LiveBoardEffect*) { made = unit; });
  rig.run(1000);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->hasStatus(Status::Sleep));
  EXPECT_TRUE(made->hasStatus(Status::Flying));
}

TEST_F(MissionSetupBoard, RemovingAUnitFreesItsIdAndCellForGood) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  Character* monster = unitWithCharId(scene, kMonsterId);
  ASSERT_NE(monster, nullptr);
  const int id = monster->getId();
  // Removal has to clear four places: the lookup by id, the used ids, the board cell and the
  // unit's own cell. A leftover in one of them would keep the id or the cell blocked.
  scene.removeToken(*monster);
  EXPECT_EQ(scene.getCharacter(id), nullptr);
  EXPECT_FALSE(scene.tokenIds().isUsed(id));
  EXPECT_EQ(scene.board().getCharacterAtPosition(7, 3), nullptr);
  EXPECT_FALSE(monster->getCell()) << "the unit object outlives its removal";
}

TEST_F(MissionSetupBoard, TheMoveAreaOpensOnlyReachableCells) {
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  Character& hero = *scene.getCharacter(1);
  const battle::MissionScene::MoveArea area = scene.renderBoard(hero);
  ASSERT_FALSE(area.cells.empty());
  // area.open counts from 0 and the grid from 1: the hero at (1,2) is open[0][1] and the monster
  // at (7,3) is open[6][2], while getArea takes the cell as it is.
  EXPECT_TRUE(area.open[0][1]) << "its own cell";
  EXPECT_FALSE(area.open[6][2]) << "the monster's cell";
  // renderBoard also marks the grid itself, which stays closed where the hero cannot go.
  EXPECT_FALSE(scene.grid()->getArea(1, 2)->isClosed);
  EXPECT_TRUE(scene.grid()->getArea(9, 5)->isClosed);
}

TEST(MissionSetupTemperature, HeatAndColdFollowTheWeatherAndTheWeaknesses) {
  struct TempCase {
    const char* name;
    battle::WeatherFlags flags;
    std::optional<Status> plain, fireWeak, iceWeak;
  };
  const std::vector<TempCase> cases{
      {"hot", {.isHot = true}, Status::Hot, Status::Hot, Status::Hot},
      {"warm", {.isWarm = true}, std::nullopt, Status::Hot, std::nullopt},
      {"room", {}, std::nullopt, std::nullopt, std::nullopt},
      {"cold", {.isCold = true}, std::nullopt, std::nullopt, Status::Cold},
      {"freezing", {.isFreezing = true}, Status::Cold, Status::Cold, Status::Cold},
  };
  for (const TempCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The two flags are the weakness to fire and the weakness to ice, in that order. Swapping them
    // would only show in the warm and cold rows, where a single weakness decides.
    EXPECT_EQ(battle::temperatureStatus(c.flags, false, false), c.plain);
    EXPECT_EQ(battle::temperatureStatus(c.flags, true, false), c.fireWeak);
    EXPECT_EQ(battle::temperatureStatus(c.flags, false, true), c.iceWeak);
  }
}

TEST_F(MissionSetupBoard, InHotWeatherEveryUnitIsMadeHotAtTheSetUp) {
  rig.host.state = sampleMissionState();
  // HOT and not WARM, because warm weather makes only units weak to fire hot, and the loop below
  // expects it of all.
  rig.host.state["weatherSpec"]["temp"] = C::ENVIRONMENT::HOT;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.settle();
  for (Character* unit : scene.getTokens()) EXPECT_TRUE(unit->is(Status::Hot)) << unit->getId();
}

TEST_F(MissionSetupBoard, AMissionThatCannotBeSetUpNeverBecomesTheBattle) {
  rig.host.state = stateWith({{"objectives", Json::array({{{"type", C::MISSION::RUSH}}})}});
  battle::MissionScene& scene = rig.make();
  EXPECT_FALSE(scene.createScene());
  ASSERT_TRUE(scene.setupError());
  EXPECT_EQ(scene.setupError()->message, "Must set waves with RUSH and SURVIVAL");
  EXPECT_EQ(rig.host.current, nullptr);
  EXPECT_EQ(rig.host.calls, std::vector<std::string>{"gotoScene menu"});
  EXPECT_EQ(rig.errors.size(), 1u);
  rig.errors.clear();
}

// The fixture mission's set-up as text: every unit and effect with its id and cell.
std::string setupTrace(battle::MissionScene& scene) {
  std::ostringstream out;
  const Character* wave = scene.waveToken();
  // 0 stands for a missing wave token or leader, so a lost one shows up as a changed line and not
  // as a crash.
  out << "wave " << (wave ? wave->getId() : 0) << "\n";
  // Units and effects are written in list order, not sorted, so a change in that order alone also
  // changes the golden text.
  for (Character* unit : scene.getTokens()) {
    const auto cell = unit->getCell();
    out << "unit " << unit->getId() << " char " << unit->state().charId << " team "
        << unit->getTeam() << " at "
        << (cell ? std::to_string(cell->x) + "," + std::to_string(cell->y) : "none") << "\n";
  }
  for (const auto& effect : scene.boardEffectList().effects()) {
    const battle::BoardEffect& e = effect->record();
    out << "effect " << e.id << " kind " << e.effectsKind << " at " << e.i << "," << e.j;
    if (effect->linkedId) out << " linked " << *effect->linkedId;
    out << "\n";
  }
  out << "leader " << (scene.getLeader() ? scene.getLeader()->getId() : 0) << "\n";
  return out.str();
}

TEST_F(MissionSetupBoard, TheFixtureMissionsSetUpMatchesItsGolden) {
  std::ifstream in(std::string(VOSTREL_TEST_DATA_DIR) + "/battle/setup_mission.json");
  ASSERT_TRUE(in) << "missing fixture";
  rig.host.state = platform::Json::parse(in);
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(scene.setTokensDone());
  expectBattleGolden(setupTrace(scene), "setup_trace.txt");
  rig.warnings.clear();
}

}  // namespace
}  // namespace vostrel::testing
