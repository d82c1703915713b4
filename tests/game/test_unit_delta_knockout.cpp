// Delta modifiers and the knock-out with its Immortal revival.
#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace K = C::DAMAGE::KINDS;

// Equal modifiers are kept as separate numbered statuses and do not merge. Factors multiply, 1.5 *
// 1.5 = 2.25, while piercing adds, 20 + 20 = 40. The final attack is rounded up.
TEST_F(StatusTest, DeltaTwoEqualModifiersStackAndMultiply) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  // Read before the first modifier, as the base for the product checked below.
  const double attack = u.getAttack().number();
  Heard first, second;
  const platform::Json keepCool{{"attackFactor", 1.5}, {"piercing", 20}, {"duration", 2}};
  u.makeDelta(keepCool, first.plain());
  u.makeDelta(keepCool, second.plain());
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(u.hasStatus(std::string_view("Delta_1")));
  EXPECT_TRUE(u.hasStatus(std::string_view("Delta_2")));
  EXPECT_EQ((*u.state().statusEffects.get(battle::StatusKey{Status::Delta, 1}))["type"], "Delta");
  EXPECT_DOUBLE_EQ(u.getAttack().factor, 2.25);
  EXPECT_EQ(u.getAttack().number(), std::ceil(attack * 2.25));
  EXPECT_EQ(u.getPiercing(), 40);
  EXPECT_TRUE(u.isDelta());
  // Called without a number, it takes away both modifiers at once.
  u.removeDelta();
  EXPECT_FALSE(u.isDelta());
  u.makeDelta({});
  EXPECT_TRUE(u.hasStatus(std::string_view("Delta_3"))) << "the counter is never reset";
}

TEST_F(StatusTest, DeltaOfZeroTurnsOnTheActingUnitEndsWithThatTurn) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  // The two durations differ in kind: 0 is a count that has run out and lapses at the next
  // wearOutStatuses, while false has no count and stays. Piercing therefore goes from 30 + 5 = 35
  // to 5.
  u.state().battleStats.totalActions = 4;
  u.makeDelta({{"piercing", 30}, {"duration", 0}});
  u.makeDelta({{"piercing", 5}, {"duration", false}});
  EXPECT_EQ(u.getPiercing(), 35);
  u.wearOutStatuses();
  EXPECT_EQ(u.getPiercing(), 5);
  EXPECT_TRUE(u.isDelta());
}

// makeDelta skips the refusal that other statuses meet on a knocked-out unit, so callers cannot
// rely on it to filter such targets.
TEST_F(StatusTest, DeltaIsMadeEvenOnKnockedOutAndIllusionUnits) {
  UnitWorld world({"."});
  Character& ko = world.build(organic());
  ko.dealDamage(1000, 1, K::NORMAL);
  Character& illusion = world.build(organic());
  give(illusion, Status::Illusion);
  ko.makeDelta({{"defense", 1}});
  illusion.makeDelta({{"defense", 1}});
  EXPECT_TRUE(ko.isDelta());
  EXPECT_TRUE(illusion.isDelta());
}

TEST_F(StatusTest, KnockOutIsTakenAtTheFatalWoundAndHealingDoesNotLiftIt) {
  UnitWorld world({"."});
  Character& u = world.build(organic(100));
  // 60 of 100 leaves the unit standing; the next 200 is past the maximum and sets KO within the
  // same call, with its turn count at 0.
  u.dealDamage(60, 0.5, K::NORMAL);
  EXPECT_FALSE(u.is(Status::KO));
  u.dealDamage(200, 0.1, K::NORMAL);
  ASSERT_TRUE(u.state().statusEffects.has(Status::KO));
  EXPECT_EQ((*u.state().statusEffects.get(Status::KO))["turns"], 0);
  EXPECT_EQ(u.getBlackDamage(), 100) << "serious wounds to the raw maximum";
  EXPECT_FALSE(u.state().touchable);
  // Healing is refused outright, even for more than the total wounds, so a knock-out cannot be
  // undone this way.
  EXPECT_FALSE(u.healDamage(500));
  EXPECT_TRUE(u.isKO());
  Heard count;
  BasicCompletion<std::optional<int>> done = [&](std::optional<int> left) {
    ++count.calls;
    EXPECT_FALSE(left.has_value()) << "no Immortal: nothing to count to";
  };
  // The turn count still rises from 0 to 1 without Immortal; the completion runs once with no
  // number.
  u.updateKO(done);
  EXPECT_EQ(count.calls, 1);
  EXPECT_EQ((*u.state().statusEffects.get(Status::KO))["turns"], 1);
}

