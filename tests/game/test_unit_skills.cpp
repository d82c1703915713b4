// A unit's skills: the id scheme, the attack lists of heroes and others, the ability getters
// and when they are blocked, and the gear abilities by usable slot.
#include <gtest/gtest.h>

#include "battle/units/skill_ids.hpp"
#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Sk = C::SKILLS;
namespace ids = battle::skill_ids;
using battle::UnitItem;

using UnitSkills = StatusTest;

// Ids are sums, so two of them stay distinct only while each offset is smaller than the gap to the
// next base.
TEST_F(UnitSkills, IdsAreABasePlusAnOffset) {
  constexpr int goicci = C::CHARACTERS::HEROES::GOICCI;
  // Checked while compiling, so heroAttack has to remain constexpr.
  static_assert(ids::heroAttack(goicci, 2) == Sk::ATTACK + goicci + 2);
  EXPECT_EQ(ids::heroAttack(goicci, 0), 700010);
  EXPECT_EQ(ids::leader(C::CHARACTERS::HEROES::REI), Sk::LEADER + 110);
  // The offset 12 is the hero's own 10 plus the index 2.
  EXPECT_EQ(ids::tactical(Sk::TACTICAL::MOVE, goicci, 2), Sk::TACTICAL::MOVE + 12);
  // A monster's attack moves to the MONSTER base even though ATTACK is passed in.
  EXPECT_EQ(ids::ofCharacter(Sk::ATTACK, kMonsterId), Sk::MONSTER + 10);
  EXPECT_EQ(ids::innate(C::CHARACTERS::KINDS::DOOR), Sk::DEFAULT + 15);
  EXPECT_EQ(ids::gear(7), Sk::GEAR + 7);
  EXPECT_EQ(ids::item(7), Sk::ITEM + 7);
  // The order the skill code classifies ids by: no offset reaches the next base.
  const std::vector<int> bases{Sk::DEFAULT,          Sk::LEADER, Sk::TACTICAL::FOCUS,
                               Sk::TACTICAL::ASSIST, Sk::TACTICAL::MOVE,
                               Sk::ATTACK,           Sk::MONSTER, Sk::ITEM};
  EXPECT_TRUE(std::is_sorted(bases.begin(), bases.end()));
  // Skills open to everyone have fixed ids below the lowest base, so a comparison with DEFAULT is
  // enough to tell them apart.
  for (int universal : {Sk::FOCUS, Sk::ASSIST, Sk::PUSH, Sk::RUSH, Sk::PULL, Sk::DRAG, Sk::SWAP,
                        Sk::SWING, Sk::USE}) {
    EXPECT_LT(universal, Sk::DEFAULT);
  }
  EXPECT_LT(ids::heroAttack(C::CHARACTERS::HEROES::REI, 2), Sk::MONSTER);
}

// The keys are the texts "1" to count, the same ones the attack list is checked against. A count
// of 0 gives an empty object.
platform::Json skillList(int count) {
  platform::Json info = platform::Json::object();
  for (int n = 1; n <= count; ++n) {
    info[std::to_string(n)] = {{"id", Sk::ATTACK + n}, {"name", "skill " + std::to_string(n)}};
  }
  return info;
}

// unit is the letter placed on the test map, S for the hero and E for the monster, and listed is
// how many skills its record holds.
struct ListCase {
  const char* name;
  char unit;
  int listed;
  std::vector<Status> statuses;
  std::size_t expected;
};

