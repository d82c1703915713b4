// The skill-table transcriber over a small text of its own: how each table's cells become the
// rows the skill tests read, the defaults a table without a column stands for, and that a row
// it cannot read, or a set short of the entries its text announces, is named as a problem.
#include <gtest/gtest.h>

#include <string>

#include "skill_tables.hpp"

namespace mdtables {
namespace {

using platform::Json;

// Two monster sets (one without Kind, Other spec and Staged columns), one hero set, the item
// kinds and pseudo-items, and the item skills' tables.
const std::string kText = R"(# 1: Monster attack skills: first set

This set specifies three entries.

| Id | Shows | Target | Filter | Reach | Kind | Rate | Other spec | Staged | Ordinary hit |
|---|---|---|---|---|---|---|---|---|---|
| `ATTACK` + 10070 | "Spit Fire" | `TARGET` | `NONE` | `ANY` | | | environment: weather not `RAIN` | no | cancelled |
| `ATTACK` + 10842 | "We Are\nLegion", "FEINT!" | `TARGET` | `NONE` | `MELEE` | `PSYCHIC` | 0.25 | self `WOUNDED` | yes | lands |
| `ATTACK` + 10962 | nothing | `TARGET` | `ENEMY` | `ANY` | | always | environment: empty; `isStaged` true | yes | lands |

# 2: Monster attack skills: second set

This set specifies two entries.

| Id | Shows | Target | Filter | Reach | Rate | Other spec | Ordinary hit |
|---|---|---|---|---|---|---|---|
| `ATTACK` + 10792 | "FUMA\nSHURIKEN" | `TARGET` | `ENEMY` | `ANY` | 0.5 | `damageRatioTable` 0.7, 0.6 | lands |
| `ATTACK` + 11300 | "Lock\nJaw" | the entry of `ATTACK` + 10082 (given elsewhere) | | | | | |

# 3: Hero attack skills of FUMA

| hero | skill id | banner | `target` | `filter` | `reach` | other fields |
|---|---|---|---|---|---|---|
| `FUMA` | `ATTACK` + 41 | "SLASH\n& RUN" | `TARGET` | `NOT_ALLY` | `MELEE` | `conditions` `self` `NOT_PRONE` |
| `FUMA` | `ATTACK` + 42 | "FUMA\nSHURIKEN" | `TARGET` | `NOT_ALLY` | `ANY` | `damageRatioTable` 0.7, 0.6 (two entries) |

| skill | V |
|---|---|
| `ATTACK` + 41 | the reach of the dash in cells |
| `ATTACK` + 42 | the number of units hit; at most the skill's rank |

# 4: Item templates

| Kind | Value | Text | Equip rule |
|---|---|---|---|
| HEAD, FACE | 2–3 | "head", "face" | one each |
| GUNS (also SPECIAL) | 11 | "guns" | special |
| GOICCI | 10010 | none | hero |

| Ids | Names | Held while |
|---|---|---|
| −100, −101 | Calm Winds, Windy | wind |
| −1000 (and any id at or below −1000) | CheckIn Badge | always |

# 5: Item skills and gear passives

| Field | Input 1 | Input 2 | Input 3 | Meaning | Entries |
|---|---|---|---|---|---|
| `rangeTable` | 2 | 3 | 4 | selection range | 3900, 3903-3905 |

| Offset | Picks | Effect | Shown |
|---|---|---|---|
| 700 | ally within 1 | heal | nothing |
| 3903-3904 | any cell within the `rangeTable` value of the input | grenade | nothing |
| 10010 | user | boost | "Ho" |

| Offset | Kind (`KINDS` of `DAMAGE`) | Piercing | Status on each unit in the area |
|---|---|---|---|
| 3904 | `ACID` | 33 | a modifier with defence factor 0.9, duration 1 |
| 3905 | `FIRE` | 33 | `Burn` (its defaults) |
| 3907 | `SONIC` | 33 | `SonarVision` removed |
| 3911 | `PSYCHIC` | 5 | `Intoxicate` (its defaults), the same as 3910 |

| Offset | Removes | Makes, with no duration |
|---|---|---|
| 7110 | `Cold`, `IceWeak` | `ColdResistant`, `IceResistant` |
)";

// Changes only the first occurrence. If the phrase is not there the test fails and the text comes
// back unchanged, so a case that no longer matches kText cannot pass unnoticed.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Transcribes the whole text and picks out one table by its name. The problems gathered are those
// of all the tables, not just the one asked for. A name that is not found fails the test and
// yields null.
Json read(const std::string& text, const std::string& table, Problems& problems) {
  for (Transcript& t : skills::transcribe(text, problems))
    if (t.name == table) return t.value;
  ADD_FAILURE() << "no table " << table;
  return Json();
}

// For text that must read without complaint: a problem anywhere in kText fails the caller, even
// one in a table it did not ask for.
Json readClean(const std::string& table) {
  Problems problems;
  Json value = read(kText, table, problems);
  for (const std::string& problem : problems.list()) ADD_FAILURE() << problem;
  return value;
}

TEST(SkillTablesReader, MonsterRowsKeepTheNamesAndTheDefaultsOfAbsentColumns) {
  // Both monster sets end up in one list in the order of the text: rows 0 to 2 come from the first
  // set, rows 3 and 4 from the second.
  const Json rows = readClean("monster_attack_skills");
  ASSERT_EQ(rows.size(), 5u);
  // The whole row is compared, so this also shows that the empty Kind and Rate cells leave no key
  // behind, while "no" under Staged becomes false.
  EXPECT_EQ(rows[0], Json::parse(R"({"offset": 10070, "shows": ["Spit Fire"], "target": "TARGET",
      "filter": "NONE", "reach": "ANY", "environment": {"weather": {"not": "RAIN"}},
      "staged": false, "ordinaryHit": "cancelled"})"));
  // kText is a raw string, so its \n is a backslash and a letter; here it is a real line break.
  // The transcriber has to turn the one into the other.
  EXPECT_EQ(rows[1]["shows"], Json::array({"We Are\nLegion", "FEINT!"}));
  EXPECT_EQ(rows[1]["kind"], "PSYCHIC");
  EXPECT_EQ(rows[1]["rate"], 0.25);
  EXPECT_EQ(rows[1]["self"], "WOUNDED");
  // "nothing" gives an empty array, not a missing key; the monster test calls empty() on this
  // field.
  EXPECT_EQ(rows[2]["shows"], Json::array());
  EXPECT_FALSE(rows[2].contains("rate"));  // "always": no rate
  // An environment stated as empty stays in the row as an empty object, which differs from a row
  // that has no environment at all.
  EXPECT_EQ(rows[2]["environment"], Json::object());
  EXPECT_EQ(rows[2]["isStaged"], true);
  // A set without Kind and Staged columns: no kind, and staged.
  EXPECT_FALSE(rows[3].contains("kind"));
  EXPECT_EQ(rows[3]["staged"], true);
  // Commas separate the numbers within one spec field; it is the semicolon, as in the row of
  // 10962, that separates fields.
  EXPECT_EQ(rows[3]["damageRatioTable"], Json::array({0.7, 0.6}));
  // A row that refers to another entry keeps only its offset, its texts and the offset it points
  // to. The full comparison shows that no default, such as staged, is filled in.
  EXPECT_EQ(rows[4], Json::parse(R"({"offset": 11300, "shows": ["Lock\nJaw"], "sameAs": 10082})"));
}

TEST(SkillTablesReader, HeroRowsCarryWhatTheirValueMeans) {
  const Json rows = readClean("hero_attack_skills");
  ASSERT_EQ(rows.size(), 2u);
  // The banner and spec come from the section's first table, the value's meaning from its second;
  // the two are joined by skill id.
  EXPECT_EQ(rows[0], Json::parse(R"({"hero": "FUMA", "offset": 41, "banner": "SLASH\n& RUN",
      "target": "TARGET", "filter": "NOT_ALLY", "reach": "MELEE", "self": "NOT_PRONE",
      "value": "the reach of the dash in cells", "valueAtMostRank": false})"));
  EXPECT_EQ(rows[1]["damageRatioTable"], Json::array({0.7, 0.6}));
  // Set by the words "at most the skill's rank" in the meaning of 42. This flag selects the rows
  // whose shipped values the hero test holds to the cap.
  EXPECT_EQ(rows[1]["valueAtMostRank"], true);
}

TEST(SkillTablesReader, ItemKindsAndPseudoItemsOneRowAName) {
  const Json items = readClean("items");
  // Lists in one row are paired by position: HEAD takes 2 and "head", FACE takes 3 and "face". A
  // name given as "also" becomes a row of its own with the same value and text, and a text of
  // "none" becomes null.
  EXPECT_EQ(items["kinds"], Json::parse(R"([
      {"name": "HEAD", "value": 2, "text": "head"}, {"name": "FACE", "value": 3, "text": "face"},
      {"name": "GUNS", "value": 11, "text": "guns"},
      {"name": "SPECIAL", "value": 11, "text": "guns"},
      {"name": "GOICCI", "value": 10010, "text": null}])"));
  // The ids in the text carry a typographic minus sign, not a hyphen, and must still come out
  // negative. The remark about ids at or below −1000 adds no rows.
  EXPECT_EQ(items["pseudoItems"], Json::parse(R"([{"id": -100, "name": "Calm Winds"},
      {"id": -101, "name": "Windy"}, {"id": -1000, "name": "CheckIn Badge"}])"));
}

TEST(SkillTablesReader, ItemSkillTablesSpreadRunsOfOffsets) {
  const Json skills = readClean("item_skills");
  // A single offset and a run may share a cell: 3900 stays as it is and 3903-3905 becomes three
  // entries.
  EXPECT_EQ(skills["inputTables"]["rangeTable"],
            Json::parse(R"({"values": [2, 3, 4], "entries": [3900, 3903, 3904, 3905]})"));
  // A range is either a number or the name of an input table to be looked up by input. The row for
  // 3903-3904 becomes two equal entries, and a skill that picks its user has no range.
  EXPECT_EQ(skills["actives"], Json::parse(R"([{"offset": 700, "picks": "ally", "range": 1},
      {"offset": 3903, "picks": "any", "range": "rangeTable"},
      {"offset": 3904, "picks": "any", "range": "rangeTable"},
      {"offset": 10010, "picks": "user"}])"));
  // The status cell gives one of three keys: modifier, make or remove. Remarks such as "its
  // defaults" or "the same as 3910" leave no trace, and no entry is made for 3910.
  EXPECT_EQ(skills["areaGrenades"], Json::parse(R"([
      {"offset": 3904, "kind": "ACID", "piercing": 33,
       "modifier": {"defenseFactor": 0.9, "duration": 1}},
      {"offset": 3905, "kind": "FIRE", "piercing": 33, "make": "Burn"},
      {"offset": 3907, "kind": "SONIC", "piercing": 33, "remove": "SonarVision"},
      {"offset": 3911, "kind": "PSYCHIC", "piercing": 5, "make": "Intoxicate"}])"));
  EXPECT_EQ(skills["gearPassives"], Json::parse(R"([{"offset": 7110,
      "removes": ["Cold", "IceWeak"], "makes": ["ColdResistant", "IceResistant"]}])"));
}

