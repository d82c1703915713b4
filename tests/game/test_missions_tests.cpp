// The nine developer test missions (data/spec/missions/tests/), written in the saved-state
// form: each is read by its sid, is set up as a new battle whatever turn it holds, holds the
// units, cycles and trigger its feature needs, and gives just the validator findings it is
// known for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "battle_harness_fixture.hpp"
#include "core/defines.hpp"
#include "data/data_file.hpp"
#include "data/lint/lint.hpp"
#include "data/spec_master.hpp"
#include "dev/speclint_options.hpp"
#include "mission_block_compare.hpp"
#include "mission_team.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::Json;

const fs::path kSpecRoot = fs::path(VOSTREL_DATA_DIR) / "spec";
const fs::path kTestsFolder = kSpecRoot / "missions" / "tests";

const std::vector<std::string> kTestMissions{"test102", "test17", "test18", "test5", "test50",
                                             "test51",  "test6",  "test7",  "test9"};

// The fields every test mission writes; test7 and test9 add their guest.
const std::vector<std::string> kSavedStateFields{
    "cantQuit",      "online",         "lat",          "lng",      "playerId",
    "orderState",    "wave",           "turn",         "teamSync", "scoreNorma",
    "missionBoosts", "stageBoosts",    "key",          "id",       "name",
    "danger",        "cleared",        "backgroundId", "bgm",      "startArea",
    "missionId",     "objectives",     "entryBonus",   "rewards",  "terrainWidth",
    "terrainHeight", "terrainOverlay", "tokens",       "story",    "triggers",
    "achievements"};

Json fileOf(const std::string& name) { return readTestJson(kTestsFolder / (name + ".json")); }

std::string textOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every unit token a battle of the file may lay out: the waves, the cycle entries and the
// tokens of triggers.
std::vector<Json> unitTokens(const Json& mission) {
  std::vector<Json> units;
  const Json& tokens = mission["tokens"];
  for (const char* list : {"waves", "cycle"})
    if (tokens.contains(list))
      for (const Json& wave : tokens[list])
        for (const Json& unit : wave) units.push_back(unit);
  for (const auto& [id, trigger] : mission["triggers"].items())
    if (trigger.contains("tokens"))
      for (const Json& unit : trigger["tokens"]) units.push_back(unit);
  return units;
}

using BoardCell = std::pair<int, int>;
BoardCell cellOf(const Json& token) { return {token["i"].get<int>(), token["j"].get<int>()}; }

// "11:10191:20", a unit as id, template and team.
std::string rosterLine(const Json& unit) {
  return unit["id"].dump() + ":" + unit["charId"].dump() + ":" + unit["team"].dump();
}

// test102's drops, taken off its wave so that the rest compares as written.
std::vector<Json> takeDrops(Json& mission) {
  std::vector<Json> drops;
  for (Json& unit : mission["tokens"]["waves"][0]) {
    drops.push_back(unit["drop"]);
    unit.erase("drop");
  }
  return drops;
}

const Json kCashDrop{{"cash", 100}};
const Json kNoDrop = Json::object();

TEST(MissionsTests, EachIsTheTableOfItsSid) {
  ShippedData data;
  for (const std::string& name : kTestMissions) {
    Json shipped = data.get("missions.tests." + name);
    ASSERT_TRUE(shipped.is_object()) << name;
    Json file = fileOf(name);
    if (name == "test102") {
      // Loaded, each drop is one of the file's two choices.
      for (const Json& drop : takeDrops(shipped))
        EXPECT_TRUE(drop == kCashDrop || drop == kNoDrop) << drop.dump();
      takeDrops(file);
    }
    EXPECT_EQ(shipped, file) << name;
  }
  EXPECT_EQ(data.get("missions.tests.test9")["name"], "Summon allies");
}