// Heroes are cut at three skills and monsters at five; shorter lists stay as they are. Amnesia and
// Illusion empty the list whatever it holds.
TEST_F(UnitSkills, AttackLists) {
  const ListCase cases[] = {
      {"a hero gets three of five", 'S', 5, {}, 3},
      {"a monster gets five", 'E', 5, {}, 5},
      {"a hero with two gets two", 'S', 2, {}, 2},
      {"a monster gets no more than five", 'E', 7, {}, 5},
      {"a hero under Amnesia gets none", 'S', 5, {Status::Amnesia}, 0},
      {"an Illusion gets none", 'E', 5, {Status::Illusion}, 0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({std::string(1, c.unit)});
    Character& u = world.at(1, 1);
    u.state().skillInfo = skillList(c.listed);
    for (Status st : c.statuses) give(u, st);
    const auto list = u.getAttackSkills();
    ASSERT_EQ(list.size(), c.expected);
    for (std::size_t n = 0; n < list.size(); ++n) {
      // The templates themselves, in order.
      EXPECT_EQ(list[n], &u.state().skillInfo.at(std::to_string(n + 1)));
    }
    // canSkill must agree with the list, so a unit blocked by a status reports false even though
    // its record has skills.
    EXPECT_EQ(u.canSkill(), c.expected > 0);
  }
}

TEST_F(UnitSkills, AbilityGettersAndTheirBlock) {
  UnitWorld world({"S"});
  Character& s = *world.mover;
  // The records cover the ways an ability can be absent: an empty object for the leader skill and
  // an id of 0 for the move ability both read as none.
  s.state().skillInfo = {
      {"leader", platform::Json::object()},  // LEADER + 0: no template behind it
      {"moveAbility", {{"id", 0}, {"name", "none"}}},
      {"focusAbility", {{"id", Sk::TACTICAL::FOCUS + 10}}},
      {"assistAbility", {{"id", Sk::TACTICAL::ASSIST + 10}, {"input", {{"x", 1}}}}},
      {"reactiveAbility", {{"id", Sk::TACTICAL::REACTIVE + 10}}},
      {"defaultAbility", {{"id", Sk::DEFAULT + 1}, {"input", {{"status", "Human"}}}}}};
  EXPECT_FALSE(s.getLeaderSkill());
  EXPECT_FALSE(s.getMoveAbility());
  ASSERT_TRUE(s.getFocusAbility());
  EXPECT_EQ(s.getFocusAbility()->at("id"), Sk::TACTICAL::FOCUS + 10);
  ASSERT_TRUE(s.getAssistAbility());
  EXPECT_EQ(s.getAssistAbility()->at("input"), record({{"x", 1}}));
  EXPECT_TRUE(s.getReactiveAbility());
  // A copy: changing it leaves the unit's template alone.
  platform::Json copy = *s.getAssistAbility();
  copy["id"] = 5;
  EXPECT_EQ(s.state().skillInfo["assistAbility"]["id"], Sk::TACTICAL::ASSIST + 10);

  // Leader and move abilities were empty before, so only the three that had a value are read again
  // under Amnesia.
  give(s, Status::Amnesia);
  EXPECT_FALSE(s.getFocusAbility());
  EXPECT_FALSE(s.getAssistAbility());
  EXPECT_FALSE(s.getReactiveAbility());
  EXPECT_EQ(s.getDefaultAbility().at("id"), Sk::DEFAULT + 1);  // never blocked
}

// A null ability leaves the field out altogether, which differs from a record whose id is 0.
UnitItem item(int id, platform::Json ability) {
  UnitItem it;
  it.id = id;
  if (!ability.is_null()) it.fields["defaultAbility"] = std::move(ability);
  return it;
}

// An ability counts when its slot is open, the slot holds an item and the ability's id is not 0.
TEST_F(UnitSkills, GearAbilitiesByUsableSlot) {
  UnitWorld world({"S"});
  Character& s = *world.mover;
  s.state().items = {
      item(3, {{"id", ids::gear(3)}, {"input", {{"hp", 2}}}, {"name", "dropped"}}),
      item(0, {{"id", ids::gear(9)}}),     // an empty slot
      item(4, {{"id", 0}}),                // no ability
      item(5, {{"id", Sk::GEAR}}),         // the bare base: the pipeline passes it over
      item(6, platform::Json()),           // no ability record
      item(7, {{"id", ids::gear(7)}}),     // beyond the open slots
  };
  // Open slots count places, not abilities. The first five hold items 3, 0, 4, 5 and 6, of which
  // only 3 and 5 give an ability, hence two results.
  s.state().openSlots = 5;
  const std::vector<platform::Json> gear = s.getGearAbility();
  ASSERT_EQ(gear.size(), 2u);
  // Only id and input are carried over from the item's record; the name is left behind.
  EXPECT_EQ(gear[0], record({{"id", ids::gear(3)}, {"input", {{"hp", 2}}}}));
  EXPECT_EQ(gear[1].at("id"), Sk::GEAR);
  s.state().openSlots = 0;
  EXPECT_TRUE(s.getGearAbility().empty());
  // The sixth place now opens and adds the ability of item 7 to the two from before.
  s.state().openSlots = 6;
  EXPECT_EQ(s.getGearAbility().size(), 3u);
}

}  // namespace
}  // namespace vostrel::testing
