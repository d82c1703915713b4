// Beta missions 140 to 159 as shipped: the validator finds only the quirks they keep (idle
// teleports, attractor tiles without a trigger), the cells their play is built around hold
// their tokens, the trigger graphs of the two puzzles and the doubling horde are wired as the
// missions tell, and the game's own set-up takes every file. Their blocks (kinds, counts,
// waves, triggers) are checked for every shipped file by ShippedMissionFile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "battle/control/mission_intake.hpp"
#include "core/defines.hpp"
#include "core/random.hpp"
#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"
#include "mission_block_compare.hpp"
#include "model/mission_setup.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
namespace K = C::BOARD_EFFECTS::KINDS;
using platform::Json;
using BoardCell = std::pair<int, int>;  // (column, row)
using CellSet = std::set<BoardCell>;

constexpr int kFirstMission = 140;
constexpr int kLastMission = 159;
constexpr int kBoardWidth = 9;
constexpr int kBoardHeight = 5;

Json betaMission(int number) {
  ShippedData data;
  return data.get("missions.beta." + std::to_string(number));
}

BoardCell cellOf(const Json& token) { return {token.value("i", 0), token.value("j", 0)}; }

std::vector<BoardCell> startCells(const Json& file) {
  std::vector<BoardCell> cells;
  for (const Cell& cell : battle::startPositions(file.at("startArea")))
    cells.emplace_back(cell.x, cell.y);
  return cells;
}

// "effects", "placed", "wave 2", "trigger 6" (its `tokens`), "start" or "start 1" (the first
// start cell alone), as tokens with a cell.
Json tokenList(const Json& file, const std::string& list) {
  const Json& tokens = file.at("tokens");
  if (list == "effects" || list == "placed") return tokens.value(list, Json::array());
  if (list.starts_with("wave ")) return tokens.at("waves").at(std::stoul(list.substr(5)) - 1);
  if (list.starts_with("trigger "))
    return file.at("triggers").at(list.substr(8)).value("tokens", Json::array());
  if (list.starts_with("start")) {
    const std::vector<BoardCell> starts = startCells(file);
    Json out = Json::array();
    for (std::size_t slot = 0; slot < starts.size(); ++slot)
      if (list == "start" || list == "start " + std::to_string(slot + 1))
        out.push_back(Json{{"i", starts[slot].first}, {"j", starts[slot].second}});
    return out;
  }
  ADD_FAILURE() << "no token list " << list;
  return Json::array();
}

// Every field of the pattern is in the token with the same value.
bool matches(const Json& token, const Json& pattern) {
  for (const auto& [key, value] : pattern.items())
    if (!token.contains(key) || token[key] != value) return false;
  return true;
}

CellSet cellsOf(const Json& list, const Json& pattern) {
  CellSet cells;
  for (const Json& token : list)
    if (matches(token, pattern)) cells.insert(cellOf(token));
  return cells;
}

CellSet effectCells(const Json& file, const Json& pattern) {
  return cellsOf(tokenList(file, "effects"), pattern);
}

Json effect(int kind) { return Json{{"effectsKind", kind}}; }
Json weakWall() { return Json{{"effectsKind", K::WALL}, {"isWeak", true}}; }
Json boost(int subKind) { return Json{{"effectsKind", K::BOOST}, {"subKind", subKind}}; }
Json tile(int triggerId) { return Json{{"effectsKind", K::TRIGGER}, {"triggerId", triggerId}}; }
Json unit(int charId) { return Json{{"charId", charId}}; }
Json with(Json pattern, const char* key, Json value) {
  pattern[key] = std::move(value);
  return pattern;
}

