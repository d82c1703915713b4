// The heroes as they ship: the nine heroes and their alternate forms, the values of their
// attack skills by rank, the combos that fire those skills, and the cash a skill rank costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/defines.hpp"
#include "data/spec_tables.hpp"
#include "shipped_data.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;
namespace S = C::SKILLS;

constexpr int kRanks = 5;
constexpr int kHeroSkills = 3;  // a hero on the hero team uses its first three attack skills

// What a skill's value may be at rank r: from `low` to `high`, or to r where the skill reads
// a table of ratios no longer than its rank allows.
enum class Top { Fixed, Rank };

struct ValueBound {
  int skill;
  const char* meaning;
  int low;
  int high;
  Top top = Top::Fixed;
};

constexpr int kPercent = 100;
// A zone of control holds the eight cells around its unit: a skill spread over the acting
// unit's zone reaches 8 units, one spread around its target the target and 8 more.
constexpr int kOwnZone = 8;
constexpr int kAroundTarget = 9;
// The farthest two cells of the 9 x 5 board lie 8 + 4 apart.
constexpr int kBoardReach = 12;
constexpr int kFinishingBlow = 999;  // the largest damage a skill of the game writes
constexpr int kUncapped = INT_MAX;

constexpr std::array<ValueBound, 27> kValueBounds{{
    {S::ATTACK + 10, "speed loss, percent", 1, kPercent},
    {S::ATTACK + 11, "defence loss, percent", 1, kPercent},
    {S::ATTACK + 12, "hit points at which a unit sleeps, percent", 1, kPercent},
    {S::ATTACK + 20, "piercing added, points", 1, kPercent},
    {S::ATTACK + 21, "units with amnesia, around the target", 1, kAroundTarget},
    {S::ATTACK + 22, "splash damage, percent of the attack", 1, kPercent},
    {S::ATTACK + 30, "extra hits", 1, 5},
    {S::ATTACK + 31, "units taunted, in the own zone", 1, kOwnZone},
    {S::ATTACK + 32, "units pushed, in the own zone", 1, kOwnZone},
    {S::ATTACK + 40, "extra damage, percent of the attack", 1, kPercent},
    {S::ATTACK + 41, "dash, cells", 1, kBoardReach},
    {S::ATTACK + 42, "units the shuriken hits", 1, 0, Top::Rank},
    {S::ATTACK + 50, "defence loss, percent", 1, kPercent},
    {S::ATTACK + 51, "blade damage, percent of the attack", 1, kPercent},
    {S::ATTACK + 52, "throw, cells", 1, kBoardReach},
    {S::ATTACK + 60, "not read; the movement loss is the rank", 1, 0, Top::Rank},
    {S::ATTACK + 61, "links beyond the target", 0, 0, Top::Rank},
    {S::ATTACK + 62, "speed drained, percent", 1, kPercent},
    {S::ATTACK + 70, "speed loss, percent", 1, kPercent},
    {S::ATTACK + 71, "damage of the flame and the burn", 1, kFinishingBlow},
    {S::ATTACK + 72, "healing, percent of the attack", 1, kPercent},
    {S::ATTACK + 80, "defence loss and piercing, percent", 1, kPercent},
    {S::ATTACK + 81, "berserk level", 1, kUncapped},
    {S::ATTACK + 82, "wound, percent of the hit points", 1, kPercent},
    {S::ATTACK + 110, "piercing added, points", 1, kPercent},
    {S::ATTACK + 111, "the copy's health, percent", 1, kPercent},
    {S::ATTACK + 112, "units confused, around the target", 1, kAroundTarget},
}};

std::string at(int skill) { return std::to_string(skill); }

TEST(HeroSkills, TheTableCoversEveryHerosFirstThreeSkills) {
  std::set<int> listed;
  for (const ValueBound& bound : kValueBounds) listed.insert(bound.skill);
  std::set<int> heroSkills;
  for (const int hero : C::CHARACTERS::HEROES::ALL)
    for (int k = 0; k < kHeroSkills; ++k) heroSkills.insert(S::ATTACK + hero + k);
  EXPECT_EQ(listed, heroSkills);
}

TEST(HeroSkills, EveryValueKeepsItsBoundAndRisesWithTheRank) {
  ShippedData data;
  const Json skills = data.get("skills");
  for (const ValueBound& bound : kValueBounds) {
    SCOPED_TRACE(at(bound.skill) + " " + bound.meaning);
    ASSERT_TRUE(skills.contains(at(bound.skill)));
    const Json& values = skills.at(at(bound.skill)).at("values");
    ASSERT_TRUE(values.is_array());
    ASSERT_EQ(values.size(), static_cast<std::size_t>(kRanks));
    for (int rank = 1; rank <= kRanks; ++rank) {
      const Json& value = values[rank - 1];
      // The description shows the value as a whole number.
      ASSERT_TRUE(value.is_number_integer()) << "rank " << rank << ": " << value;
      const int high = bound.top == Top::Rank ? rank : bound.high;
      EXPECT_GE(value.get<int>(), bound.low) << "rank " << rank;
      EXPECT_LE(value.get<int>(), high) << "rank " << rank;
      if (rank > 1) {
        EXPECT_GT(value.get<int>(), values[rank - 2].get<int>()) << "rank " << rank;
      }
    }
  }
}

