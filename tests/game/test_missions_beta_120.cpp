// Missions 120 to 139 as shipped: the validator finds only the quirks they keep, the cells the
// scripted missions are played by hold their tokens, units stand on board effects only where
// a mission is built on it, and the trigger graphs of the shadow walk (125), the refilling
// posts (130) and the walls brought down by gas tanks (134) are the ones they play by. Their
// blocks (kinds, counts, waves, trigger ids) are checked for every shipped file by
// ShippedMissionFile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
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
#include "mission_block_compare.hpp"
#include "model/mission_setup.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
namespace K = C::BOARD_EFFECTS::KINDS;
using platform::Json;
using CellKey = std::pair<int, int>;  // column, row

constexpr int kFirstMission = 120;
constexpr int kLastMission = 139;
constexpr int kBoardWidth = 9;
constexpr int kBoardHeight = 5;

// The object templates the scripted missions are built around.
constexpr int kCrate = 20010;
constexpr int kGasTank = 20050;

const fs::path kBetaFolder = fs::path(VOSTREL_DATA_DIR) / "spec" / "missions" / "beta";

Json missionFile(int number) {
  return readTestJson(kBetaFolder / (std::to_string(number) + ".json"));
}

CellKey cellOf(const Json& token) { return {token.value("i", 0), token.value("j", 0)}; }

std::vector<CellKey> startCells(const Json& file) {
  std::vector<CellKey> cells;
  for (const Cell& cell : battle::startPositions(file.at("startArea")))
    cells.emplace_back(cell.x, cell.y);
  return cells;
}

// "start", "effects", "placed", "wave 2" or "trigger 1": the tokens of that list of the file
// (the start cells as tokens with a cell only).
Json tokenList(const Json& file, const std::string& list) {
  const Json& tokens = file.at("tokens");
  if (list == "start") {
    Json cells = Json::array();
    for (const auto& [i, j] : startCells(file)) cells.push_back({{"i", i}, {"j", j}});
    return cells;
  }
  if (list == "effects" || list == "placed") return tokens.value(list, Json::array());
  if (list.starts_with("wave ")) return tokens.at("waves").at(std::stoul(list.substr(5)) - 1);
  if (list.starts_with("trigger "))
    return file.at("triggers").at(list.substr(8)).value("tokens", Json::array());
  ADD_FAILURE() << "no token list " << list;
  return Json::array();
}

// Every field of the pattern is in the token with the same value.
bool matches(const Json& token, const Json& pattern) {
  for (const auto& [key, value] : pattern.items())
    if (!token.contains(key) || token[key] != value) return false;
  return true;
}

std::vector<CellKey> cellsOf(const Json& list, const Json& pattern) {
  std::vector<CellKey> cells;
  for (const Json& token : list)
    if (matches(token, pattern)) cells.push_back(cellOf(token));
  return cells;
}

Json effect(int kind) { return Json{{"effectsKind", kind}}; }
Json effect(int kind, int subKind) { return Json{{"effectsKind", kind}, {"subKind", subKind}}; }
Json unit(int charId) { return Json{{"charId", charId}}; }
Json with(Json pattern, const char* key, Json value) {
  pattern[key] = std::move(value);
  return pattern;
}

std::string kindName(int kind) {
  static const std::map<int, std::string> kNames{
      {K::BOOST, "BOOST"}, {K::RUBBLE, "RUBBLE"}, {K::HOLE, "HOLE"},      {K::WALL, "WALL"},
      {K::SMOKE, "SMOKE"}, {K::FIRE, "FIRE"},     {K::TRIGGER, "TRIGGER"}};
  const auto found = kNames.find(kind);
  return found == kNames.end() ? "kind " + std::to_string(kind) : found->second;
}

