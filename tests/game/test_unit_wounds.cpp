// Wounds: hits with their damage kinds, the fifth of light wounds that turns serious, heals
// and their refusals, the health tests and the state tests.
#include <gtest/gtest.h>

#include <ostream>
#include <variant>

#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using battle::Wounds;
namespace K = C::DAMAGE::KINDS;

// lethal is the share of the damage that becomes serious, or black; the rest is light, or red. A
// hit of 10 at 0.6 gives 6 black and 4 red.
struct Hit {
  double damage, lethal;
};
// With redOnly the heal stops once the red wounds are gone; otherwise what is left goes on to the
// black ones.
struct Heal {
  double amount;
  bool redOnly;
};
using Step = std::variant<Hit, Heal>;

struct WoundCase {
  const char* name;
  // Wounds are written red first, then black, here and in end.
  Wounds start;
  std::vector<Step> steps;
  std::vector<double> results;  // what each step returned
  Wounds end;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const WoundCase& c, std::ostream* os) { *os << c.name; }

class UnitWoundsSequence : public ::testing::TestWithParam<WoundCase> {};

TEST_P(UnitWoundsSequence, ResultsAndWounds) {
  // The steps run one after another on the same unit, so each starts from the wounds the last one
  // left.
  const WoundCase& c = GetParam();
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 100; }));
  u.state().hp = c.start;
  std::vector<double> results;
  for (const Step& step : c.steps) {
    battle::Outcome out;
    if (const auto* hit = std::get_if<Hit>(&step)) {
      out = u.dealDamage(hit->damage, hit->lethal, K::NORMAL);
    } else {
      const auto& heal = std::get<Heal>(step);
      out = heal.redOnly ? u.healRedDamage(heal.amount) : u.healDamage(heal.amount);
    }
    // Stops the test on a refusal, as the next line reads an optional that would then be empty. A
    // table step therefore has to be one that succeeds.
    ASSERT_TRUE(out);
    results.push_back(*out.amount);
  }
  ASSERT_EQ(results.size(), c.results.size());
  for (std::size_t k = 0; k < results.size(); ++k) EXPECT_DOUBLE_EQ(results[k], c.results[k]);
  EXPECT_DOUBLE_EQ(u.getBlackDamage(), c.end.black);
  EXPECT_DOUBLE_EQ(u.getRedDamage(), c.end.red);
}

// In the first case the first hit leaves 4 red and 6 black. The second turns a fifth of the 4,
// 0.8, black, giving 3.2 and 6.8, then adds its own 4 and 6: 7.2 and 12.8. A hit adds at least 1
// black, so 10 at lethal 0 returns 11. A heal returns what it really healed: 10 against 3 red and
// 4 black returns 7.
const WoundCase kWoundCases[] = {
    {"TwoHitsTurnAFifthSerious", {}, {Hit{10, 0.6}, Hit{10, 0.6}}, {10, 10}, {7.2, 12.8}},
    {"LethalZeroStillOneSerious", {}, {Hit{10, 0}}, {11}, {10, 1}},
    {"TinyHitIsOneSerious", {}, {Hit{0.4, 0.6}}, {1}, {0, 1}},
    {"RedHealStopsAtLight", {3, 4}, {Heal{5, true}}, {3}, {0, 4}},
    {"HealSpillsIntoSerious", {3, 4}, {Heal{5, false}}, {5}, {0, 2}},
    {"HealClearsBoth", {3, 4}, {Heal{10, false}}, {7}, {0, 0}},
    {"HitThenHeal", {}, {Hit{10, 0.6}, Heal{5, false}}, {10, 5}, {0, 5}},
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, UnitWoundsSequence, ::testing::ValuesIn(kWoundCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(UnitWounds, HitPointsFloorAndNeverGoNegative) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 100; }));
  u.dealDamage(10, 0.6, K::NORMAL);
  u.dealDamage(10, 0.6, K::NORMAL);
  EXPECT_EQ(u.getHp(), 80);
  // 100 less 0.5 is 99.5 and is floored to 99. Below, 1000 points of wounds give 0, not -900, and
  // count as knocked out.
  u.state().hp = {0.5, 0};
  EXPECT_EQ(u.getHp(), 99);
  u.state().hp = {500, 500};
  EXPECT_EQ(u.getHp(), 0);
  EXPECT_TRUE(u.isKO());
}