// The cells a walking unit reaches from `from` while every wall (weak or not) and hole stands,
// and the cells of `alsoClosed`; units are left out, they move.
CellSet walkable(const Json& file, BoardCell from, CellSet alsoClosed = {}) {
  const CellSet closed = [&] {
    CellSet cells = effectCells(file, effect(K::WALL));
    cells.merge(effectCells(file, effect(K::HOLE)));
    cells.merge(alsoClosed);
    return cells;
  }();
  CellSet reached{from};
  std::deque<BoardCell> open{from};
  while (!open.empty()) {
    const auto [i, j] = open.front();
    open.pop_front();
    for (const BoardCell& next :
         {BoardCell{i - 1, j}, BoardCell{i + 1, j}, BoardCell{i, j - 1}, BoardCell{i, j + 1}}) {
      if (next.first < 1 || next.first > kBoardWidth || next.second < 1 ||
          next.second > kBoardHeight)
        continue;
      if (closed.contains(next) || !reached.insert(next).second) continue;
      open.push_back(next);
    }
  }
  return reached;
}

bool touches(BoardCell a, BoardCell b) {
  return a != b && std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
}

BoardCell teleportOf(const Json& trigger) {
  const Json& to = trigger.at("teleport");
  return {to.at("i").get<int>(), to.at("j").get<int>()};
}