TEST(MissionsTests, EachHoldsTheStateOfABattleUnderWay) {
  for (const std::string& name : kTestMissions) {
    // The strict reader refuses a key given twice (teamSync was once written twice).
    const auto read = data::readDataFile(textOf(kTestsFolder / (name + ".json")));
    ASSERT_TRUE(std::holds_alternative<Json>(read)) << name;
    const Json& mission = std::get<Json>(read);
    // The saved state keeps the fields the readers ignore, as the old files wrote them.
    std::set<std::string> fields;
    for (const auto& [key, value] : mission.items()) fields.insert(key);
    std::set<std::string> expected(kSavedStateFields.begin(), kSavedStateFields.end());
    if (name == "test7" || name == "test9") expected.insert("guest");
    ASSERT_EQ(fields, expected) << name;
    std::set<std::string> tokenFields;
    for (const auto& [key, value] : mission["tokens"].items()) tokenFields.insert(key);
    std::set<std::string> expectedTokens{"timer", "effects", "placed", "characters", "waves"};
    if (name == "test17" || name == "test18") expectedTokens.insert("cycle");
    EXPECT_EQ(tokenFields, expectedTokens) << name;
    // The set-up starts the battle afresh all the same (EachLaysOutItsTeamAndFirstWave...).
    EXPECT_EQ(mission["turn"], 1) << name;
    EXPECT_EQ(mission["wave"], 1) << name;
    EXPECT_EQ(mission["teamSync"], 0) << name;
    EXPECT_EQ(mission["orderState"], (Json{{"step", 0}, {"characterState", Json::object()}}))
        << name;
    EXPECT_EQ(mission["danger"], 0) << name;
    EXPECT_EQ(mission["startArea"], std::string(C::START::CENTER)) << name;
    EXPECT_EQ(mission["rewards"]["karma"], 0) << name;
    // The battle brings its own wave token; the file's timer is kept as the old form had it.
    EXPECT_EQ(mission["tokens"]["timer"]["team"], C::TEAM::WAVE) << name;
    for (const Json& unit : unitTokens(mission))
      EXPECT_TRUE(unit["charId"].is_number_integer()) << name << ": a pick left unmade";
  }
}

// Each file's name, objective and first wave, as id:charId:team.
TEST(MissionsTests, EachSetsUpItsFeature) {
  namespace T = C::TEAM;
  const auto enemy = [](int id) {
    return std::to_string(id) + ":10191:" + std::to_string(T::ENEMY);
  };
  const auto of = [](int id, int charId, int team) {
    return std::to_string(id) + ":" + std::to_string(charId) + ":" + std::to_string(team);
  };
  struct Expected {
    const char* file;
    const char* name;
    Json objective;
    std::vector<std::string> wave1;
    Json guest;
  } cases[] = {
      {"test102",
       "Take Area",
       {{"type", C::MISSION::NORMAL}},
       {enemy(10), enemy(11), enemy(12)},
       nullptr},
      {"test17",
       "Infinite Waves (each wave)",
       {{"type", C::MISSION::NORMAL}},
       {enemy(11)},
       nullptr},
      {"test18",
       "Infinite Waves (multi wave)",
       {{"type", C::MISSION::NORMAL}},
       {enemy(11)},
       nullptr},
      {"test5",
       "Inter Fighting Enemies",
       {{"type", C::MISSION::NORMAL}},
       {of(11, 10190, T::CRYPTID), of(12, 10190, T::CRYPTID), of(21, 10180, T::UNDEAD),
        of(22, 10180, T::UNDEAD)},
       nullptr},
      {"test50",
       "(Rush) Win within 1 Wave",
       {{"type", C::MISSION::RUSH}, {"waves", 3}},
       {enemy(11)},
       nullptr},
      {"test51",
       "Survive 2 Waves",
       {{"type", C::MISSION::SURVIVAL}, {"waves", 3}},
       {enemy(11), enemy(12), enemy(13)},
       nullptr},
      {"test6",
       "CPU Allies",
       {{"type", C::MISSION::NORMAL}},
       {of(11, 30, T::FRIENDLY), of(12, 40, T::FRIENDLY), enemy(21), enemy(22)},
       nullptr},
      {"test7",
       "Mission w/Guest",
       {{"type", C::MISSION::NORMAL}},
       {enemy(11), enemy(12), enemy(13), enemy(14)},
       {{"charId", 30}}},
      {"test9",
       "Summon allies",
       {{"type", C::MISSION::NORMAL}},
       {enemy(11), enemy(12), enemy(13), enemy(14)},
       {{"charId", 60}}},
  };
  for (const Expected& c : cases) {
    const Json mission = fileOf(c.file);
    EXPECT_EQ(mission["name"], c.name) << c.file;
    EXPECT_EQ(mission["objectives"], Json::array({c.objective})) << c.file;
    std::vector<std::string> wave1;
    for (const Json& unit : mission["tokens"]["waves"][0]) wave1.push_back(rosterLine(unit));
    EXPECT_EQ(wave1, c.wave1) << c.file;
    EXPECT_EQ(mission.value("guest", Json()), c.guest) << c.file;
    EXPECT_EQ(mission["tokens"].contains("cycle"),
              c.file == std::string("test17") || c.file == std::string("test18"))
        << c.file;
  }
}

