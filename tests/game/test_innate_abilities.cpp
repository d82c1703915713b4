// The innate abilities of unit kinds and of the objects with a fixed drop: the statuses each
// gives, that applying one again changes nothing, daylight on the undead, and the drops.
#include <gtest/gtest.h>

#include <set>

#include "basic_skill_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace K = C::CHARACTERS::KINDS;
namespace S = C::SKILLS;

// Each test builds a small board, fires an innate ability as skill number S::DEFAULT plus a kind
// or object number, with the unit as both user and target, and compares the unit's state with the
// expected one. This helper reduces the status records to a plain set, so the comparison fails on
// a surplus status as well as on a missing one. Two of the tests fire the ability a second time,
// and the first run must be checked before that, because the second is judged by what it leaves
// unchanged.
std::set<Status> statusesOf(const Character& unit) {
  std::set<Status> out;
  // Entries that share a status fall together in the set, so a status held twice looks the same as
  // one held once.
  unit.state().statusEffects.forEach(
      [&out](battle::StatusKey key, const platform::Json&) { out.insert(key.status); });
  return out;
}

TEST(InnateAbilities, EachKindGivesItsStatusesAndASecondRunChangesNothing) {
  struct Case {
    const char* name;
    int kind;
    const char* unit;  // the board letter of the unit it is given to
    std::set<Status> statuses;
  };
  const Case cases[] = {
      {"human", K::HUMAN, "S", {Status::Human}},
      {"undead",
       K::UNDEAD,
       "E",
       {Status::Undead, Status::Inorganic, Status::OrganicResistant, Status::NightVision}},
      {"artificial",
       K::ARTIFICIAL,
       "E",
       {Status::Artificial, Status::Inorganic, Status::OrganicResistant,
        Status::ExtremesResistant}},
      {"object", K::OBJECT, "n", {Status::Inorganic, Status::Object, Status::ExtremesResistant}},
      {"explosive",
       K::EXPLOSIVE,
       "n",
       {Status::Inorganic, Status::Object, Status::ExtremesResistant, Status::Explosive}},
      {"immovable",
       K::IMMOVABLE,
       "n",
       {Status::Inorganic, Status::Object, Status::ExtremesResistant, Status::Immovable}},
      {"soft cover",
       K::SOFTCOVER,
       "n",
       {Status::Inorganic, Status::Object, Status::ExtremesResistant, Status::Passable}},
      {"explosive immovable",
       K::EXPLOSIVE_IMMOVABLE,
       "n",
       {Status::Inorganic, Status::Object, Status::ExtremesResistant, Status::Explosive,
        Status::Immovable}},
      {"soft cover immovable",
       K::SOFTCOVER_IMMOVABLE,
       "n",
       {Status::Inorganic, Status::Object, Status::ExtremesResistant, Status::Passable,
        Status::Immovable}},
      // The door needs Object, so it is made an immovable object first.
      {"door",
       K::DOOR,
       "n",
       {Status::Inorganic, Status::Object, Status::ExtremesResistant, Status::Immovable,
        Status::Door}},
  };
  for (const Case& c : cases) {
    // A new board for each case, so no status from the case before can be mistaken for one of this
    // kind.
    BasicSkillBench bench({c.unit});
    Character& unit = bench.world.at(1, 1);
    EXPECT_EQ(bench.fire(S::DEFAULT + c.kind, unit, &unit), 1) << c.name;
    EXPECT_EQ(statusesOf(unit), c.statuses) << c.name;
    for (Status s : c.statuses) {
      ASSERT_TRUE(unit.getData(s)) << c.name;
      // The mark is asked of each status separately, because the set comparison above says nothing
      // about what the records hold.
      EXPECT_EQ((*unit.getData(s))["inherent"], true) << c.name;
    }
    // Taken after the first run, which may show something; the second must leave the number as it
    // is.
    const std::size_t shown = bench.world.presenter.calls.size();
    EXPECT_EQ(bench.fire(S::DEFAULT + c.kind, unit, &unit), 1) << c.name;
    EXPECT_EQ(statusesOf(unit), c.statuses) << c.name << " after a second run";
    EXPECT_EQ(bench.world.presenter.calls.size(), shown) << c.name << " showed something again";
    EXPECT_TRUE(bench.results.damageList.empty()) << c.name;
  }
}

TEST(InnateAbilities, TheUndeadAreSunstruckOnceByDaylightOnly) {
  for (const bool sunlit : {true, false}) {
    BasicSkillBench bench({"E"});
    bench.world.mission.battleWeather.sunlit = sunlit;
    Character& ghoul = bench.world.at(1, 1);
    EXPECT_EQ(bench.fire(S::DEFAULT + K::UNDEAD, ghoul, &ghoul), 1);
    EXPECT_EQ(ghoul.is(Status::Sunstruck), sunlit);
    // Without sunlight there is no Sunstruck record to read, so the round ends before getData's
    // result is dereferenced.
    if (!sunlit) continue;
    const platform::Json& record = *ghoul.getData(Status::Sunstruck);
    EXPECT_EQ(record["attackFactor"], 0.8);
    EXPECT_EQ(record["defenseFactor"], 0.8);
    // Passes when the mark is absent as well as when it is false, unlike the statuses of the kind
    // itself, which must carry it as true.
    EXPECT_FALSE(record.value("inherent", false)) << "shown with its start message";
    EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(ghoul.getId()) + " Sunstruck red"));

    // Emptied so that the check for no calls at the end speaks for the second run alone.
    bench.world.presenter.calls.clear();
    EXPECT_EQ(bench.fire(S::DEFAULT + K::UNDEAD, ghoul, &ghoul), 1);
    // Counted entry by entry, since statusesOf would hide a second sunstroke.
    int sunstrokes = 0;
    ghoul.state().statusEffects.forEach([&](battle::StatusKey key, const platform::Json&) {
      sunstrokes += key.status == Status::Sunstruck;
    });
    EXPECT_EQ(sunstrokes, 1);
    EXPECT_TRUE(bench.world.presenter.calls.empty());
  }
}

TEST(InnateAbilities, ADropObjectKeepsItsOwnDropOverTheTokens) {
  namespace Boost = C::BOOSTS::KINDS;
  const std::pair<int, platform::Json> cases[] = {
      {20060, {{"poison", true}}},          {20070, {{"toxic", true}}},
      {20080, {{"confuse", true}}},         {20200, {{"boost", Boost::ATTACK}}},
      {20210, {{"boost", Boost::DEFENSE}}}, {20220, {{"boost", Boost::SPEED}}},
      {20230, {{"boost", Boost::HEALTH}}},
  };
  for (const auto& [object, drop] : cases) {
    BasicSkillBench bench({"n"});
    Character& crate = bench.world.at(1, 1);
    // The object starts with a drop of its own, so the test shows that the ability replaces it.
    // For 20220 the boost is the same, SPEED, and only the vanished ratio of 50 tells the new drop
    // from the old.
    crate.state().spec.rest["drop"] = {{"boost", Boost::SPEED}, {"ratio", 50}};
    EXPECT_EQ(bench.fire(S::DEFAULT + object, crate, &crate), 1) << object;
    EXPECT_EQ(crate.state().spec.rest["drop"], drop) << object;
    EXPECT_EQ(statusesOf(crate),
              (std::set<Status>{Status::Inorganic, Status::Object, Status::ExtremesResistant}))
        << object;
  }
}

}  // namespace
}  // namespace vostrel::testing