TEST(MissionsBeta140, TheValidatorFindsOnlyTheKnownQuirks) {
  const data::lint::Findings findings = data::lint::lint(
      data::lint::readTree(fs::path(VOSTREL_DATA_DIR) / "spec"), dev::speclintOptions(false));
  std::set<std::string> files;
  for (int number = kFirstMission; number <= kLastMission; ++number)
    files.insert("missions/beta/" + std::to_string(number) + ".json");
  std::vector<std::string> found;
  for (const data::lint::Finding& finding : findings.all())
    if (files.contains(finding.file)) found.push_back(data::lint::format(finding));

  std::vector<std::string> expected;
  // 153 and 154 hold the teleports of 152, but nothing of theirs names them.
  for (int number : {153, 154})
    for (int trigger : {1, 2})
      expected.push_back("warning missions/beta/" + std::to_string(number) + ".json: triggers." +
                         std::to_string(trigger) + ": nothing fires this trigger");
  // 155's three attractor tiles only draw the AI; they carry no trigger.
  for (int entry : {13, 14, 15})
    expected.push_back("warning missions/beta/155.json: tokens.effects[" + std::to_string(entry) +
                       "]: a TRIGGER tile without triggerId fires nothing");
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

// The cells the missions are built around: each named cell holds a token of the list that
// matches the pattern.
TEST(MissionsBeta140, TheCellsTheirPlayNamesHoldTheirTokens) {
  namespace B = C::BOOSTS::KINDS;
  const Json fire = effect(K::FIRE), smoke = effect(K::SMOKE), hole = effect(K::HOLE);
  const struct {
    int mission;
    std::string list;
    Json pattern;
    CellSet cells;
  } bindings[] = {
      // Units on boosts from the start.
      {140, "effects", boost(B::SPEED), {{8, 3}}},
      {140, "wave 1", unit(10450), {{8, 3}}},
      {141, "effects", boost(B::DEFENSE), {{2, 3}}},
      {141, "start 2", Json::object(), {{2, 3}}},
      {143, "effects", boost(B::SPEED), {{9, 3}}},
      {143, "wave 1", unit(10550), {{9, 3}}},
      {144, "effects", boost(B::ATTACK), {{5, 3}}},
      {144, "start 1", Json::object(), {{5, 3}}},
      {145, "effects", boost(B::HEALTH), {{2, 3}, {8, 3}}},
      {145, "start", Json::object(), {{2, 3}}},
      {145, "wave 1", with(unit(10870), "isBoss", true), {{8, 3}}},
      // The three objects on the enemies' side that the AI never picks.
      {145, "placed", with(unit(20050), "aiTargetPriority", -1), {{7, 2}, {7, 4}}},
      {145, "placed", with(unit(20010), "aiTargetPriority", -1), {{8, 1}}},
      // The leader alone in the centre, three heroes in corners; the boss lands on the centre.
      {142, "start 1", Json::object(), {{5, 3}}},
      {142, "start", Json::object(), {{5, 3}, {1, 1}, {1, 5}, {9, 5}}},
      {142, "wave 3", with(unit(10170), "isBoss", true), {{5, 3}}},
      // A weak wall over the SPEED boost.
      {147, "effects", weakWall(), {{4, 3}}},
      {147, "effects", boost(B::SPEED), {{4, 3}}},
      // The object in the middle of the ring of heroes, and the fire laid under it.
      {148, "placed", unit(20050), {{5, 3}}},
      {148, "start", Json::object(), {{5, 2}, {4, 3}, {6, 3}, {5, 4}}},
      {148, "trigger 1", fire, {{5, 3}}},
      // Fires 101 and 102 under the two weakened objects, the one in 102 firing trigger 2.
      {149, "effects", with(fire, "id", 101), {{4, 2}}},
      {149, "effects", with(fire, "id", 102), {{4, 4}}},
      {149, "placed", with(unit(20010), "health", 10), {{4, 2}, {4, 4}}},
      {149, "placed", with(unit(20010), "triggerId", 2), {{4, 4}}},
      {149, "effects", fire, {{6, 3}}},
      {149, "placed", unit(20010), {{6, 3}}},
      {149, "effects", boost(B::SPEED), {{9, 3}}},
      {149, "wave 1", with(unit(10460), "isBoss", true), {{9, 3}}},
      // One start in the middle column; tiles 2 and 1 at its top; the tiles of 3 under the
      // objects at both ends of row 2; fires in the side areas' top row; the boss's cell.
      {150, "start", Json::object(), {{5, 5}}},
      {150, "effects", tile(2), {{4, 1}}},
      {150, "effects", tile(1), {{6, 1}}},
      {150, "effects", tile(3), {{1, 2}, {9, 2}}},
      {150, "placed", unit(20050), {{1, 2}, {9, 2}}},
      {150, "effects", fire, {{2, 1}, {8, 1}}},
      {150, "trigger 6", with(with(unit(10240), "isBoss", true), "triggerId", 5), {{5, 3}}},
      // The horde's spawn cells.
      {151, "trigger 1", with(unit(10220), "triggerId", 1), {{6, 2}, {6, 4}}},
      // The wall column, the heroes along the top of the left half, the linked tiles.
      {152, "effects", effect(K::WALL), {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}},
      {152, "start", Json::object(), {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {152, "effects", with(tile(1), "aiTargetPriority", -1), {{1, 5}}},
      {152, "effects", with(tile(2), "aiTargetPriority", -1), {{9, 1}}},
      // Six holes with a tile each, the attractors beside the right-hand holes, the spawns.
      {155, "effects", hole, {{1, 1}, {1, 5}, {3, 3}, {8, 1}, {8, 5}, {9, 2}}},
      {155, "effects", tile(1), {{1, 1}}},
      {155, "effects", tile(2), {{1, 5}}},
      {155, "effects", tile(3), {{3, 3}}},
      {155, "effects", tile(4), {{8, 1}}},
      {155, "effects", tile(5), {{8, 5}}},
      {155, "effects", tile(6), {{9, 2}}},
      {155, "effects", with(effect(K::TRIGGER), "attractList", Json::array({111})), {{7, 1}}},
      {155, "effects", with(effect(K::TRIGGER), "attractList", Json::array({112})), {{9, 3}}},
      {155, "effects", with(effect(K::TRIGGER), "attractList", Json::array({113})), {{7, 5}}},
      {155, "start", Json::object(), {{2, 3}, {1, 2}, {1, 4}}},
      {155, "trigger 7", with(unit(10490), "triggerId", 11), {{2, 4}}},
      {155, "trigger 11", with(with(unit(10500), "isBoss", true), "triggerId", 12), {{2, 4}}},
      // Weak walls down column 5 with an object on each side; an object and a wave-1 unit
      // on one cell; two heroes and two boosts under smoke.
      {156, "effects", weakWall(), {{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}},
      {156, "placed", unit(20050), {{4, 3}, {6, 3}}},
      {156, "placed", unit(20010), {{9, 3}}},
      {156, "wave 1", unit(10300), {{9, 3}}},
      {156, "effects", smoke, {{1, 2}, {2, 4}, {3, 1}}},
      {156, "start", Json::object(), {{1, 2}, {2, 4}}},
      {156, "effects", boost(B::HEALTH), {{2, 4}}},
      {156, "effects", boost(B::DEFENSE), {{3, 1}}},
      // A crate on the first start cell.
      {157, "start 1", Json::object(), {{1, 3}}},
      {157, "placed", unit(20030), {{1, 3}}},
      // Six weak walls round the heroes.
      {159, "effects", weakWall(), {{4, 2}, {6, 2}, {3, 3}, {7, 3}, {4, 4}, {6, 4}}},
  };
  for (const auto& binding : bindings) {
    const CellSet found =
        cellsOf(tokenList(betaMission(binding.mission), binding.list), binding.pattern);
    for (const BoardCell& cell : binding.cells)
      EXPECT_TRUE(found.contains(cell))
          << binding.mission << " " << binding.list << " " << binding.pattern.dump() << " at ("
          << cell.first << "," << cell.second << ")";
  }
}

// The overrides the missions give their units, by list: how many tokens carry each.
TEST(MissionsBeta140, OverridesSitOnTheUnitsTheyAreGivenTo) {
  namespace AI = C::AI::TYPES;
  const Json enemy = Json{{"team", C::TEAM::ENEMY}};
  const struct {
    int mission;
    std::string list;
    Json pattern;
    std::size_t count;
  } overrides[] = {
      {142, "placed", with(unit(20050), "health", 10), 4},
      {145, "wave 1", with(unit(10860), "aiId", AI::LONGRANGEMOVE), 3},
      {145, "wave 1", with(with(unit(10870), "aiId", AI::LONGRANGESTAY), "isBoss", true), 1},
      {145, "placed", Json{{"aiTargetPriority", -1}}, 3},
      {149, "wave 1", with(unit(10070), "aiId", AI::LONGRANGEMOVE), 2},
      {149, "wave 1", with(with(unit(10460), "aiId", AI::LONGRANGESTAY), "isBoss", true), 1},
      {149, "wave 2", with(unit(10490), "aiId", AI::LONGRANGEMOVE), 2},
      {149, "wave 2", with(unit(10490), "aiId", AI::LONGRANGESTAY), 1},
      {149, "placed", Json{{"health", 10}}, 2},
      {150, "placed", with(unit(20050), "health", 45), 2},
      {152, "wave 1", with(unit(10700), "health", 150), 1},
      {152, "wave 1", with(with(unit(10660), "aiId", AI::LONGRANGESTAY), "health", 150), 1},
      {155, "placed", with(unit(20050), "aiTargetPriority", -1), 3},
      {155, "effects",
       Json{{"effectsKind", K::TRIGGER}, {"isVisible", false}, {"aiTargetPriority", -1}}, 3},
  };
  for (const auto& expected : overrides) {
    const Json list = tokenList(betaMission(expected.mission), expected.list);
    const auto count = std::count_if(list.begin(), list.end(), [&](const Json& token) {
      return matches(token, expected.pattern);
    });
    EXPECT_EQ(static_cast<std::size_t>(count), expected.count)
        << expected.mission << " " << expected.list << " " << expected.pattern.dump();
  }
  // No other unit token carries an AI profile; each file either sends one enemy side or
  // leaves every wave unit its own team.
  const std::map<int, std::size_t> profiled{{145, 4}, {149, 6}, {152, 1}};
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = betaMission(number);
    std::size_t withProfile = 0, onTheEnemySide = 0, waveUnits = 0;
    for (const Json& wave : file.at("tokens").at("waves"))
      for (const Json& token : wave) {
        ++waveUnits;
        withProfile += token.contains("aiId");
        onTheEnemySide += matches(token, enemy);
      }
    const auto found = profiled.find(number);
    EXPECT_EQ(withProfile, found == profiled.end() ? 0u : found->second);
    const bool oneSide = number == 141 || number == 143 || number == 149;
    EXPECT_EQ(onTheEnemySide, oneSide ? waveUnits : 0u);
  }
}

// Placed units, start cells and wave 1 keep apart, but for the two overlaps the missions are
// built on: 156's object and wave unit, 157's crate on the first start cell.
TEST(MissionsBeta140, UnitsShareACellOnlyWhereTheMissionSaysSo) {
  const std::map<int, CellSet> shared{{156, {{9, 3}}}, {157, {{1, 3}}}};
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = betaMission(number);
    std::vector<BoardCell> cells = startCells(file);
    for (const Json& token : tokenList(file, "placed")) cells.push_back(cellOf(token));
    for (const Json& token : tokenList(file, "wave 1")) cells.push_back(cellOf(token));
    std::map<BoardCell, int> uses;
    for (const BoardCell& cell : cells) ++uses[cell];
    CellSet twice;
    for (const auto& [cell, count] : uses)
      if (count > 1) twice.insert(cell);
    const auto expected = shared.find(number);
    EXPECT_EQ(twice, expected == shared.end() ? CellSet{} : expected->second);
    // Nobody starts on a wall or in a hole (they would be moved off without a word).
    CellSet closed = effectCells(file, effect(K::WALL));
    closed.merge(effectCells(file, effect(K::HOLE)));
    for (const BoardCell& cell : cells)
      EXPECT_FALSE(closed.contains(cell)) << "(" << cell.first << "," << cell.second << ")";
  }
}

// Each team starts in the columns its mission gives; seven lists hold the side or centre cells
// in an order of their own, so slot k takes the k-th listed cell, not the named area's.
TEST(MissionsBeta140, StartCellsLieInTheColumnsOfEachMission) {
  const std::map<int, std::pair<int, int>> columns{
      {140, {1, 2}}, {141, {1, 2}}, {143, {2, 3}}, {144, {4, 6}}, {145, {1, 2}}, {146, {1, 2}},
      {147, {1, 2}}, {149, {1, 1}}, {150, {5, 5}}, {151, {1, 2}}, {152, {1, 4}}, {153, {1, 1}},
      {154, {1, 2}}, {155, {1, 2}}, {156, {1, 2}}, {157, {1, 2}}, {158, {1, 2}}};
  const std::map<int, std::string_view> reordered{
      {141, C::START::SIDE},   {147, C::START::SIDE}, {148, C::START::CENTER},
      {154, C::START::SIDE},   {155, C::START::SIDE}, {157, C::START::SIDE},
      {159, C::START::CENTER}};
  const auto named = [](std::string_view area) { return startCells(Json{{"startArea", area}}); };
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = betaMission(number);
    ASSERT_TRUE(file.at("startArea").is_array());
    const std::vector<BoardCell> starts = startCells(file);
    EXPECT_EQ(starts.size(), static_cast<std::size_t>(file.value("teamSize", 4)));
    if (const auto range = columns.find(number); range != columns.end())
      for (const BoardCell& cell : starts) {
        EXPECT_GE(cell.first, range->second.first);
        EXPECT_LE(cell.first, range->second.second);
      }
    const CellSet cells(starts.begin(), starts.end());
    EXPECT_EQ(cells.size(), starts.size()) << "a start cell given twice";
    const auto area = reordered.find(number);
    for (const std::string_view other : {C::START::SIDE, C::START::CENTER}) {
      const std::vector<BoardCell> namedCells = named(other);
      const bool sameCells = cells == CellSet(namedCells.begin(), namedCells.end());
      EXPECT_EQ(sameCells, area != reordered.end() && area->second == other) << other;
      if (sameCells) {
        EXPECT_NE(starts, namedCells) << "the named order";
      }
    }
  }
}

TEST(MissionsBeta140, TheOnePuzzleCountsTwelveBrokenWallsOrTheBoss) {
  const Json file = betaMission(150);
  const Json& triggers = file.at("triggers");
  // Exactly the twelve weak walls count trigger 4 down, so trigger 5 fires once.
  std::vector<Json> countingFour;
  for (const Json& token : tokenList(file, "effects"))
    if (token.value("triggerId", 0) == 4) countingFour.push_back(token);
  ASSERT_EQ(countingFour.size(), 12u);
  for (const Json& token : countingFour) EXPECT_TRUE(matches(token, weakWall())) << token.dump();
  EXPECT_EQ(triggers.at("4"), (Json{{"countDown", 12}, {"nextTriggerId", 5}}));
  EXPECT_EQ(triggers.at("5"), (Json{{"victory", true}}));
  EXPECT_EQ(file.at("story"),
            Json::parse(R"([{"trigger": {"preTurn": 10}, "script": {"triggerId": 6}}])"));
  EXPECT_TRUE(triggers.at("6").value("once", false));
  EXPECT_EQ(teleportOf(triggers.at("1")), BoardCell(8, 3));
  EXPECT_EQ(teleportOf(triggers.at("2")), BoardCell(2, 3));
  EXPECT_EQ(teleportOf(triggers.at("3")), BoardCell(5, 1));

  // The walls seal the side areas: the hero walks up the middle column to the tiles, and only
  // the tiles lead into the sides; inside, the tiles of 3 can be walked to once their
  // objects are gone.
  const CellSet middle = walkable(file, startCells(file).at(0));
  for (const BoardCell& tileCell : {BoardCell{4, 1}, BoardCell{6, 1}, BoardCell{5, 1}})
    EXPECT_TRUE(middle.contains(tileCell));
  for (const BoardCell& side : {BoardCell{2, 3}, BoardCell{8, 3}})
    EXPECT_FALSE(middle.contains(side));
  EXPECT_TRUE(walkable(file, {2, 3}).contains(BoardCell(1, 2)));
  EXPECT_TRUE(walkable(file, {8, 3}).contains(BoardCell(9, 2)));
}

// Trigger by trigger: the left-hand hole tiles teleport and count 7 down, the right-hand ones
// send the unit back to a start cell, and the three marked units knocked out count 11 down.
TEST(MissionsBeta140, TheHolePuzzleChainsItsCountDowns) {
  const Json file = betaMission(155);
  const Json& triggers = file.at("triggers");
  const struct {
    int trigger;
    BoardCell to;
    int next;  // 0: no chain
  } teleports[] = {{1, {7, 5}, 7}, {2, {9, 3}, 7}, {3, {7, 1}, 7},
                   {4, {2, 3}, 0}, {5, {1, 2}, 0}, {6, {1, 4}, 0}};
  const std::vector<BoardCell> starts = startCells(file);
  for (const auto& hop : teleports) {
    SCOPED_TRACE(hop.trigger);
    const Json& trigger = triggers.at(std::to_string(hop.trigger));
    EXPECT_EQ(teleportOf(trigger), hop.to);
    EXPECT_EQ(trigger.value("nextTriggerId", 0), hop.next);
    if (hop.next == 0) {
      EXPECT_NE(std::find(starts.begin(), starts.end(), hop.to), starts.end());
    }
  }
  const auto spawn = [&](int trigger) {
    const Json& tokens = triggers.at(std::to_string(trigger)).at("tokens");
    EXPECT_EQ(tokens.size(), 1u);
    return tokens.at(0);
  };
  EXPECT_EQ(triggers.at("7").value("countDown", 0), 3);
  EXPECT_EQ(spawn(7), (Json{{"charId", 10490}, {"triggerId", 11}, {"i", 2}, {"j", 4}}));
  EXPECT_EQ(triggers.at("11").value("countDown", 0), 4);
  EXPECT_EQ(spawn(11),
            (Json{{"charId", 10500}, {"isBoss", true}, {"triggerId", 12}, {"i", 2}, {"j", 4}}));
  EXPECT_EQ(triggers.at("12"), (Json{{"victory", true}}));
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const int trigger = 8 + n, object = 101 + n, marked = 111 + n;
    EXPECT_EQ(triggers.at(std::to_string(trigger)),
              (Json{{"once", true},
                    {"damage", Json::array({Json{{"targetId", object}, {"damage", 100}}})},
                    {"nextTriggerId", 11}}));
    EXPECT_EQ(
        cellsOf(tokenList(file, "wave 1"), Json{{"id", marked}, {"triggerId", trigger}}).size(),
        1u);
    EXPECT_EQ(
        cellsOf(tokenList(file, "placed"), Json{{"id", object}, {"aiTargetPriority", -1}}).size(),
        1u);
  }
  // The objects stand by the four weak walls that shut the start area off, and only breaking
  // them (or a hole tile) leads out of it.
  const CellSet walls = effectCells(file, weakWall());
  const CellSet objects = cellsOf(tokenList(file, "placed"), unit(20050));
  ASSERT_EQ(walls.size(), 4u);
  for (const BoardCell& object : objects)
    EXPECT_TRUE(
        std::any_of(walls.begin(), walls.end(), [&](BoardCell w) { return touches(w, object); }));
  const CellSet startArea = walkable(file, starts.at(0));
  for (const BoardCell& cell : startArea) EXPECT_LE(cell.first, 2);
}