struct KindCase {
  const char* name;
  std::vector<Status> statuses;
  std::string_view kind;
  bool calculateOnly;
  // A refusal has no amount and gives its reason; a hit that goes through has an amount and an
  // empty reason.
  std::optional<double> amount;  // what came back, none when refused
  std::string reason;
  bool indestructibleLeft;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class UnitWoundsKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(UnitWoundsKinds, ImmunityResistanceWeaknessAndBlock) {
  const KindCase& c = GetParam();
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 100; }));
  for (Status s : c.statuses) {
    // Indestructible is limited here to a single use, so that the test can see whether the hit
    // spent it; the other statuses carry no data.
    const bool limited = s == Status::Indestructible;
    u.state().statusEffects.set(s, limited ? record({{"uses", 1}}) : record({}));
  }
  const battle::Outcome out = u.dealDamage(20, 0.5, c.kind, c.calculateOnly);
  EXPECT_EQ(out.amount, c.amount);
  EXPECT_EQ(out.reason, c.reason);
  if (!out) {
    EXPECT_EQ(u.state().hp, Wounds{});
  }
  EXPECT_EQ(u.hasStatus(Status::Indestructible), c.indestructibleLeft);
  if (const auto* kept = u.getData(Status::Indestructible)) {
    // The status itself remains after its last use is spent: the count falls to 0 and the unit
    // still has it.
    EXPECT_EQ((*kept)["uses"], c.calculateOnly ? 1.0 : 0.0) << "one use spent by a real hit";
  }
}

// Each hit is 20: resistance takes it to 15, weakness to 25. With both, resistance decides alone,
// as the two combined would give 18.75. Indestructible blocks a real hit before immunity is looked
// at, while a calculation passes over it, so the same pair answers Block in one case and Resist in
// the other.
const KindCase kKindCases[] = {
    {"ImmuneResists", {Status::FireImmune}, K::FIRE, false, {}, "Resist", false},
    {"ResistantTakesThreeQuarters", {Status::FireResistant}, K::FIRE, false, 15, "", false},
    {"WeakTakesMore", {Status::IceWeak}, K::ICE, true, 25, "", false},
    {"ResistanceBeforeWeakness", {Status::SonicResistant, Status::SonicWeak}, K::SONIC, true, 15,
     "", false},
    {"OtherKindUntouched", {Status::FireImmune}, K::ACID, true, 20, "", false},
    {"NormalHasNoAffinity", {Status::AcidWeak}, K::NORMAL, true, 20, "", false},
    {"BlockBeforeResistAndSpendsAUse", {Status::Indestructible, Status::FireImmune}, K::FIRE,
     false, {}, "Block", true},
    {"CalculationOnIndestructibleResists", {Status::Indestructible, Status::FireImmune}, K::FIRE,
     true, {}, "Resist", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnitWoundsKinds, ::testing::ValuesIn(kKindCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(UnitWounds, ObjectsTakeNoLightWounds) {
  UnitWorld world({"."});
  Character& crate = world.build(token(kObjectId, [&](TokenSpec& s) { s.hpMax = 50; }));
  crate.state().statusEffects.set(Status::Object, {});
  // Of the 10, the 6 serious points land and the 4 light ones are dropped, so the amount returned
  // is 6 as well.
  EXPECT_EQ(crate.dealDamage(10, 0.6, K::NORMAL).amount, 6);
  EXPECT_EQ(crate.state().hp, (Wounds{0, 6}));
}

TEST(UnitWounds, HealRefusals) {
  struct Row {
    const char* name;
    std::optional<Status> status;
    bool knockedOut;
    std::string reason;
  };
  for (const Row& r : {Row{"KnockedOut", {}, true, ""},
                       Row{"Cursed", Status::Curse, false, "Curse"},
                       Row{"Sunstruck", Status::Sunstruck, false, "Sunstruck"},
                       Row{"CurseFirst", Status::Curse, false, "Curse"}}) {
    UnitWorld world({"."});
    Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 100; }));
    // 110 points of wounds against 100 hit points knock the unit out, and that refusal comes with
    // an empty reason.
    u.state().hp = r.knockedOut ? Wounds{50, 60} : Wounds{5, 5};
    if (r.status) u.state().statusEffects.set(*r.status, {});
    // This row gets both statuses, to show that Curse is the reason given when both would refuse.
    if (std::string(r.name) == "CurseFirst") u.state().statusEffects.set(Status::Sunstruck, {});
    for (bool redOnly : {true, false}) {
      const auto out = redOnly ? u.healRedDamage(5) : u.healDamage(5);
      EXPECT_FALSE(out) << r.name;
      EXPECT_EQ(out.reason, r.reason) << r.name;
    }
  }
}

TEST(UnitWounds, DamageRatioOfCurrentHitPoints) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 10; }));
  u.state().hp = {0, 3};  // 7 hit points
  // Half of 7 is 3.5, which comes out as 4. With no hit points left the hit below is still 1.
  EXPECT_EQ(u.dealDamageRatio(0.5, 1, K::NORMAL).amount, 4);
  u.state().hp = {0, 10};
  EXPECT_EQ(u.dealDamageRatio(0.5, 1, K::NORMAL).amount, 1);
}

TEST(UnitWounds, HealthThresholds) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 100; }));
  struct Row {
    double black;
    bool weak, healthy, maxed;
  };
  // Hit points are 100 less black. Healthy includes exactly half, 50, but not 49; weak begins
  // below a quarter, so 25 is not weak and 24 is. Maxed needs no wounds at all.
  for (const Row& r : {Row{0, false, true, true}, Row{50, false, true, false},
                       Row{51, false, false, false}, Row{75, false, false, false},
                       Row{76, true, false, false}}) {
    u.state().hp = {0, r.black};
    EXPECT_EQ(u.isWeak(), r.weak) << r.black;
    EXPECT_EQ(u.isHealthy(), r.healthy) << r.black;
    EXPECT_EQ(u.isMaxed(), r.maxed) << r.black;
  }
}

