// Missions 160 to 165 and 171 to 182, the last beta range: the validator finds only the quirks
// they keep, the cells their play is built around hold what they must, the triggers are wired as
// the missions need, the blocks record and the shipped beta files cover each other, and each file
// lays out on a battle board. Kinds and counts per file are checked by ShippedMissionFile.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle_harness_fixture.hpp"
#include "core/defines.hpp"
#include "data/lint/lint.hpp"
#include "dev/speclint_options.hpp"
#include "mission_block_compare.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
namespace K = C::BOARD_EFFECTS::KINDS;
using platform::Json;
using Spot = std::pair<int, int>;  // (column, row)

// Numbers 166 to 170 are left out. The list drives both the loops and the parameterised board
// suite. A number added here needs an entry in `backgrounds` and in `columns`, since `.at` throws
// for a missing key, while the override table reads a missing mission as one with no overrides.
constexpr std::array kMissionNumbers{160, 161, 162, 163, 164, 165, 171, 172, 173,
                                     174, 175, 176, 177, 178, 179, 180, 181, 182};
constexpr int kBoardWidth = 9;
constexpr int kBoardHeight = 5;

// `kBetaFolder` below is built from this path at start-up, and globals of one source file are
// initialised in the order they are written, so this definition has to stay first.
const fs::path kSpecRoot = fs::path(VOSTREL_DATA_DIR) / "spec";
const fs::path kBetaFolder = kSpecRoot / "missions" / "beta";

// The file is read again on each call and handed back by value. Callers that keep a part of it
// copy that part into their own `Json`; a reference taken into the returned temporary would dangle
// once the statement ends.
Json betaFile(int number) { return readTestJson(kBetaFolder / (std::to_string(number) + ".json")); }

// A token without `i` or `j` reads as 0 there, which lies off the board because columns and rows
// count from 1. Such a token matches no real cell, and the bounds check on units fails it.
Spot spotOf(const Json& token) { return {token.value("i", 0), token.value("j", 0)}; }

std::string spotText(Spot spot) {
  return "(" + std::to_string(spot.first) + "," + std::to_string(spot.second) + ")";
}

// Gives a reference, so nothing is copied and `record` must outlive the result. The fallback is
// static for the same reason: a local array would be gone on return. A missing list then simply
// loops zero times. The value found is not checked for being an array, so the `triggers` object
// may come through here too.
const Json& listOr(const Json& record, const char* key) {
  static const Json kNone = Json::array();
  return record.contains(key) ? record[key] : kNone;
}

// The file's order is kept because slot k takes the k-th cell; the board tests compare hero `slot`
// with `starts[slot - 1]`. A missing `startArea` throws instead of giving an empty list.
std::vector<Spot> startSpots(const Json& file) {
  std::vector<Spot> spots;
  for (const Json& cell : file.at("startArea")) spots.emplace_back(cell.at(0), cell.at(1));
  return spots;
}

// An effect token by name: "wall", "weak wall", "fire", "hole", "rubble", "boost attack",
// "smoke", "smoke dizzy", "tile 1" (a TRIGGER tile and its trigger).
std::string effectName(const Json& effect) {
  static const std::map<int, std::string> kKinds{{K::WALL, "wall"},     {K::FIRE, "fire"},
                                                 {K::HOLE, "hole"},     {K::RUBBLE, "rubble"},
                                                 {K::BOOST, "boost"},   {K::SMOKE, "smoke"},
                                                 {K::TRIGGER, "tile"}};
  static const std::map<int, std::string> kBoosts{{C::BOOSTS::KINDS::ATTACK, "attack"},
                                                  {C::BOOSTS::KINDS::DEFENSE, "defense"},
                                                  {C::BOOSTS::KINDS::HEALTH, "health"},
                                                  {C::BOOSTS::KINDS::SPEED, "speed"}};
  static const std::map<int, std::string> kSmokes{{C::STATUS::CONFUSE, "confuse"},
                                                  {C::STATUS::DIZZY, "dizzy"},
                                                  {C::STATUS::INTOXICATE, "intoxicate"},
                                                  {C::STATUS::POISON, "poison"}};
  const int kind = effect.value("effectsKind", 0);
  const auto known = kKinds.find(kind);
  // A kind outside the table still gets a name, so a kind of 99 would read "effect 99" and show up
  // in a failed comparison instead of stopping the test.
  std::string name = known == kKinds.end() ? "effect " + std::to_string(kind) : known->second;
  // Weak walls get a name of their own, so asking `spotsOf` for "wall" gives the
  // unbreakable-by-name ones alone, without those marked `isWeak`. The counts for 163 and the
  // pocket walls of 174 depend on this split.
  if (kind == K::WALL && effect.value("isWeak", false)) name = "weak wall";
  // An unknown boost, or one without a `subKind` that the table holds, throws here, whereas a
  // smoke without a `subKind` keeps the bare name "smoke".
  if (kind == K::BOOST) name += " " + kBoosts.at(effect.value("subKind", 0));
  if (kind == K::SMOKE && effect.contains("subKind")) name += " " + kSmokes.at(effect["subKind"]);
  // The id is dumped as JSON, so trigger 2 gives "tile 2" and a tile without a trigger gives "tile
  // null".
  if (kind == K::TRIGGER) name += " " + effect.value("triggerId", Json()).dump();
  return name;
}

