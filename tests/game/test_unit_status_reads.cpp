// Stat and team reads after a status change: the unit keeps what its statuses add up to between
// changes, so every way a status is written must show in the next read, with a read before it.
#include <functional>
#include <ostream>

#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace T = C::TEAM;

// Every row reads a value, changes a status in one particular way and reads again. The first read
// matters because it makes the unit work out and keep its sums; a change that failed to discard
// them would then show up as the old value. Raw attack and defence are set to 10 so that bonuses
// and factors are easy to follow.
constexpr double kRawAttack = 10;
constexpr double kRawDefense = 10;

// One way of changing a status, with the value expected on either side of it. All reads return
// double, so stats, hit points and teams fit the same table.
struct ReadCase {
  const char* name;
  std::function<void(Character&)> arrange;
  std::function<double(Character&)> read;
  std::function<void(Character&, UnitWorld&)> change;
  double before;
  double after;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

double attack(Character& u) { return u.getAttack().number(); }
double defense(Character& u) { return u.getDefense().number(); }
double team(Character& u) { return u.getTeam(); }
double hp(Character& u) { return u.getHp(); }

class UnitStatusReads : public StatusTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(UnitStatusReads, ReadAfterChangeSeesTheChange) {
  const ReadCase& c = GetParam();
  UnitWorld world({"."});
  Character& u = world.build(organic());
  // Written before the row's arrangement and the first read, so that the numbers in the table
  // start from known raw values.
  u.state().stats["attack"] = kRawAttack;
  u.state().stats["defense"] = kRawDefense;
  u.state().stats["team"] = T::ENEMY;
  c.arrange(u);
  EXPECT_DOUBLE_EQ(c.read(u), c.before);
  c.change(u, world);
  // A make or remove may finish its work on a later tick, so the second read waits for that.
  world.settle();
  EXPECT_DOUBLE_EQ(c.read(u), c.after);
}

// Bonuses are added and factors multiply: attack 5 turns 10 into 15, attackFactor 3 turns it into
// 30. In the Hate row the stored 0.8 is halved to 0.4, so defence 10 reads as 4.
const ReadCase kReadCases[] = {
    {"StatusSet", [](Character&) {}, attack,
     [](Character& u, UnitWorld&) { give(u, Status::Strong, {{"attack", 5}}); }, 10, 15},
    {"StatusMade", [](Character&) {}, attack,
     [](Character& u, UnitWorld&) { u.make(Status::Strong, {{"attackFactor", 2}}); }, 10, 20},
    {"StatusRemoved", [](Character& u) { give(u, Status::Strong, {{"attack", 5}}); }, attack,
     [](Character& u, UnitWorld&) { u.remove(Status::Strong); }, 15, 10},
    {"BonusChangedThroughFind", [](Character& u) { give(u, Status::Strong, {{"attack", 5}}); },
     attack,
     [](Character& u, UnitWorld&) {
       u.state().statusEffects.find(Status::Strong)->at("attack") = 7;
     },
     15, 17},
    {"FactorAddedThroughFind", [](Character& u) { give(u, Status::Strong); }, attack,
     [](Character& u, UnitWorld&) {
       (*u.state().statusEffects.find(Status::Strong))["attackFactor"] = 3;
     },
     10, 30},
    {"LentRecordChangedAfterARead", [](Character& u) { give(u, Status::Strong); }, attack,
     [](Character& u, UnitWorld&) {
       // The pointer is kept across a read, unlike in the rows that write straight through find.
       battle::StatusMap::Record* lent = u.state().statusEffects.find(Status::Strong);
       EXPECT_DOUBLE_EQ(attack(u), 10);
       (*lent)["attack"] = 4;
       // The read above worked out the sums again after find had lent the record, so the later
       // write goes unnoticed until touch is called. Code that holds on to a record has to do the
       // same.
       u.state().statusEffects.touch();
     },
     10, 14},
    {"WornOut", [](Character& u) { give(u, Status::Strong, {{"attack", 5}, {"duration", 1}}); },
     attack, [](Character& u, UnitWorld&) { u.wearOutStatuses(); }, 15, 10},
    {"Cleared", [](Character& u) { give(u, Status::Strong, {{"attack", 5}}); }, attack,
     [](Character& u, UnitWorld&) { u.state().statusEffects.clear(); }, 15, 10},
    {"MapReplaced", [](Character& u) { give(u, Status::Strong, {{"attack", 5}}); }, attack,
     [](Character& u, UnitWorld&) { u.state().statusEffects = battle::StatusMap(); }, 15, 10},
    // Hate's start rule halves the record's defence factor on a psychic-weak unit after storing it.
    {"StartRuleHalvesAFactor", [](Character& u) { give(u, Status::PsychicWeak); }, defense,
     [](Character& u, UnitWorld&) { u.make(Status::Hate); }, 10, 4},
    {"HitPointsMaxFactor", [](Character&) {}, hp,
     [](Character& u, UnitWorld&) { give(u, Status::Strong, {{"hpMaxFactor", 0.5}}); }, 100,
     50},
    {"TeamLent", [](Character&) {}, team,
     [](Character& u, UnitWorld&) { give(u, Status::Charm, {{"team", T::HERO}}); }, T::ENEMY,
     T::HERO},
    {"TeamLentThroughFind", [](Character& u) { give(u, Status::Charm); }, team,
     [](Character& u, UnitWorld&) {
       (*u.state().statusEffects.find(Status::Charm))["team"] = T::WILD;
     },
     T::ENEMY, T::WILD},
    {"TeamGivenBack", [](Character& u) { give(u, Status::Charm, {{"team", T::HERO}}); }, team,
     [](Character& u, UnitWorld&) { u.state().statusEffects.remove(Status::Charm); }, T::HERO,
     T::ENEMY},
};

INSTANTIATE_TEST_SUITE_P(Changes, UnitStatusReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A copy keeps its own reads: a change to the original does not reach what the copy answers.
TEST_F(StatusTest, CopiedStatusesAnswerForThemselves) {
  battle::StatusMap original;
  original.set(Status::Strong, {{"attack", 5}});
  // Read before copying, so that the original already holds a worked-out sum when the copy is
  // made.
  EXPECT_DOUBLE_EQ(original.terms("attack").bonus, 5);
  const battle::StatusMap copy = original;
  // Changes the original's record after the copy: its bonus goes from 5 to 9, and the copy has to
  // keep answering 5.
  original.find(Status::Strong)->at("attack") = 9;
  EXPECT_DOUBLE_EQ(original.terms("attack").bonus, 9);
  EXPECT_DOUBLE_EQ(copy.terms("attack").bonus, 5);
}

}  // namespace
}  // namespace vostrel::testing