TEST(UnitWounds, StateTests) {
  UnitWorld world({"."});
  Character& u = world.build(token(kMonsterId, [&](TokenSpec& s) { s.hpMax = 100; }));
  Character& attacker = world.build(token(kMonsterId));
  u.state().statusEffects.set(Status::Berserk, {});
  u.state().statusEffects.set(Status::Sleep, {});
  EXPECT_TRUE(u.isOutOfCombat());
  EXPECT_FALSE(u.isBrokenMind());
  EXPECT_TRUE(u.isFlatFooted(attacker));

  UnitWorld hidden({"."});
  Character& target = hidden.build(token(kMonsterId));
  Character& sneak = hidden.build(token(kMonsterId));
  // The statuses pile up on the same target from here on, so the order of these steps matters.
  // SonarVision does not help it against a hidden attacker; IgnoreObstacles does.
  sneak.state().statusEffects.set(Status::Hide, {});
  target.state().statusEffects.set(Status::SonarVision, {});
  EXPECT_TRUE(target.isFlatFooted(sneak));
  target.state().statusEffects.set(Status::IgnoreObstacles, {});
  EXPECT_FALSE(target.isFlatFooted(sneak));
  target.state().statusEffects.set(Status::Prone, {});
  EXPECT_FALSE(target.isFlatFooted(sneak));  // the hidden attacker's rule decides alone
  // Used as its own attacker, the target faces one that is not hidden, so now Prone counts.
  EXPECT_TRUE(target.isFlatFooted(target));
  // Teleporting outweighs Prone, which is still set.
  target.state().statusEffects.set(Status::Teleporting, {});
  EXPECT_FALSE(target.isFlatFooted(target));

  Character& rotting = hidden.build(token(kMonsterId));
  rotting.state().statusEffects.set(Status::Poison, {});
  EXPECT_TRUE(rotting.isDecaying());
  // Poison is still set, but Immutable overrides it.
  rotting.state().statusEffects.set(Status::Immutable, {});
  EXPECT_FALSE(rotting.isDecaying());
}

TEST(UnitWounds, TheTentativeDamageCountsTheAttackBoostsOfTheCellAttackedFrom) {
  struct Case {
    const char* what;
    int attack, defense, targetHp;
    std::optional<Cell> from;
    double damage;
    // True when the damage is at least the target's hit points: 5 against 5 knocks out, 5 against
    // 6 does not.
    bool knocksOut;
  };
  // An attack boost lies on (2, 1); the attacker stands on (1, 1).
  const Case cases[] = {
      {"attack less defence", 10, 5, 6, std::nullopt, 5, false},
      {"exactly to 0", 10, 5, 5, std::nullopt, 5, true},
      {"at least 1", 3, 8, 2, std::nullopt, 1, false},
      {"at least 1, to 0", 3, 8, 1, std::nullopt, 1, true},
      {"its own cell named", 10, 5, 15, Cell{1, 1}, 5, false},
      {"from the boost: 10 more", 10, 5, 15, Cell{2, 1}, 15, true},
  };
  for (const Case& c : cases) {
    UnitWorld world({"E.H"});
    Character& u = world.at(1, 1);
    Character& target = world.at(3, 1);
    BoardEffectSpec boost;
    boost.effectsKind = C::BOARD_EFFECTS::KINDS::BOOST;
    boost.subKind = C::BOOSTS::KINDS::ATTACK;
    world.mission.lay(boost, 2, 1);
    u.state().stats["attack"] = c.attack;
    target.state().stats["defense"] = c.defense;
    // Sets the wounds so that exactly targetHp hit points remain, whatever the target's maximum
    // is.
    target.state().hp.red = target.getHpMax().number() - c.targetHp;
    // Without a cell the attacker's own is used, which has no boost. From (2, 1) the attack is 10
    // + 10, less 5 defence, so 15. The estimate must not move the attacker, as the last check
    // confirms.
    const battle::TentativeDamage estimate = u.getTentativeDamage(target, c.from);
    EXPECT_EQ(estimate.damage, c.damage) << c.what;
    EXPECT_EQ(estimate.knocksOut, c.knocksOut) << c.what;
    EXPECT_EQ(u.getCell(), (Cell{1, 1})) << c.what << ": the attacker stays where it is";
  }
}

TEST(UnitWounds, KillsAreCountedByVictim) {
  UnitWorld world({"."});
  Character& u = world.build(token(kHeroId));
  Character& v = world.build(token(kMonsterId));
  u.addKill(v);
  EXPECT_EQ(u.state().battleStats.totalKills, 1);
  // The victim's id is both the key and the value of the entry.
  EXPECT_EQ(u.state().battleStats.kills.at(v.getId()), v.getId());
}

}  // namespace
}  // namespace vostrel::testing