TEST(MissionsBeta120, TheValidatorWarnsOnlyOfTheQuirksTheFilesKeep) {
  const auto inThisRange = [](const std::string& path) {
    for (int number = kFirstMission; number <= kLastMission; ++number)
      if (path == "missions/beta/" + std::to_string(number) + ".json") return true;
    return false;
  };
  const data::lint::Findings findings = data::lint::lint(
      data::lint::readTree(fs::path(VOSTREL_DATA_DIR) / "spec"), dev::speclintOptions(false));
  std::vector<std::string> found;
  for (const data::lint::Finding& finding : findings.all())
    if (inThisRange(finding.file)) found.push_back(data::lint::format(finding));

  std::vector<std::pair<int, std::string>> quirks;
  // Three removals that nothing fires, of ids no token has.
  for (int number : {120, 121, 122, 123}) {
    for (int trigger : {1, 2, 3})
      quirks.emplace_back(number,
                          "triggers." + std::to_string(trigger) + ": nothing fires this trigger");
    for (int trigger : {1, 2, 3})
      quirks.emplace_back(number, "triggers." + std::to_string(trigger) +
                                      ".remove[1].targetId: no token has the id " +
                                      std::to_string(100 + trigger));
  }
  // The shadow walk: two rubble tokens name trigger 5, and the guards' tiles name none.
  quirks.emplace_back(125, "tokens.effects[15].triggerId: RUBBLE fires no trigger");
  quirks.emplace_back(125, "tokens.effects[16].triggerId: RUBBLE fires no trigger");
  for (int place : {26, 27, 28, 29})
    quirks.emplace_back(125, "tokens.effects[" + std::to_string(place) +
                                 "]: a TRIGGER tile without triggerId fires nothing");
  // The leader's opening line passes on to a story nobody answers.
  quirks.emplace_back(134, "story[1].script.nextStoryId: \"reply\" is answered by no story entry");

  std::vector<std::string> expected;
  for (const auto& [number, text] : quirks)
    expected.push_back("warning missions/beta/" + std::to_string(number) + ".json: " + text);
  EXPECT_EQ(found, expected);
}

// A team for the file: its leader and guest in the first slots, as the team screen puts them,
// then other heroes up to the team size.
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

// The game's own set-up takes every file, with the shipped tables checking its references,
// and the battle lays out every token of the start.
TEST(MissionsBeta120, EachFileSetsUpABattle) {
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
    const Json file = missionFile(number);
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
    // The wave token, each effect (a boost with its ring), the placed units, the heroes on
    // the start cells and wave 1.
    const Json& tokens = file.at("tokens");
    const std::size_t boosts = cellsOf(tokens.at("effects"), effect(K::BOOST)).size();
    const std::size_t heroes = std::min(team.size(), startCells(file).size());
    const std::size_t expected = 1 + tokens.at("effects").size() + boosts +
                                 tokens.at("placed").size() + heroes +
                                 tokens.at("waves").at(0).size();
    EXPECT_EQ(std::get<battle::MissionIntake>(intake).tokens.size(), expected);
  }
}

