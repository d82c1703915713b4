// The low-numbered beta missions (1, 2, 10 to 21) as shipped: the validator finds only the
// quirks they are known to keep, and the cells their play depends on hold what they must.
// Their blocks (kinds, counts, waves, triggers) are checked for every shipped file by
// ShippedMissionFile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "battle/control/mission_intake.hpp"
#include "core/colors.hpp"
#include "core/defines.hpp"
#include "core/random.hpp"
#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"
#include "model/mission_setup.hpp"
#include "mission_team.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace K = C::BOARD_EFFECTS::KINDS;
using Cell = std::pair<int, int>;  // (column, row)

// There is no 16 in this list. The validator, header and set-up tests loop over it, while the cell
// tests further down name their missions themselves.
const std::vector<int> kMissionNumbers{1, 2, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21};

// Builds a fresh ShippedData on each call and returns the file by value, because data ends with
// the call and a reference into it would dangle. Number 12 asks for "missions.beta.12".
Json betaMission(int number) {
  ShippedData data;
  return data.get("missions.beta." + std::to_string(number));
}

// "effects", "placed", "wave 2" or "trigger 1": the tokens of that list of the file.
Json tokenList(const Json& file, const std::string& list) {
  // A file without "effects" or "placed" yields an empty array, so callers can loop over the
  // result without a check of their own.
  const Json& tokens = file.at("tokens");
  if (list == "effects" || list == "placed") return tokens.value(list, Json::array());
  // Waves are named from 1 but stored from 0: "wave 3" leaves "3" after the five-character prefix
  // and reads index 2.
  if (list.starts_with("wave ")) return tokens.at("waves").at(std::stoul(list.substr(5)) - 1);
  // Triggers are keyed by text, not by position, so "trigger 2" looks up "2" with nothing
  // subtracted. A trigger that has no tokens gives an empty array.
  if (list.starts_with("trigger "))
    return file.at("triggers").at(list.substr(8)).value("tokens", Json::array());
  // ADD_FAILURE marks the test as failed without leaving it, so an empty list is still needed as
  // the return value.
  ADD_FAILURE() << "no token list " << list;
  return Json::array();
}

// A missing coordinate reads as 0. The cells named in these tests start at 1, so a token without a
// position matches none of them.
Cell cellOf(const Json& token) { return {token.value("i", 0), token.value("j", 0)}; }

// Every field of the pattern is in the token with the same value.
bool matches(const Json& token, const Json& pattern) {
  // The match runs one way: other fields of the token are ignored, and an empty pattern matches
  // any token, which the first mission 1 case relies on. The contains check comes first so that
  // token[key] is read only for a key that is there.
  for (const auto& [key, value] : pattern.items())
    if (!token.contains(key) || token[key] != value) return false;
  return true;
}

// Gives one entry per matching token, in file order and with repeats kept. The stacked-token
// counts need the repeats, and ObjectsOpenTheirWalls needs the order.
std::vector<Cell> cellsOf(const Json& list, const Json& pattern) {
  std::vector<Cell> cells;
  for (const Json& token : list)
    if (matches(token, pattern)) cells.push_back(cellOf(token));
  return cells;
}

// A set, so the order of the start area and any repeated cell in it play no part in comparisons.
std::set<Cell> startCells(const Json& file) {
  std::set<Cell> cells;
  for (const Json& cell : file.at("startArea")) cells.insert(Cell{cell.at(0).get<int>(), cell.at(1).get<int>()});
  return cells;
}

Json effect(int kind) { return Json{{"effectsKind", kind}}; }
Json boost(int subKind) { return Json{{"effectsKind", K::BOOST}, {"subKind", subKind}}; }
Json unit(int charId) { return Json{{"charId", charId}}; }
// Takes the pattern by value and returns the extended copy, so calls can be nested.
// with(unit(10080), "triggerId", 1) gives charId 10080 and triggerId 1; a key already present is
// overwritten.
Json with(Json pattern, const char* key, Json value) {
  pattern[key] = std::move(value);
  return pattern;
}

TEST(MissionsBeta, TheValidatorFindsOnlyTheKnownQuirks) {
  // The whole spec tree is linted and the findings are filtered afterwards, so those of other
  // files don't fail this test.
  const data::lint::Findings findings = data::lint::lint(
      data::lint::readTree(std::filesystem::path(VOSTREL_DATA_DIR) / "spec"),
      dev::speclintOptions(false));
  std::set<std::string> files;
  // These strings must have the same form as finding.file, a path relative to the spec folder, or
  // the filter would drop findings of these missions.
  for (int number : kMissionNumbers) files.insert("missions/beta/" + std::to_string(number) + ".json");
  std::vector<std::string> found;
  for (const data::lint::Finding& finding : findings.all())
    if (files.contains(finding.file)) found.push_back(data::lint::format(finding));
  // Mission 20 gives two walls the id 102: the later one gets a serial id and stays standing.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "warning missions/beta/20.json: tokens.effects[4].id: 102 is also the id "
                       "of tokens.effects[3] (the later token gets a serial id)"}));
}

