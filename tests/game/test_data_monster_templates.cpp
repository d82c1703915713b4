// The monster and object rows of the shipped "characters" table against what the missions ask
// of them (tests/data/mission_blocks.json): every unit has a template, wave units are hostile to
// the heroes, bosses stay within the danger grades, the objects the missions script behave as
// scripted, and the skills and abilities a row names are ones the skill registry holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "mission_block_compare.hpp"
#include "platform/files.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;
namespace S = C::SKILLS;
namespace T = C::TEAM;
namespace K = C::CHARACTERS::KINDS;
using platform::Json;

constexpr int kFirstMonsterId = 10010;  // monsters, then objects above 20000
constexpr int kHighestDanger = 6;       // the danger grades end there


const Json& characters() {
  static const Json table = ShippedData().get("characters");
  return table;
}

const Json* rowOf(int charId) {
  const std::string key = std::to_string(charId);
  return characters().contains(key) ? &characters()[key] : nullptr;
}

// The unit groups of a block: "placed" is one count map, "waves" and "cycle" lists of them.
struct Unit {
  std::string sid;
  std::string where;  // "placed", "wave 2", "cycle 1"
  int charId;
};

std::vector<Unit> unitsOf(const std::string& sid, const Json& block) {
  std::vector<Unit> units;
  const auto addAll = [&](const std::string& where, const Json& counts) {
    for (const auto& [id, count] : counts.items()) units.push_back({sid, where, std::stoi(id)});
  };
  if (block.contains("placed")) addAll("placed", block["placed"]);
  for (const auto& [list, name] : {std::pair{"waves", "wave "}, std::pair{"cycle", "cycle "}}) {
    if (!block.contains(list)) continue;
    for (std::size_t n = 0; n < block[list].size(); ++n)
      addAll(name + std::to_string(n + 1), block[list][n]);
  }
  return units;
}

std::vector<Unit> allUnits() {
  std::vector<Unit> units;
  for (const auto& [sid, block] : missionBlocks().items())
    for (Unit& unit : unitsOf(sid, block)) units.push_back(std::move(unit));
  return units;
}

bool isEnemyOfTheHeroes(int team) {
  static const std::set<int> enemies{T::ENEMY,  T::CRYPTID, T::EVIL,       T::WILD,
                                     T::UNDEAD, T::ANON,    T::ILLUMINATI, T::PARAMILITARY,
                                     T::NINJA,  T::FUMA,    T::HERO2};
  return enemies.contains(team);
}

int intOf(const Json& row, const char* key) { return row.at(key).get<int>(); }

TEST(MonsterTemplates, EveryUnitOfTheMissionsHasItsOwnRow) {
  ASSERT_TRUE(characters().is_object());
  const std::vector<Unit> units = allUnits();
  ASSERT_GT(units.size(), 300u) << "the blocks list every placed, wave and cycle unit";
  std::set<int> ids;
  for (const Unit& unit : units) {
    ids.insert(unit.charId);
    EXPECT_NE(rowOf(unit.charId), nullptr)
        << unit.sid << " " << unit.where << ": " << unit.charId << " would fall back to row 0";
  }
  EXPECT_EQ(ids.size(), 46u);
  // Ids other data names: the test missions' monsters, the bomb a skill summons, and the carrier
  // and the crate the item grenades place.
  for (const int other : {10180, 10190, 10191, 11350, 20090, 20010})
    EXPECT_NE(rowOf(other), nullptr) << other;
}

// The blocks record no team for wave units, and where a mission gives none the unit fights for
// its template's team: every template a wave names must be hostile to the heroes. The one
// exception is the witness in the wave of beta.152: it is the bystander that beta.14's enemy is
// drawn to and knocks out, which only works for a neutral unit.
TEST(MonsterTemplates, WaveAndCycleUnitsAreEnemiesOfTheHeroes) {
  const std::set<std::pair<std::string, int>> neutralBystanders{{"beta.152", 10700}};
  for (const Unit& unit : allUnits()) {
    if (unit.where == "placed") continue;
    const Json* row = rowOf(unit.charId);
    if (!row) continue;  // reported above
    const int team = intOf(*row, "team");
    if (neutralBystanders.contains({unit.sid, unit.charId})) {
      EXPECT_EQ(team, T::NEUTRAL) << unit.sid << " " << unit.charId;
      continue;
    }
    EXPECT_TRUE(isEnemyOfTheHeroes(team))
        << unit.sid << " " << unit.where << ": " << unit.charId << " has team " << team;
  }
}

TEST(MonsterTemplates, ABossKeepsWithinTheDangerGrades) {
  // Any unit may be made a boss: one grade above ceil((template + mission danger) / 2).
  for (const Unit& unit : allUnits()) {
    const Json* row = rowOf(unit.charId);
    if (!row) continue;
    const int mission = intOf(missionBlocks()[unit.sid], "danger");
    const int danger = static_cast<int>(std::ceil((intOf(*row, "danger") + mission) / 2.0));
    EXPECT_GE(danger, 0) << unit.sid << " " << unit.charId;
    EXPECT_LE(danger + 1, kHighestDanger) << unit.sid << " " << unit.charId << " as a boss";
  }
}

