// The monster counters, each answering an attack through the attacker's own pipeline: the
// melee reach, the chance of the scramble, what each reflects or gives, Amnesia, and the late
// "Immovable" that dies with the attacker. Every counter completes once on every path.
#include <gtest/gtest.h>

#include "monster_ability_bench.hpp"
#include "monster_skill_bench.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
using monster_ability::AbilityBench;
using monster_ability::counterId;
namespace K = C::DAMAGE::KINDS;

// The entries the counter added after the attack's own.
std::vector<battle::DamageEntry> added(const AbilityBench& bench) {
  // Skips entry 0, the attack itself, so the list must not be empty: call this after a counter has
  // run. The entries are copies, but their targets still point at the bench's characters.
  return {bench.results.damageList.begin() + 1, bench.results.damageList.end()};
}

// The two stand three tiles apart. The attacker's range of 4 covers that, but the counter is bound
// to melee reach and stays silent.
TEST(MonsterCounters, NoneForARangedAttackFromAfar) {
  AbilityBench bench({"S..E"});
  Character& attacker = bench.world.at(1, 1);
  Character& defender = bench.world.at(4, 1);
  attacker.state().stats["ranged"] = true;
  attacker.state().stats["range"] = 4;
  // The result is the number of completions. It must be 1 even where no counter takes place, or
  // the attacker's pipeline would stall or go on twice.
  ASSERT_EQ(bench.counter(attacker, defender, 10040), 1);
  EXPECT_FALSE(bench.shown("displayBanner", defender.getId(), "Prickly"));
  EXPECT_EQ(added(bench).size(), 0u);
}

TEST(MonsterCounters, PricklyReflectsHalfTheAttackRoundedUp) {
  AbilityBench bench({"SE"});
  Character& attacker = bench.world.at(1, 1);
  Character& defender = bench.world.at(2, 1);
  // After a "counter" result the attack entry holds the defender's own counter damage.
  ASSERT_EQ(bench.counter(attacker, defender, 10040, 31), 1);
  EXPECT_TRUE(bench.shown("displayBanner", defender.getId(), "Prickly"));
  const auto entries = added(bench);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].target, &attacker);
  // Half of 31 is 15.5, rounded up to 16.
  EXPECT_EQ(entries[0].damage, 16);
  // The entry's damage has also been dealt, not merely listed; the exact loss is left open.
  EXPECT_LT(attacker.getHp(), 100);
  EXPECT_EQ(bench.countOf("putOnStage"), 1u);
}

TEST(MonsterCounters, ScrambleRunsOnAboutHalfTheAttacks) {
  constexpr int kAttacks = 200;
  AbilityBench bench({"SE"}, 11);
  Character& attacker = bench.world.at(1, 1);
  Character& defender = bench.world.at(2, 1);
  int completions = 0, scrambles = 0;
  for (int n = 0; n < kAttacks; ++n) {
    // Without a fresh result the entries of earlier attacks would stay in the list and be counted
    // again on each pass.
    bench.results = {};
    // Adds up completions whether or not the chance let the counter run, so a skipped counter that
    // forgot to complete would show.
    completions += bench.counter(attacker, defender, 10220);
    for (const auto& e : added(bench)) scrambles += e.message == "Scramble!";
  }
  EXPECT_EQ(completions, kAttacks);
  // For an even chance 200 attacks give 100 on average with a standard deviation of about 7, so 70
  // and 130 lie more than four deviations out.
  EXPECT_GT(scrambles, 70);
  EXPECT_LT(scrambles, 130);
}

TEST(MonsterCounters, PoisonSkinSparesAPoisonedAttacker) {
  AbilityBench bench({"SE"});
  Character& attacker = bench.world.at(1, 1);
  Character& defender = bench.world.at(2, 1);
  // The poison is there before the attack, so the checks below look for the message and entries
  // instead of the status, which would hold either way.
  attacker.make(Status::Poison);
  bench.world.settle();
  ASSERT_EQ(bench.counter(attacker, defender, 10500), 1);
  EXPECT_FALSE(bench.shown("displayMessage", defender.getId(), "Posion\nSkin"));
  EXPECT_EQ(added(bench).size(), 0u);

  // The same counter against an attacker without poison does run, which shows that the silence
  // above came from the poison.
  AbilityBench fresh({"SE"});
  Character& clean = fresh.world.at(1, 1);
  ASSERT_EQ(fresh.counter(clean, fresh.world.at(2, 1), 10500), 1);
  EXPECT_TRUE(fresh.shown("displayMessage", 2, "Posion\nSkin"));
  EXPECT_TRUE(clean.is(Status::Poison));
}