TEST(MissionsBeta, EveryFileShipsUnderItsSid) {
  for (int number : kMissionNumbers) {
    const Json file = betaMission(number);
    ASSERT_TRUE(file.is_object()) << number;
    // The default 0 makes a file without "danger" fail as well.
    EXPECT_EQ(file.value("danger", 0), 3) << number;
    // Checked both ways: mission 21 must have no "geo", and the others in the list must have one.
    EXPECT_EQ(file.contains("geo"), number != 21) << number;
  }
}


// The game's own set-up takes every file: the model builds the battle state with the shipped
// tables checking its references, and the battle lists every token of the start.
TEST(MissionsBeta, EachFileSetsUpABattle) {
  ShippedData data;
  const MissionSetup setup = shippedMissionSetup(data);
  for (int number : kMissionNumbers) {
    const Json file = betaMission(number);
    const MissionTeam team = missionTeamFor(file);
    // The mission number is the seed, so each run sets a mission up from the same one.
    Random rules(static_cast<std::uint32_t>(number));
    const auto laidOut = layOutMission(setup, "beta." + std::to_string(number), team, rules);
    // The result holds either a fault text or the intake. The continue keeps std::get below from
    // throwing on a fault, and lets the remaining missions be checked.
    if (const std::string* fault = std::get_if<std::string>(&laidOut)) {
      ADD_FAILURE() << "mission " << number << ": " << *fault;
      continue;
    }
    // The wave token, each effect (a boost with its ring), the placed units, the heroes and
    // wave 1.
    const Json& tokens = file.at("tokens");
    const std::vector<Cell> boosts = cellsOf(tokens.at("effects"), effect(K::BOOST));
    // A boost counts twice, once among the effects and once for its ring. Four effects with one
    // boost among them, two placed units, four heroes and three units in wave 1 would make 1 + 4 +
    // 1 + 2 + 4 + 3 = 15. Later waves and trigger tokens are not part of the start.
    const std::size_t expected = 1 + tokens.at("effects").size() + boosts.size() +
                                 tokens.at("placed").size() + team.size() +
                                 tokens.at("waves").at(0).size();
    EXPECT_EQ(std::get<battle::MissionIntake>(laidOut).tokens.size(), expected)
        << "mission " << number;
  }
}

TEST(MissionsBeta, TheCellsTheirPlayNamesHoldTheirTokens) {
  const Json aRank = C::DROPS::VIDEO::A_RANK();
  const struct {
    int mission;
    const char* list;
    Json pattern;
    Cell cell;
    // The exact number of matching tokens on the cell, so a missing one and an extra one both
    // fail. Tokens that don't fit the pattern may share the cell uncounted.
    std::size_t count;
  } cases[] = {
      // A placed object and a wave-1 unit share a cell; two wave-1 units share another.
      {1, "placed", Json::object(), {6, 1}, 1},
      {1, "wave 1", unit(10230), {6, 1}, 1},
      {1, "wave 1", unit(10010), {9, 2}, 2},
      {10, "trigger 1", with(unit(10080), "triggerId", 1), {7, 2}, 1},
      {10, "trigger 1", with(unit(10080), "triggerId", 1), {7, 4}, 1},
      {12, "effects", with(effect(K::FIRE), "color", colors::green), {5, 3}, 1},
      {12, "effects", effect(K::HOLE), {3, 3}, 1},
      {12, "effects", effect(K::HOLE), {7, 3}, 1},
      {13, "placed", unit(20010), {8, 1}, 1},
      {13, "placed", unit(20010), {8, 2}, 1},
      {13, "placed", unit(20010), {8, 3}, 1},
      {13, "placed", unit(20010), {8, 4}, 1},
      {13, "placed", unit(20010), {8, 5}, 1},
      {13, "placed", with(with(unit(20010), "triggerId", 1), "drop", aRank), {9, 2}, 1},
      {13, "placed", unit(20010), {9, 4}, 1},
      {13, "effects", with(effect(K::TRIGGER), "triggerId", 2), {9, 1}, 1},
      {13, "effects", with(effect(K::TRIGGER), "triggerId", 3), {9, 3}, 1},
      {13, "effects", with(effect(K::TRIGGER), "triggerId", 4), {9, 5}, 1},
      {13, "trigger 2", with(unit(10080), "team", C::TEAM::ENEMY), {8, 1}, 1},
      {13, "trigger 3", with(unit(10080), "team", C::TEAM::ENEMY), {8, 3}, 1},
      {13, "trigger 4", with(unit(10080), "team", C::TEAM::ENEMY), {8, 5}, 1},
      {14, "placed", with(with(unit(10700), "triggerId", 1), "attractList", Json::array({100})),
       {9, 5}, 1},
      {15, "wave 1", with(with(with(unit(10010), "health", 50), "triggerId", 1), "drop", aRank),
       {6, 5}, 1},
      {19, "placed", with(unit(20050), "triggerId", 3), {2, 1}, 1},
      {19, "placed", with(unit(20050), "triggerId", 4), {5, 5}, 1},
      {19, "effects", with(effect(K::WALL), "id", 101), {3, 1}, 1},
      {19, "effects", with(effect(K::WALL), "id", 102), {6, 5}, 1},
      {20, "effects", effect(K::WALL), {7, 3}, 2},
      {20, "effects", with(effect(K::WALL), "id", 101), {4, 2}, 1},
      {20, "effects", with(effect(K::WALL), "id", 102), {6, 2}, 1},
      {20, "effects", with(effect(K::WALL), "id", 102), {5, 2}, 1},
      {20, "placed", with(unit(20050), "triggerId", 3), {4, 3}, 1},
      {20, "placed", with(unit(20050), "triggerId", 4), {6, 3}, 1},
  };
  for (const auto& c : cases) {
    const std::vector<Cell> cells = cellsOf(tokenList(betaMission(c.mission), c.list), c.pattern);
    // std::count returns a signed type; the cast avoids comparing it with the unsigned count.
    EXPECT_EQ(static_cast<std::size_t>(std::count(cells.begin(), cells.end(), c.cell)), c.count)
        << "mission " << c.mission << ", " << c.list << ", " << c.pattern.dump() << " on ("
        << c.cell.first << "," << c.cell.second << ")";
  }
}