TEST(SkillTablesReader, WhatDoesNotReadIsNamed) {
  struct Case {
    const char* name;
    std::string from, to;
    std::string problem;  // a part of the problem's words
  };
  // Each case spoils one spot of a text that otherwise reads without problems. The phrases run on
  // into the next cell to hit the right row: `MELEE` followed by `PSYCHIC` is found only in the
  // monster table, and 41 followed by "the reach" only in the table of meanings. Renaming that 41
  // to 43 leaves skill 41 without a meaning.
  const std::vector<Case> cases{
      {"a member outside its group", "| `MELEE` | `PSYCHIC`", "| `MELLE` | `PSYCHIC`", "reach"},
      {"a spec field it does not know", "self `WOUNDED`", "self `WOUNDED`; `range` 2", "range"},
      {"a set short of its entries", "This set specifies two entries.",
       "This set specifies four entries.", "says 4 entries, its tables give 2"},
      {"a skill with no meaning given", "| `ATTACK` + 41 | the reach", "| `ATTACK` + 43 | the reach",
       "no row says what its value means"},
      {"a piercing that is no number", "| 33 | `Burn`", "| many | `Burn`", "area grenades"},
      {"a kind outside its group", "HEAD, FACE", "HEAD, FACET", "FACET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Problems problems;
    skills::transcribe(replaced(kText, c.from, c.to), problems);
    // Must stop the case here, because front() below needs at least one problem.
    ASSERT_FALSE(problems.empty());
    bool named = false;
    // One change may raise several problems, so it is enough that one of them contains the
    // expected words.
    for (const std::string& problem : problems.list())
      named = named || problem.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << problems.list().front();
  }
}

}  // namespace
}  // namespace mdtables