// In the two puzzles every weak wall counts or opens the way, so a barrel stands within a blast
// (one cell, diagonals too) of each.
TEST(MissionsBeta140, WeakWallsTheMissionsBreakLieInABarrelsBlast) {
  for (int number : {150, 155}) {
    SCOPED_TRACE(number);
    const Json file = betaMission(number);
    const CellSet barrels = cellsOf(tokenList(file, "placed"), unit(20050));
    for (const BoardCell& wall : effectCells(file, weakWall()))
      EXPECT_TRUE(std::any_of(barrels.begin(), barrels.end(),
                              [&](BoardCell barrel) { return touches(barrel, wall); }))
          << "(" << wall.first << "," << wall.second << ")";
  }
}

TEST(MissionsBeta140, TheHordeDoublesUntilItsBossFalls) {
  const Json file = betaMission(151);
  const Json& triggers = file.at("triggers");
  EXPECT_FALSE(triggers.at("1").contains("once"));
  EXPECT_EQ(triggers.at("2"), (Json{{"once", true}, {"turnOffTriggerId", 1}}));
  EXPECT_EQ(cellsOf(tokenList(file, "wave 1"), with(unit(10220), "triggerId", 1)).size(), 1u);
  EXPECT_EQ(
      cellsOf(tokenList(file, "wave 1"), with(with(unit(10230), "isBoss", true), "triggerId", 2))
          .size(),
      1u);
  // The spawn cells are open at the start, so the first pair lands where it is sent.
  for (const BoardCell& cell : cellsOf(tokenList(file, "trigger 1"), unit(10220))) {
    EXPECT_TRUE(cellsOf(tokenList(file, "placed"), Json::object()).count(cell) == 0);
    EXPECT_TRUE(cellsOf(tokenList(file, "wave 1"), Json::object()).count(cell) == 0);
  }
}