TEST(MissionsBeta, SmokeLiesOnFireOrOnBoosts) {
  for (int mission : {1, 2}) {
    const Json effects = tokenList(betaMission(mission), "effects");
    const std::vector<Cell> fires = cellsOf(effects, effect(K::FIRE));
    // One way only: each smoke needs a fire on its cell, but a fire may burn without smoke.
    for (const Cell& smoke : cellsOf(effects, effect(K::SMOKE)))
      EXPECT_NE(std::find(fires.begin(), fires.end(), smoke), fires.end())
          << "mission " << mission << ": smoke on (" << smoke.first << "," << smoke.second << ")";
  }
  const Json effects = tokenList(betaMission(21), "effects");
  const std::vector<Cell> boosts = cellsOf(effects, effect(K::BOOST));
  const std::vector<Cell> smokes = cellsOf(effects, effect(K::SMOKE));
  // Here the number is pinned instead: exactly three smoke tokens lie on a boost, and any others
  // may lie elsewhere.
  EXPECT_EQ(std::count_if(smokes.begin(), smokes.end(),
                          [&](const Cell& smoke) {
                            return std::find(boosts.begin(), boosts.end(), smoke) != boosts.end();
                          }),
            3);
}

TEST(MissionsBeta, BomberManIsACrossOfObjectsRoundTheGreenFire) {
  const Json file = betaMission(12);
  const std::vector<Cell> objects = cellsOf(tokenList(file, "placed"), unit(20030));
  // On a board of nine columns and five rows the arms without the centre have 8 + 4 = 12 cells;
  // less the two hole cells named below, that is ten.
  EXPECT_EQ(objects.size(), 10u);
  for (const Cell& cell : objects) {
    // Exactly one of the two conditions must hold. (5,1) passes by its column, (5,3) meets both
    // and fails as the centre, and (4,2) meets neither and fails.
    EXPECT_TRUE((cell.first == 5) != (cell.second == 3))
        << "(" << cell.first << "," << cell.second << ") is off the cross or on its centre";
  }
  const std::vector<Cell> holes = cellsOf(tokenList(file, "effects"), effect(K::HOLE));
  EXPECT_EQ(std::set<Cell>(holes.begin(), holes.end()), (std::set<Cell>{{3, 3}, {7, 3}}));
  EXPECT_EQ(startCells(file), (std::set<Cell>{{1, 1}, {9, 1}, {1, 5}, {9, 5}}));
}

TEST(MissionsBeta, CrateMazeWaveOneStartsBesideTheUnitThatMustNotFall) {
  const Json file = betaMission(14);
  const std::vector<Cell> guarded = cellsOf(tokenList(file, "placed"), unit(10700));
  // guarded[0] is read in the loop below, so the test must stop here if the unit is missing.
  ASSERT_EQ(guarded.size(), 1u);
  const Json wave = tokenList(file, "wave 1");
  // With an empty wave the loop would pass without having checked anything.
  ASSERT_FALSE(wave.empty());
  for (const Json& token : wave) {
    const Cell cell = cellOf(token);
    // The larger of the column and row distances, so diagonal neighbours count as beside. From
    // (9,5), a unit on (8,4) is at 1 and passes, while one on (7,5) is at 2 and fails.
    EXPECT_LE(std::max(std::abs(cell.first - guarded[0].first),
                       std::abs(cell.second - guarded[0].second)),
              1)
        << token.dump();
  }
}

