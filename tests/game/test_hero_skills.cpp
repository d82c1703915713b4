// The attack skills of GOICCI, ADAM and ASTRID: what each does to its units and entries,
// and that each completes exactly once on every path.
#include <gtest/gtest.h>

#include "attack_skill_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace H = C::CHARACTERS::HEROES;

// Hit points out of 100, so a ratio reads as the percentage.
void setHp(Character& u, double hp) {
  // Hit points are not stored but follow from the wounds: red is what is missing from 100.
  // setHp(u, 30) writes red 70, and setHp(u, 0) writes red 100, a knocked-out unit. Black wounds
  // are left as they are.
  u.state().stats["hpMax"] = 100;
  u.state().hp.red = 100 - hp;
}

// The second argument is the skill's place among its hero's skills, counted from 0. The ids below
// serve both the tests of single skills and the sweep that fires each of them.
const int kMentalBlock = heroSkill(H::GOICCI, 0);
const int kPsychicDrill = heroSkill(H::GOICCI, 1);
const int kStuporWave = heroSkill(H::GOICCI, 2);
const int kSharpShooter = heroSkill(H::ADAM, 0);
const int kAmnesiaFlash = heroSkill(H::ADAM, 1);
const int kBulletStorm = heroSkill(H::ADAM, 2);
const int kEncore = heroSkill(H::ASTRID, 0);
const int kTaunt = heroSkill(H::ASTRID, 1);
const int kSonicBlast = heroSkill(H::ASTRID, 2);
const int kSneakAttack = heroSkill(H::FUMA, 0);
const int kShuriken = heroSkill(H::FUMA, 2);
const int kMagnetize = heroSkill(H::NIKITA, 0);
const int kAcdc = heroSkill(H::NIKITA, 1);
const int kPowerVamp = heroSkill(H::NIKITA, 2);
const int kShallWeDance = heroSkill(H::ALICE, 0);
const int kBladeBallet = heroSkill(H::ALICE, 1);

// The old Slow is both stronger (0.5) and longer (3 turns) than the new one, so a skill that kept
// the better value of either field would fail here.
TEST(HeroSkills, MentalBlockReplacesASlowTheTargetAlreadyHas) {
  SkillBench bench({"SE"});
  Character& target = bench.world.at(2, 1);
  target.make(Status::Slow, {{"speedFactor", 0.5}, {"duration", 3}});
  // Lets the set-up finish before the skill fires. fire() then returns how often the skill
  // reported completion, which must be 1.
  bench.world.settle();
  // Rank 2 reads 15: the factor becomes 0.85 for one turn.
  EXPECT_EQ(bench.fire(kMentalBlock, *bench.world.mover, &target, {&target},
                       bench.effectOf(kMentalBlock, 2)),
            1);
  const auto* slow = target.getData(Status::Slow);
  // Fatal, because the next lines dereference the pointer.
  ASSERT_TRUE(slow);
  EXPECT_DOUBLE_EQ((*slow)["speedFactor"].get<double>(), 0.85);
  EXPECT_EQ((*slow)["duration"], 1);
}

TEST(HeroSkills, PsychicDrillLowersDefenceThenMakesTheTargetPsychicWeak) {
  SkillBench bench({"SE"});
  Character& target = bench.world.at(2, 1);
  EXPECT_EQ(bench.fire(kPsychicDrill, *bench.world.mover, &target, {&target},
                       bench.effectOf(kPsychicDrill, 3)),
            1);
  EXPECT_TRUE(target.isDelta());
  EXPECT_TRUE(target.is(Status::PsychicWeak));
  // The message gives the size of the cut, 20 % at rank 3; isDelta() only tells that some stat
  // change is there.
  EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(target.getId()) +
                          " DEFENSE\n-20% red"));
}

// The cases sit on both sides of the limit: with V at 30, a unit at 30 still sleeps and one at 31
// is dizzied. PsychicWeak overrides the limit, so even 90 sleeps.
TEST(HeroSkills, StuporWaveSleepsAtOrBelowVPercentAndDizziesAbove) {
  struct Case {
    double hp;
    bool psychicWeak;
    Status expected;
  };
  const std::vector<Case> cases{
      {30, false, Status::Sleep}, {31, false, Status::Dizzy}, {90, true, Status::Sleep}};
  for (const Case& c : cases) {
    SkillBench bench({"S.E"});
    Character& target = bench.world.at(3, 1);
    setHp(target, c.hp);
    if (c.psychicWeak) target.make(Status::PsychicWeak, {{"duration", 2}});
    bench.world.settle();
    // Rank 3 of the row reads 30.
    EXPECT_EQ(bench.fire(kStuporWave, *bench.world.mover, &target, {},
                         bench.effectOf(kStuporWave, 3)),
              1)
        << c.hp;
    EXPECT_TRUE(target.is(c.expected)) << c.hp;
  }
}