// The hit points a unit of a mission token without danger, level or health gets.
double hitPoints(const Json& row, int missionDanger) {
  constexpr std::array kLevelOfDanger{1, 3, 10, 25, 50, 90, 99};
  const int danger = static_cast<int>(std::ceil((intOf(row, "danger") + missionDanger) / 2.0));
  const int level = kLevelOfDanger.at(static_cast<std::size_t>(danger));
  const double low = row["health"][0].get<double>();
  const double high = row["health"][1].get<double>();
  const double health = std::floor(low + (high - low) * level / 99);
  return std::ceil(health * (1 + danger) * 0.25);
}

bool isExplosive(const Json& row) {
  // The innate abilities that make their unit Explosive.
  static const std::set<int> explosive{S::DEFAULT + K::EXPLOSIVE,
                                       S::DEFAULT + K::EXPLOSIVE_IMMOVABLE, S::DEFAULT + 10020};
  return explosive.contains(intOf(row, "defaultAbility"));
}

TEST(MonsterTemplates, TheObjectsTheMissionsScriptActAsScripted) {
  // beta.155's triggers deal 100 damage to each of its three gas tanks, whose blasts must then
  // break the weak walls beside them: the tank explodes and does not survive the hit.
  const Json* tank = rowOf(20050);
  ASSERT_NE(tank, nullptr);
  EXPECT_TRUE(isExplosive(*tank));
  EXPECT_LE(hitPoints(*tank, intOf(missionBlocks()["beta.155"], "danger")), 100);
  ASSERT_EQ(missionBlocks()["beta.155"]["placed"], (Json{{"20050", 3}}));

  // beta.14's enemy can only be drawn to the witness, and knock it out, if it is neutral.
  const Json* witness = rowOf(10700);
  ASSERT_NE(witness, nullptr);
  EXPECT_EQ(intOf(*witness, "team"), T::NEUTRAL);

  for (const int object : {20010, 20030, 20050, 20090}) {
    const Json* row = rowOf(object);
    ASSERT_NE(row, nullptr) << object;
    EXPECT_EQ(intOf(*row, "team"), T::NEUTRAL) << object;
    EXPECT_EQ(intOf(*row, "xpBase"), 0) << object << " gives no experience";
  }
  // The grenade's carrier carries the item's blast; one of its own would be a second.
  EXPECT_FALSE(isExplosive(*rowOf(20090)));
}

// Where unteamed waves of two families meet, they fight; where a mission's plan needs its
// units on one side, they are. The first unit of a pair stands in the block; the second too,
// unless the mission's triggers bring it.
struct Meeting {
  const char* sid;
  int first;
  int second;
  bool allied;
  bool secondByTrigger = false;
};

TEST(MonsterTemplates, TeamsMeetAsTheMissionsNeed) {
  const Meeting meetings[] = {
      {"beta.20", 10220, 10080, false},   // gremlins and chupacabras
      {"beta.100", 10520, 10380, false},  // the undead and a shade
      {"beta.101", 10320, 10340, false},  // plague rats and a lab mutant
      {"beta.103", 10020, 10010, false},  // walking bombs and a hacktivist
      {"beta.105", 10540, 10300, false},  // the undead and a specter
      {"beta.125", 10450, 10060, true},   // the guards and the viper of the stealth run
      {"beta.136", 10310, 10380, true},   // the haunting behind the pillars
      {"beta.155", 10480, 10490, true, true},  // the frogs of the hole-tile puzzle
      {"beta.155", 10480, 10500, true, true},
  };
  for (const Meeting& m : meetings) {
    std::set<int> present;
    for (const Unit& unit : unitsOf(m.sid, missionBlocks()[m.sid])) present.insert(unit.charId);
    EXPECT_TRUE(present.contains(m.first)) << m.sid << " " << m.first;
    EXPECT_EQ(present.contains(m.second), !m.secondByTrigger) << m.sid << " " << m.second;
    const Json* a = rowOf(m.first);
    const Json* b = rowOf(m.second);
    ASSERT_TRUE(a && b) << m.sid;
    EXPECT_EQ(intOf(*a, "team") == intOf(*b, "team"), m.allied)
        << m.sid << ": " << m.first << " and " << m.second;
  }
}