TEST(MissionsBeta, FollowTheLeaderStacksSpeedAndHealthBoosts) {
  const Json effects = tokenList(betaMission(15), "effects");
  const std::vector<Cell> speed = cellsOf(effects, boost(C::BOOSTS::KINDS::SPEED));
  const std::vector<Cell> health = cellsOf(effects, boost(C::BOOSTS::KINDS::HEALTH));
  ASSERT_EQ(speed.size(), 1u);
  // Comparing the whole lists also proves that there is exactly one health boost, on the cell of
  // the single speed boost.
  EXPECT_EQ(health, speed);
}

TEST(MissionsBeta, AnonymousAmbushComesInBehindTheHeroes) {
  const Json file = betaMission(17);
  for (const Cell& cell : startCells(file)) EXPECT_EQ(cell.first, 1);
  for (const Json& token : tokenList(file, "wave 3")) EXPECT_EQ(token.value("i", 0), 1) << token.dump();
  const std::vector<Cell> walls = cellsOf(tokenList(file, "effects"), effect(K::WALL));
  const std::vector<Cell> objects = cellsOf(tokenList(file, "placed"), unit(20050));
  // Counts objects that share a cell with a wall, not walls: two walls under one object would
  // still add one.
  EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                          [&](const Cell& object) {
                            return std::find(walls.begin(), walls.end(), object) != walls.end();
                          }),
            2);
}

TEST(MissionsBeta, TheWallsOfMissionTwentyRunAlongRowTwoAndDownColumnSeven) {
  const std::vector<Cell> walls = cellsOf(tokenList(betaMission(20), "effects"), effect(K::WALL));
  // A multiset, because walls may be stacked: mission 20 has two on (7,3), which a set would fold
  // into one.
  std::multiset<Cell> expected;
  for (int column = 3; column <= 9; ++column) expected.insert({column, 2});
  std::multiset<Cell> offRowTwo;
  for (const Cell& wall : walls)
    if (wall.second != 2) offRowTwo.insert(wall);
  EXPECT_EQ(offRowTwo.size(), 3u);
  for (const Cell& wall : offRowTwo) EXPECT_EQ(wall.first, 7);
  // The walls off row two are checked by number and column, then added as found. The last
  // comparison therefore pins row two: one wall on each column from 3 to 9, ten walls with these
  // three.
  expected.insert(offRowTwo.begin(), offRowTwo.end());
  EXPECT_EQ(std::multiset<Cell>(walls.begin(), walls.end()), expected);
}

// Destroying the object fires a trigger that removes the wall; with an id given twice, the
// wall that keeps it is the first in file order.
TEST(MissionsBeta, ObjectsOpenTheirWalls) {
  const struct {
    int mission;
    Cell object;
    int triggerId;
    int wallId;
    Cell wall;
  } cases[] = {
      {19, {2, 1}, 3, 101, {3, 1}},
      {19, {5, 5}, 4, 102, {6, 5}},
      {20, {4, 3}, 3, 101, {4, 2}},
      {20, {6, 3}, 4, 102, {6, 2}},
  };
  for (const auto& c : cases) {
    const Json file = betaMission(c.mission);
    const std::vector<Cell> openers =
        cellsOf(tokenList(file, "placed"), with(unit(20050), "triggerId", c.triggerId));
    // The whole list is compared, so a second object with the same trigger would fail too.
    EXPECT_EQ(openers, std::vector<Cell>{c.object}) << c.mission;
    const Json& trigger = file.at("triggers").at(std::to_string(c.triggerId));
    EXPECT_TRUE(trigger.value("once", false)) << c.mission;
    // The trigger must remove this one target and nothing else, since the complete array is
    // compared.
    EXPECT_EQ(trigger.at("remove"), Json::array({Json{{"targetId", c.wallId}}})) << c.mission;
    const std::vector<Cell> walls =
        cellsOf(tokenList(file, "effects"), with(effect(K::WALL), "id", c.wallId));
    // front() on an empty vector is undefined, so the test has to stop here when no wall has the
    // id.
    ASSERT_FALSE(walls.empty()) << c.mission;
    // cellsOf keeps file order, so front() is the earliest wall with the id. In mission 20 both
    // (6,2) and (5,2) carry 102, and (6,2) must come first.
    EXPECT_EQ(walls.front(), c.wall) << c.mission;
  }
}

}  // namespace
}  // namespace vostrel::testing