TEST(MissionsBeta140, TheLinkedTilesSendAcrossTheWallColumn) {
  for (int number : {152, 153, 154}) {
    SCOPED_TRACE(number);
    const Json triggers = betaMission(number).at("triggers");
    EXPECT_EQ(triggers.size(), 2u);
    EXPECT_EQ(teleportOf(triggers.at("1")), BoardCell(9, 1));
    EXPECT_EQ(teleportOf(triggers.at("2")), BoardCell(1, 5));
  }
  // In 152 the column of walls leaves the tiles the only way between the halves.
  const Json file = betaMission(152);
  const CellSet left = walkable(file, {1, 1});
  EXPECT_TRUE(left.contains(BoardCell(1, 5)));
  EXPECT_FALSE(left.contains(BoardCell(9, 1)));
  EXPECT_TRUE(walkable(file, {9, 5}).contains(BoardCell(9, 1)));
}

TEST(MissionsBeta140, BoardLayoutsAreTheShapesTheyAreKnownBy) {
  // 157: an object on every cell of an odd column and an odd row, two more besides.
  const Json placedList157 = tokenList(betaMission(157), "placed");
  const CellSet placed157 = cellsOf(placedList157, Json::object());
  EXPECT_EQ(placedList157.size(), 17u);
  int onTheGrid = 0;
  for (int i = 1; i <= kBoardWidth; i += 2)
    for (int j = 1; j <= kBoardHeight; j += 2) onTheGrid += placed157.contains({i, j});
  EXPECT_EQ(onTheGrid, 15);
  EXPECT_EQ(placed157.size(), 17u);

  // 158: fire and smoke share six cells, a boost and smoke three.
  const Json file158 = betaMission(158);
  const CellSet smoke = effectCells(file158, effect(K::SMOKE));
  const auto sharedWithSmoke = [&](const CellSet& cells) {
    return std::count_if(cells.begin(), cells.end(),
                         [&](BoardCell c) { return smoke.contains(c); });
  };
  EXPECT_EQ(sharedWithSmoke(effectCells(file158, effect(K::FIRE))), 6);
  EXPECT_EQ(sharedWithSmoke(effectCells(file158, effect(K::BOOST))), 3);

  // 159: the ring round the heroes is open only above and below the middle column.
  const Json file159 = betaMission(159);
  const BoardCell first = startCells(file159).at(0);
  EXPECT_TRUE(walkable(file159, first).contains(BoardCell(1, 1)));
  EXPECT_EQ(walkable(file159, first, {{5, 1}, {5, 5}}),
            (CellSet{{5, 2}, {4, 3}, {5, 3}, {6, 3}, {5, 4}}));
}