// The counter gives two things, the weakness to ice and the cold, and each resistance blocks a
// different share: this one stops the cold alone, while resistance to ice stops both and the
// message too.
TEST(MonsterCounters, FrostAuraOnAnExtremesResistantAttackerKeepsTheWeaknessOnly) {
  AbilityBench bench({"SE"});
  Character& attacker = bench.world.at(1, 1);
  attacker.make(Status::ExtremesResistant, record({{"inherent", true}, {"duration", false}}));
  bench.world.settle();
  ASSERT_EQ(bench.counter(attacker, bench.world.at(2, 1), 10960), 1);
  EXPECT_TRUE(attacker.is(Status::IceWeak));
  EXPECT_FALSE(attacker.is(Status::Cold));
  const battle::StatusMap::Record* weak = attacker.getData(Status::IceWeak);
  // getData gives a pointer that is dereferenced next, so a missing record has to end the test
  // here.
  ASSERT_NE(weak, nullptr);
  EXPECT_EQ(weak->value("inherent", false), true);

  AbilityBench resistant({"SE"});
  Character& iceProof = resistant.world.at(1, 1);
  iceProof.make(Status::IceResistant, record({{"inherent", true}, {"duration", false}}));
  resistant.world.settle();
  ASSERT_EQ(resistant.counter(iceProof, resistant.world.at(2, 1), 10960), 1);
  EXPECT_FALSE(iceProof.is(Status::IceWeak));
  EXPECT_FALSE(resistant.shown("displayMessage", 2, "Frost\nAura"));
}

TEST(MonsterCounters, AmnesiaStopsEveryCounterButTheStickyOne) {
  // Runs over the skills' own list of monsters, so one added there is tested here without a
  // change.
  for (int monster : battle::skills::kMonsterCounterMonsters) {
    SCOPED_TRACE(monster);
    AbilityBench bench({"SE"});
    Character& attacker = bench.world.at(1, 1);
    Character& defender = bench.world.at(2, 1);
    defender.make(Status::Amnesia);
    bench.world.settle();
    // The scramble's chance is drawn before the entry runs; make it certain here.
    bench.world.skills.testSkills.entries[counterId(monster)].spec.erase("rate");
    ASSERT_EQ(bench.counter(attacker, defender, monster), 1);
    // The counter of 11280 still holds the attacker under Amnesia. Even so it adds no damage
    // entry, so the size check covers it as well.
    const bool sticky = monster == 11280;
    EXPECT_EQ(attacker.is(Status::Hold), sticky);
    EXPECT_EQ(added(bench).size(), 0u);
    if (sticky) {
      // The hold names the defender as its source, not the held attacker.
      EXPECT_EQ(attacker.getData(Status::Hold)->value("sourceId", 0), defender.getId());
    }
  }
}

TEST(MonsterCounters, ZapPiercesByTheDefendersValues) {
  AbilityBench bench({"SE"});
  Character& attacker = bench.world.at(1, 1);
  Character& defender = bench.world.at(2, 1);
  // Attacker and defender get different values for both stats, so the entry shows whose were used:
  // 80 and 40 are the defender's.
  attacker.state().stats["lethal"] = 10;
  attacker.state().stats["piercing"] = 5;
  defender.state().stats["lethal"] = 80;
  defender.state().stats["piercing"] = 40;
  ASSERT_EQ(bench.counter(attacker, defender, 10820, 21), 1);
  const auto entries = added(bench);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].target, &attacker);
  EXPECT_EQ(entries[0].damage, 16);
  EXPECT_EQ(entries[0].kind, std::string(K::ELECTRIC));
  EXPECT_EQ(entries[0].lethal, 80);
  EXPECT_EQ(entries[0].piercing, 40);
  EXPECT_EQ(bench.countOf("playSound playThunder1"), 1u);
}