// The cells the missions are played by, each with what must be found there.
TEST(MissionsBeta120, BindingCellsHoldTheirTokens) {
  const Json tile = effect(K::TRIGGER);
  const Json greyTile = with(with(tile, "isVisible", true), "color", colors::greyDark);
  const Json hiddenTile = with(tile, "isVisible", false);
  const Json guardTile = with(hiddenTile, "aiTargetPriority", 10000);
  const Json fire = effect(K::FIRE), hole = effect(K::HOLE), rubble = effect(K::RUBBLE);
  const Json crate = unit(kCrate);
  const Json gasTank = unit(kGasTank);
  const struct {
    int mission;
    const char* list;
    Json pattern;
    CellKey cell;
  } cases[] = {
      // The shadow walk: the start, the exit in the far corner, the traps and what they lay.
      {125, "start", Json::object(), {1, 1}},
      {125, "effects", with(tile, "triggerId", 4), {9, 1}},
      {125, "effects", rubble, {8, 5}},
      {125, "effects", with(greyTile, "triggerId", 1), {4, 3}},
      {125, "effects", with(greyTile, "triggerId", 3), {6, 3}},
      {125, "trigger 1", with(hole, "id", 121), {4, 3}},
      {125, "trigger 3", with(hole, "id", 120), {6, 3}},
      {125, "effects", with(rubble, "id", 111), {3, 3}},
      {125, "effects", with(rubble, "id", 112), {4, 2}},
      {125, "effects", with(rubble, "id", 113), {4, 4}},
      {125, "effects", with(rubble, "id", 114), {5, 3}},
      {125, "effects", with(rubble, "id", 115), {6, 2}},
      {125, "effects", with(rubble, "id", 116), {6, 4}},
      // The guards, each on the hidden tile that draws it alone.
      {125, "wave 1", with(unit(10450), "id", 101), {4, 1}},
      {125, "wave 1", with(unit(10450), "id", 102), {4, 5}},
      {125, "wave 1", with(with(unit(10450), "id", 103), "movement", 2), {7, 1}},
      {125, "wave 1", with(with(unit(10450), "id", 110), "movement", 2), {7, 3}},
      {125, "effects", with(with(guardTile, "id", 105), "attractList", Json::array({101})), {4, 1}},
      {125, "effects", with(with(guardTile, "id", 106), "attractList", Json::array({102})), {4, 5}},
      {125, "effects", with(with(guardTile, "id", 107), "attractList", Json::array({103})), {7, 1}},
      {125, "effects", with(with(guardTile, "id", 108), "attractList", Json::array({110})), {7, 3}},
      // The 10060 on a hidden tile of trigger 5, beside the last passage.
      {125, "wave 1", with(with(unit(10060), "id", 104), "triggerId", 2), {7, 5}},
      {125, "effects", with(hiddenTile, "triggerId", 5), {7, 5}},
      {125, "effects", with(hiddenTile, "triggerId", 5), {6, 5}},
      // Trigger 1's six fires on crates, two of them removed again at wave 4.
      {127, "trigger 1", with(fire, "id", 100), {4, 1}},
      {127, "trigger 1", with(fire, "id", 101), {6, 5}},
      {127, "trigger 1", fire, {3, 2}},
      {127, "trigger 1", fire, {3, 4}},
      {127, "trigger 1", fire, {7, 2}},
      {127, "trigger 1", fire, {7, 4}},
      {127, "placed", crate, {4, 1}},
      {127, "placed", crate, {6, 5}},
      {127, "placed", crate, {3, 2}},
      {127, "placed", crate, {3, 4}},
      {127, "placed", crate, {7, 2}},
      {127, "placed", crate, {7, 4}},
      // The posts of 130 and the units that refill them.
      {130, "wave 1", with(unit(10080), "triggerId", 1), {8, 1}},
      {130, "wave 1", with(unit(10080), "triggerId", 2), {8, 5}},
      {130, "wave 1", with(unit(10750), "triggerId", 3), {9, 3}},
      {130, "wave 1", with(unit(10080), "triggerId", 4), {7, 3}},
      // Each wall of 134 between the two gas tanks of its pair.
      {134, "effects", with(effect(K::WALL), "id", 101), {4, 1}},
      {134, "placed", with(gasTank, "triggerId", 1), {3, 1}},
      {134, "placed", with(gasTank, "triggerId", 1), {5, 1}},
      {134, "effects", with(effect(K::WALL), "id", 102), {4, 5}},
      {134, "placed", with(gasTank, "triggerId", 2), {3, 5}},
      {134, "placed", with(gasTank, "triggerId", 2), {5, 5}},
      {134, "effects", with(effect(K::WALL), "id", 103), {7, 1}},
      {134, "placed", with(gasTank, "triggerId", 3), {6, 1}},
      {134, "placed", with(gasTank, "triggerId", 3), {8, 1}},
      {134, "effects", with(effect(K::WALL), "id", 104), {7, 5}},
      {134, "placed", with(gasTank, "triggerId", 4), {6, 5}},
      {134, "placed", with(gasTank, "triggerId", 4), {8, 5}},
      {134, "effects", with(effect(K::WALL), "id", 105), {8, 3}},
      {134, "placed", with(gasTank, "triggerId", 5), {7, 3}},
      {134, "placed", with(gasTank, "triggerId", 5), {9, 3}},
      // The gas tank of 135 amid the four start cells, which lie on boosts.
      {135,
       "placed",
       with(with(gasTank, "aiTargetPriority", 20000), "attractList", Json::array({101, 102})),
       {5, 3}},
      {135, "start", Json::object(), {5, 2}},
      {135, "start", Json::object(), {4, 3}},
      {135, "start", Json::object(), {6, 3}},
      {135, "start", Json::object(), {5, 4}},
      // A speed boost and a plain smoke on each of two cells of 136.
      {136, "effects", effect(K::BOOST, C::BOOSTS::KINDS::SPEED), {3, 3}},
      {136, "effects", effect(K::SMOKE), {3, 3}},
      {136, "effects", effect(K::BOOST, C::BOOSTS::KINDS::SPEED), {7, 3}},
      {136, "effects", effect(K::SMOKE), {7, 3}},
      // The holes of 139 under the dizzying, intoxicating and poison smokes.
      {139, "effects", effect(K::SMOKE, C::STATUS::DIZZY), {3, 3}},
      {139, "effects", hole, {3, 3}},
      {139, "effects", effect(K::SMOKE, C::STATUS::INTOXICATE), {7, 1}},
      {139, "effects", hole, {7, 1}},
      {139, "effects", effect(K::SMOKE, C::STATUS::POISON), {7, 5}},
      {139, "effects", hole, {7, 5}},
  };
  for (const auto& c : cases) {
    const std::vector<CellKey> cells =
        cellsOf(tokenList(missionFile(c.mission), c.list), c.pattern);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), c.cell), 1)
        << "mission " << c.mission << ", " << c.list << ", " << c.pattern.dump() << " on ("
        << c.cell.first << "," << c.cell.second << ")";
  }
}

