// The skill registry: the families merged in order, the hero attack rows it insists on, the
// staging default by id, and the shipped families side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "attack_skill_fixture.hpp"
#include "battle/skills/attack_monster.hpp"
#include "battle/skills/skills.hpp"
#include "platform/guard.hpp"
#include "util/util_tables.hpp"

namespace vostrel::testing {
namespace {

namespace skills = battle::skills;
using skills::SkillFamilies;
using skills::Skills;
using skills::SkillTable;
namespace S = C::SKILLS;

// An entry that completes at once, told apart by its spec's `mark`.
battle::SkillEntry marked(int mark, std::optional<bool> isStaged = std::nullopt) {
  skills::SkillSpec spec;
  spec.isStaged = isStaged;
  platform::Json json = spec.toJson();
  // The mark is written into the JSON after the spec is turned into it, so it travels with the
  // entry and later tells which family an entry came from.
  json["mark"] = mark;
  return {json, [](battle::SkillCall&, Completion done) { done(); }};
}

// Answers yes for every id, for the tests that are not about the hero attack rows.
bool anyRow(int) { return true; }

std::vector<SkillTable*> inMergeOrder(SkillFamilies& f) {
  // The order is the rule under test: a later table wins over an earlier one. The pointers lead
  // into the caller's families, so they must not be used once those are moved away.
  return {&f.basic,         &f.leader,          &f.attackHero, &f.tacticalHero,
          &f.attackMonster, &f.tacticalMonster, &f.item};
}

TEST(SkillRegistry, AnIdInSeveralFamiliesKeepsTheLaterEntry) {
  constexpr int kId = S::ITEM + 5;
  // Each round puts the id into one more family. With last = 2 the first three tables hold marks
  // 0, 1 and 2, and the registry must answer 2.
  for (std::size_t last = 0; last < 7; ++last) {
    SkillFamilies families;
    const std::vector<SkillTable*> tables = inMergeOrder(families);
    for (std::size_t n = 0; n <= last; ++n) (*tables[n])[kId] = marked(static_cast<int>(n));
    const Skills registry(std::move(families), anyRow);
    ASSERT_NE(registry.find(kId), nullptr);
    EXPECT_EQ(registry.find(kId)->spec["mark"], static_cast<int>(last)) << last;
    // The id stays one entry however many families held it.
    EXPECT_EQ(registry.size(), 1u);
  }
}

TEST(SkillRegistry, BasicHoldsItsTwentySixIdsEachRegisteredOnce) {
  UnitWorld world({"S"});
  const SkillTable basic = skills::basicSkills({world.presenter});
  // Built from the id lists and not from the table, so an id missing from the table and one too
  // many both show in the comparison.
  std::set<int> expected(skills::kUniversalActionIds.begin(), skills::kUniversalActionIds.end());
  for (int kind : C::CHARACTERS::KINDS::ALL) expected.insert(S::DEFAULT + kind);
  for (int object : skills::kDropObjectIds) expected.insert(S::DEFAULT + object);
  std::set<int> held;
  for (const auto& [id, entry] : basic) {
    held.insert(id);
    EXPECT_TRUE(entry.apply) << id;
    EXPECT_EQ(entry.spec["filter"], C::EFFECTS::FILTER::NONE) << id;
    EXPECT_EQ(entry.spec["reach"], C::EFFECTS::REACH::ANY) << id;
    // With no isStaged of their own, these entries take the default that goes with their id.
    EXPECT_FALSE(entry.spec.contains("isStaged")) << id;
  }
  EXPECT_EQ(held, expected);
  // The number is checked by itself because a change to the id lists would alter both sides of the
  // comparison above.
  EXPECT_EQ(held.size(), 26u);

  // A copy that already holds the focus and assist ids, so adding them again must throw. Within
  // one family a repeated id is an error, unlike an id repeated across families, where the later
  // one wins.
  SkillTable again = basic;
  try {
    skills::addFocusAndAssist(again, {world.presenter});
    FAIL() << "a second registration went through";
  } catch (const util::DuplicateKey& e) {
    EXPECT_EQ(std::string(e.what()), "DUPE KEY:" + std::to_string(S::FOCUS));
  }
}

TEST(SkillRegistry, ShippedFamiliesShareNoIdAndTheMonsterAliasIsOneEntry) {
  UnitWorld world({"S"});
  SkillFamilies families = Skills::shippedFamilies({world.presenter});
  std::size_t total = 0;
  std::set<int> seen;
  for (SkillTable* table : inMergeOrder(families)) {
    total += table->size();
    // insert reports false for an id already seen, so an id shared by two families fails here and
    // would otherwise be hidden by the merge.
    for (const auto& [id, entry] : *table) EXPECT_TRUE(seen.insert(id).second) << id;
  }
  EXPECT_EQ(families.basic.size(), 26u);
  EXPECT_EQ(families.attackHero.size(), 27u);
  EXPECT_EQ(families.attackMonster.size(), skills::monsterAttackIds().size());
  // Lock Jaw serves the pack under a second id.
  const int lockJaw = S::ATTACK + 10082, packLockJaw = S::ATTACK + 11300;
  ASSERT_TRUE(families.attackMonster.contains(packLockJaw));
  // Both ids must carry equal specs, or the pack would fight with a different skill than the one
  // it borrows.
  EXPECT_EQ(families.attackMonster.at(packLockJaw).spec, families.attackMonster.at(lockJaw).spec);

  const platform::Json rows = heroAttackSkillRows();
  // The families are moved in, so every check on them has to come before this line.
  const Skills registry(std::move(families),
                        [&rows](int id) { return rows.contains(std::to_string(id)); });
  // The merged size equals the sum of the tables just because no id is shared. One overlap would
  // make it smaller.
  EXPECT_EQ(registry.size(), total);
  // The set iterates in ascending order, so this also requires ids() to be sorted.
  EXPECT_EQ(registry.ids(), std::vector<int>(seen.begin(), seen.end()));
  // Every family in: 282 ids, the three aliases (Lock Jaw, the sunflower's focus and assist,
  // Kouta's innate) among them.
  EXPECT_EQ(registry.size(), 282u);
}

TEST(SkillRegistry, AHeroAttackWithoutItsRowStopsTheLoad) {
  struct Case {
    int id;
    bool stops;
  };
  // The cases mark the edges of the range that needs a row: S::ATTACK itself is outside,
  // S::MONSTER is still inside and the id after it is outside again.
  const Case cases[] = {
      {S::ATTACK + 10, true},     {S::ATTACK + 112, true},
      {S::MONSTER, true},         {S::MONSTER + 1, false},
      {S::ATTACK + 10010, false}, {S::ITEM + 3, false},
      {S::GEAR + 3, false},       {S::ATTACK, false},
      {S::DEFAULT + 1, false},    {S::TACTICAL::FOCUS + 10, false},
  };
  for (const Case& c : cases) {
    SkillFamilies families;
    families.attackHero[c.id] = marked(1);
    // A second entry in another family, which must not be looked up even when the hero attack is.
    families.basic[S::FOCUS] = marked(2);
    std::vector<int> askedFor;
    // Notes each id it is asked about and finds no row, so the test can tell a lookup that was
    // skipped from one that was answered.
    const auto noRows = [&askedFor](int id) {
      askedFor.push_back(id);
      return false;
    };
    if (!c.stops) {
      EXPECT_NO_THROW(Skills(std::move(families), noRows)) << c.id;
      // Outside the range the lookup is not made at all, which is stricter than ignoring its
      // answer.
      EXPECT_TRUE(askedFor.empty()) << c.id;
      continue;
    }
    try {
      Skills registry(std::move(families), noRows);
      ADD_FAILURE() << c.id << " loaded without its row";
    } catch (const skills::MissingHeroAttackSpec& e) {
      // The message gives the id without its base: S::ATTACK + 112 is reported as 112.
      EXPECT_EQ(std::string(e.what()),
                "Missing Spec for Hero Attack Skill: " + std::to_string(c.id % 100000));
    }
  }
}

TEST(SkillRegistry, TheMissingRowReachesTheUnhandledErrorHandler) {
  std::vector<platform::UnhandledError> reported;
  // The handler is global and refers to a local vector, so the previous one is kept to be put back
  // before the test ends.
  const platform::UnhandledErrorHandler previous = platform::setUnhandledErrorHandler(
      [&reported](const platform::UnhandledError& e) { reported.push_back(e); });
  // The exception stops at guarded, which passes it to the handler and lets the code after it run.
  platform::guarded("skills", [] {
    SkillFamilies families;
    families.attackHero[S::ATTACK + 21] = marked(1);
    Skills registry(std::move(families), [](int) { return false; });
  });
  // Restored before the assertions, because a failed ASSERT leaves the test at once and would skip
  // this step.
  platform::setUnhandledErrorHandler(previous);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].message, "Missing Spec for Hero Attack Skill: 21");
}

