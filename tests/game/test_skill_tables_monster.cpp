// The monster attack skills as registered, row by row and field by field, against the rows
// the design text gives (tests/data/skill_tables/monster_attack_skills.json): each id once,
// nothing more, and every spec field the text sets, with nothing it does not.
#include <gtest/gtest.h>

#include <set>

#include "battle/skills/attack_monster.hpp"
#include "battle/skills/monster_skill_kit.hpp"
#include "battle/units/unit_presenter.hpp"
#include "constants.hpp"
#include "monster_skill_bench.hpp"
#include "transcribed_skills.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace monster = battle::skills::monster;
namespace tables = skill_tables;

// The fields a monster skill's spec may carry; the text gives every one it sets.
const std::set<std::string> kSpecFields{"target", "filter", "reach", "conditions", "isStaged",
                                        "rate",   "modulus", "environment", "kind",
                                        "damageRatioTable"};

// The environment record the text describes, as the pipeline reads it: a weather to avoid is
// its negated code.
Json environmentOf(const Json& text) {
  Json out = Json::object();
  for (const auto& [facet, value] : text.items()) {
    const bool negated = value.is_object();
    const std::string name = negated ? value["not"].get<std::string>() : value.get<std::string>();
    const int code = tables::value(mdtables::names::environment(name), name);
    out[facet] = negated ? -code : code;
  }
  return out;
}

// Every difference between the registered spec and the row, in words.
std::vector<std::string> differences(const Json& row, const Json& spec) {
  std::vector<std::string> out;
  const auto expect = [&](const char* field, const Json& text, const Json& code) {
    if (text != code)
      out.push_back(std::string(field) + ": " + text.dump() + " in the text, " + code.dump() +
                    " in the code");
  };
  const auto field = [&](const char* name) { return spec.contains(name) ? spec[name] : Json(); };
  expect("target", tables::target(row), field("target"));
  expect("filter", tables::filter(row), field("filter"));
  expect("reach", tables::reach(row), field("reach"));
  expect("self condition", tables::selfCondition(row), spec["conditions"].value("self", Json()));
  expect("other condition", C::EFFECTS::CONDITIONS::NONE,
         spec["conditions"].value("other", Json()));
  expect("target condition", Json(), spec["conditions"].value("target", Json()));
  expect("kind", row.contains("kind") ? Json(tables::damageKind(row["kind"].get<std::string>()))
                                      : Json(),
         field("kind"));
  expect("rate", row.value("rate", Json()), field("rate"));
  expect("modulus", row.value("modulus", Json()), field("modulus"));
  expect("environment",
         row.contains("environment") ? environmentOf(row["environment"]) : Json(),
         field("environment"));
  expect("damageRatioTable", row.value("damageRatioTable", Json()), field("damageRatioTable"));
  // Staged "yes" leaves the field to the default, which stages a monster's attack skill.
  expect("staged", row["staged"], field("isStaged").is_null() ? Json(true) : field("isStaged"));
  if (row.contains("isStaged")) expect("isStaged", row["isStaged"], field("isStaged"));
  for (const auto& [name, value] : spec.items())
    if (!kSpecFields.contains(name)) out.push_back(name + ": set in the code, not in the text");
  return out;
}

struct Registered {
  UnitWorld world{{"E"}};
  battle::skills::SkillTable table = battle::skills::attackMonsterSkills({world.presenter});
  const Json& spec(int offset) const { return table.at(monster::idOf(offset)).spec; }
};

TEST(SkillTablesMonster, TheTextsRowsAreTheFamilysIdsOneForOne) {
  const Json& rows = tables::monsterRows();
  ASSERT_EQ(rows.size(), 103u);
  std::multiset<int> text;
  for (const Json& row : rows) text.insert(monster::idOf(row["offset"].get<int>()));
  const std::vector<int> ids = battle::skills::monsterAttackIds();
  EXPECT_EQ(text, std::multiset<int>(ids.begin(), ids.end()));
}