TEST(MonsterCounters, TripSwingsTheAttackerAndLaysItProne) {
  // The second row gives the swing free tiles to move the attacker over. On a map of just the two
  // units there would be no moves to find.
  AbilityBench bench({"SE.", "..."});
  Character& attacker = bench.world.at(1, 1);
  Character& defender = bench.world.at(2, 1);
  ASSERT_EQ(bench.counter(attacker, defender, 10790), 1);
  const auto entries = added(bench);
  // The order is fixed: the message on the defender, the attacker's moves, then the entry that
  // lays it prone.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].message, "Trip!");
  EXPECT_EQ(entries[0].target, &defender);
  EXPECT_EQ(entries[1].target, &attacker);
  EXPECT_TRUE(entries[1].interaction && !entries[1].interaction->empty());
  EXPECT_FALSE(bench.shown("displayMessage", attacker.getId(), "Immovable"));
  // The prone status travels as the entry's post-effect, with its duration of 2 in the options, so
  // that is where it is looked for.
  ASSERT_TRUE(entries[2].postEffect.has_value());
  EXPECT_EQ(entries[2].postEffect->status, Status::Prone);
  EXPECT_EQ(entries[2].postEffect->options.value("duration", 0), 2);
}

// The late "Immovable" is a timer of the presentation's clock that watches the attacker.
TEST(MonsterCounters, ImmovableComesLateAndNotAfterTheAttackerIsGone) {
  // Both runs are the same up to the timer. The first shows that the message does come, without
  // which its absence in the second would prove nothing.
  for (bool attackerLeaves : {false, true}) {
    SCOPED_TRACE(attackerLeaves);
    UnitWorld world({"SE"});
    // Shares the world's scheduler, so the message waits until run() below moves the clock on.
    monster_bench::ClockedPresenter presenter(world.scheduler);
    battle::skills::SkillTable table = battle::skills::monsterMoveAndCounterSkills({presenter});
    Character& defender = world.at(2, 1);
    world.owned.at(0)->make(Status::Immovable, record({{"inherent", true}, {"duration", false}}));
    world.settle();
    battle::ActionResults results;
    battle::DamageEntry attack;
    attack.target = &defender;
    attack.damage = 20;
    // The counter works from this entry, which becomes number 0 in the list: its damage of 20
    // leads to the hit of 10 checked below.
    results.setOriginalDamage(attack);
    battle::Effect effect = battle::Effect::fromRecord(table.at(counterId(10240)).spec);
    int completions = 0;
    // Refers to the attacker, the effect and the results, so it must not be used again once the
    // attacker has been erased below.
    battle::SkillCall call{*world.owned.at(0), &defender, {&defender}, effect, results};
    table.at(counterId(10240)).apply(call, [&completions] { ++completions; });
    // Completion does not wait for the late message: it has come before the clock has moved at
    // all.
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(results.damageList.size(), 4u);  // the attack, "Spin!", the hit, no moves
    EXPECT_EQ(results.damageList[2].damage, 10);
    // The entry for the swing is still added for an immovable attacker, but without moves.
    EXPECT_FALSE(results.damageList[3].interaction.has_value());
    if (attackerLeaves) {
      // The board comes first, while the attacker can still be reached through owned. Erasing it
      // from owned must come last, after the board and the mission have let go of it.
      world.board.board().removeCharacter(*world.owned.at(0));
      world.mission.units.erase(world.mission.units.begin());
      world.owned.erase(world.owned.begin());
    }
    // Fires the pending timer. With the attacker gone it must find that out without touching the
    // character.
    presenter.run();
    const bool shown = std::find(presenter.calls.begin(), presenter.calls.end(),
                                 "displayMessage 1 Immovable red") != presenter.calls.end();
    EXPECT_EQ(shown, !attackerLeaves);
    // The clock reaches 1000 in both runs, so the timer still comes due after the attacker has
    // left and merely shows nothing.
    EXPECT_EQ(presenter.now, 1000);
  }
}

}  // namespace
}  // namespace vostrel::testing