TEST(HeroSkills, StuporWaveServesTheSplashLowestRatioFirstAndThePrimaryLast) {
  // With V at 30, the unit at 10 sleeps and the one at 80 is dizzied. The primary keeps its full
  // hit points, so it is dizzied too. The list is passed with the higher ratio first, against the
  // order of service.
  SkillBench bench({"S....", ".EEE."});
  Character& primary = bench.world.at(3, 2);
  Character& low = bench.world.at(2, 2);
  Character& high = bench.world.at(4, 2);
  setHp(low, 10);
  setHp(high, 80);
  EXPECT_EQ(bench.fire(kStuporWave, *bench.world.mover, &primary, {&high, &low},
                       bench.effectOf(kStuporWave, 3)),
            1);
  EXPECT_TRUE(low.is(Status::Sleep));
  EXPECT_TRUE(high.is(Status::Dizzy));
  EXPECT_TRUE(primary.is(Status::Dizzy));
}

TEST(HeroSkills, SharpShooterWoundsAUnitButNotAnObject) {
  struct Case {
    char target;
    bool wounded;
  };
  for (const Case& c : {Case{'E', true}, Case{'n', false}}) {
    SkillBench bench({std::string("S") + c.target});
    Character& source = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    // Set straight into the state, without going through make(). The object must come out with no
    // stat change and no MOVE message.
    if (!c.wounded) target.state().statusEffects.set(Status::Object, {});
    EXPECT_EQ(bench.fire(kSharpShooter, source, &target, {&target},
                         bench.effectOf(kSharpShooter, 4)),
              1);
    // The piercing belongs to the shooter, so it is gained whatever the target is; the icon too is
    // dismissed in both cases.
    EXPECT_DOUBLE_EQ(source.getPiercing(), 25);
    EXPECT_EQ(target.isDelta(), c.wounded) << c.target;
    EXPECT_EQ(bench.shown("displayMessage " + std::to_string(target.getId()) + " MOVE\n-2 red"),
              c.wounded);
    EXPECT_TRUE(bench.shown("dismissIcon #1"));
  }
}

TEST(HeroSkills, StatusSpreadsServeVUnitsThePrimaryIncluded) {
  struct Case {
    int id;
    Status status;
    int rank;  // the count row reads the rank itself
    int served;
  };
  const std::vector<Case> cases{{kAmnesiaFlash, Status::Amnesia, 1, 1},
                                {kAmnesiaFlash, Status::Amnesia, 3, 3},
                                {kTaunt, Status::Hate, 1, 1},
                                {kTaunt, Status::Hate, 2, 2}};
  for (const Case& c : cases) {
    // The hero at (3, 2) has four foes, more than the highest count tried, so it is the rank and
    // not a lack of units that limits the spread.
    SkillBench bench({".....", "EESEE"});
    Character& source = *bench.world.mover;
    Character& primary = bench.world.at(2, 2);
    std::vector<Character*> others{&bench.world.at(1, 2), &bench.world.at(4, 2),
                                   &bench.world.at(5, 2)};
    std::vector<Character*> list = others;
    // The primary must still count once. Were it served a second time from the list, rank 2 would
    // reach only one unit instead of two.
    if (c.id == kTaunt) list.push_back(&primary);  // a zone list holds the primary target
    EXPECT_EQ(bench.fire(c.id, source, &primary, list, bench.effectOf(c.id, c.rank)), 1);
    int served = primary.is(c.status) ? 1 : 0;
    for (Character* u : others) served += u->is(c.status) ? 1 : 0;
    EXPECT_TRUE(primary.is(c.status)) << c.id;
    EXPECT_EQ(served, c.served) << c.id << " rank " << c.rank;
    if (c.status == Status::Hate) {
      // Hate also records whom the unit hates: the taunting hero.
      EXPECT_EQ((*primary.getData(Status::Hate))["sourceId"], source.getId());
    }
  }
}