// A unit token spells out its numbers; each template's are the same in every file.
TEST(MissionsTests, UnitTokensCarryTheirTemplatesNumbers) {
  namespace B = C::BOOSTS::KINDS;
  struct Numbers {
    int movement, boost;
    double height;
    int speed, health, attack, defense;
  };
  const std::map<int, Numbers> byCharId{
      {10180, {2, B::ATTACK, 1.2, 100, 150, 50, 30}}, {10190, {2, B::ATTACK, 0.6, 100, 50, 50, 30}},
      {10191, {2, B::ATTACK, 0.6, 100, 50, 50, 30}},  {30, {3, B::ATTACK, 1.1, 110, 100, 70, 30}},
      {40, {3, B::DEFENSE, 1.0, 110, 100, 70, 30}},
  };
  int units = 0;
  for (const std::string& name : kTestMissions) {
    for (const Json& unit : unitTokens(fileOf(name))) {
      ++units;
      const auto it = byCharId.find(unit["charId"].get<int>());
      ASSERT_NE(it, byCharId.end()) << name << ": " << unit.dump();
      const Numbers& n = it->second;
      const std::string at = name + ": " + unit.dump();
      EXPECT_EQ(unit["movement"], n.movement) << at;
      EXPECT_EQ(unit["boost"], n.boost) << at;
      EXPECT_DOUBLE_EQ(unit["height"].get<double>(), n.height) << at;
      EXPECT_EQ(unit["speed"], n.speed) << at;
      EXPECT_EQ(unit["health"], n.health) << at;
      EXPECT_EQ(unit["attack"], n.attack) << at;
      EXPECT_EQ(unit["defense"], n.defense) << at;
      EXPECT_EQ(unit["range"], 1) << at;
      EXPECT_EQ(unit["xpReward"], 100) << at;
      EXPECT_GE(unit["i"].get<int>(), 1) << at;
      EXPECT_LE(unit["i"].get<int>(), 9) << at;
      EXPECT_GE(unit["j"].get<int>(), 1) << at;
      EXPECT_LE(unit["j"].get<int>(), 5) << at;
    }
  }
  EXPECT_EQ(units, 31);
}

// Each drop is picked once, as the file is loaded: 100 cash or nothing, equally likely, and
// the same in every battle set up from the loaded table.
TEST(MissionsTests, Test102PicksEachDropOnceAsTheFileLoads) {
  const Json mission = fileOf("test102");
  std::set<int> columns;
  for (const Json& unit : mission["tokens"]["waves"][0]) {
    EXPECT_EQ(unit["drop"], (Json{{"any", Json::array({kCashDrop, kNoDrop})}})) << unit.dump();
    columns.insert(unit["i"].get<int>());
  }
  EXPECT_EQ(columns.size(), 1u) << "the three stand in one column";
  EXPECT_EQ(mission["tokens"]["waves"][0].size(), 3u);

  constexpr std::uint32_t kLoads = 200;
  int cash = 0;
  for (std::uint32_t seed = 1; seed <= kLoads; ++seed) {
    SpecMaster spec(platform::Folders::underRoot(fs::temp_directory_path() / "vostrel-test102",
                                                 VOSTREL_DATA_DIR),
                    {.pickSeed = seed});
    Json loaded = spec.get("missions.tests.test102");
    const std::vector<Json> drops = takeDrops(loaded);
    for (const Json& drop : drops) cash += drop == kCashDrop;
    // Two battles of one run: the set-up draws its own choices for each, but not these.
    const MissionSetup setup{{.missionFile = [&spec](const std::string& name) { return spec.get(name); },
                              .localize = [](const std::string& key) { return key; },
                              .isCleared = [](std::string_view) { return false; },
                              .weatherSpec = [](const Json&) { return Json::object(); },
                              .teamSync = [] { return 0; }}};
    for (const std::uint32_t battle : {seed, seed + kLoads}) {
      Random rules(battle);
      const MissionResult state =
          setup.setupMission(Json{{"sid", "tests.test102"}}, teamOfHeroes({10}), rules);
      ASSERT_TRUE(std::holds_alternative<Json>(state)) << std::get<std::string>(state);
      Json battleMission = std::get<Json>(state)["mission"];
      ASSERT_EQ(takeDrops(battleMission), drops) << "seed " << seed << ", battle " << battle;
    }
  }
  // Three drops a load: about half of the 600 are cash.
  EXPECT_GT(cash, 200);
  EXPECT_LT(cash, 400);
}