std::set<CellKey> wallCells(const Json& file) {
  const std::vector<CellKey> walls = cellsOf(tokenList(file, "effects"), effect(K::WALL));
  return {walls.begin(), walls.end()};
}

std::set<CellKey> orthogonalNeighbours(CellKey cell) {
  const auto [i, j] = cell;
  return {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
}

// Walls fill columns 2, 5 and 8 but for a passage in each: the middle of column 2, two cells
// of column 5, an end cell of column 8 with rubble on it. The traps face each other across
// the middle passage inside their rubble, and the exit lies in the corner away from the last
// passage.
TEST(MissionsBeta120, TheShadowWalkIsFourStripsJoinedByNarrowPassages) {
  const Json file = missionFile(125);
  const std::set<CellKey> walls = wallCells(file);
  std::map<int, std::set<int>> passages;  // wall column: the rows left open
  for (int column : {2, 5, 8})
    for (int row = 1; row <= kBoardHeight; ++row)
      if (!walls.contains({column, row})) passages[column].insert(row);
  for (const auto& [column, row] : walls)
    EXPECT_TRUE(column == 2 || column == 5 || column == 8) << column << "," << row;
  EXPECT_EQ(passages[2], std::set<int>{3});
  EXPECT_EQ(passages[5].size(), 2u);
  ASSERT_EQ(passages[8].size(), 1u);
  const int lastPassage = *passages[8].begin();
  ASSERT_TRUE(lastPassage == 1 || lastPassage == kBoardHeight);
  const Json& effects = tokenList(file, "effects");
  const auto plainRubble = [&] {
    std::vector<CellKey> cells;
    for (const Json& token : effects)
      if (matches(token, effect(K::RUBBLE)) && !token.contains("id") &&
          !token.contains("triggerId"))
        cells.push_back(cellOf(token));
    return cells;
  }();
  EXPECT_EQ(plainRubble, std::vector<CellKey>{CellKey(8, lastPassage)});
  EXPECT_EQ(cellsOf(effects, with(effect(K::TRIGGER), "triggerId", 4)),
            std::vector<CellKey>{CellKey(kBoardWidth, kBoardHeight + 1 - lastPassage)});
  for (const CellKey& start : startCells(file)) EXPECT_EQ(start.first, 1);

  const std::vector<CellKey> trap1 = cellsOf(effects, with(effect(K::TRIGGER), "triggerId", 1));
  const std::vector<CellKey> trap3 = cellsOf(effects, with(effect(K::TRIGGER), "triggerId", 3));
  ASSERT_EQ(trap1.size(), 1u);
  ASSERT_EQ(trap3.size(), 1u);
  EXPECT_EQ(trap1[0], CellKey(4, trap3[0].second));
  EXPECT_EQ(trap3[0].first, 6);
  EXPECT_TRUE(passages[5].contains(trap1[0].second));
  std::set<CellKey> ring;
  for (int id = 111; id <= 114; ++id)
    for (const CellKey& cell : cellsOf(effects, with(effect(K::RUBBLE), "id", id)))
      ring.insert(cell);
  EXPECT_EQ(ring, orthogonalNeighbours(trap1[0]));
  for (int id : {115, 116})
    for (const CellKey& cell : cellsOf(effects, with(effect(K::RUBBLE), "id", id)))
      EXPECT_TRUE(orthogonalNeighbours(trap3[0]).contains(cell)) << id;

  // The tiles of trigger 5 lie in the third strip in the row of the last passage.
  for (const CellKey& cell : cellsOf(effects, with(effect(K::TRIGGER), "triggerId", 5))) {
    EXPECT_TRUE(cell.first == 6 || cell.first == 7) << cell.first;
    EXPECT_EQ(cell.second, lastPassage);
  }
}

// What stands or lies on one cell together at the start: "start on BOOST", "wave 1 on SMOKE",
// "placed on RUBBLE", "wave 3 on placed", "SMOKE with BOOST" (two effects on one cell).
std::multiset<std::string> sharedCells(const Json& file) {
  std::multimap<CellKey, std::string> effects;
  for (const Json& token : tokenList(file, "effects"))
    effects.emplace(cellOf(token), kindName(token.at("effectsKind").get<int>()));
  std::multiset<std::string> out;
  for (auto it = effects.begin(); it != effects.end();) {
    const auto [first, last] = effects.equal_range(it->first);
    std::multiset<std::string> kinds;
    for (auto kind = first; kind != last; ++kind) kinds.insert(kind->second);
    if (kinds.size() > 1) {
      std::string joined;
      for (const std::string& kind : kinds) joined += (joined.empty() ? "" : " with ") + kind;
      out.insert(joined);
    }
    it = last;
  }
  const auto onEffects = [&](const std::string& who, const Json& list) {
    for (const Json& token : list) {
      const auto [first, last] = effects.equal_range(cellOf(token));
      for (auto kind = first; kind != last; ++kind) out.insert(who + " on " + kind->second);
    }
  };
  onEffects("start", tokenList(file, "start"));
  onEffects("placed", tokenList(file, "placed"));
  const Json& waves = file.at("tokens").at("waves");
  std::set<CellKey> placed;
  for (const Json& token : tokenList(file, "placed")) placed.insert(cellOf(token));
  for (std::size_t wave = 0; wave < waves.size(); ++wave) {
    const std::string who = "wave " + std::to_string(wave + 1);
    onEffects(who, waves[wave]);
    for (const Json& token : waves[wave])
      if (placed.contains(cellOf(token))) out.insert(who + " on placed");
  }
  return out;
}

// Units stand in effects, and effects share cells, only where the missions are built on it;
// no placed unit, start cell or unit of wave 1 shares a cell, and all lie on the board.
TEST(MissionsBeta120, UnitsAndEffectsShareCellsOnlyWhereTheMissionsSaySo) {
  using Shared = std::multiset<std::string>;
  const std::map<int, Shared> expected = {
      {120, {"wave 1 on BOOST", "wave 1 on BOOST"}},
      {122, {"wave 1 on SMOKE", "wave 1 on SMOKE", "wave 3 on placed"}},
      {125,
       {"wave 1 on TRIGGER", "wave 1 on TRIGGER", "wave 1 on TRIGGER", "wave 1 on TRIGGER",
        "wave 1 on TRIGGER"}},  // the guards' tiles and a tile of trigger 5
      {126, {"start on BOOST"}},
      {129, {"placed on RUBBLE", "placed on RUBBLE", "wave 1 on BOOST", "wave 1 on BOOST"}},
      {131,
       {"start on BOOST", "start on BOOST", "start on BOOST", "start on BOOST", "placed on SMOKE"}},
      {132,
       {"wave 1 on FIRE", "wave 1 on FIRE", "wave 3 on FIRE", "wave 3 on FIRE", "wave 4 on FIRE"}},
      {134, {"placed on BOOST", "wave 2 on placed", "wave 2 on placed"}},
      {135, {"start on BOOST", "start on BOOST", "start on BOOST", "start on BOOST"}},
      {136,
       {"start on SMOKE", "start on SMOKE", "wave 2 on SMOKE", "wave 2 on SMOKE",
        "BOOST with SMOKE", "BOOST with SMOKE"}},
      {137,
       {"start on SMOKE", "placed on SMOKE", "placed on SMOKE", "wave 1 on SMOKE",
        "wave 1 on SMOKE", "wave 2 on SMOKE", "wave 2 on SMOKE", "wave 3 on placed"}},
      {139,
       {"start on BOOST", "wave 1 on SMOKE", "wave 1 on SMOKE", "wave 2 on SMOKE",
        "wave 3 on SMOKE", "HOLE with SMOKE", "HOLE with SMOKE", "HOLE with SMOKE"}},
  };
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = missionFile(number);
    const auto found = expected.find(number);
    EXPECT_EQ(sharedCells(file), found == expected.end() ? Shared() : found->second);

    std::vector<CellKey> cells = startCells(file);
    for (const char* list : {"placed", "wave 1"})
      for (const Json& token : tokenList(file, list)) cells.push_back(cellOf(token));
    std::map<CellKey, int> uses;
    for (const auto& [i, j] : cells) {
      EXPECT_TRUE(i >= 1 && i <= kBoardWidth && j >= 1 && j <= kBoardHeight) << i << "," << j;
      EXPECT_EQ(++uses[CellKey(i, j)], 1) << "(" << i << "," << j << ") is taken twice";
    }
  }
}