TEST(HeroSkills, BulletStormHitsTheSplashWithAShareOfTheAttack) {
  struct Case {
    int splash;
    std::size_t entries;
  };
  // Without splash units the skill adds no entry at all, yet it still completes and flashes the
  // screen.
  for (const Case& c : {Case{2, 2}, Case{0, 0}}) {
    SkillBench bench({"S....", ".EEE."});
    Character& primary = bench.world.at(3, 2);
    std::vector<Character*> list;
    if (c.splash) list = {&bench.world.at(2, 2), &bench.world.at(4, 2)};
    // Rank 5 reads 30: ceil(55 * 0.3) = 17.
    EXPECT_EQ(bench.fire(kBulletStorm, *bench.world.mover, &primary, list,
                         bench.effectOf(kBulletStorm, 5), 55),
              1);
    const auto added = bench.added();
    ASSERT_EQ(added.size(), c.entries);
    for (const auto& e : added) {
      EXPECT_EQ(e.damage, 17);
      // The entries carry their dampening beside the damage: 17 is the share of the attack before
      // the 0.5 is applied.
      EXPECT_EQ(e.attackDampening, 0.5);
      // The primary target gets no entry from this skill.
      EXPECT_NE(e.target, &primary);
    }
    EXPECT_TRUE(bench.shown("screenFlash 100 red"));
  }
}

// V is the number of hits, held to the five entries of each table, and the hits are taken from the
// tables' end. V 3 gives the last three, 40, 35, 30; V 9 at rank 1 gives all five. Rank 6 has no
// value of its own in a row of five and ends with five hits as well.
TEST(HeroSkills, EncoreHitsWithTheLastEntriesOfBothTables) {
  struct Case {
    int rank;
    platform::Json values;
    std::vector<double> damage, lethal;
  };
  const platform::Json row = {1, 2, 3, 4, 5};
  const std::vector<Case> cases{
      {3, row, {40, 35, 30}, {6, 3, 0}},
      {6, row, {50, 45, 40, 35, 30}, {12, 9, 6, 3, 0}},  // a danger rating's rank
      {1, {9, 9, 9, 9, 9}, {50, 45, 40, 35, 30}, {12, 9, 6, 3, 0}},
  };
  for (const Case& c : cases) {
    SkillBench bench({"SE"});
    Character& source = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    // The expected lethal values hold for a source lethal of 60, so the test stops here if the
    // bench gives another.
    ASSERT_DOUBLE_EQ(source.getLethal(), 60);
    EXPECT_EQ(bench.fire(kEncore, source, &target, {&target},
                         bench.effectOf(kEncore, c.rank, c.values)),
              1);
    std::vector<double> damage, lethal;
    for (const auto& e : bench.added()) {
      EXPECT_EQ(e.target, &target);
      damage.push_back(*e.damage);
      // Rounded to three decimals, because the vectors are compared exactly and the products may
      // carry binary fractions.
      lethal.push_back(std::round(*e.lethal * 1000) / 1000);
    }
    EXPECT_EQ(damage, c.damage) << c.rank;
    EXPECT_EQ(lethal, c.lethal) << c.rank;
    const auto& calls = bench.world.presenter.calls;
    ASSERT_FALSE(calls.empty());
    // The loop starts before anything else is shown and its own handle, #1, is stopped last, so
    // the sound spans all the hits and does not play on after them.
    EXPECT_EQ(calls.front(), "playLoop playBoomerang #1");
    EXPECT_EQ(calls.back(), "stopSound #1");
  }
}

TEST(HeroSkills, SonicBlastPushesVUnitsWithAThirdOfTheAttack) {
  // The hero stands at (3, 3) below the primary at (3, 2); the empty top row leaves the primary a
  // cell to be pushed into.
  SkillBench bench({".....", ".EEE.", ".ESE."});
  Character& source = *bench.world.mover;
  Character& primary = bench.world.at(3, 2);
  std::vector<Character*> list{&bench.world.at(2, 2), &primary, &bench.world.at(4, 2),
                               &bench.world.at(2, 3), &bench.world.at(4, 3)};
  // Rank 2 reads 2: the primary target and one other; ceil(100 * 0.33) = 33.
  EXPECT_EQ(bench.fire(kSonicBlast, source, &primary, list, bench.effectOf(kSonicBlast, 2)), 1);
  const auto added = bench.added();
  ASSERT_EQ(added.size(), 2u);
  // The primary is second in the list but comes first in the entries. Which of the other four is
  // pushed is left open.
  EXPECT_EQ(added[0].target, &primary);
  for (const auto& e : added) {
    EXPECT_EQ(e.damage, 33);
    EXPECT_EQ(e.kind, "sonic");
    EXPECT_TRUE(e.interaction);
  }
  EXPECT_TRUE(bench.shown("pause 500"));
}

