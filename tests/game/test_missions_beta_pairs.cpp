// Missions 100 to 119: ten pairs of skirmishes, each pair on one board. The cells the missions
// are built around (stacked tokens, heroes and wave-1 units starting on boosts, the pit ring,
// later waves arriving on taken cells) are checked against the shipped files, as are the
// warnings the validator gives for the idle triggers of 118 and 119.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/control/mission_intake.hpp"
#include "core/defines.hpp"
#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"
#include "mission_block_compare.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
namespace K = C::BOARD_EFFECTS::KINDS;
using platform::Json;
using CellKey = std::pair<int, int>;  // column, row

constexpr int kFirstMission = 100;
constexpr int kLastMission = 119;
constexpr int kBoardWidth = 9;
constexpr int kBoardHeight = 5;

const fs::path kBetaFolder = fs::path(VOSTREL_DATA_DIR) / "spec" / "missions" / "beta";

Json missionFile(int number) {
  return readTestJson(kBetaFolder / (std::to_string(number) + ".json"));
}

CellKey cellOf(const Json& token) { return {token["i"].get<int>(), token["j"].get<int>()}; }

std::vector<CellKey> startCells(const Json& file) {
  std::vector<CellKey> cells;
  for (const Cell& cell : battle::startPositions(file["startArea"]))
    cells.emplace_back(cell.x, cell.y);
  return cells;
}

const Json& placedOf(const Json& file) {
  static const Json kNone = Json::array();
  const Json& tokens = file["tokens"];
  return tokens.contains("placed") ? tokens["placed"] : kNone;
}

// Tokens as sorted text, so two files compare whatever order they list them in.
std::vector<std::string> sortedTokens(const Json& list) {
  std::vector<std::string> out;
  for (const Json& token : list) out.push_back(token.dump());
  std::sort(out.begin(), out.end());
  return out;
}

// What lies or stands on a cell of the file: "start", "effect 1/3" (kind / subKind),
// "effect 8", "placed 20030", "wave 2 10040".
std::multiset<std::string> contentsAt(const Json& file, CellKey cell) {
  std::multiset<std::string> out;
  for (const CellKey& start : startCells(file))
    if (start == cell) out.insert("start");
  for (const Json& effect : file["tokens"]["effects"]) {
    if (cellOf(effect) != cell) continue;
    std::string name = "effect " + effect["effectsKind"].dump();
    if (effect.contains("subKind")) name += "/" + effect["subKind"].dump();
    out.insert(name);
  }
  for (const Json& unit : placedOf(file))
    if (cellOf(unit) == cell) out.insert("placed " + unit["charId"].dump());
  const Json& waves = file["tokens"]["waves"];
  for (std::size_t wave = 0; wave < waves.size(); ++wave)
    for (const Json& unit : waves[wave])
      if (cellOf(unit) == cell)
        out.insert("wave " + std::to_string(wave + 1) + " " + unit["charId"].dump());
  return out;
}

TEST(MissionsBetaPairs, EachPairSharesEffectsPlacedUnitsAndStartArea) {
  for (int first = kFirstMission; first < 118; first += 2) {
    SCOPED_TRACE("missions " + std::to_string(first) + " and " + std::to_string(first + 1));
    const Json a = missionFile(first);
    const Json b = missionFile(first + 1);
    EXPECT_EQ(sortedTokens(a["tokens"]["effects"]), sortedTokens(b["tokens"]["effects"]));
    EXPECT_EQ(sortedTokens(placedOf(a)), sortedTokens(placedOf(b)));
    EXPECT_EQ(a["startArea"], b["startArea"]);
  }
}

TEST(MissionsBetaPairs, SameWaveCellsWhereThePairSendsOtherEnemiesAlike) {
  const auto waveCells = [](const Json& file) {
    std::vector<std::vector<CellKey>> out;
    for (const Json& wave : file["tokens"]["waves"]) {
      out.emplace_back();
      for (const Json& unit : wave) out.back().push_back(cellOf(unit));
    }
    return out;
  };
  for (int first : {108, 110}) {
    SCOPED_TRACE(first);
    EXPECT_EQ(waveCells(missionFile(first)), waveCells(missionFile(first + 1)));
  }
}

