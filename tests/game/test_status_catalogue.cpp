// The catalogue: every name resolves, and every status can be made and removed on a unit that
// accepts it, each operation completing exactly once.
#include "battle/units/status_catalogue.hpp"
#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::statusByName;

// What a unit must already be to take the status.
std::vector<Status> prerequisites(Status s) {
  // The order inside a list counts, because the caller gives the statuses one after another: Door
  // itself needs Object, so Open lists Object first.
  switch (s) {
    case Status::Animate:
    case Status::SelfRepair:
    case Status::Activate:
    case Status::Door: return {Status::Object};
    case Status::Open: return {Status::Object, Status::Door};
    case Status::Sunstruck: return {Status::Undead};
    default: return {};
  }
}

// The order has to match the numeric order of Status, since the test below compares each position
// with the enum value. A new status must be inserted here at the same place, not just appended.
const char* const kAllNames[] = {
    "Amnesia", "Animate", "Berserk", "Blind", "Bloody", "Bomb", "Burn", "Charm", "Confuse",
    "Curse", "Delay", "Dizzy", "Hold", "Explosive", "ExtraDamage", "Fear", "Haste", "Cold", "Hot",
    "Sunstruck", "Intoxicate", "Overload", "Poison", "Rebirth", "Regenerate", "SelfRepair",
    "Sleep", "Slow", "Stun", "Zombie", "Assisted", "NoAssist", "AttackBonus", "NoAttack",
    "BrokenShields", "ComboStun", "Fallen", "Focused", "NoFocus", "Hallucinate", "Hide", "Moved",
    "Prone", "Retire", "Escape", "Revived", "FieldMedic", "Brawler", "Dancer", "Immovable",
    "Strong", "Thrower", "Passable", "UsesTechnology", "UsesOccult", "Evading", "Flying",
    "Teleporting", "Immaterial", "NightVision", "SonarVision", "IgnoreObstacles", "Hate",
    "Illusion", "Immutable", "Indestructible", "IronMind", "Immortal", "Inorganic",
    "RangeCounter", "Retribution", "Riposte", "Unblockable", "Human", "Undead", "Artificial",
    "Object", "AcidImmune", "ElectricImmune", "ExtremesImmune", "FireImmune", "IceImmune",
    "OrganicImmune", "PoisonImmune", "PsychicImmune", "SonicImmune", "HotResistant",
    "ColdResistant", "AcidResistant", "ElectricResistant", "ExtremesResistant", "FireResistant",
    "IceResistant", "OrganicResistant", "PoisonResistant", "PsychicResistant", "SonicResistant",
    "AcidWeak", "ElectricWeak", "ExtremesWeak", "FireWeak", "IceWeak", "OrganicWeak",
    "PoisonWeak", "PsychicWeak", "SonicWeak", "Activate", "Door", "Open"};

// Takes each status through make, update and remove, and settles the world after each step so that
// its completion has run before the calls are counted.
TEST_F(StatusTest, StatusCatalogueEveryNameMakesUpdatesAndRemovesCompletingOnce) {
  // A length mismatch ends the test here, before the position checks in the loop could fail one
  // after another for the same cause.
  ASSERT_EQ(std::size(kAllNames), battle::kCatalogueSize);
  std::size_t index = 0;
  for (const char* name : kAllNames) {
    SCOPED_TRACE(name);
    const auto status = statusByName(name);
    ASSERT_TRUE(status.has_value());
    // The index advances inside the expectation. It stays in step with the names because the
    // ASSERT lines above leave the whole test on failure instead of skipping a name.
    EXPECT_EQ(static_cast<std::size_t>(*status), index++) << "catalogue order";
    EXPECT_EQ(battle::statusDef(*status).status, *status);

    // A fresh world for every name, so that no effect left by one status can block or change the
    // next.
    UnitWorld world({"."});
    Character& u = world.build(organic());
    for (Status need : prerequisites(*status)) give(u, need);
    // One recorder for each operation, so a completion that runs twice or under the wrong
    // operation shows up in its own count.
    Heard made, updated, removed;
    ASSERT_TRUE(u.make(*status, made.done()));
    EXPECT_TRUE(u.is(*status));
    world.settle();
    EXPECT_EQ(made.calls, 1);
    EXPECT_TRUE(made.reported()) << "a fresh status reports once";
    // The action and wave counters both move on between make and update, so the update sees a
    // later point in the battle than the one the status was made at.
    u.state().battleStats.totalActions += 1;
    world.mission.battleWave += 1;
    u.update(*status, updated.done());
    world.settle();
    EXPECT_EQ(updated.calls, 1);
    u.remove(*status, removed.plain());
    world.settle();
    EXPECT_EQ(removed.calls, 1);
    // Delay's end leaves its delayed status; everything else leaves nothing.
    EXPECT_FALSE(u.is(*status));
    // The prerequisites must survive the removal. Open leaves 2 effects (Object and Door),
    // Sunstruck leaves 1 (Undead), and Delay, which has no prerequisites, leaves 0 + 1 = 1.
    EXPECT_EQ(u.state().statusEffects.size(),
              prerequisites(*status).size() + (*status == Status::Delay ? 1u : 0u));
  }
}