// Fires all sixteen skills named above at four kinds of target. The completion lets the attack go
// on: none would leave it hanging, and two would run what follows twice.
TEST(HeroSkills, EverySkillCompletesOnceWhateverTheTarget) {
  const std::vector<int> ids{kMentalBlock, kPsychicDrill, kStuporWave,   kSharpShooter,
                             kAmnesiaFlash, kBulletStorm, kEncore,      kTaunt,
                             kSonicBlast,  kSneakAttack,  kMagnetize,   kPowerVamp,
                             kShallWeDance, kBladeBallet, kShuriken,    kAcdc};
  enum class Target { Standing, KnockedOut, Object, Immune };
  for (int id : ids) {
    for (Target kind : {Target::Standing, Target::KnockedOut, Target::Object, Target::Immune}) {
      // The target stands at (1, 2), right below the hero, with a second enemy beside it that
      // alone makes up the list, so skills that serve other units have one to work on.
      SkillBench bench({"S.", kind == Target::Object ? "nE" : "EE"});
      Character& target = bench.world.at(1, 2);
      if (kind == Target::KnockedOut) setHp(target, 0);
      if (kind == Target::Object) target.state().statusEffects.set(Status::Object, {});
      if (kind == Target::Immune) target.make(Status::Illusion);
      bench.world.settle();
      const int done = bench.fire(id, *bench.world.mover, &target, {&bench.world.at(2, 2)},
                                  bench.effectOf(id, 6));
      // Rank 6 lies past the five values of a row, so the sweep also covers the ranks that danger
      // ratings give.
      EXPECT_EQ(done, 1) << id << " " << static_cast<int>(kind);
    }
  }
}

// A target with no hit points left gets neither status nor stat change, but the skill must still
// complete once.
TEST(HeroSkills, KnockedOutTargetsAreLeftAlone) {
  for (int id : {kMentalBlock, kPsychicDrill, kSharpShooter}) {
    SkillBench bench({"SE"});
    Character& target = bench.world.at(2, 1);
    setHp(target, 0);
    EXPECT_EQ(bench.fire(id, *bench.world.mover, &target, {&target}, bench.effectOf(id, 3)), 1);
    EXPECT_FALSE(target.is(Status::Slow)) << id;
    EXPECT_FALSE(target.isDelta()) << id;
    EXPECT_FALSE(target.is(Status::PsychicWeak)) << id;
  }
}

// The extra entry comes in both runs; only the dizzy target, caught off guard, falls Prone and
// gets the message.
TEST(HeroSkills, SneakAttackAddsItsShareAndFellsOnlyAFlatFootedTarget) {
  for (bool dizzy : {false, true}) {
    SkillBench bench({"SE"});
    Character& target = bench.world.at(2, 1);
    if (dizzy) target.make(Status::Dizzy, {{"duration", 2}});
    bench.world.settle();
    // Rank 3 reads 20: ceil(100 * 0.2).
    EXPECT_EQ(bench.fire(kSneakAttack, *bench.world.mover, &target, {&target},
                         bench.effectOf(kSneakAttack, 3)),
              1);
    const auto added = bench.added();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].damage, 20);
    EXPECT_EQ(target.is(Status::Prone), dizzy);
    EXPECT_EQ(bench.shown("displayMessage " + std::to_string(target.getId()) +
                          " SURPRISED! purple"),
              dizzy);
  }
}

// The row reads 40 at each rank, so a skill that read V would show -40. The loss is the rank
// itself, held to 5: rank 4 takes 4 and rank 7 takes 5.
TEST(HeroSkills, MagnetizeTakesTheRankInMovementWhateverV) {
  struct Case {
    int rank;
    std::string shown;
  };
  for (const Case& c : {Case{4, "MOVE\n-4"}, Case{7, "MOVE\n-5"}}) {
    SkillBench bench({"SE"});
    Character& target = bench.world.at(2, 1);
    EXPECT_EQ(bench.fire(kMagnetize, *bench.world.mover, &target, {&target},
                         bench.effectOf(kMagnetize, c.rank, platform::Json{40, 40, 40, 40, 40})),
              1);
    EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(target.getId()) + " " + c.shown +
                            " red"))
        << c.rank;
    EXPECT_TRUE(target.isDelta());
    EXPECT_TRUE(target.is(Status::ElectricWeak));
  }
}