// Every start cell and the cell of every wave unit can be reached from the first start cell
// while the walls, holes and placed objects all stand: no board is sealed off until an object
// falls. (A unit set on an object's cell steps aside to the nearest open cell.)
TEST(MissionsBeta120, EveryBoardLeavesAWayRoundItsObjects) {
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = missionFile(number);
    std::set<CellKey> closed;
    for (const Json& token : tokenList(file, "effects"))
      if (token.at("effectsKind") == K::WALL || token.at("effectsKind") == K::HOLE)
        closed.insert(cellOf(token));
    for (const Json& token : tokenList(file, "placed")) closed.insert(cellOf(token));
    const std::vector<CellKey> starts = startCells(file);
    std::set<CellKey> reached{starts.front()};
    std::vector<CellKey> open{starts.front()};
    while (!open.empty()) {
      const CellKey cell = open.back();
      open.pop_back();
      for (const CellKey& next : orthogonalNeighbours(cell)) {
        const bool onBoard = next.first >= 1 && next.first <= kBoardWidth && next.second >= 1 &&
                             next.second <= kBoardHeight;
        if (onBoard && !closed.contains(next) && reached.insert(next).second) open.push_back(next);
      }
    }
    for (const CellKey& start : starts)
      EXPECT_TRUE(reached.contains(start)) << start.first << "," << start.second;
    for (const Json& wave : file.at("tokens").at("waves"))
      for (const Json& token : wave)
        if (!closed.contains(cellOf(token))) {
          EXPECT_TRUE(reached.contains(cellOf(token))) << token.dump();
        }
  }
}

