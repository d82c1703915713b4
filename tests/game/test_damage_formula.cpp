// The damage formula and the hit or heal it leads to, through the acting unit's resolution:
// defence and piercing, dampening, the kind's factor taken twice, immunity, trigger damage
// that skips the defence, and the heal multiplier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>

#include "battle/units/damage_formula.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::DamageEntry;
using battle::Status;
namespace K = C::DAMAGE::KINDS;

// One attack or heal with the state it meets and the state it must leave. The test puts defense,
// affinity and before on the target and healMultiplier on the attacker.
struct FormulaCase {
  const char* name;
  DamageEntry entry;  // target filled in by the test
  double defense = 0;
  std::optional<Status> affinity;  // held by the target
  battle::Wounds before{};
  double healMultiplier = 100;  // the attacker's, percent
  // Left empty for heals, which skips the formula check.
  std::optional<double> total;  // the formula's total, for a hit
  // Black comes first, then red. Lethal is the percentage that turns red: of a total of 70 at 60,
  // 42 are red and the other 28 black.
  battle::Wounds after{};
  const char* refusal = nullptr;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FormulaCase;
// failures then print the name.
void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }

// A bonus of 0 and a multiplier of 1 change nothing, so the totals depend only on what each case
// sets.
DamageEntry hit(double damage, double lethal, double piercing = 0) {
  DamageEntry e;
  e.damage = damage;
  e.lethal = lethal;
  e.piercing = piercing;
  e.damageBonus = 0;
  e.damageMultiplier = 1;
  return e;
}

// Works on its own copy, so a case can change one field inside the initialiser list.
DamageEntry with(DamageEntry e, auto edit) {
  edit(e);
  return e;
}

DamageEntry heal(double amount, std::optional<std::string_view> kind = std::nullopt) {
  DamageEntry e;
  e.heal = amount;
  if (kind) e.kind = std::string(*kind);
  return e;
}

class DamageFormulaCases : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(DamageFormulaCases, TotalAndWounds) {
  const FormulaCase& c = GetParam();
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  a.state().stats["healMultiplier"] = c.healMultiplier;
  t.state().stats["defense"] = c.defense;
  // Well above the largest hit here, 9999, so no case wounds the target past its maximum.
  t.state().stats["hpMax"] = 20000;
  // The hp field holds wounds taken, not points left, so a heal lowers it.
  t.state().hp = c.before;
  if (c.affinity) t.state().statusEffects.set(*c.affinity, {});
  DamageEntry e = c.entry;
  // The target exists only once the world is built, so the case cannot carry it.
  e.target = &t;

  // The formula is checked by itself before the hit is applied, so a failure shows which of the
  // two went wrong.
  if (c.total) {
    const std::string kind = e.kind.value_or(std::string(K::NORMAL));
    EXPECT_DOUBLE_EQ(battle::damageFormula(e, a, t, kind).total, *c.total);
  }
  battle::ActionResults results;
  results.damageList.push_back(e);
  bool done = false;
  a.applyDamage(&t, results, [&] { done = true; });
  world.settle();
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(t.getBlackDamage(), c.after.black);
  EXPECT_DOUBLE_EQ(t.getRedDamage(), c.after.red);
  const auto& calls = world.presenter.calls;
  const std::string refusal =
      "displayMessage " + std::to_string(t.getId()) + " " + (c.refusal ? c.refusal : "") + " red";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), refusal), c.refusal ? 1 : 0);
}

// With fire resistance the formula gives 57, yet the wounds add up to 17 + 26 = 43, because the
// factor is taken again when the hit lands. Immunity still gives a total of 1 but leaves no wound.
// A heal of 10 at 150 percent is worth 15: a plain one takes black from 20 to 5 and leaves red
// alone, while a serious one clears 5 black and spends the other 10 on red.
INSTANTIATE_TEST_SUITE_P(
    DamageFormula, DamageFormulaCases,
    ::testing::Values(
        FormulaCase{"defence 20 leaves 70", hit(100, 60), 20, {}, {}, 100, 70, {28, 42}},
        FormulaCase{"half piercing leaves 73", hit(100, 60, 50), 20, {}, {}, 100, 73, {29, 44}},
        FormulaCase{"half dampening leaves 35",
                    with(hit(100, 60), [](DamageEntry& e) { e.attackDampening = 0.5; }), 20, {},
                    {}, 100, 35, {14, 21}},
        FormulaCase{"defence above the hit leaves 1", hit(10, 60), 50, {}, {}, 100, 1, {0, 1}},
        FormulaCase{"fire resistance counts twice",
                    with(hit(100, 60), [](DamageEntry& e) { e.kind = std::string(K::FIRE); }), 0,
                    Status::FireResistant, {}, 100, 57, {17, 26}},
        FormulaCase{"fire immunity resists",
                    with(hit(100, 60), [](DamageEntry& e) { e.kind = std::string(K::FIRE); }), 0,
                    Status::FireImmune, {}, 100, 1, {0, 0}, "Resist"},
        FormulaCase{"trigger damage skips the defence",
                    with(hit(9999, 100, 100), [](DamageEntry& e) { e.ignoreDamageRange = true; }),
                    20, {}, {}, 100, 9999, {0, 9999}},
        FormulaCase{"a heal of 10 at 150 percent heals 15 light wounds", heal(10), 0, {},
                    {20, 10}, 150, {}, {5, 10}},
        FormulaCase{"a serious heal heals serious wounds too", heal(10, K::SERIOUS), 0, {},
                    {5, 20}, 150, {}, {0, 10}}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& ch : name) {
        // GoogleTest allows only letters, digits and underscores in names, so "defence 20 leaves
        // 70" becomes "defence_20_leaves_70". The cast is needed because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace vostrel::testing