// What lies or stands on a cell of the file: "start", effect names, "placed 20050",
// "wave 2 10810", "cycle 1 10010", and what a trigger lays there: "trigger 1 weak wall",
// "trigger 3 10020".
std::multiset<std::string> contentsAt(const Json& file, Spot spot) {
  // A multiset, because one cell can hold two things of the same name and both have to count. For
  // cell (2,3) of mission 174 it gathers at least "smoke dizzy" from the effects and "trigger 1
  // weak wall" from the triggers.
  std::multiset<std::string> out;
  for (const Spot& start : startSpots(file))
    if (start == spot) out.insert("start");
  const Json& tokens = file.at("tokens");
  for (const Json& effect : listOr(tokens, "effects"))
    if (spotOf(effect) == spot) out.insert(effectName(effect));
  for (const Json& unit : listOr(tokens, "placed"))
    if (spotOf(unit) == spot) out.insert("placed " + unit["charId"].dump());
  for (const char* lists : {"waves", "cycle"}) {
    // `lists` is a C string, so it is compared through `std::string`; a plain `==` on two pointers
    // would compare addresses. The entries are numbered from 1 in the label, so index 0 of `waves`
    // becomes "wave 1".
    const std::string label = lists == std::string("waves") ? "wave " : "cycle ";
    const Json& entries = listOr(tokens, lists);
    for (std::size_t n = 0; n < entries.size(); ++n)
      for (const Json& unit : entries[n])
        if (spotOf(unit) == spot)
          out.insert(label + std::to_string(n + 1) + " " + unit["charId"].dump());
  }
  if (file.contains("triggers")) {
    // Trigger tokens need an `i` to be counted, which keeps those without a cell out. A token with
    // a `charId` is named by that number, and the others are taken as board effects and named by
    // `effectName`.
    for (const auto& [id, trigger] : file["triggers"].items())
      for (const Json& token : listOr(trigger, "tokens"))
        if (token.contains("i") && spotOf(token) == spot)
          out.insert("trigger " + id + " " +
                     (token.contains("charId") ? token["charId"].dump() : effectName(token)));
  }
  return out;
}

// The result is a set, so two equal effects on one cell count once: its size is a number of cells,
// not of tokens.
std::set<Spot> spotsOf(const Json& list, const std::string& name) {
  std::set<Spot> spots;
  for (const Json& effect : list)
    if (effectName(effect) == name) spots.insert(spotOf(effect));
  return spots;
}

// Both end rows are included: `column(4, 2, 4)` is (4,2), (4,3) and (4,4). A `lastRow` below
// `firstRow` gives an empty set.
std::set<Spot> column(int i, int firstRow, int lastRow) {
  std::set<Spot> spots;
  for (int j = firstRow; j <= lastRow; ++j) spots.insert({i, j});
  return spots;
}