// A file's triggers as edges "what fires -> trigger": tiles and walls by cell, units by id or
// charId and cell, story entries by their condition, chains by trigger id.
std::vector<std::string> firingEdges(const Json& file) {
  std::vector<std::string> edges;
  const auto at = [](const Json& token) {
    return " (" + std::to_string(token.value("i", 0)) + "," + std::to_string(token.value("j", 0)) +
           ")";
  };
  const auto edge = [&](const std::string& from, const Json& to) {
    edges.push_back(from + " -> " + to.dump());
  };
  for (const Json& token : tokenList(file, "effects"))
    if (token.contains("triggerId"))
      edge(kindName(token.at("effectsKind").get<int>()) + at(token), token["triggerId"]);
  const auto units = [&](const Json& list) {
    for (const Json& token : list)
      if (token.contains("triggerId"))
        edge((token.contains("id") ? "unit " + token["id"].dump() : token["charId"].dump()) +
                 at(token),
             token["triggerId"]);
  };
  units(tokenList(file, "placed"));
  for (const Json& wave : file.at("tokens").at("waves")) units(wave);
  for (const Json& entry : file.value("story", Json::array()))
    if (entry.at("script").contains("triggerId"))
      edge("story " + entry.at("trigger").dump(), entry["script"]["triggerId"]);
  const Json triggers = file.value("triggers", Json::object());
  for (const auto& [id, trigger] : triggers.items())
    if (trigger.contains("nextTriggerId")) edge("trigger " + id, trigger["nextTriggerId"]);
  std::sort(edges.begin(), edges.end());
  return edges;
}