TEST(MissionsBetaPairs, ThePitRingHolesAreExactlyTheRing) {
  std::set<CellKey> ring = {{1, 1}, {9, 1}, {1, 5}, {9, 5}, {4, 3}, {5, 3}, {6, 3}};
  for (int column : {2, 8})
    for (int row : {1, 2, 4, 5}) ring.insert({column, row});
  ASSERT_EQ(ring.size(), 15u);
  const std::set<CellKey> insideTheRing = {{4, 2}, {4, 4}, {6, 2}, {6, 4}};
  for (int number : {106, 107}) {
    SCOPED_TRACE(number);
    const Json file = missionFile(number);
    std::set<CellKey> holes;
    std::set<CellKey> boosts;
    for (const Json& effect : file["tokens"]["effects"]) {
      if (effect["effectsKind"] == K::HOLE) {
        EXPECT_TRUE(holes.insert(cellOf(effect)).second) << "a hole given twice";
      }
      if (effect["effectsKind"] == K::BOOST) boosts.insert(cellOf(effect));
    }
    EXPECT_EQ(holes, ring);
    EXPECT_EQ(boosts, insideTheRing);
    const std::vector<CellKey> starts = startCells(file);
    EXPECT_EQ(std::set<CellKey>(starts.begin(), starts.end()), insideTheRing);
  }
}

// The cells the missions are built around, each with what must be found there.
TEST(MissionsBetaPairs, BindingCellsHoldTheirTokens) {
  const std::string attack = "effect 1/1", defense = "effect 1/2", health = "effect 1/3",
                    speed = "effect 1/4", fire = "effect 8", smoke = "effect 7",
                    dizzySmoke = "effect 7/2", hole = "effect 5";
  struct Binding {
    int mission;
    CellKey cell;
    std::vector<std::string> holds;
  };
  const std::vector<Binding> bindings = {
      // An ATTACK and a DEFENSE boost under the 20030.
      {100, {5, 3}, {attack, defense, "placed 20030"}},
      {101, {5, 3}, {attack, defense, "placed 20030"}},
      // Second waves on a hero's start cell.
      {100, {3, 3}, {"start", "wave 2 10380"}},
      {101, {2, 2}, {"start", "wave 2 10340"}},
      // The first two heroes of the centre area start on boosts.
      {102, {5, 4}, {"start", defense}},
      {102, {5, 2}, {"start", speed}},
      {103, {5, 4}, {"start", defense}},
      {103, {5, 2}, {"start", speed}},
      // FIRE with dizzying smoke twice; wave 1 on the boosts; later waves on taken cells.
      {104, {5, 2}, {fire, dizzySmoke}},
      {104, {5, 4}, {fire, dizzySmoke}},
      {104, {8, 3}, {speed, "wave 1 10080"}},
      {104, {7, 2}, {attack, "wave 1 10080"}},
      {104, {1, 2}, {"start", "wave 2 10080"}},
      {105, {5, 2}, {fire, dizzySmoke}},
      {105, {5, 4}, {fire, dizzySmoke}},
      {105, {7, 4}, {defense, "wave 1 10520"}},
      {105, {8, 3}, {speed, "wave 1 10300"}},
      {105, {1, 4}, {"start", "wave 3 10380"}},
      {105, {3, 3}, {"placed 20010", "wave 3 10530"}},
      // Heroes on the four boosts inside the ring; wave 2 on holes; wave 3 on a wave-1 cell.
      {106, {4, 2}, {"start", attack}},
      {106, {6, 4}, {"start", health}},
      {106, {5, 3}, {hole, "wave 2 10300"}},
      {106, {8, 4}, {hole, "wave 2 10300"}},
      {106, {9, 3}, {"wave 1 10480", "wave 3 10480"}},
      {107, {4, 4}, {"start", defense}},
      {107, {6, 2}, {"start", speed}},
      {107, {2, 4}, {hole, "wave 2 10480"}},
      {107, {8, 2}, {hole, "wave 2 10480"}},
      {107, {5, 3}, {hole, "wave 2 10310"}},
      {107, {1, 2}, {"wave 1 10530", "wave 3 10480"}},
      // Third waves on wave-1 cells.
      {108, {9, 2}, {"wave 1 10080", "wave 3 10090"}},
      {109, {9, 4}, {"wave 1 10050", "wave 3 10070"}},
      // Burning cells of the smoke block; wave 1 on the boosts.
      {112, {4, 2}, {fire, smoke}},
      {112, {5, 3}, {fire, smoke}},
      {112, {6, 2}, {fire, smoke}},
      {112, {8, 2}, {health, "wave 1 10320"}},
      {112, {8, 4}, {attack, "wave 1 10320"}},
      {113, {4, 2}, {fire, smoke}},
      {113, {8, 2}, {health, "wave 1 10480"}},
      // Two wave-2 units on one cell; wave 2 on a placed object's cell.
      {114, {1, 3}, {"wave 2 10040", "wave 2 10040"}},
      {114, {5, 1}, {"placed 20010", "wave 2 10040"}},
      {115, {5, 5}, {"placed 20010", "wave 2 10520"}},
      {115, {9, 1}, {"wave 1 10520", "wave 3 10520"}},
      {115, {1, 3}, {"wave 2 10520", "wave 3 10520"}},
      // The second hero of the centre area starts on a boost; wave 2 on a wave-1 cell.
      {116, {5, 2}, {"start", speed}},
      {116, {9, 3}, {"wave 1 10080", "wave 2 10080"}},
      {117, {5, 2}, {"start", speed}},
      // Wave 1 on the boosts.
      {118, {8, 1}, {attack, "wave 1 10040"}},
      {118, {9, 4}, {health, "wave 1 10060"}},
      {119, {9, 1}, {attack, "wave 1 10300"}},
      {119, {9, 3}, {speed, "wave 1 10520"}},
  };
  for (const Binding& binding : bindings) {
    const std::multiset<std::string> found = contentsAt(missionFile(binding.mission), binding.cell);
    const std::multiset<std::string> wanted(binding.holds.begin(), binding.holds.end());
    EXPECT_TRUE(std::includes(found.begin(), found.end(), wanted.begin(), wanted.end()))
        << binding.mission << " at (" << binding.cell.first << "," << binding.cell.second << ")";
  }
}

