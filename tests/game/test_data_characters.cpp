// Character templates from the "characters" table: a full row, the unit's defaults for what a
// row leaves out, the fallback to row 0, and bad rows refused with table, id and key named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/defines.hpp"
#include "data/character_template.hpp"
#include "data/spec_tables.hpp"
#include "platform/device/env_vars.hpp"
#include "stored_game_data.hpp"

namespace vostrel::data {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// Row 0 as the game ships it: the fallback of every id the table lacks.
Json fallbackRow() {
  // A nested list that starts with a number, such as {100, 180}, becomes a JSON array, while a
  // pair that starts with a text becomes a key and its value. Each stat is written minimum first.
  return Json{
      {"released", true},
      {"charId", 0},
      {"role", C::ROLES::NONE},
      {"team", C::TEAM::NEUTRAL},
      {"aiId", C::AI::TYPES::SUICIDE},
      {"danger", 1},
      {"xpBase", 145},
      {"boost", C::BOOSTS::KINDS::ATTACK},
      {"skills", {0, 0, 0, 0, 0}},
      {"leader", 0},
      {"defaultAbility", 0},
      {"baseSlots", 0},
      {"specialSlots", {C::ITEMS::KINDS::NONE, C::ITEMS::KINDS::NONE, C::ITEMS::KINDS::NONE}},
      {"supportRange", 0},
      {"movement", 3},
      {"range", 1},
      {"ranged", false},
      {"minigameTime", 5},
      {"lethal", 60},
      {"piercing", 0},
      {"coverRatio", 75},
      {"accuracy", 100},
      {"height", 1},
      {"scale", 1},
      {"attack", {100, 180}},
      {"defense", {100, 180}},
      {"health", {100, 180}},
      {"speed", {100, 180}},
      {"traits", Json::array()},
  };
}

// ADD_FAILURE marks the test failed without leaving it, which an ASSERT could not do in a function
// that returns a value. The caller then carries on with a table it can still search.
CharacterTemplates loaded(const Json& table) {
  auto result = CharacterTemplates::load(table);
  if (const auto* error = std::get_if<DataError>(&result)) {
    ADD_FAILURE() << error->what();
    // An empty row 0 is the smallest table that loads, so this std::get finds templates and
    // find(0) is not null for the callers that dereference it at once.
    return std::get<CharacterTemplates>(CharacterTemplates::load(Json{{"0", Json::object()}}));
  }
  return std::get<CharacterTemplates>(std::move(result));
}

TEST(CharacterTemplates, AFullRowLoadsAsWritten) {
  // The row starts as a copy of row 0, so the checks on id 1 below look at just the keys changed
  // here.
  Json human = fallbackRow();
  human["charId"] = 10;  // the row of id 1 says 10; the id it is asked by wins
  human["team"] = C::TEAM::CIVILIAN;
  human["movement"] = 2;
  human["lethal"] = 10;
  const CharacterTemplates templates = loaded(Json{{"0", fallbackRow()}, {"1", human}});
  // This stops the test before the dereferences below if a row was lost, since find answers null
  // for an id without a row.
  ASSERT_EQ(templates.size(), 2u);
  const CharacterTemplate& zero = *templates.find(0);
  EXPECT_TRUE(zero.released);
  EXPECT_EQ(zero.parentId, std::nullopt);
  EXPECT_EQ(zero.role, C::ROLES::NONE);
  EXPECT_EQ(zero.team, C::TEAM::NEUTRAL);
  EXPECT_EQ(zero.aiId, C::AI::TYPES::SUICIDE);
  EXPECT_EQ(zero.danger, 1);
  EXPECT_EQ(zero.xpBase, 145);
  EXPECT_EQ(zero.boost, C::BOOSTS::KINDS::ATTACK);
  EXPECT_EQ(zero.baseSlots, 0);
  // The row writes C::ITEMS::KINDS::NONE three times and this reads zeros, so it also pins that
  // constant to 0.
  EXPECT_EQ(zero.specialSlots, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(zero.supportRange, 0);
  EXPECT_EQ(zero.movement, 3);
  EXPECT_EQ(zero.coverRatio, 75);
  EXPECT_EQ(zero.minigameTime, 5);
  EXPECT_EQ(zero.attack, (StatRange{100, 180}));
  EXPECT_EQ(zero.speed, (StatRange{100, 180}));
  // The row has no damageKind key; the value comes from the unit's defaults, even in a row that is
  // otherwise full.
  EXPECT_EQ(zero.damageKind, C::DAMAGE::KINDS::NORMAL);
  const CharacterTemplate& one = *templates.find(1);
  EXPECT_EQ(one.charId, 1);
  EXPECT_EQ(one.team, C::TEAM::CIVILIAN);
  EXPECT_EQ(one.movement, 2);
  EXPECT_EQ(one.lethal, 10);
}

TEST(CharacterTemplates, WhatARowLeavesOutTakesTheUnitsDefaults) {
  const CharacterTemplates templates = loaded(Json{{"0", Json::object()}});
  const CharacterTemplate& t = *templates.find(0);
  EXPECT_TRUE(t.released) << "an absent flag is not false";
  // Several defaults differ from the shipped row 0: support range 2 against 0, movement 1 against
  // 3, cover ratio 50 against 75. A key written as 0 must therefore stay distinct from a key left
  // out.
  EXPECT_EQ(t.supportRange, 2);
  EXPECT_EQ(t.range, 1);
  EXPECT_EQ(t.movement, 1);
  EXPECT_EQ(t.minigameTime, 5);
  EXPECT_EQ(t.lethal, 60);
  EXPECT_EQ(t.piercing, 0);
  EXPECT_EQ(t.coverRatio, 50);
  EXPECT_EQ(t.accuracy, 100);
  EXPECT_EQ(t.height, 1);
  EXPECT_EQ(t.attack, (StatRange{1, 1}));
  EXPECT_EQ(t.health, (StatRange{1, 1}));
  EXPECT_EQ(t.clearance, 1);
  EXPECT_EQ(t.damageKind, C::DAMAGE::KINDS::NORMAL);
  // What the Part gives no default for stays visibly absent.
  EXPECT_EQ(t.team, std::nullopt);
  // Danger grades run from 0 to 6, so 0 is a real grade and cannot stand for a missing one.
  EXPECT_EQ(t.danger, std::nullopt);
  EXPECT_EQ(t.specialSlots, std::nullopt);
}

TEST(CharacterTemplates, AnUnknownIdTakesRowZeroUnderItsOwnId) {
  const CharacterTemplates templates =
      loaded(Json{{"0", Json{{"height", 1}, {"movement", 3}}},
                  {"12", Json{{"height", 1.3}, {"released", false}, {"parentId", 12}}}});
  // Row 12 names itself as its parent, which the load accepts instead of reporting a loop.
  const CharacterTemplate twelve = templates.templateOf(12);
  EXPECT_EQ(twelve.charId, 12);
  // The comparison with 1.3 is exact, so a height held at less than double precision would fail
  // here.
  EXPECT_EQ(twelve.height, 1.3);
  EXPECT_FALSE(twelve.released) << "still built; the caller shows the alert";
  // Unlike templateOf, find never falls back, which is how a caller can tell a real row from a
  // borrowed one.
  EXPECT_EQ(templates.find(77), nullptr);
  const CharacterTemplate unknown = templates.templateOf(77);
  EXPECT_EQ(unknown.charId, 77);
  EXPECT_EQ(unknown.height, 1);
  // Movement shows where the values come from: row 0 says 3 and the unit's default is 1. The
  // height of 1 is the same in both and could not tell them apart.
  EXPECT_EQ(unknown.movement, 3);
  EXPECT_EQ(templates.templateOf(0).charId, 0);
}

TEST(CharacterTemplates, BadRowsNameTableIdAndKey) {
  // The empty row 0 is valid, so the row passed in is the table's one fault and the error can only
  // be about it.
  const auto withRow = [](const char* id, Json row) {
    return Json{{"0", Json::object()}, {id, std::move(row)}};
  };
  // The error is compared as a whole text: table, id, key, then what was expected. For a bad row
  // or id the key is left out, as in "characters 12: expected an object", and for a fault of the
  // whole table the id goes too.
  struct Case {
    const char* what;
    Json table;
    std::string error;
  } cases[] = {
      {"a text for a number", withRow("12", Json{{"height", "tall"}}),
       "characters 12: height: expected a number above 0"},
      {"a zero height", withRow("12", Json{{"height", 0}}),
       "characters 12: height: expected a number above 0"},
      {"a text for a flag", withRow("12", Json{{"released", "yes"}}),
       "characters 12: released: expected a boolean"},
      {"a fraction of a cell", withRow("12", Json{{"movement", 1.5}}),
       "characters 12: movement: expected a whole number of at least 0"},
      {"a danger past the grades", withRow("10010", Json{{"danger", 7}}),
       "characters 10010: danger: expected a whole number from 0 to 6"},
      {"no such boost kind", withRow("30", Json{{"boost", 5}}),
       "characters 30: boost: expected a whole number from 1 to 4"},
      {"two special slots", withRow("30", Json{{"specialSlots", {11, 12}}}),
       "characters 30: specialSlots: expected a list of 3 whole numbers of at least 0"},
      {"a stat without its max", withRow("30", Json{{"attack", {100}}}),
       "characters 30: attack: expected a list of 2 numbers"},
      {"a stat as an object", withRow("30", Json{{"speed", {{"min", 1}, {"max", 2}}}}),
       "characters 30: speed: expected a list of 2 numbers"},
      {"no such damage kind", withRow("10020", Json{{"damageKind", "fier"}}),
       "characters 10020: damageKind: expected a damage kind"},
      {"a row that is no record", withRow("12", Json(5)), "characters 12: expected an object"},
      {"a word for an id", withRow("abc", Json::object()),
       "characters abc: expected a character id, a whole number of at least 0"},
      {"a negative id", withRow("-1", Json::object()),
       "characters -1: expected a character id, a whole number of at least 0"},
      {"a fraction for an id", withRow("1.5", Json::object()),
       "characters 1.5: expected a character id, a whole number of at least 0"},
      {"the fallback row missing", Json{{"12", Json::object()}},
       "characters: the fallback row 0 is missing"},
      {"a list for the table", Json::array({Json::object()}),
       "characters: expected an object keyed by a character id"},
      {"parents that loop",
       Json{{"0", Json::object()},
            {"11", Json{{"parentId", 12}}},
            {"12", Json{{"parentId", 11}}}},
       "characters 11: parentId: the chain of parents loops"},
      {"a parent the table lacks, whose fallback leads back",
       Json{{"0", Json{{"parentId", 11}}}, {"11", Json{{"parentId", 99}}}},
       "characters 0: parentId: the chain of parents loops"},
  };
  // The last two cases loop in different ways. In one, 11 and 12 name each other. In the other, 0
  // leads to 11 and 11 to 99, which has no row and so falls back to 0. Both errors name the lowest
  // id in the loop. Below, 13 also names a missing parent, 55, but row 0 has no parent there, so
  // the chain ends.
  for (const Case& c : cases) {
    auto result = CharacterTemplates::load(c.table);
    const DataError* error = std::get_if<DataError>(&result);
    // A bad table that loads ends the test here, before the null pointer is read, and the later
    // cases do not run. A wrong text is only recorded and the loop goes on.
    ASSERT_NE(error, nullptr) << c.what;
    EXPECT_EQ(error->what(), c.error) << c.what;
  }
  // A parent equal to the row's own id is ignored, and a chain that ends is fine.
  EXPECT_TRUE(std::holds_alternative<CharacterTemplates>(CharacterTemplates::load(
      Json{{"0", Json::object()},
           {"10", Json{{"parentId", 10}}},
           {"12", Json{{"parentId", 10}}},
           {"13", Json{{"parentId", 55}}}})));
}

// Through the game-data access: the test's shipped table, and a table it cannot answer.
class CharacterTemplatesFromGameData : public testing::StoredGameData {
 protected:
  // The base class supplies the spec_, storage_ and root_ that the tests below use.
  CharacterTemplatesFromGameData() : StoredGameData("vostrel-data") {}

};

TEST_F(CharacterTemplatesFromGameData, TheShippedTestTableLoads) {
  auto result = loadCharacterTemplates(spec_);
  // The streamed message is evaluated only when the assertion fails, so std::get<DataError> does
  // not throw while the result holds templates.
  ASSERT_TRUE(std::holds_alternative<CharacterTemplates>(result))
      << std::get<DataError>(result).what();
  const CharacterTemplates& templates = std::get<CharacterTemplates>(result);
  EXPECT_EQ(templates.size(), 3u);
  ASSERT_NE(templates.find(20), nullptr);
  EXPECT_EQ(templates.templateOf(5).charId, 5);
  EXPECT_EQ(templates.templateOf(5).height, 1);
}

TEST_F(CharacterTemplatesFromGameData, AServerCopyWithABadRowIsRefusedWhole) {
  // The update itself succeeds although a height is a text: the rules for characters are applied
  // when the table is loaded, not when it is stored.
  ASSERT_TRUE(spec_.update("characters", Json{{"0", Json::object()},
                                              {"12", Json{{"height", "tall"}}}})
                  .ok());
  auto result = loadCharacterTemplates(spec_);
  // Row 0 is good, yet the result holds the error instead of any templates: one bad row costs the
  // whole table.
  const DataError* error = std::get_if<DataError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->what(), "characters 12: height: expected a number above 0");
}

TEST_F(CharacterTemplatesFromGameData, ATableTheGameDataCannotAnswerIsAnErrorOfTheTable) {
  SpecMaster elsewhere(platform::Folders::underRoot(root_, root_));  // no shipped tables at all
  // It shares the fixture's storage, so the folders are what sets it apart from spec_.
  elsewhere.setStorage(storage_);
  auto result = loadCharacterTemplates(elsewhere);
  const DataError* error = std::get_if<DataError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->table, "characters");
  // The failure comes before any row is looked at, so there is no id to name.
  EXPECT_EQ(error->id, "");
  // The wording is left open here; only its presence is required.
  EXPECT_FALSE(error->message.empty());
}

}  // namespace
}  // namespace vostrel::data