// The counters and the effect of each trigger: {"effect": key, "once", "countDown",
// "targetTeam"} as far as the trigger has them.
Json triggerRules(const Json& file) {
  static const char* const kEffects[] = {"alert",
                                         "banner",
                                         "choose",
                                         "story",
                                         "sound",
                                         "bgm",
                                         "fx",
                                         "turnOffTriggerId",
                                         "turnOnTriggerId",
                                         "switchOnOffTriggerId",
                                         "victory",
                                         "failure",
                                         "tokens",
                                         "damage",
                                         "remove",
                                         "alter",
                                         "teleport",
                                         "forceNextMission",
                                         "chooseNextMission",
                                         "teamSync",
                                         "reward"};
  Json out = Json::object();
  const Json triggers = file.value("triggers", Json::object());
  for (const auto& [id, trigger] : triggers.items()) {
    Json rules = Json::object();
    for (const char* key : kEffects)
      if (trigger.contains(key)) rules["effect"] = key;
    for (const char* key : {"once", "countDown", "targetTeam"})
      if (trigger.contains(key)) rules[key] = trigger[key];
    out[id] = rules;
  }
  return out;
}

// The two traps and the hidden tiles all free the guards through trigger 2; the 10060 and the
// wave-4 story name trigger 2 too but bring no unit of the player's side, so they free nobody.
TEST(MissionsBeta120, TheShadowWalkFreesTheGuardsThroughTriggerTwo) {
  const Json file = missionFile(125);
  EXPECT_EQ(firingEdges(file), (std::vector<std::string>{
                                   "RUBBLE (9,4) -> 5",
                                   "RUBBLE (9,5) -> 5",
                                   "TRIGGER (4,3) -> 1",
                                   "TRIGGER (6,3) -> 3",
                                   "TRIGGER (6,5) -> 5",
                                   "TRIGGER (7,5) -> 5",
                                   "TRIGGER (9,1) -> 4",
                                   "story {\"event\":\"start\"} -> 99",
                                   "story {\"wave\":4} -> 2",
                                   "trigger 1 -> 2",
                                   "trigger 3 -> 2",
                                   "trigger 5 -> 2",
                                   "unit 104 (7,5) -> 2",
                               }));
  const Json player = C::TEAM::PLAYER;
  EXPECT_EQ(triggerRules(file),
            (Json{{"1", {{"effect", "tokens"}, {"once", true}, {"targetTeam", player}}},
                  {"2", {{"effect", "remove"}, {"once", true}, {"targetTeam", player}}},
                  {"3", {{"effect", "tokens"}, {"once", true}, {"targetTeam", player}}},
                  {"4", {{"effect", "victory"}}},
                  {"5", {{"effect", "remove"}, {"once", true}, {"targetTeam", player}}},
                  {"99", {{"effect", "reward"}, {"once", true}}}}));
  const Json& triggers = file.at("triggers");
  const auto removed = [&](const char* id) {
    std::vector<int> ids;
    for (const Json& entry : triggers.at(id).at("remove")) ids.push_back(entry.at("targetId"));
    return ids;
  };
  EXPECT_EQ(removed("2"), (std::vector<int>{105, 106, 107, 108, 111, 112, 113, 114}));
  EXPECT_EQ(removed("5"), (std::vector<int>{120, 121}));
  EXPECT_EQ(triggers.at("99").at("reward"), (Json{{"characterId", C::CHARACTERS::HEROES::FUMA}}));
}