// An attack always holds two spheres of the attacker's own boost kind and one of each other
// kind (its own boost and the team's four), whoever supports it.
std::map<int, int> spheresOfAnAttackBy(int ownKind) {
  std::map<int, int> spheres;
  for (int kind = C::BOOSTS::KINDS::ATTACK; kind <= C::BOOSTS::KINDS::MAX; ++kind)
    spheres[kind] = 1;
  ++spheres[ownKind];
  return spheres;
}

// The spheres a combo takes: a combo of one kind needs two in a row.
std::map<int, int> spheresTakenBy(const std::vector<int>& combo) {
  std::map<int, int> taken;
  for (const int kind : combo) ++taken[kind];
  if (taken.size() == 1) taken.begin()->second = std::max(taken.begin()->second, 2);
  return taken;
}

TEST(HeroSkills, EveryComboCanBeCompletedWithTheSpheresAnyAttackHas) {
  ShippedData data;
  const Json skills = data.get("skills");
  const Json characters = data.get("characters");
  for (const int hero : C::CHARACTERS::HEROES::ALL) {
    const std::map<int, int> spheres =
        spheresOfAnAttackBy(characters.at(at(hero)).at("boost").get<int>());
    std::set<std::vector<int>> combos;
    for (int k = 0; k < kHeroSkills; ++k) {
      const int skill = S::ATTACK + hero + k;
      SCOPED_TRACE(at(skill));
      const std::vector<int> combo = skills.at(at(skill)).at("combo").get<std::vector<int>>();
      ASSERT_FALSE(combo.empty());
      for (const auto& [kind, count] : spheresTakenBy(combo)) {
        ASSERT_TRUE(spheres.contains(kind)) << "kind " << kind << " is no boost kind";
        EXPECT_LE(count, spheres.at(kind)) << "kind " << kind;
      }
      combos.insert(combo);
    }
    EXPECT_EQ(combos.size(), static_cast<std::size_t>(kHeroSkills))
        << "hero " << hero << " has two skills with one combo";
  }
}

// The forms of each hero, by the ids the text tables name them under.
const std::map<int, std::vector<int>> kForms{
    {C::CHARACTERS::HEROES::GOICCI, {11, 12}}, {C::CHARACTERS::HEROES::ADAM, {21, 22}},
    {C::CHARACTERS::HEROES::ASTRID, {31, 32, 33}}, {C::CHARACTERS::HEROES::FUMA, {41, 42}},
    {C::CHARACTERS::HEROES::ALICE, {51, 52}},  {C::CHARACTERS::HEROES::NIKITA, {61, 62}},
    {C::CHARACTERS::HEROES::LAZARUS, {71, 72}}, {C::CHARACTERS::HEROES::KUKU, {81, 82}},
    {C::CHARACTERS::HEROES::REI, {}},
};

TEST(HeroRows, EveryHeroAndFormHasARowAndEveryFormNamesItsHero) {
  ShippedData data;
  auto loaded = data::loadCharacterTemplates(data.spec());
  ASSERT_TRUE(std::holds_alternative<data::CharacterTemplates>(loaded))
      << std::get<data::DataError>(loaded).what();
  const auto& templates = std::get<data::CharacterTemplates>(loaded);
  for (const auto& [hero, forms] : kForms) {
    const data::CharacterTemplate* base = templates.find(hero);
    ASSERT_NE(base, nullptr) << hero;
    EXPECT_FALSE(base->parentId) << hero;
    EXPECT_EQ(base->team, C::TEAM::HERO) << hero;
    for (const int form : forms) {
      const data::CharacterTemplate* alter = templates.find(form);
      ASSERT_NE(alter, nullptr) << form;
      EXPECT_EQ(alter->parentId.value_or(form), hero) << form;
      EXPECT_EQ(alter->team, C::TEAM::HERO) << form;
      // A form is the same agent in another outfit: only its abilities differ.
      EXPECT_EQ(alter->attack, base->attack) << form;
      EXPECT_EQ(alter->defense, base->defense) << form;
      EXPECT_EQ(alter->health, base->health) << form;
      EXPECT_EQ(alter->speed, base->speed) << form;
    }
  }
}