TEST(MissionsTests, CyclesBringOneUnitOnTheWaveCell) {
  struct Cycle {
    const char* file;
    std::vector<int> entries;  // the charId of each entry's one unit
  } cases[] = {{"test17", {10191}}, {"test18", {10190, 10191, 10180}}};
  for (const Cycle& c : cases) {
    const Json mission = fileOf(c.file);
    const BoardCell waveCell = cellOf(mission["tokens"]["waves"][0][0]);
    std::vector<int> entries;
    for (const Json& entry : mission["tokens"]["cycle"]) {
      ASSERT_EQ(entry.size(), 1u) << c.file;
      entries.push_back(entry[0]["charId"]);
      EXPECT_EQ(entry[0]["team"], C::TEAM::ENEMY) << c.file;
      EXPECT_FALSE(entry[0].contains("id")) << c.file << ": a cycle entry carries no id";
      EXPECT_EQ(cellOf(entry[0]), waveCell) << c.file;
    }
    EXPECT_EQ(entries, c.entries) << c.file;
    EXPECT_EQ(mission["tokens"]["waves"].size(), 1u) << c.file;
  }
}

TEST(MissionsTests, Test51StacksItsFirstWaveAndLeavesTheSecondEmpty) {
  const Json waves = fileOf("test51")["tokens"]["waves"];
  ASSERT_EQ(waves.size(), 2u);
  ASSERT_EQ(waves[0].size(), 3u);
  for (const Json& unit : waves[0]) EXPECT_EQ(cellOf(unit), cellOf(waves[0][0])) << unit.dump();
  EXPECT_EQ(waves[1], Json::array());
}

// The state the game's set-up makes of the test mission for a team of heroes 10 and 20, on the
// sample battle's clear day.
Json stateOf(const std::string& name) {
  ShippedData data;
  Random rules(1);
  const MissionResult set = shippedMissionSetup(data).setupMission(
      Json{{"sid", "tests." + name}}, teamOfHeroes({10, 20}), rules);
  if (const std::string* fault = std::get_if<std::string>(&set)) {
    ADD_FAILURE() << name << ": " << *fault;
    return sampleMissionState();
  }
  Json state = std::get<Json>(set);
  state["weatherSpec"] = sampleMissionState()["weatherSpec"];
  return state;
}

// Set up as a new battle, whatever turn the file holds, each file puts the team on the board
// with its first wave.
TEST(MissionsTests, EachLaysOutItsTeamAndFirstWaveWithoutAnError) {
  for (const std::string& name : kTestMissions) {
    BattleRig rig;
    rig.host.state = stateOf(name);
    battle::MissionScene& scene = rig.createAndEnter();
    rig.runToFirstTurn();
    EXPECT_TRUE(scene.setTokensDone()) << name;
    for (int hero : {1, 2}) {
      Character* unit = scene.getCharacter(hero);
      EXPECT_TRUE(unit && unit->getCell()) << name << ": hero " << hero << " not on the board";
    }
    std::size_t wave1 = 0;
    for (Character* unit : scene.getTokens())
      wave1 += unit->getId() != 1 && unit->getId() != 2 && unit->state().charId != 0;
    EXPECT_EQ(wave1, rig.host.state["mission"]["tokens"]["waves"][0].size()) << name;
    EXPECT_EQ(rig.errors, std::vector<std::string>{}) << name;
    EXPECT_EQ(rig.unscripted, std::vector<std::string>{}) << name;
  }
}

// The three units stacked on one cell are spread to cells of their own.
using MissionsTestsBattle = BattleTest;