TEST(MissionsBetaPairs, NoPlacedUnitStartCellOrFirstWaveUnitSharesACell) {
  for (int number = kFirstMission; number <= kLastMission; ++number) {
    SCOPED_TRACE(number);
    const Json file = missionFile(number);
    std::vector<CellKey> cells = startCells(file);
    for (const Json& unit : placedOf(file)) cells.push_back(cellOf(unit));
    for (const Json& unit : file["tokens"]["waves"][0]) cells.push_back(cellOf(unit));
    std::map<CellKey, int> uses;
    for (const CellKey& cell : cells) {
      EXPECT_TRUE(cell.first >= 1 && cell.first <= kBoardWidth && cell.second >= 1 &&
                  cell.second <= kBoardHeight);
      EXPECT_EQ(++uses[cell], 1) << "(" << cell.first << "," << cell.second << ") is taken twice";
    }
  }
}

TEST(MissionsBetaPairs, TheValidatorWarnsOnlyOfTheIdleTriggers) {
  const auto inThisRange = [](const std::string& path) {
    for (int number = kFirstMission; number <= kLastMission; ++number)
      if (path == "missions/beta/" + std::to_string(number) + ".json") return true;
    return false;
  };
  const data::lint::DataTree tree = data::lint::readTree(fs::path(VOSTREL_DATA_DIR) / "spec");
  const data::lint::Findings findings = data::lint::lint(tree, dev::speclintOptions(false));
  std::vector<std::string> found;
  for (const data::lint::Finding& finding : findings.all())
    if (inThisRange(finding.file)) found.push_back(data::lint::format(finding));

  std::vector<std::string> expected;
  for (int number : {118, 119}) {
    const std::string at = "warning missions/beta/" + std::to_string(number) + ".json: triggers.";
    for (int trigger : {1, 2, 3})
      expected.push_back(at + std::to_string(trigger) + ": nothing fires this trigger");
    for (int trigger : {1, 2, 3})
      expected.push_back(at + std::to_string(trigger) + ".remove[1].targetId: no token has the id " +
                         std::to_string(100 + trigger));
  }
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace vostrel::testing