TEST_F(StatusTest, KnockOutADeltaThatTakesTheLastHitPointsKnocksOutForGood) {
  UnitWorld world({"."});
  Character& u = world.build(organic(100));
  // A factor of 0 brings maximum hit points to 0 and knocks the unit out without a hit. Removing
  // the modifier restores the maximum, but the KO status already set remains.
  u.makeDelta({{"hpMaxFactor", 0}});
  EXPECT_TRUE(u.state().statusEffects.has(Status::KO));
  u.removeDelta();
  EXPECT_TRUE(u.isKO());
  EXPECT_TRUE(u.state().statusEffects.has(Status::KO));
}

TEST_F(StatusTest, KnockOutImmortalCountsDownAndRevivesAtTheThirdTurnStart) {
  UnitWorld world({"."});
  Character& u = world.build(organic(100));
  // The innate list has to be filled before makeSpecStatuses. It is also what brings Human and
  // Immortal back after the revival, while Poison, gained in battle, is lost.
  world.skills.innate[u.getId()] = {Status::Human, Status::Immortal};
  u.makeSpecStatuses();
  ASSERT_TRUE(u.make(Status::Immortal, {{"inherent", true}, {"duration", false}}));
  ASSERT_TRUE(u.make(Status::Poison));
  world.settle();
  u.dealDamage(500, 1, K::NORMAL);
  ASSERT_TRUE(u.isKO());
  world.settle();
  EXPECT_TRUE(contains(world.presenter.calls, "setLook 1 knockedOut"));

  std::vector<std::optional<int>> bubbles;
  // The first two calls report 2 and 1 turns left; the third reports no number and revives the
  // unit. Exactly three entries also means one completion per call.
  for (int turn = 0; turn < 3; ++turn) {
    u.updateKO([&](std::optional<int> left) { bubbles.push_back(left); });
    world.settle();
  }
  EXPECT_EQ(bubbles, (std::vector<std::optional<int>>{2, 1, std::nullopt}));
  EXPECT_FALSE(u.isKO());
  EXPECT_FALSE(u.state().statusEffects.has(Status::KO));
  // 80 hit points come off as light wounds, with the one serious point every hit leaves.
  EXPECT_EQ(u.getHp(), 19);
  EXPECT_EQ(u.getBlackDamage(), 1);
  EXPECT_TRUE(u.is(Status::Revived));
  EXPECT_TRUE(u.is(Status::Immortal)) << "given back by the default ability";
  EXPECT_TRUE(u.is(Status::Human));
  EXPECT_FALSE(u.is(Status::Poison));
  EXPECT_TRUE(u.state().touchable);
  EXPECT_EQ(world.presenter.calls.back(), "setLook 1 normal");
}

TEST_F(StatusTest, KnockOutGivenByTheSpecIsTakenAtConstructionAndShownWhenDrawn) {
  UnitWorld world({"."});
  // Construction takes KO from the spec at once, with its 2 turns, but tells the presenter
  // nothing. makeSpecStatuses then shows the knocked-out look and tries the remaining statuses,
  // which is where Flying is refused.
  Character& u = world.build(token(kMonsterId, [](TokenSpec& s) {
    s.hpMax = 50;
    s.statusEffects = {{"KO", {{"turns", 2}}}, {"Flying", platform::Json::object()}};
  }));
  EXPECT_TRUE(u.isKO());
  EXPECT_EQ((*u.state().statusEffects.get(Status::KO))["turns"], 2);
  EXPECT_TRUE(world.presenter.calls.empty()) << "not drawn yet";
  u.makeSpecStatuses();
  world.settle();
  EXPECT_EQ(world.presenter.calls, (std::vector<std::string>{"setLook 1 knockedOut"}));
  EXPECT_FALSE(u.is(Status::Flying)) << "a knocked-out unit takes no status";
}

TEST_F(StatusTest, KnockOutUnKOOnAMortalOnlyCompletes) {
  UnitWorld world({"."});
  Character& u = world.build(organic());
  u.dealDamage(500, 1, K::NORMAL);
  Heard heard;
  // Without Immortal there is nothing to revive, yet the completion still runs, so a caller
  // waiting on it is not left hanging.
  u.unKO(heard.plain());
  EXPECT_EQ(heard.calls, 1);
  EXPECT_TRUE(u.isKO());
}

}  // namespace
}  // namespace vostrel::testing