TEST(HeroSkills, PowerVampMovesVPercentOfSpeedFromTheTargetToNikita) {
  SkillBench bench({"SE"});
  Character& source = *bench.world.mover;
  Character& target = bench.world.at(2, 1);
  // Both speeds are read before the skill fires, as each ratio is taken against the unit's own
  // earlier speed: 0.8 for the target and 1.2 for the hero.
  const double sourceSpeed = source.getSpeed().number();
  const double targetSpeed = target.getSpeed().number();
  // Rank 3 reads 20.
  EXPECT_EQ(bench.fire(kPowerVamp, source, &target, {&target}, bench.effectOf(kPowerVamp, 3)), 1);
  EXPECT_NEAR(target.getSpeed().number() / targetSpeed, 0.8, 1e-9);
  EXPECT_NEAR(source.getSpeed().number() / sourceSpeed, 1.2, 1e-9);
  EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(target.getId()) + " SPEED\n-20% red"));
  EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(source.getId()) +
                          " SPEED\n+20% green"));
}

// An immovable target cannot be swapped: its entry comes without an interaction and a message says
// why. The stat change is made in both cases.
TEST(HeroSkills, ShallWeDanceSwapsWhenItCanAndTripsTheTargetEither) {
  for (bool immovable : {false, true}) {
    SkillBench bench({"SE"});
    Character& target = bench.world.at(2, 1);
    if (immovable) target.make(Status::Immovable);
    bench.world.settle();
    EXPECT_EQ(bench.fire(kShallWeDance, *bench.world.mover, &target, {&target},
                         bench.effectOf(kShallWeDance, 2)),
              1);
    const auto added = bench.added();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].target, &target);
    EXPECT_EQ(added[0].interaction.has_value(), !immovable);
    // The damage is absent, not zero, so code that reads this entry must check before it
    // dereferences.
    EXPECT_FALSE(added[0].damage);
    EXPECT_TRUE(target.isDelta());
    EXPECT_EQ(bench.shown("displayMessage " + std::to_string(target.getId()) + " Immovable red"),
              immovable);
  }
}

TEST(HeroSkills, BladeBalletCutsEveryZoneUnitThePrimaryIncludedInListOrder) {
  SkillBench bench({"ESE"});
  Character& left = bench.world.at(1, 1);
  Character& primary = bench.world.at(3, 1);
  // Rank 2 reads 15: ceil(90 * 0.15) = 14.
  EXPECT_EQ(bench.fire(kBladeBallet, *bench.world.mover, &primary, {&left, &primary},
                       bench.effectOf(kBladeBallet, 2), 90),
            1);
  // One entry for each unit of the list, in its order: the primary comes second here, where Sonic
  // Blast puts it first.
  const auto added = bench.added();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].target, &left);
  EXPECT_EQ(added[1].target, &primary);
  for (const auto& e : added) EXPECT_EQ(e.damage, 14);
}

// The damage of each entry the skill added, in order.
std::vector<double> damages(const SkillBench& bench) {
  std::vector<double> out;
  // Dereferences unchecked, so use it only with skills whose entries all carry damage; the one
  // from Shall We Dance has none.
  for (const auto& e : bench.added()) out.push_back(*e.damage);
  return out;
}