// The monster attack skills the registry holds: ATTACK + character id + each skill number.
const std::map<int, std::vector<int>>& registeredAttacks() {
  static const std::map<int, std::vector<int>> skills{
      {10010, {0, 1, 3}}, {10020, {0, 1}},    {10030, {0}},       {10040, {0}},
      {10050, {0}},       {10060, {0}},       {10070, {0}},       {10080, {0, 2}},
      {10160, {0, 1}},    {10170, {0, 2}},    {10190, {0, 1}},    {10210, {2}},
      {10220, {0, 1}},    {10230, {2}},       {10240, {0, 1}},    {10250, {0, 1}},
      {10260, {0, 1}},    {10300, {1}},       {10310, {0}},       {10320, {0, 1}},
      {10340, {2}},       {10350, {0, 1}},    {10360, {0, 1}},    {10370, {0, 1}},
      {10380, {0, 1}},    {10450, {0, 1}},    {10460, {1}},       {10470, {1}},
      {10480, {0}},       {10490, {0}},       {10500, {0}},       {10520, {1}},
      {10530, {0}},       {10540, {0}},       {10550, {0, 2}},    {10650, {0, 2}},
      {10740, {0, 1}},    {10750, {1, 2}},    {10780, {0, 1, 2}}, {10790, {0, 2}},
      {10800, {0, 2}},    {10810, {1}},       {10820, {2}},       {10830, {0}},
      {10840, {1, 2}},    {10850, {0, 1}},    {10860, {0, 1}},    {10880, {0, 1}},
      {10890, {0, 1}},    {10900, {0, 1}},    {10910, {0, 1, 2}}, {10920, {0}},
      {10950, {2}},       {10960, {0, 1, 2}}, {11100, {0, 1}},    {11280, {0, 1, 2}},
      {11290, {2}},       {11300, {0, 1, 2}}, {11310, {0}},       {11340, {0, 1}},
      {11350, {0, 1}},
  };
  return skills;
}

std::vector<std::pair<int, const Json*>> monsterAndObjectRows() {
  std::vector<std::pair<int, const Json*>> rows;
  for (const auto& [key, row] : characters().items())
    if (const int id = std::stoi(key); id >= kFirstMonsterId) rows.emplace_back(id, &row);
  return rows;
}

TEST(MonsterTemplates, AMonsterNamesEachAttackSkillRegisteredForItAndNoOther) {
  std::size_t registered = 0;
  for (const auto& [id, numbers] : registeredAttacks()) registered += numbers.size();
  ASSERT_EQ(registered, 103u) << "the registry's monster attack entries";

  for (const auto& [id, row] : monsterAndObjectRows()) {
    std::multiset<int> expected;
    if (const auto found = registeredAttacks().find(id); found != registeredAttacks().end())
      for (const int n : found->second) expected.insert(S::ATTACK + id + n);
    std::multiset<int> named;
    for (const Json& skill : row->at("skills")) {
      const int skillId = skill.get<int>();
      if (skillId != S::ATTACK) named.insert(skillId);
    }
    EXPECT_EQ(row->at("skills").size(), 5u) << id;
    EXPECT_EQ(named, expected) << id;
  }
}

// The monster abilities the registry holds, by the character ids they are keyed on.
const std::set<int> kInnate{10010, 10020, 10040, 10050, 10070, 10080, 10160, 10170, 10190,
                            10200, 10220, 10240, 10250, 10300, 10320, 10380, 10470, 10480,
                            10520, 10550, 10650, 10660, 10740, 10780, 10790, 10800, 10810,
                            10820, 10830, 10860, 10870, 10880, 10890, 10900, 10910, 10920,
                            10930, 10950, 10960, 11110, 11280};
const std::set<int> kMove{10020, 10040, 10190, 10240, 10250, 10340,
                          10470, 10480, 10550, 10780, 10860};
const std::set<int> kReactive{10040, 10220, 10240, 10500, 10790, 10820, 10960, 11280};

TEST(MonsterTemplates, AMonsterHasTheAbilitiesRegisteredForItAndNoOthers) {
  ASSERT_EQ(kInnate.size(), 41u);
  ASSERT_EQ(kMove.size(), 11u);
  ASSERT_EQ(kReactive.size(), 8u);
  const std::set<int> kinds(K::ALL.begin(), K::ALL.end());
  for (const auto& [id, row] : monsterAndObjectRows()) {
    const int innate = intOf(*row, "defaultAbility");
    if (kInnate.contains(id)) {
      EXPECT_EQ(innate, S::DEFAULT + id) << id;
    } else {
      const int kind = innate - S::DEFAULT;
      EXPECT_TRUE(kind == 0 || kinds.contains(kind)) << id << " innate " << innate;
    }
    EXPECT_EQ(intOf(*row, "moveAbility"), S::TACTICAL::MOVE + (kMove.contains(id) ? id : 0))
        << id;
    EXPECT_EQ(intOf(*row, "reactiveAbility"),
              S::TACTICAL::REACTIVE + (kReactive.contains(id) ? id : 0))
        << id;
    EXPECT_EQ(intOf(*row, "focusAbility"), S::TACTICAL::FOCUS) << id;
    EXPECT_EQ(intOf(*row, "assistAbility"), S::TACTICAL::ASSIST) << id;
    EXPECT_EQ(intOf(*row, "leader"), S::LEADER) << id;
  }
}

}  // namespace
}  // namespace vostrel::testing