TEST(HeroRows, TheNineHeroesShareOnePowerBudget) {
  ShippedData data;
  auto loaded = data::loadCharacterTemplates(data.spec());
  ASSERT_TRUE(std::holds_alternative<data::CharacterTemplates>(loaded));
  const auto& templates = std::get<data::CharacterTemplates>(loaded);
  const auto budget = [&](int hero) {
    const data::CharacterTemplate t = templates.templateOf(hero);
    return std::pair{t.attack.min + t.defense.min + t.health.min + t.speed.min,
                     t.attack.max + t.defense.max + t.health.max + t.speed.max};
  };
  const auto first = budget(C::CHARACTERS::HEROES::GOICCI);
  for (const int hero : C::CHARACTERS::HEROES::ALL) EXPECT_EQ(budget(hero), first) << hero;
}

// The hero abilities the skill families hold, as offsets above their base.
struct AbilityField {
  const char* field;
  int base;
  std::set<int> registered;
};

const std::array<AbilityField, 6> kAbilities{{
    {"defaultAbility", S::DEFAULT, {10, 12, 20, 22, 30, 40, 50, 60, 70, 80, 110}},
    {"leader", S::LEADER, {10, 12, 20, 30, 33, 40, 50, 60, 62, 70, 80, 110}},
    {"moveAbility", S::TACTICAL::MOVE, {20, 22, 30, 32, 70}},
    {"focusAbility", S::TACTICAL::FOCUS, {22, 32, 40}},
    {"assistAbility", S::TACTICAL::ASSIST, {10, 12, 33, 62, 70}},
    {"reactiveAbility", S::TACTICAL::REACTIVE, {60}},
}};

TEST(HeroRows, EachFormNamesItsOwnAbilitiesAndOtherwiseItsHeros) {
  ShippedData data;
  const Json characters = data.get("characters");
  for (const auto& [hero, forms] : kForms) {
    const Json& base = characters.at(at(hero));
    for (int k = 0; k < kRanks; ++k)
      EXPECT_EQ(base.at("skills").at(k), S::ATTACK + hero + k) << hero;
    for (const AbilityField& ability : kAbilities) {
      const int own = ability.registered.contains(hero) ? hero : 0;
      EXPECT_EQ(base.at(ability.field), ability.base + own) << hero << " " << ability.field;
    }
    for (const int form : forms) {
      const Json& alter = characters.at(at(form));
      // Forms fight with the hero's attack skills; the form's own ids are the hero's next ones.
      EXPECT_EQ(alter.at("skills"), base.at("skills")) << form;
      for (const AbilityField& ability : kAbilities) {
        const Json expected = ability.registered.contains(form) ? Json(ability.base + form)
                                                                : base.at(ability.field);
        EXPECT_EQ(alter.at(ability.field), expected) << form << " " << ability.field;
      }
    }
  }
}

constexpr std::array<const char*, 11> kQuotes{
    "ChooseQuote:A:", "ChooseQuote:B:", "ChooseQuote:C:", "StartQuote:A:", "StartQuote:B:",
    "StartQuote:C:",  "WinQuote:A:",    "WinQuote:B:",    "WinQuote:C:",   "FailQuote:A:",
    "FailQuote:B:"};

int quoteRows(const Json& english, int charId) {
  int rows = 0;
  for (const char* quote : kQuotes) rows += english.contains(quote + at(charId));
  return rows;
}

// A form without its own first choose quote speaks with its hero's quotes; one that has it
// speaks only its own, so a form gets all eleven or none.
TEST(HeroRows, EveryHeroHasAllElevenQuotesAndEveryFormAllOrNone) {
  ShippedData data;
  const Json english = data.get("lang.en");
  for (const auto& [hero, forms] : kForms) {
    EXPECT_EQ(quoteRows(english, hero), static_cast<int>(kQuotes.size())) << hero;
    for (const int form : forms) {
      const int rows = quoteRows(english, form);
      EXPECT_TRUE(rows == 0 || rows == static_cast<int>(kQuotes.size()))
          << form << " has " << rows << " of the eleven quotes";
    }
  }
}

// The next rank of a skill costs the hero's skill level + 1 in skill points and the cash
// entry of that number; the skill level counts each rank above 1 of the three skills.
TEST(SkillCashCost, EveryPurchaseHasAPriceAndPricesRise) {
  ShippedData data;
  const Json cost = data.get("skillCashCost");
  constexpr int kHighestPrice = kHeroSkills * (kRanks - 1);  // the buy that makes 5, 5, 5
  double previous = 0;
  for (int price = 1; price <= kHighestPrice; ++price) {
    SCOPED_TRACE(price);
    ASSERT_TRUE(cost.contains(at(price)));
    ASSERT_TRUE(cost.at(at(price)).is_number());
    EXPECT_GT(cost.at(at(price)).get<double>(), previous);
    previous = cost.at(at(price)).get<double>();
  }
  EXPECT_TRUE(data.get("skillOverrides").is_object());
}

}  // namespace
}  // namespace vostrel::testing