// Shuriken opens at 20 + 10 x rank percent, the rank held to 5, and loses 10 with each link: rank
// 3 gives 50, 40, 30. Acdc stays at half the attack and hits one unit more than its links: V 1
// gives two hits. The attack is 100, so damage reads as percent.
TEST(HeroSkills, ChainSkillsReadTheirRatiosWithinTheRank) {
  struct Case {
    int id;
    int rank;
    platform::Json values;
    std::vector<double> damage;
  };
  const platform::Json count = {1, 2, 3, 4, 5};
  const platform::Json high = {5, 5, 5, 5, 5};
  const std::vector<Case> cases{
      {kShuriken, 5, count, {70, 60, 50, 40}},  // four foes in a chain of zones
      {kShuriken, 3, count, {50, 40, 30}},
      {kShuriken, 6, count, {70, 60, 50, 40}},  // a danger rating's rank
      {kShuriken, 2, high, {40, 30}},           // V above the rank: links held to the rank
      {kAcdc, 1, count, {50, 50}},
      {kAcdc, 6, count, {50, 50, 50, 50}},
      {kAcdc, 2, high, {50, 50, 50}},
  };
  for (const Case& c : cases) {
    // Four foes in a row cap both chains: Shuriken at rank 5 stops at 40, its fourth hit, and Acdc
    // at rank 6 makes four hits.
    SkillBench bench({"SEEEE"});
    // Only the first foe is handed over; the skill finds the rest of the chain itself.
    Character& primary = bench.world.at(2, 1);
    EXPECT_EQ(bench.fire(c.id, *bench.world.mover, &primary, {&primary},
                         bench.effectOf(c.id, c.rank, c.values)),
              1);
    EXPECT_EQ(damages(bench), c.damage) << c.id << " rank " << c.rank;
    EXPECT_EQ(bench.added().front().target, &primary);
  }
}

TEST(HeroSkills, AcdcAloneHitsOnceWithHalfTheAttackAndEndsAfter800Ms) {
  SkillBench bench({"S.E"});
  // With no other foe to jump to, the chain ends after its first hit, and the pause still follows.
  Character& target = bench.world.at(3, 1);
  EXPECT_EQ(bench.fire(kAcdc, *bench.world.mover, &target, {&target}, bench.effectOf(kAcdc, 2)),
            1);
  const auto added = bench.added();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].damage, 50);
  EXPECT_EQ(added[0].kind, "electric");
  EXPECT_EQ(added[0].lethal, 0.33);  // kept as a third of one percent
  EXPECT_EQ(added[0].piercing, 0.33);
  EXPECT_TRUE(bench.shown("pause 800"));
}

// Astrid's three skills through the pipeline, with the family loaded into the test registry
// and the server's rows as the skill templates.
std::vector<std::pair<int, double>> astridAttack(std::uint32_t seed) {
  UnitWorld world({".....", ".EEE.", ".ESE.", "....."}, seed);
  battle::skills::SkillTable table = battle::skills::attackHeroSkills({world.presenter});
  // The skills and their templates must be in place before applyEffects() looks them up by id.
  for (auto& [id, entry] : table) world.skills.testSkills.entries[id] = entry;
  // Kept in a variable because items() only refers to the Json it is called on; looping over a
  // temporary would leave it dangling.
  const platform::Json rows = heroAttackSkillRows();
  for (const auto& [key, row] : rows.items()) world.model.skillTemplates[std::stoi(key)] = row;
  Character& astrid = *world.mover;
  Character& target = world.at(3, 2);
  battle::ActionResults results;
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 40;
  results.setOriginalDamage(attack);
  for (int n = 0; n < 3; ++n) {
    // The skills join the list in their order, Encore, Taunt, Sonic Blast, all at rank 3.
    battle::SkillRef ref = battle::SkillRef::of(heroSkill(H::ASTRID, n));
    ref.rank = 3;
    results.effectsList.push_back(ref);
  }
  int done = 0;
  astrid.applyEffects(&target, results, [&done] { ++done; });
  // Runs whatever is still pending, so that done and the damage list are final when read. The
  // callback holds done by reference, so nothing may complete after this function returns.
  world.settle();
  EXPECT_EQ(done, 1);
  std::vector<std::pair<int, double>> hits;
  for (const auto& e : results.damageList) {
    // An entry without a target is noted as unit 0 and one without damage as -1, so both still
    // count when two runs are compared.
    hits.emplace_back(e.target ? e.target->getId() : 0, e.damage.value_or(-1));
  }
  return hits;
}

TEST(HeroSkills, ASeededAttackGivesTheSameDamageListEveryRun) {
  const auto first = astridAttack(11);
  // The attack and three Encore hits make 4, so more than 4 proves that at least one push was
  // added.
  EXPECT_GT(first.size(), 4u);  // the attack, three encore hits, the pushes
  // Each call builds a new world from the same seed, so a difference would mean that something
  // outside the seed decides the result.
  EXPECT_EQ(astridAttack(11), first);
  EXPECT_EQ(astridAttack(11), first);
}

}  // namespace
}  // namespace vostrel::testing