// A team for the file: its leader and guest first, as the team screen puts them, then other
// heroes up to the team size.
MissionTeam teamFor(const Json& file) {
  std::vector<int> heroes;
  for (const char* forced : {"leader", "guest"})
    if (file.contains(forced)) heroes.push_back(file[forced].at("charId"));
  for (int hero : {10, 20, 30, 40, 50, 60})
    if (std::find(heroes.begin(), heroes.end(), hero) == heroes.end()) heroes.push_back(hero);
  heroes.resize(file.value("teamSize", 4));
  MissionTeam team;
  for (int hero : heroes) {
    CharacterBase agent;
    agent.charId = hero;
    team.push_back(agent);
  }
  return team;
}

TEST(MissionsBeta140, EachFileSetsUpABattle) {
  ShippedData data;
  const MissionSetup setup{
      {.missionFile = [&](const std::string& name) { return data.get(name); },
       .localize = [](const std::string& key) { return key; },
       .isCleared = [](std::string_view) { return false; },
       .weatherSpec = [](const Json&) { return Json::object(); },
       .teamSync = [] { return 0; },
       .referenceTable = [&](std::string_view table) { return data.get(table); }}};
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = betaMission(number);
    const MissionTeam team = teamFor(file);
    Random rules(static_cast<std::uint32_t>(number));
    const MissionResult state =
        setup.setupMission(Json{{"sid", "beta." + std::to_string(number)}}, team, rules);
    if (const std::string* fault = std::get_if<std::string>(&state)) {
      ADD_FAILURE() << *fault;
      continue;
    }
    const battle::IntakeResult intake =
        battle::processMissionState(std::get<Json>(state), Json(), battle::IntakeContext{});
    if (const battle::SetupError* fault = std::get_if<battle::SetupError>(&intake)) {
      ADD_FAILURE() << fault->field << ": " << fault->message;
      continue;
    }
    // The wave token, each effect (a boost with its ring), the placed units, the heroes and
    // wave 1.
    const Json& tokens = file.at("tokens");
    const auto boosts =
        std::count_if(tokens.at("effects").begin(), tokens.at("effects").end(),
                      [](const Json& token) { return matches(token, effect(K::BOOST)); });
    const std::size_t expected = 1 + tokens.at("effects").size() +
                                 static_cast<std::size_t>(boosts) + tokens.at("placed").size() +
                                 team.size() + tokens.at("waves").at(0).size();
    EXPECT_EQ(std::get<battle::MissionIntake>(intake).tokens.size(), expected);
  }
}

// All twenty files ship, each holding what its block gives (ShippedMissionFile checks every
// file that is there; this one also misses a file that is not).
TEST(MissionsBeta140, EveryFileHoldsWhatItsBlockGives) {
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const std::string sid = "beta." + std::to_string(number);
    ASSERT_TRUE(missionBlocks().contains(sid));
    EXPECT_EQ(compareBlock(missionBlocks()[sid], betaMission(number)), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vostrel::testing