// Lookup is exact and case-sensitive: "sleep" misses although "Sleep" is in the catalogue.
TEST(StatusCatalogue, NamesOutsideTheCatalogueAreAMiss) {
  for (const char* name : {"KO", "Delta", "Delta_1", "sleep", "Organic", ""}) {
    EXPECT_FALSE(statusByName(name).has_value()) << name;
  }
  // statusKeyOf covers more than statusByName, so a key found there does not mean that the name
  // can be made as a status.
  EXPECT_TRUE(battle::statusKeyOf("KO").has_value()) << "the store still knows the record";
}

// The refusal holds even with the inherent option set, and a second Illusion on an illusion is
// refused like the rest.
TEST_F(StatusTest, StatusCatalogueAnIllusionOrAKnockedOutUnitRefusesEveryStatus) {
  UnitWorld world({"."});
  Character& illusion = world.build(organic());
  give(illusion, Status::Illusion);
  Character& ko = world.build(organic());
  // The knock-out comes from damage rather than from a status, as "KO" is not a name in the
  // catalogue.
  ko.dealDamage(1000, 1, C::DAMAGE::KINDS::NORMAL);
  for (std::size_t k = 0; k < battle::kCatalogueSize; ++k) {
    // The cast relies on Status running from 0 without gaps up to the catalogue size, which the
    // position check in the first test confirms.
    const auto s = static_cast<Status>(k);
    EXPECT_FALSE(illusion.canMake(s));
    EXPECT_FALSE(illusion.make(s, {{"inherent", true}})) << battle::statusName(s);
    EXPECT_FALSE(ko.make(s, {{"inherent", true}})) << battle::statusName(s);
  }
  world.settle();
}

// Each row gives a new unit the statuses in has, then tries one more and compares only whether
// make accepted it.
TEST_F(StatusTest, StatusCatalogueAffinityExclusions) {
  struct Row {
    const char* name;
    std::vector<Status> has;
    Status status;
    bool made;
  };
  // Rows are best read in pairs: on the same Object, PoisonWeak is refused but SonicWeak is
  // accepted, so being an object blocks only some weaknesses. Open is refused on an Object that is
  // not also a Door.
  const Row rows[] = {
      {"WeakRefusedByImmune", {Status::IceImmune}, Status::IceWeak, false},
      {"OrganicWeaknessNeedsABody", {Status::Object}, Status::PoisonWeak, false},
      {"PlainWeaknessOnAnObject", {Status::Object}, Status::SonicWeak, true},
      {"PsychicWeakRefusedByIronMind", {Status::IronMind}, Status::PsychicWeak, false},
      {"ProneRefusedByImmovable", {Status::Immovable}, Status::Prone, false},
      {"FallenRefusedByFlying", {Status::Flying}, Status::Fallen, false},
      {"RebirthRefusedByImmortal", {Status::Immortal}, Status::Rebirth, false},
      {"ColdRefusedByColdResistant", {Status::ColdResistant}, Status::Cold, false},
      {"OpenNeedsADoor", {Status::Object}, Status::Open, false},
      {"MindVisionIsAnyUnits", {Status::Object}, Status::IgnoreObstacles, true},
  };
  for (const Row& r : rows) {
    // Built anew for every row, since an earlier row's immunity would otherwise decide the later
    // ones.
    UnitWorld world({"."});
    Character& u = world.build(organic());
    for (Status s : r.has) give(u, s);
    EXPECT_EQ(u.make(r.status), r.made) << r.name;
    world.settle();
  }
}

}  // namespace
}  // namespace vostrel::testing