TEST_F(MissionsTestsBattle, Test51SpreadsItsStackedWave) {
  const Json state = stateOf("test51");
  rig.host.state = state;
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(scene.setTokensDone());
  std::set<std::pair<int, int>> cells;
  int stacked = 0;
  for (Character* unit : scene.getTokens()) {
    if (unit->state().charId != 10191) continue;
    ++stacked;
    const auto cell = unit->getCell();
    ASSERT_TRUE(cell.has_value());
    cells.insert({cell->x, cell->y});
  }
  EXPECT_EQ(stacked, 3);
  EXPECT_EQ(cells.size(), 3u);
  EXPECT_TRUE(cells.contains(cellOf(state["mission"]["tokens"]["waves"][0][0])));
}

// test6's allies spell out their height, which the battle's units take over their templates'.
TEST_F(MissionsTestsBattle, Test6AlliesStandAsTallAsTheirTokensSay) {
  rig.host.state = stateOf("test6");
  battle::MissionScene& scene = rig.createAndEnter();
  rig.runToFirstTurn();
  ASSERT_TRUE(scene.setTokensDone());
  for (const auto& [id, height] : {std::pair{11, 1.1}, std::pair{12, 1.0}, std::pair{21, 0.6}}) {
    const Character* unit = scene.getCharacter(id);
    ASSERT_NE(unit, nullptr) << id;
    EXPECT_DOUBLE_EQ(unit->state().stats["height"].get<double>(), height) << id;
    EXPECT_EQ(unit->state().stats["range"], 1) << id;
  }
}

TEST(MissionsTests, Test9SummonsTwoAlliesFromItsTriggerTile) {
  const Json mission = fileOf("test9");
  const Json& effects = mission["tokens"]["effects"];
  ASSERT_EQ(effects.size(), 1u);
  const Json& tile = effects[0];
  EXPECT_EQ(tile["id"], 1017);
  EXPECT_EQ(tile["effectsKind"], C::BOARD_EFFECTS::KINDS::TRIGGER);
  EXPECT_EQ(tile["triggerId"], 1);
  EXPECT_EQ(tile["floor"], true);

  ASSERT_EQ(mission["story"].size(), 1u);
  const Json& entry = mission["story"][0];
  EXPECT_EQ(entry["trigger"], (Json{{"event", std::string(C::STORY::START)}}));
  EXPECT_EQ(cellOf(entry["script"]), cellOf(tile)) << "the hint points at the tile";
  EXPECT_EQ(entry["script"]["text"], "Stand here to summon Allies");

  ASSERT_EQ(mission["triggers"].size(), 1u);
  const Json& trigger = mission["triggers"]["1"];
  EXPECT_EQ(trigger["once"], true);
  std::vector<std::string> allies;
  std::set<BoardCell> cells;
  for (const Json& unit : trigger["tokens"]) {
    allies.push_back(rosterLine(unit) + " boost " + unit["boost"].dump());
    cells.insert(cellOf(unit));
  }
  const std::string friendly = std::to_string(C::TEAM::FRIENDLY);
  EXPECT_EQ(allies,
            (std::vector<std::string>{
                "101:30:" + friendly + " boost " + std::to_string(C::BOOSTS::KINDS::ATTACK),
                "102:40:" + friendly + " boost " + std::to_string(C::BOOSTS::KINDS::DEFENSE)}));
  EXPECT_EQ(cells.size(), 2u) << "each ally on a cell of its own";
  EXPECT_EQ(cells.count(cellOf(tile)), 0u) << "the firing unit stands on the tile";
}

// The validator over the shipped data: the test missions give no error, and just these
// warnings.
TEST(MissionsTests, TheValidatorGivesTheirKnownWarnings) {
  const data::lint::Findings findings =
      data::lint::lint(data::lint::readTree(kSpecRoot), dev::speclintOptions(false));
  std::map<std::string, std::vector<std::string>> byFile;
  for (const data::lint::Finding& finding : findings.all()) {
    if (!finding.file.starts_with("missions/tests/")) continue;
    byFile[finding.file].push_back(data::lint::format(finding));
  }
  const std::map<std::string, std::vector<std::string>> expected{
      {"missions/tests/test9.json",
       {"warning missions/tests/test9.json: story[1].script.isTutorial: not read: the battle "
        "knows no tutorial flag"}},
  };
  EXPECT_EQ(byFile, expected);
}

}  // namespace
}  // namespace vostrel::testing