TEST(SkillRegistry, StagingFollowsTheIdUnlessTheSpecSaysOtherwise) {
  struct Case {
    const char* base;
    int id;
    bool staged;
  };
  const Case cases[] = {
      {"universal", S::PUSH, true},
      {"DEFAULT", S::DEFAULT + C::CHARACTERS::KINDS::HUMAN, false},
      {"LEADER", S::LEADER + 10, false},
      {"TACTICAL FOCUS", S::TACTICAL::FOCUS + 10, false},
      {"TACTICAL ASSIST", S::TACTICAL::ASSIST + 10, false},
      {"TACTICAL MOVE", S::TACTICAL::MOVE + 10, false},
      {"TACTICAL REACTIVE", S::TACTICAL::REACTIVE + 10, false},
      {"hero ATTACK", S::ATTACK + 10, true},
      {"monster ATTACK", S::ATTACK + 10010, true},
      {"ITEM", S::ITEM + 3, false},
      {"GEAR", S::GEAR + 3, false},
  };
  // Three rounds over the same ids: no wish in the spec, forced on and forced off. A set value
  // wins in both directions, and an unset one leaves the choice to the id.
  for (const std::optional<bool> forced :
       {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
    SkillFamilies families;
    // All ids go into the item family whatever their base, which shows that staging depends on the
    // id and not on the table that holds the entry.
    for (const Case& c : cases) families.item[c.id] = marked(0, forced);
    const Skills registry(std::move(families), anyRow);
    for (const Case& c : cases) {
      EXPECT_EQ(registry.isStaged(c.id), forced.value_or(c.staged))
          << c.base << (forced ? (*forced ? " forced on" : " forced off") : "");
    }
  }
  const Skills empty(SkillFamilies{}, anyRow);
  // S::PUSH is staged by its id, yet an id the registry does not hold answers false.
  EXPECT_FALSE(empty.isStaged(S::PUSH));
}

TEST(SkillRegistry, AnswersTheUnitsAndTheGameModelByNumber) {
  SkillFamilies families;
  families.basic[S::FOCUS] = marked(7);
  const Skills registry(std::move(families), anyRow);
  // One registry serves two interfaces: the units get the whole entry through find, the game model
  // just the spec through specOf. Both answer null for an unknown id.
  const battle::SkillRegistry& units = registry;
  const vostrel::SkillRegistry& model = registry;
  ASSERT_NE(units.find(S::FOCUS), nullptr);
  EXPECT_EQ(units.find(S::ASSIST), nullptr);
  ASSERT_NE(model.specOf(S::FOCUS), nullptr);
  EXPECT_EQ((*model.specOf(S::FOCUS))["mark"], 7);
  EXPECT_EQ(model.specOf(S::ASSIST), nullptr);
}

TEST(SkillRegistry, ASpecWritesOneConditionAsAMemberAndSeveralAsAList) {
  namespace Cond = C::EFFECTS::CONDITIONS;
  skills::SkillSpec spec = skills::SkillSpec::plain(C::EFFECTS::TARGET::RANGE);
  spec.conditions.self = {Cond::WOUNDED, Cond::MOVED};
  spec.conditions.other = {};
  spec.conditions.target = {Cond::NOT_PRONE};
  spec.range = 3;
  spec.rate = 0.25;
  spec.damageTable = {{1, 2, 3}};
  const platform::Json json = spec.toJson();
  // Two conditions become a list, a single one a bare value, and the empty "other" leaves no
  // member behind.
  EXPECT_EQ(json["conditions"],
            (platform::Json{{"self", {Cond::WOUNDED, Cond::MOVED}}, {"target", Cond::NOT_PRONE}}));
  EXPECT_EQ(json["range"], 3);
  EXPECT_EQ(json["rate"], 0.25);
  EXPECT_EQ(json["damageTable"], (platform::Json{1, 2, 3}));
  // Fields that were not set are left out, not written as null, so they cannot override anything
  // when records are merged.
  EXPECT_FALSE(json.contains("modulus"));
  EXPECT_FALSE(json.contains("isStaged"));
  // The pipeline's effect reads it back.
  platform::Json record = json;
  record["id"] = S::ITEM + 1;
  const battle::Effect effect = battle::Effect::fromRecord(record);
  // Reading accepts both forms and yields a list again, so the short form loses nothing.
  EXPECT_EQ(effect.conditions.self, (std::vector<int>{Cond::WOUNDED, Cond::MOVED}));
  EXPECT_EQ(effect.range, 3);
  EXPECT_EQ(effect.target, C::EFFECTS::TARGET::RANGE);
}

TEST(SkillRegistry, ARowFieldOfTheWrongTypeLeavesTheSpecsOwnValue) {
  skills::SkillSpec spec = skills::SkillSpec::plain(C::EFFECTS::TARGET::RANGE);
  spec.rate = 0.5;
  spec.range = 2;
  spec.isStaged = false;
  const platform::Json specJson = spec.toJson();
  // "high" is no number and 1 is no boolean, so rate stays 0.5 and isStaged stays false, while the
  // range of 3 replaces the 2.
  const platform::Json override{{"rate", "high"}, {"range", 3}, {"isStaged", 1}};
  // The row's target and kind have the wrong type as well. The target falls back to the spec's,
  // and kind, which the spec does not set, stays empty.
  const platform::Json row{{"target", "everyone"}, {"kind", 4}, {"values", {1, 2, 3}}};
  const battle::SkillRef reference = battle::SkillRef::of(S::ATTACK + 10);
  // The merge takes pointers, so the records have to be named locals that live through the call.
  const battle::Effect effect =
      battle::Effect::fromRecord(battle::mergeEffectRecord({.spec = &specJson,
                                                            .dataOverride = &override,
                                                            .reference = &reference,
                                                            .skillTemplate = &row,
                                                            .unitOverride = nullptr}));
  EXPECT_EQ(effect.rate, 0.5);
  EXPECT_EQ(effect.range, 3) << "a well-typed field still overrides";
  EXPECT_EQ(effect.isStaged, false);
  EXPECT_EQ(effect.target, C::EFFECTS::TARGET::RANGE);
  EXPECT_FALSE(effect.kind);
  // A field without a typed member of its own is kept as raw JSON, so a skill can still read it.
  EXPECT_EQ(effect.fields["values"], (platform::Json{1, 2, 3}));
}

TEST(SkillRegistry, TheShippedSkillsTableLetsTheShippedFamiliesLoad) {
  std::ifstream file(std::string(VOSTREL_DATA_DIR) + "/spec/skills.json");
  // Ends the test with the file's name, since parsing an unopened stream would fail with a less
  // helpful message.
  ASSERT_TRUE(file) << "data/spec/skills.json";
  const platform::Json rows = platform::Json::parse(file);
  UnitWorld world({"S"});
  // An optional lets the registry be built inside the check below and still be held outside it.
  std::optional<Skills> registry;
  // Ties code to data: a shipped hero attack whose id has no row in the table makes this throw.
  EXPECT_NO_THROW(registry.emplace(Skills::shippedFamilies({world.presenter}),
                                   [&rows](int id) { return rows.contains(std::to_string(id)); }));
}

}  // namespace
}  // namespace vostrel::testing