TEST(SkillTablesMonster, EverySpecFieldIsTheTexts) {
  const Registered registered;
  for (const Json& row : tables::monsterRows()) {
    const int offset = row["offset"].get<int>();
    SCOPED_TRACE(offset);
    ASSERT_TRUE(registered.table.contains(monster::idOf(offset)));
    if (row.contains("sameAs")) {
      EXPECT_EQ(registered.spec(offset), registered.spec(row["sameAs"].get<int>()));
      continue;
    }
    for (const std::string& difference : differences(row, registered.spec(offset)))
      ADD_FAILURE() << difference;
  }
}

// The row's main text is the first the text says it shows; a row that shows nothing has none.
TEST(SkillTablesMonster, EachRowsMainTextIsTheFirstItShows) {
  for (const Json& row : tables::monsterRows()) {
    if (row.contains("sameAs")) continue;
    const int offset = row["offset"].get<int>();
    const monster::SpecRow* code = monster::findRow(offset);
    ASSERT_NE(code, nullptr) << offset;
    const std::string first = row["shows"].empty() ? "" : row["shows"][0].get<std::string>();
    EXPECT_EQ(std::string(code->shows), first) << offset;
  }
}

// The target list as the pipeline gathers it for the row: the source's zone for ZOC and ALL,
// the target's zone without the target for SPLASH, the source for SELF; then the filter.
std::vector<Character*> listFor(const Json& row, Character& source, Character& target) {
  namespace T = C::EFFECTS::TARGET;
  namespace F = C::EFFECTS::FILTER;
  const int effectTarget = tables::target(row);
  std::vector<Character*> list{&target};
  if (effectTarget == T::ZOC || effectTarget == T::ALL) list = source.getTokensWithinZoc();
  if (effectTarget == T::SELF) list = {&source};
  if (effectTarget == T::SPLASH) {
    list = target.getTokensWithinZoc();
    std::erase(list, &target);
  }
  const int filter = tables::filter(row);
  if (filter == F::NOT_ALLY || filter == F::ENEMY) {
    std::erase_if(list, [&](const Character* u) {
      return source.isAlly(*u) || (filter == F::ENEMY && u->isNeutral());
    });
  }
  return list;
}

// Where the text says the ordinary hit lands, no path of the skill cancels it; where it says
// the hit is cancelled, without a condition, the skill cancels it when it acts.
TEST(SkillTablesMonster, TheOrdinaryHitLandsOrIsCancelledAsTheTextSays) {
  const std::vector<std::vector<std::string>> boards{{"EH."}, {"EH", "H."}, {".EH.", "...."}};
  for (const Json& row : tables::monsterRows()) {
    const std::string hit = row.value("ordinaryHit", "");
    if (hit != "lands" && hit != "cancelled") continue;
    const int offset = row["offset"].get<int>();
    for (const auto& board : boards) {
      SCOPED_TRACE(std::to_string(offset) + " on " + board.front());
      monster_bench::MonsterBench bench(board);
      Character& source = *bench.world.owned.at(0);
      Character& target = *bench.world.owned.at(1);
      ASSERT_EQ(bench.fire(offset, source, &target, listFor(row, source, target)), 1);
      EXPECT_EQ(bench.hitCancelled(), hit == "cancelled");
    }
  }
}

// A row whose spec the code builds wrongly must be named: the check above reads every field.
TEST(SkillTablesMonster, AChangedFieldIsNamed) {
  const Registered registered;
  const Json& flames = tables::monsterRow(10811);
  Json spec = registered.spec(10811);
  EXPECT_TRUE(differences(flames, spec).empty());
  spec["reach"] = C::EFFECTS::REACH::ANY;
  spec["range"] = 2;
  const std::string melee = std::to_string(C::EFFECTS::REACH::MELEE);
  const std::string any = std::to_string(C::EFFECTS::REACH::ANY);
  EXPECT_EQ(differences(flames, spec),
            (std::vector<std::string>{"reach: " + melee + " in the text, " + any + " in the code",
                                      "range: set in the code, not in the text"}));
}

}  // namespace
}  // namespace vostrel::testing