// Each gas tank counts its pair's trigger down; the second of a pair removes the wall between
// them and counts trigger 6 down, whose fifth count wins the mission.
TEST(MissionsBeta120, FallenGasTanksCountDownToVictory) {
  const Json file = missionFile(134);
  std::vector<std::string> edges;
  for (int pair = 1; pair <= 5; ++pair)
    edges.push_back("trigger " + std::to_string(pair) + " -> 6");
  for (const char* cell : {"(3,1) -> 1", "(5,1) -> 1", "(3,5) -> 2", "(5,5) -> 2", "(6,1) -> 3",
                           "(8,1) -> 3", "(6,5) -> 4", "(8,5) -> 4", "(7,3) -> 5", "(9,3) -> 5"})
    edges.push_back(std::to_string(kGasTank) + " " + cell);
  std::sort(edges.begin(), edges.end());
  EXPECT_EQ(firingEdges(file), edges);

  Json rules = Json::object();
  for (int pair = 1; pair <= 5; ++pair)
    rules[std::to_string(pair)] = {{"effect", "remove"}, {"once", true}, {"countDown", 2}};
  rules["6"] = {{"effect", "victory"}, {"countDown", 5}};
  EXPECT_EQ(triggerRules(file), rules);

  std::vector<CellKey> walls;
  for (int pair = 1; pair <= 5; ++pair) {
    const int wallId = 100 + pair;
    EXPECT_EQ(file.at("triggers").at(std::to_string(pair)).at("remove"),
              Json::array({{{"targetId", wallId}}}));
    walls.push_back(cellsOf(tokenList(file, "effects"), with(effect(K::WALL), "id", wallId)).at(0));
  }
  EXPECT_EQ(wallCells(file), std::set<CellKey>(walls.begin(), walls.end()));
  EXPECT_EQ(cellsOf(tokenList(file, "effects"), effect(K::WALL)).size(), 5u);
}

// Every trigger of 130 puts one unit on the post of its number (n and n + 4 share post n),
// carrying the trigger that brings the post's other kind back; none of them runs out.
TEST(MissionsBeta120, PostsRefillWithTheKindsTheyAlternate) {
  const Json file = missionFile(130);
  const Json& posts = tokenList(file, "wave 1");
  ASSERT_EQ(posts.size(), 4u);
  const struct {
    int trigger;
    int charId;
    int next;
  } refills[] = {{1, 10750, 5}, {2, 10750, 6}, {3, 10090, 7}, {4, 10750, 8},
                 {5, 10080, 1}, {6, 10080, 2}, {7, 10750, 3}, {8, 10080, 4}};
  Json expected = Json::object();
  for (const auto& r : refills) {
    const Json& post = posts.at((r.trigger - 1) % 4);
    expected[std::to_string(r.trigger)] = {{"tokens", Json::array({{{"charId", r.charId},
                                                                    {"triggerId", r.next},
                                                                    {"i", post.at("i")},
                                                                    {"j", post.at("j")}}})}};
  }
  EXPECT_EQ(file.at("triggers"), expected);
  for (std::size_t n = 0; n < posts.size(); ++n)
    EXPECT_EQ(posts[n].value("triggerId", 0), static_cast<int>(n + 1)) << posts[n].dump();
}

}  // namespace
}  // namespace vostrel::testing