std::set<Spot> joined(std::set<Spot> a, const std::set<Spot>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(MissionsBeta160, TheValidatorFindsOnlyTheKnownQuirks) {
  std::set<std::string> files;
  for (int number : kMissionNumbers)
    files.insert("missions/beta/" + std::to_string(number) + ".json");
  // The whole spec tree goes through the validator, and the findings are then narrowed to this
  // range by file name, so a finding in another file does not fail this test.
  const data::lint::Findings findings =
      data::lint::lint(data::lint::readTree(kSpecRoot), dev::speclintOptions(false));
  std::vector<std::string> found;
  for (const data::lint::Finding& finding : findings.all())
    if (files.contains(finding.file)) found.push_back(data::lint::format(finding));

  const std::string smoke = "warning missions/beta/174.json: tokens.effects[";
  const std::string idle175 = "warning missions/beta/175.json: triggers.";
  // Nothing is sorted before the comparison, so these lines must be added in the order the
  // validator reports them: the smokes of 174 by index, then the triggers of 175, then the one of
  // 182. A new known quirk has to be put in its place in that order.
  std::vector<std::string> expected;
  // The six smokes of 174 carry a duration nothing reads; they lie there all battle.
  for (int effect = 9; effect <= 14; ++effect)
    expected.push_back(smoke + std::to_string(effect) +
                       "].duration: not read: an effect lasts by its waves");
  // 175 keeps the three triggers of 174 with nothing to fire them, 182 its forced failure.
  for (int trigger : {1, 2, 3})
    expected.push_back(idle175 + std::to_string(trigger) + ": nothing fires this trigger");
  expected.push_back("warning missions/beta/182.json: triggers.1: nothing fires this trigger");
  EXPECT_EQ(found, expected);
}

TEST(MissionsBeta160, EachFileHoldsTheRangesSharedValuesOnItsBackground) {
  const std::map<int, int> backgrounds{{160, 17}, {161, 3},  {162, 16}, {163, 11}, {164, 13},
                                       {165, 2},  {171, 1},  {172, 15}, {173, 1},  {174, 11},
                                       {175, 6},  {176, 3},  {177, 2},  {178, 4},  {179, 9},
                                       {180, 9},  {181, 9},  {182, 9}};
  const std::set<int> indoors{162, 172, 175};
  for (int number : kMissionNumbers) {
    SCOPED_TRACE(number);
    const Json file = betaFile(number);
    EXPECT_EQ(file["backgroundId"], backgrounds.at(number));
    EXPECT_EQ(file["terrainWidth"], kBoardWidth);
    EXPECT_EQ(file["terrainHeight"], kBoardHeight);
    // The objects here are compared whole, so an added key fails as surely as a changed value.
    EXPECT_EQ(file["bgm"], (Json{{"ambient", "natureDay"}, {"music", "battle1"}}));
    EXPECT_EQ(file["geo"],
              (Json{{"lat", 0}, {"lng", 0}, {"location", "no where"}, {"distance", 0}}));
    EXPECT_EQ(file["teamSize"], 4);
    EXPECT_EQ(file["danger"], 3);
    EXPECT_EQ(file["stageBoosts"], Json::array());
    EXPECT_EQ(file["story"], Json::array());
    EXPECT_FALSE(file.contains("leader") || file.contains("guest"));
    EXPECT_FALSE(file["objectives"][0].contains("hint"));
    // The files outside the `indoors` set must hold an empty object here, not merely lack the
    // INTERIOR value; any weather given to them fails the comparison.
    const Json weather = indoors.contains(number) ? Json{{"weather", C::ENVIRONMENT::INTERIOR}}
                                                  : Json::object();
    EXPECT_EQ(file["weatherSpec"], weather);
  }
}

// The unit tokens that carry more than a charId and a cell, counted by list, charId and the
// extra fields ("wave 1 10500 isBoss=true team=20").
std::map<std::string, int> annotatedUnits(const Json& file) {
  // Turns a token into one line of text, or an empty string when it has nothing beyond `charId`,
  // `i` and `j`. Because the keys come sorted, the expected strings below must list their fields
  // alphabetically: `aiId`, then `isBoss`, then `movement`. Values are dumped as compact JSON,
  // which is why the nested objects of 182 appear without spaces.
  const auto describe = [](const std::string& list, const Json& unit) {
    std::string line = list + " " + unit["charId"].dump();
    bool extra = false;
    for (const auto& [key, value] : unit.items()) {  // keys come sorted
      if (key == "charId" || key == "i" || key == "j") continue;
      line += " " + key + "=" + value.dump();
      extra = true;
    }
    return extra ? line : std::string();
  };
  std::map<std::string, int> out;
  const auto count = [&](const std::string& list, const Json& units) {
    for (const Json& unit : units) {
      if (!unit.contains("charId")) continue;  // a board effect a trigger lays
      // The whole line is the key. If one of four equal units changes its health, the old line
      // falls to 3 and a new line appears with 1, so the failure shows both sides of the change.
      if (const std::string line = describe(list, unit); !line.empty()) ++out[line];
    }
  };
  const Json& tokens = file["tokens"];
  count("placed", listOr(tokens, "placed"));
  // `waves` is read directly and has to be there. `cycle` is optional: `listOr` gives size 0 when
  // it is absent, so `tokens["cycle"]` is not touched in that case.
  for (std::size_t n = 0; n < tokens["waves"].size(); ++n)
    count("wave " + std::to_string(n + 1), tokens["waves"][n]);
  for (std::size_t n = 0; n < listOr(tokens, "cycle").size(); ++n)
    count("cycle " + std::to_string(n + 1), tokens["cycle"][n]);
  for (const auto& [id, trigger] : listOr(file, "triggers").items())
    count("trigger " + id, listOr(trigger, "tokens"));
  return out;
}

TEST(MissionsBeta160, UnitTokensCarryTheirTeamsProfilesAndOverrides) {
  const std::string enemy = "team=" + std::to_string(C::TEAM::ENEMY);
  const std::string evil = "team=" + std::to_string(C::TEAM::EVIL);
  const auto ai = [](int type) { return "aiId=" + std::to_string(type); };
  namespace AI = C::AI::TYPES;
  // The comparison takes the whole map, so an override that is not listed fails just like one that
  // is missing. Missions without an entry (161, 162, 165, 171, 175, 176 and 179) must have no unit
  // token with extra fields at all, in triggers and cycles too.
  const std::map<int, std::map<std::string, int>> expected{
      {160, {{"placed 20010 health=1", 4}}},
      {163, {{"wave 1 10500 isBoss=true " + enemy, 2}, {"wave 2 10810 " + enemy, 2}}},
      {164, {{"placed 20050 health=1", 1}}},
      {172, {{"placed 20010 health=10", 32}, {"wave 1 10490 " + ai(AI::BERSERK), 4}}},
      {173,
       {{"placed 20010 aiTargetPriority=-1", 9},
        {"wave 1 10960 " + ai(AI::LONGRANGESTAY), 2},
        {"wave 1 10490 " + ai(AI::LONGRANGESTAY), 2},
        {"wave 1 10750 " + ai(AI::AMBUSH) + " movement=2", 2},
        {"wave 1 10090 " + ai(AI::AMBUSH) + " isBoss=true movement=3", 1}}},
      {174,
       {{"placed 20050 triggerId=3", 4},
        {"wave 1 10240 isBoss=false " + evil, 1},
        {"wave 1 10240 isBoss=true " + evil, 1}}},
      {177,
       {{"wave 1 10310 " + ai(AI::LONGRANGEMOVE) + " " + enemy, 4},
        {"wave 2 10380 " + ai(AI::AMBUSH) + " " + enemy, 2}}},
      {178, {{"wave 1 10070 " + ai(AI::LONGRANGESTAY), 3}}},
      {180,
       {{"wave 1 10480 " + enemy, 3},
        {"wave 1 10490 " + enemy, 2},
        {"wave 1 10810 " + enemy, 2},
        {"wave 3 10490 " + enemy, 2}}},
      {181,
       {{"wave 1 10300 " + ai(AI::HITANDAWAY) + " " + enemy, 6},
        {"wave 1 10020 id=101 " + enemy, 1},
        {"wave 1 10020 id=102 " + enemy, 1},
        {"wave 3 10310 " + ai(AI::HITANDAWAY) + " " + enemy, 4}}},
      {182,
       {{"placed 20010 drop={\"cash\":1000} health=200 "
         "statusEffects={\"Immovable\":{\"duration\":false}}",
         1},
        {"wave 1 10520 " + enemy, 1},
        {"wave 1 10300 " + enemy, 2},
        {"wave 1 10310 " + enemy, 1},
        {"wave 2 10310 " + enemy, 1},
        {"wave 2 10380 " + enemy, 1},
        {"wave 3 10540 " + enemy, 2}}},
  };
  for (int number : kMissionNumbers) {
    const auto wanted = expected.find(number);
    const std::map<std::string, int> none;
    EXPECT_EQ(annotatedUnits(betaFile(number)), wanted == expected.end() ? none : wanted->second)
        << number;
  }
}

// The cells each mission's play is built around, and the overlaps its data keeps on purpose.
TEST(MissionsBeta160, BindingCellsHoldTheirTokens) {
  // `holds` is a minimum: the cell may contain more than is listed, but a name written twice would
  // have to be there twice. The names are those `contentsAt` builds, so a change to its wording or
  // to `effectName` has to be carried over here.
  const struct {
    int mission;
    Spot cell;
    std::vector<std::string> holds;
  } bindings[] = {
      // Wave-1 units start on boosts.
      {161, {1, 1}, {"boost attack", "wave 1 10520"}},
      {161, {9, 1}, {"boost defense", "wave 1 10520"}},
      {165, {8, 2}, {"boost attack", "wave 1 10050"}},
      {165, {8, 4}, {"boost defense", "wave 1 10050"}},
      // Heroes in the corners; the bosses on the HEALTH boosts beside the object on the central
      // fire; fire and smoke stacked four times; the second wave on two corner start cells.
      {163, {1, 1}, {"start", "wave 2 10810"}},
      {163, {9, 1}, {"start"}},
      {163, {1, 5}, {"start"}},
      {163, {9, 5}, {"start", "wave 2 10810"}},
      {163, {5, 3}, {"fire", "placed 20050"}},
      {163, {5, 2}, {"boost health", "wave 1 10500"}},
      {163, {5, 4}, {"boost health", "wave 1 10500"}},
      {163, {5, 1}, {"fire", "smoke intoxicate"}},
      {163, {5, 5}, {"fire", "smoke intoxicate"}},
      {163, {2, 3}, {"fire", "smoke confuse"}},
      {163, {8, 3}, {"fire", "smoke confuse"}},
      // The heroes on the four ATTACK boosts; the first cycle entry on two objects' cells.
      {171, {1, 3}, {"start", "boost attack"}},
      {171, {4, 1}, {"start", "boost attack"}},
      {171, {6, 5}, {"start", "boost attack"}},
      {171, {9, 3}, {"start", "boost attack"}},
      {171, {5, 1}, {"placed 20050", "cycle 1 10010"}},
      {171, {5, 5}, {"placed 20050", "cycle 1 10010"}},
      // Five of the ten enemies on boosts.
      {173, {7, 2}, {"boost attack", "wave 1 10080"}},
      {173, {7, 4}, {"boost attack", "wave 1 10080"}},
      {173, {8, 1}, {"boost health", "wave 1 10960"}},
      {173, {8, 5}, {"boost health", "wave 1 10960"}},
      {173, {9, 3}, {"boost health", "wave 1 10090"}},
      // The pockets: trigger tile and HEALTH boosts inside, DIZZY smoke on the mouth, where
      // the pocket's trigger lays its weak wall.
      {174, {1, 3}, {"tile 1"}},
      {174, {1, 2}, {"boost health"}},
      {174, {1, 4}, {"boost health"}},
      {174, {2, 3}, {"smoke dizzy", "trigger 1 weak wall"}},
      {174, {9, 3}, {"tile 2"}},
      {174, {9, 2}, {"boost health"}},
      {174, {9, 4}, {"boost health"}},
      {174, {8, 3}, {"smoke dizzy", "trigger 2 weak wall"}},
      // Two smokes between each side's start cells; the objects of the middle row.
      {174, {3, 3}, {"smoke confuse", "smoke dizzy"}},
      {174, {7, 3}, {"smoke confuse", "smoke dizzy"}},
      {174, {3, 2}, {"start", "trigger 3 10020"}},
      {174, {7, 4}, {"start", "trigger 3 10020"}},
      {174, {4, 3}, {"placed 20030", "trigger 3 10020"}},
      {174, {6, 3}, {"placed 20030", "trigger 3 10020"}},
      // Wave units on all four boosts.
      {175, {6, 2}, {"boost attack", "wave 1 10520"}},
      {175, {4, 4}, {"boost defense", "wave 1 10520"}},
      {175, {4, 2}, {"boost speed", "wave 1 10520"}},
      {175, {6, 4}, {"boost health", "wave 1 10520"}},
      {176, {8, 2}, {"boost attack", "wave 1 10310"}},
      {176, {9, 3}, {"boost health", "wave 1 10550"}},
      {176, {6, 3}, {"boost speed", "wave 1 10550"}},
      // The object in the fire; both waves on boosts.
      {177, {5, 3}, {"fire", "placed 20050"}},
      {177, {9, 2}, {"boost attack", "wave 1 10310"}},
      {177, {1, 2}, {"boost defense", "wave 1 10310"}},
      {177, {9, 3}, {"boost health", "wave 2 10380"}},
      {177, {1, 3}, {"boost health", "wave 2 10380"}},
      // The three 10070 start in the fire.
      {178, {6, 1}, {"fire", "wave 1 10070"}},
      {178, {8, 2}, {"fire", "wave 1 10070"}},
      {178, {9, 1}, {"fire", "wave 1 10070"}},
      // Two heroes and wave-1 units on boosts.
      {179, {4, 2}, {"start", "boost health"}},
      {179, {5, 4}, {"start", "boost health"}},
      {179, {8, 1}, {"boost attack", "wave 1 10750"}},
      {179, {9, 3}, {"boost health", "wave 1 10750", "wave 3 10090"}},
      // Objects in the fire; wave 1 on boosts.
      {180, {5, 1}, {"fire", "placed 20050"}},
      {180, {5, 5}, {"fire", "placed 20050"}},
      {180, {8, 2}, {"boost attack", "wave 1 10480"}},
      {180, {6, 3}, {"boost health", "wave 1 10810"}},
      // The cash object in the centre; the third wave on two of the three start cells.
      {182, {5, 3}, {"placed 20010"}},
      {182, {1, 2}, {"start", "wave 3 10540"}},
      {182, {1, 4}, {"start", "wave 3 10540"}},
  };
  for (const auto& binding : bindings) {
    const std::multiset<std::string> found = contentsAt(betaFile(binding.mission), binding.cell);
    // `std::includes` needs both ranges sorted the same way. Copying the list into a multiset sees
    // to that, so the names in the table can stand in any order.
    const std::multiset<std::string> wanted(binding.holds.begin(), binding.holds.end());
    EXPECT_TRUE(std::includes(found.begin(), found.end(), wanted.begin(), wanted.end()))
        << binding.mission << " at " << spotText(binding.cell);
  }
}

// The start list in force (the second, where the mission was written with two) lies in the
// columns each mission is played from.
TEST(MissionsBeta160, StartListsLieInTheirColumns) {
  // These are the allowed columns, not a list that must be used up: a start in a column outside
  // the set fails, but a column without a start does not.
  const std::map<int, std::set<int>> columns{
      {160, {1}},          {161, {3, 4, 6, 7}}, {162, {4, 5, 6}}, {163, {1, 9}},
      {164, {4}},          {165, {1, 2}},       {171, {1, 4, 6, 9}}, {172, {4, 5, 6}},
      {173, {1, 2}},       {174, {3, 7}},       {175, {1, 9}},    {176, {1}},
      {177, {4, 5, 6}},    {178, {1, 2}},       {179, {4, 5}},    {180, {1}},
      {181, {5}},          {182, {1}}};
  for (int number : kMissionNumbers) {
    SCOPED_TRACE(number);
    const std::vector<Spot> starts = startSpots(betaFile(number));
    // 182 lists three cells although its `teamSize` is 4, so its fourth hero stays off the board,
    // which the board tests below rely on.
    EXPECT_EQ(starts.size(), number == 182 ? 3u : 4u);
    // A cell given twice collapses in the set and makes it smaller than the list.
    EXPECT_EQ(std::set<Spot>(starts.begin(), starts.end()).size(), starts.size());
    for (const Spot& start : starts)
      EXPECT_TRUE(columns.at(number).contains(start.first)) << spotText(start);
  }
  // The second lists of 171 and 175: the ATTACK boosts and the corners.
  EXPECT_EQ(spotsOf(betaFile(171)["tokens"]["effects"], "boost attack"),
            std::set<Spot>({{1, 3}, {4, 1}, {6, 5}, {9, 3}}));
  const std::vector<Spot> corners = startSpots(betaFile(175));
  EXPECT_EQ(std::set<Spot>(corners.begin(), corners.end()),
            std::set<Spot>({{1, 1}, {9, 1}, {1, 5}, {9, 5}}));
}

TEST(MissionsBeta160, NoPlacedUnitStartCellOrFirstWaveUnitSharesACellOrStandsWalledIn) {
  for (int number : kMissionNumbers) {
    SCOPED_TRACE(number);
    const Json file = betaFile(number);
    const Json& tokens = file["tokens"];
    std::set<Spot> closed;
    for (const Json& effect : listOr(tokens, "effects")) {
      const int kind = effect["effectsKind"];
      // Weak walls share the kind WALL, so they close a cell here as well. `insert` reports false
      // for a cell already in the set, which catches a wall laid on a hole as well as two equal
      // tokens.
      if (kind == K::WALL || kind == K::HOLE) {
        EXPECT_TRUE(closed.insert(spotOf(effect)).second)
            << "closed twice " << spotText(spotOf(effect));
      }
    }
    // Starts, placed units and wave 1 go into one list because they are all on the board at the
    // outset. Later waves and cycle entries stay out on purpose: wave 2 of 163 and wave 3 of 182
    // name start cells, and the first cycle entry of 171 names the cells of two objects.
    std::vector<Spot> units = startSpots(file);
    for (const Json& unit : listOr(tokens, "placed")) units.push_back(spotOf(unit));
    for (const Json& unit : tokens["waves"][0]) units.push_back(spotOf(unit));
    std::map<Spot, int> uses;
    for (const Spot& spot : units) {
      EXPECT_TRUE(spot.first >= 1 && spot.first <= kBoardWidth && spot.second >= 1 &&
                  spot.second <= kBoardHeight)
          << spotText(spot);
      // The counter is raised before it is compared, so the first use of a cell passes and a
      // second one yields 2 and fails, naming the cell.
      EXPECT_EQ(++uses[spot], 1) << spotText(spot) << " is taken twice";
      EXPECT_FALSE(closed.contains(spot)) << spotText(spot) << " is a wall or a hole";
    }
  }
}

TEST(MissionsBeta160, OneSixtyThreeWallsTheCentreWithTwoWeakColumns) {
  const Json effects = betaFile(163)["tokens"]["effects"];
  // Six weak walls are wanted, rows 2 to 4 of columns 4 and 6, and no others. The next check
  // counts the two ordinary walls apart from them.
  EXPECT_EQ(spotsOf(effects, "weak wall"), joined(column(4, 2, 4), column(6, 2, 4)));
  EXPECT_EQ(spotsOf(effects, "wall").size(), 2u);
}

TEST(MissionsBeta160, OneSeventyTwoLeavesOnlyItsThirteenCellsFree) {
  const Json file = betaFile(172);
  // Thirteen cells out of 9 x 5 = 45 leave 32, the number of objects counted below.
  const std::set<Spot> free{{4, 3}, {6, 3}, {5, 2}, {5, 4},                  // start
                            {5, 3}, {1, 1}, {9, 1}, {1, 5}, {9, 5},          // wave
                            {2, 1}, {8, 1}, {2, 5}, {8, 5}};                 // beside the corners
  std::set<Spot> objects;
  for (const Json& object : file["tokens"]["placed"]) {
    EXPECT_EQ(object["charId"], 20010);
    EXPECT_EQ(object["health"], 10);
    EXPECT_TRUE(objects.insert(spotOf(object)).second);
  }
  EXPECT_EQ(objects.size(), 32u);
  // Comparing two booleans with "not equal" asks for exactly one of them: a cell must hold an
  // object or be free. An object on a free cell fails, and so does a gap among the objects.
  for (int i = 1; i <= kBoardWidth; ++i)
    for (int j = 1; j <= kBoardHeight; ++j)
      EXPECT_NE(objects.contains({i, j}), free.contains({i, j})) << spotText({i, j});
  std::set<Spot> corners;
  for (const Json& unit : file["tokens"]["waves"][0]) {
    // The 10030 belongs in the centre and is skipped, so the units gathered afterwards can be
    // required to be 10490 with the BERSERK profile, one cell for each corner.
    if (unit["charId"] == 10030) {
      EXPECT_EQ(spotOf(unit), Spot(5, 3));
      continue;
    }
    EXPECT_EQ(unit["charId"], 10490);
    EXPECT_EQ(unit["aiId"], C::AI::TYPES::BERSERK);
    corners.insert(spotOf(unit));
  }
  EXPECT_EQ(corners, std::set<Spot>({{1, 1}, {9, 1}, {1, 5}, {9, 5}}));
}

// Each pocket of 174 reaches the rest of the board only through its mouth.
TEST(MissionsBeta160, OneSeventyFourPocketsOpenOnlyThroughTheirMouths) {
  const Json file = betaFile(174);
  const std::set<Spot> walls = spotsOf(file["tokens"]["effects"], "wall");
  // Flood fill over side-by-side steps that treats `barred` as one more wall. It takes from the
  // back of the list, so cells are visited depth first, but the set it returns does not depend on
  // that order. Weak walls and holes do not stop it, since `walls` holds the name "wall" alone.
  const auto reach = [&walls](Spot from, Spot barred) {
    std::set<Spot> seen{from};
    std::vector<Spot> open{from};
    while (!open.empty()) {
      const Spot at = open.back();
      open.pop_back();
      for (const Spot& step : {Spot{1, 0}, Spot{-1, 0}, Spot{0, 1}, Spot{0, -1}}) {
        const Spot next{at.first + step.first, at.second + step.second};
        // The `insert` has to come last. The tests before it stop the evaluation for cells that
        // cannot be entered; if it ran earlier, walls and the barred mouth would land in `seen`
        // and be counted as reached.
        if (next.first < 1 || next.first > kBoardWidth || next.second < 1 ||
            next.second > kBoardHeight || walls.contains(next) || next == barred ||
            !seen.insert(next).second)
          continue;
        open.push_back(next);
      }
    }
    return seen;
  };
  const struct {
    Spot tile, mouth;
    int triggerId;
  } pockets[] = {{{1, 3}, {2, 3}, 1}, {{9, 3}, {8, 3}, 2}};
  for (const auto& pocket : pockets) {
    SCOPED_TRACE(pocket.triggerId);
    // With the mouth barred, the fill from tile (1,3) must stop after three cells: the tile itself
    // and the two HEALTH boost cells at (1,2) and (1,4).
    const std::set<Spot> inside = reach(pocket.tile, pocket.mouth);
    EXPECT_EQ(inside.size(), 3u);
    std::multiset<std::string> holds;
    for (const Spot& spot : inside) {
      const std::multiset<std::string> there = contentsAt(file, spot);
      holds.insert(there.begin(), there.end());
    }
    // Unlike the binding table, this is an exact match, so no start cell, unit, further effect or
    // trigger token may lie in a pocket.
    EXPECT_EQ(holds, (std::multiset<std::string>{"boost health", "boost health",
                                                 "tile " + std::to_string(pocket.triggerId)}));
    // No cell is (0,0), so nothing is barred this time. The pocket's 3 cells and its mouth make 4;
    // reaching more than that proves that the mouth leads on to the board.
    EXPECT_GT(reach(pocket.tile, {0, 0}).size(), 3u + 1u) << "the mouth opens the pocket";
    const Json& trigger = file["triggers"][std::to_string(pocket.triggerId)];
    // The size is asserted first because the next line reads entry 0. The weak wall laid by the
    // trigger has to stand on the very cell that was barred above, otherwise it would not shut the
    // pocket.
    ASSERT_EQ(trigger["tokens"].size(), 1u);
    EXPECT_EQ(spotOf(trigger["tokens"][0]), pocket.mouth);
  }
}

TEST(MissionsBeta160, OneSeventyEightBurnsOneLongSideAndFourMiddleCells) {
  const Json file = betaFile(178);
  // A multiset keeps repeated fires, so the total of 22 counts tokens, while the set built from it
  // counts distinct cells. Both must give 22.
  std::multiset<Spot> fires;
  for (const Json& effect : file["tokens"]["effects"]) {
    ASSERT_EQ(effect["effectsKind"], K::FIRE);
    fires.insert(spotOf(effect));
  }
  ASSERT_EQ(fires.size(), 22u);
  EXPECT_EQ(std::set<Spot>(fires.begin(), fires.end()).size(), 22u) << "a fire given twice";
  std::set<Spot> side;
  int middle = 0;
  for (const Spot& fire : fires) {
    // Row 3 is counted apart. Of 22 fires, 4 there leave 18, which is exactly two full rows of
    // nine columns.
    if (fire.second == 3) ++middle;
    else side.insert(fire);
  }
  EXPECT_EQ(middle, 4);
  const auto rows = [](int first, int second) {
    std::set<Spot> spots;
    for (int i = 1; i <= kBoardWidth; ++i) spots.insert({{i, first}, {i, second}});
    return spots;
  };
  // Either long side will do, but its two rows must be neighbours filled from column 1 to 9: fire
  // along rows 1 and 5 would fail.
  EXPECT_TRUE(side == rows(1, 2) || side == rows(4, 5)) << "one long side's two rows, end to end";
  for (const Spot& start : startSpots(file)) EXPECT_FALSE(fires.contains(start)) << spotText(start);
}

TEST(MissionsBeta160, OneEightyOneStartsTheHeroesBetweenTwoWeakColumns) {
  const Json file = betaFile(181);
  // Both columns run over all five rows, ten weak walls in all, so the heroes in column 5 are shut
  // in on the left and the right until a wall is broken.
  EXPECT_EQ(spotsOf(file["tokens"]["effects"], "weak wall"),
            joined(column(4, 1, 5), column(6, 1, 5)));
  for (const Spot& start : startSpots(file)) EXPECT_EQ(start.first, 5);
  std::vector<int> ids;
  for (const Json& wave : file["tokens"]["waves"])
    for (const Json& unit : wave) {
      const int i = spotOf(unit).first;
      // Units of any wave must stand outside the weak columns: column 3 passes and column 4, 5 or
      // 6 fails.
      EXPECT_TRUE(i < 4 || i > 6) << unit.dump();
      if (unit.contains("id")) {
        EXPECT_EQ(unit["charId"], 10020);
        ids.push_back(unit["id"]);
      }
    }
  // The ids are collected wave by wave in file order. Comparing a vector fixes that order and also
  // rules out a third unit with an id.
  EXPECT_EQ(ids, (std::vector<int>{101, 102}));
}

TEST(MissionsBeta160, OneEightyTwoHidesItsCashInAnImmovableObjectInTheCentre) {
  const Json file = betaFile(182);
  std::vector<Json> cash;
  for (const Json& object : file["tokens"]["placed"])
    if (object.contains("drop")) cash.push_back(object);
  // Asserted, not just expected, because the lines below read `cash[0]`, which does not exist when
  // no placed object has a drop.
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(spotOf(cash[0]), Spot(5, 3));
  EXPECT_EQ(cash[0]["charId"], 20010);
  EXPECT_EQ(cash[0]["health"], 200);
  EXPECT_EQ(cash[0]["drop"], (Json{{"cash", 1000}}));
  // The nested braces build an object inside an object, and the comparison covers all of it, so a
  // second status effect or another duration would fail.
  EXPECT_EQ(cash[0]["statusEffects"], (Json{{"Immovable", {{"duration", false}}}}));
}

// Each trigger as "effect [counter]: what it lays <- what fires it"; a trigger nothing fires
// ends in "<- nothing".
std::map<std::string, std::string> triggerGraph(const Json& file) {
  // Collects what fires each trigger, under the id as dumped text: the number 3 becomes "3" and so
  // meets the key "3" of the `triggers` object. Sources are added in a fixed order (effects,
  // placed units, wave units, story), and the expected strings follow it.
  std::map<std::string, std::vector<std::string>> firedBy;
  const Json& tokens = file["tokens"];
  for (const Json& effect : listOr(tokens, "effects"))
    if (effect.contains("triggerId"))
      firedBy[effect["triggerId"].dump()].push_back(effectName(effect) + " " +
                                                    spotText(spotOf(effect)));
  for (const Json& unit : listOr(tokens, "placed"))
    if (unit.contains("triggerId"))
      firedBy[unit["triggerId"].dump()].push_back("placed " + unit["charId"].dump());
  for (const Json& wave : listOr(tokens, "waves"))
    for (const Json& unit : wave)
      if (unit.contains("triggerId"))
        firedBy[unit["triggerId"].dump()].push_back("wave unit " + unit["charId"].dump());
  for (const Json& entry : listOr(file, "story"))
    if (entry["script"].contains("triggerId"))
      firedBy[entry["script"]["triggerId"].dump()].push_back("story");

  std::map<std::string, std::string> graph;
  for (const auto& [id, trigger] : listOr(file, "triggers").items()) {
    // The parts also have a fixed order: once, countDown, team, failure, the tokens laid, the
    // arrow, then the sources. These are the trigger fields that enter the text, so a check on
    // another field needs a part of its own here.
    std::vector<std::string> parts;
    if (trigger.value("once", false)) parts.push_back("once");
    if (trigger.contains("countDown")) parts.push_back("countDown " + trigger["countDown"].dump());
    if (trigger.contains("targetTeam")) parts.push_back("team " + trigger["targetTeam"].dump());
    if (trigger.value("failure", false)) parts.push_back("failure");
    for (const Json& token : listOr(trigger, "tokens"))
      parts.push_back((token.contains("charId") ? token["charId"].dump() : effectName(token)) +
                      " " + spotText(spotOf(token)));
    parts.push_back("<-");
    const auto firing = firedBy.find(id);
    if (firing == firedBy.end()) parts.push_back("nothing");
    else parts.insert(parts.end(), firing->second.begin(), firing->second.end());
    std::string line;
    // The space goes in before a part only when the line already has text, so a trigger with none
    // of the fields above reads "<- nothing" without a leading blank.
    for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
    graph[id] = line;
  }
  return graph;
}

TEST(MissionsBeta160, TheTriggersAreWiredAsTheMissionsPlay) {
  // Ends at the arrow so that 174 and 175 can share it: the same trigger 3 is fired by four placed
  // 20050 in one and by nothing in the other. The four sources in 174 match its count of 4.
  const std::string spawn = "countDown 4 10020 (4,3) 10020 (6,3) 10020 (3,2) 10020 (7,4) <-";
  const std::map<std::string, std::string> pockets{
      {"1", "once weak wall (2,3) <- tile 1 (1,3)"},
      {"2", "once weak wall (8,3) <- tile 2 (9,3)"},
      {"3", spawn + " placed 20050 placed 20050 placed 20050 placed 20050"}};
  EXPECT_EQ(triggerGraph(betaFile(174)), pockets);
  EXPECT_EQ(triggerGraph(betaFile(175)),
            (std::map<std::string, std::string>{{"1", "once weak wall (2,3) <- nothing"},
                                                {"2", "once weak wall (8,3) <- nothing"},
                                                {"3", spawn + " nothing"}}));
  EXPECT_EQ(triggerGraph(betaFile(182)),
            (std::map<std::string, std::string>{
                {"1", "team " + std::to_string(C::TEAM::ENEMY) + " failure <- nothing"}}));
  for (int number : kMissionNumbers) {
    // These three are the missions with triggers, compared above. The rest must carry an empty
    // `triggers` object, so a file that gains a trigger has to be added to both places.
    if (number == 174 || number == 175 || number == 182) continue;
    EXPECT_EQ(betaFile(number)["triggers"], Json::object()) << number;
  }
}

// The blocks record and the shipped beta files cover each other: each block has its file and
// each file its block. Both lists name what is missing.
TEST(MissionsBeta160, TheBlocksAndTheShippedBetaFilesCoverEachOther) {
  // This looks at the whole beta folder, not just the numbers of this range, so a file added for
  // another range without a block fails here too. The name is taken from the file: `160.json`
  // becomes "beta.160".
  std::set<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(kBetaFolder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.insert("beta." + entry.path().stem().string());
  // With an error code given, a folder that cannot be opened yields an empty walk instead of an
  // exception. Stopping here reports that cause; otherwise each block would be listed as lacking
  // its file.
  ASSERT_FALSE(error) << error.message();
  std::vector<std::string> blocksWithoutFile;
  for (const auto& [sid, block] : missionBlocks().items())
    if (!files.contains(sid)) blocksWithoutFile.push_back(sid);
  std::vector<std::string> filesWithoutBlock;
  for (const std::string& sid : files)
    if (!missionBlocks().contains(sid)) filesWithoutBlock.push_back(sid);
  EXPECT_EQ(blocksWithoutFile, std::vector<std::string>{});
  EXPECT_EQ(filesWithoutBlock, std::vector<std::string>{});
}

// Each file on a battle board: the heroes on their start cells (182's fourth off the board),
// every object and wave-1 unit on its own cell, nothing logged as an error.
class MissionsBeta160Board : public BattleTest,
                             public ::testing::WithParamInterface<int> {};

TEST_P(MissionsBeta160Board, LaysOutItsHeroesObjectsAndFirstWave) {
  const int number = GetParam();
  const Json file = betaFile(number);
  // The units take the teams of their shipped templates, so only the tokens' own teams differ.
  const Json characters = readTestJson(kSpecRoot / "characters.json");
  // Looping over pointers avoids copying the two lists. The unit model must know these characters
  // before the scene is made, and a `charId` without a shipped template throws at the lookup.
  for (const Json* list : {&file["tokens"]["placed"], &file["tokens"]["waves"][0]})
    for (const Json& unit : *list) {
      const int charId = unit["charId"];
      rig.unitModel.add(charId, characters.at(std::to_string(charId)).value("team", 0), 3);
    }
  Json state = sampleMissionState();
  state["sid"] = "beta." + std::to_string(number);
  // Assigning the file replaces the sample's whole mission, so the `sid` and the characters have
  // to be written into it afterwards or they would be lost.
  state["mission"] = file;
  state["mission"]["sid"] = state["sid"];
  Json heroes = Json::array();
  // Slot and id are the same number, and the character is ten times that: slot 3 gives id 3 and
  // `charId` 30. The lookups by `getCharacter(slot)` and the id filter further down rely on ids 1
  // to 4 being the heroes.
  for (int slot = 1; slot <= 4; ++slot) heroes.push_back({{"id", slot}, {"charId", 10 * slot}});
  state["mission"]["tokens"]["characters"] = heroes;
  state["team"] = heroes;
  // The state must be complete before it goes to the host, and the host must have it before the
  // scene is created and entered.
  rig.host.state = state;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(scene.setTokensDone());

  const std::vector<Spot> starts = startSpots(file);
  for (int slot = 1; slot <= 4; ++slot) {
    Character* hero = scene.getCharacter(slot);
    // True for the fourth hero of 182, whose list has three cells. Skipping the rest of the loop
    // also keeps `starts[slot - 1]` within the list.
    if (static_cast<std::size_t>(slot) > starts.size()) {
      EXPECT_TRUE(hero == nullptr || !hero->getCell()) << "hero " << slot << " has no start cell";
      continue;
    }
    ASSERT_NE(hero, nullptr) << slot;
    ASSERT_TRUE(hero->getCell()) << slot;
    EXPECT_EQ(Spot(hero->getCell()->x, hero->getCell()->y), starts[slot - 1]) << slot;
  }
  // Units are compared as text such as "20010 (5,3)", in multisets, so equal units are counted and
  // a failure prints which one is missing or on the wrong cell.
  std::multiset<std::string> wanted;
  for (const Json* list : {&file["tokens"]["placed"], &file["tokens"]["waves"][0]})
    for (const Json& unit : *list)
      wanted.insert(unit["charId"].dump() + " " + spotText(spotOf(unit)));
  std::multiset<std::string> placed;
  for (Character* unit : scene.getTokens()) {
    // Heroes are left out by their ids, as are tokens with no `charId` or no cell. An object or
    // wave unit that failed to get a cell is dropped here as well, and then shows up as missing in
    // the comparison with `wanted`.
    if (unit->getId() <= 4 || unit->state().charId == 0 || !unit->getCell()) continue;
    placed.insert(std::to_string(unit->state().charId) + " " +
                  spotText({unit->getCell()->x, unit->getCell()->y}));
  }
  EXPECT_EQ(placed, wanted);
}

INSTANTIATE_TEST_SUITE_P(MissionsBeta160, MissionsBeta160Board,
                         ::testing::ValuesIn(kMissionNumbers),
                         [](const ::testing::TestParamInfo<int>& mission) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and wants them unique, so the mission number is joined with an
                           // underscore and not with the dot of its `sid`.
                           return "beta_" + std::to_string(mission.param);
                         });

// With the second slot empty, 182's third start cell still goes to the member of slot 3.
using MissionsBeta160Slots = BattleTest;

TEST_F(MissionsBeta160Slots, OneEightyTwoGivesItsCellsBySlotNumber) {
  Json state = sampleMissionState();
  state["sid"] = "beta.182";
  state["mission"] = betaFile(182);
  state["mission"]["sid"] = state["sid"];
  // The empty object holds the place of slot 2, so the member with id 3 stays third in the list.
  // Leaving the entry out would shift the others forward and test something else.
  const Json heroes = Json::array({{{"id", 1}, {"charId", 10}}, Json::object(),
                                   {{"id", 3}, {"charId", 30}}, {{"id", 4}, {"charId", 40}}});
  state["mission"]["tokens"]["characters"] = heroes;
  state["team"] = heroes;
  rig.host.state = state;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(scene.setTokensDone());
  Character* third = scene.getCharacter(3);
  ASSERT_TRUE(third && third->getCell());
  // (1,4) is the third start cell. If the cells were dealt out to the members present one after
  // another, hero 3 would be the second to get one and would stand elsewhere.
  EXPECT_EQ(Spot(third->getCell()->x, third->getCell()->y), Spot(1, 4));
  Character* fourth = scene.getCharacter(4);
  // Three members and three cells would fit, yet the cell of the empty slot 2 is not passed on:
  // slot 4 has no cell of its own, so its hero may be absent or without a cell, but not on the
  // board.
  EXPECT_TRUE(fourth == nullptr || !fourth->getCell());
}

}  // namespace
}  // namespace vostrel::testing
