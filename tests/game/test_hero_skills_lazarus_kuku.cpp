// The attack skills of LAZARUS and KUKU: what each does to its units and entries, and that
// each completes exactly once on every path.
#include <gtest/gtest.h>

#include <algorithm>

#include "attack_skill_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace H = C::CHARACTERS::HEROES;

// Hit points out of `max`.
void setHp(Character& u, double hp, double max = 100) {
  // Hit points are stored as what is lost: setHp(u, 30, 100) writes 70 into red, and setHp(u, 0)
  // writes 100, a unit with nothing left.
  u.state().stats["hpMax"] = max;
  u.state().hp.red = max - hp;
}

// Unit ids as text, for building the lines expected in the presenter's log.
std::string id(const Character& u) { return std::to_string(u.getId()); }

// The record of the unit's modifier of that name; null when it has none.
platform::Json deltaNamed(const Character& u, const std::string& name) {
  // Starts as a null value, which is what callers test with is_object() before reading fields.
  // Several modifiers share the status Delta, so the name inside the record tells them apart; if
  // two had the same name, the last one visited would be returned.
  platform::Json found;
  u.state().statusEffects.forEach([&](battle::StatusKey key, const platform::Json& record) {
    if (key.status == Status::Delta && record.value("name", "") == name) found = record;
  });
  return found;
}

// Indexes 0 to 2 are the three skills of a hero, the same range that heroAttack below walks
// through.
const int kKneelDown = heroSkill(H::LAZARUS, 0);
const int kWhiteFlame = heroSkill(H::LAZARUS, 1);
const int kCommunion = heroSkill(H::LAZARUS, 2);
const int kHugBear = heroSkill(H::KUKU, 0);
const int kGoWild = heroSkill(H::KUKU, 1);
const int kBearThePain = heroSkill(H::KUKU, 2);

// The six specs agree on target, reach and conditions and carry no range. The filter is the only
// checked field that differs: ENEMY for kBearThePain, NOT_ALLY for the rest.
TEST(HeroSkills, LazarusAndKukuRegisterTheirSpecsInOrder) {
  namespace T = C::EFFECTS::TARGET;
  namespace F = C::EFFECTS::FILTER;
  struct Case {
    int id;
    int filter;
  };
  const std::vector<Case> cases{{kKneelDown, F::NOT_ALLY}, {kWhiteFlame, F::NOT_ALLY},
                                {kCommunion, F::NOT_ALLY}, {kHugBear, F::NOT_ALLY},
                                {kGoWild, F::NOT_ALLY},    {kBearThePain, F::ENEMY}};
  // No skill is fired, so a board with the mover alone is enough to reach the table.
  SkillBench bench({"S"});
  for (const Case& c : cases) {
    const platform::Json& spec = bench.table.at(c.id).spec;
    EXPECT_EQ(spec["target"], T::TARGET) << c.id;
    EXPECT_EQ(spec["filter"], c.filter) << c.id;
    EXPECT_EQ(spec["reach"], C::EFFECTS::REACH::ANY) << c.id;
    EXPECT_EQ(spec["conditions"]["self"], C::EFFECTS::CONDITIONS::NONE) << c.id;
    EXPECT_FALSE(spec.contains("range")) << c.id;
  }
}

// Separates the pull, which depends on distance and on the target, from the slowing and the
// Unbalance modifier, which are expected in every case.
TEST(HeroSkills, KneelDownPullsOnlyFromOutsideTheZoneAndAlwaysUnbalances) {
  struct Case {
    const char* name;
    std::string row;
    int targetAt;
    bool immovable;
    std::optional<Cell> landing;  // where the pull brings the target; nothing: no pull
  };
  const std::vector<Case> cases{
      {"adjacent", "SE..", 2, false, std::nullopt},
      {"two cells away", "S.E.", 3, false, Cell{2, 1}},
      {"immovable two away", "S.E.", 3, true, std::nullopt},
      {"beyond reach", "S..E", 4, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SkillBench bench({c.row});
    Character& lazarus = *bench.world.mover;
    // Fixes the reach so that the rows mean something: from (1,1) a target at (3,1) is two cells
    // away and is pulled, while one at (4,1) is three away and is not.
    lazarus.state().stats["range"] = 2;
    Character& target = bench.world.at(c.targetAt, 1);
    if (c.immovable) target.make(Status::Immovable);
    bench.world.settle();
    // Taken before the skill, as the base for the ratio checked below.
    const double speed = target.getSpeed().number();
    // Rank 3 reads 20.
    EXPECT_EQ(bench.fire(kKneelDown, lazarus, &target, {&target}, bench.effectOf(kKneelDown, 3)),
              1)
        << c.name;
    const auto added = bench.added();
    ASSERT_EQ(added.size(), 1u) << c.name;
    EXPECT_EQ(added[0].target, &target);
    // The shake is at the cell where the target stood before the pull: in "S.E." it is (3,1),
    // although the target lands on (2,1).
    EXPECT_EQ(added[0].shakePosition, (Cell{c.targetAt, 1})) << c.name;
    EXPECT_FALSE(added[0].damage);
    // Must stop the test on a mismatch, since the interaction is dereferenced when a landing is
    // expected.
    ASSERT_EQ(added[0].interaction.has_value(), c.landing.has_value()) << c.name;
    if (c.landing) {
      ASSERT_EQ(added[0].interaction->size(), 1u);
      EXPECT_EQ(added[0].interaction->front().position, *c.landing) << c.name;
    }
    // Rank 3 reads 20 percent, so the new speed is 0.8 of the old one; the tolerance covers
    // floating-point division.
    EXPECT_NEAR(target.getSpeed().number() / speed, 0.8, 1e-9) << c.name;
    const platform::Json unbalance = deltaNamed(target, "Unbalance");
    ASSERT_TRUE(unbalance.is_object()) << c.name;
    EXPECT_EQ(unbalance["duration"], 1);
    EXPECT_TRUE(bench.shown("displayMessage " + id(target) + " SPEED\n-20% red")) << c.name;
    // The message appears whenever no pull happens, so also for an adjacent target and for one out
    // of reach, not just for an immovable one.
    EXPECT_EQ(bench.shown("displayMessage " + id(target) + " Immovable red"), !c.landing)
        << c.name;
    EXPECT_TRUE(bench.shown("displayBanner " + id(lazarus) + " KNEEL\nDOWN green"));
  }
}

// One value read from the rank goes to both the fire on the cell and the burn on the target: 15 at
// rank 2, 30 at rank 5.
TEST(HeroSkills, WhiteFlameSetsTheCellAlightThenSunstrikesAndBurnsTheTarget) {
  struct Case {
    int rank;
    double value;
    bool undead;  // only the undead can be sunstruck
  };
  for (const Case& c : {Case{2, 15, false}, Case{5, 30, true}}) {
    SkillBench bench({"S.E"});
    Character& target = bench.world.at(3, 1);
    // Written straight into the statuses before firing, because the sunstrike depends on it.
    if (c.undead) target.state().statusEffects.set(Status::Undead, {});
    EXPECT_EQ(bench.fire(kWhiteFlame, *bench.world.mover, &target, {&target},
                         bench.effectOf(kWhiteFlame, c.rank)),
              1);
    const auto fires = bench.world.mission.effectsAt(3, 1);
    // Exactly one effect is expected, and fires[0] is read right after.
    ASSERT_EQ(fires.size(), 1u) << c.rank;
    EXPECT_EQ(fires[0]->effectsKind, C::BOARD_EFFECTS::KINDS::FIRE);
    EXPECT_EQ(fires[0]->damage, c.value);
    EXPECT_EQ(fires[0]->waves, 2);  // not the three waves of a fire a unit lays
    EXPECT_EQ(target.is(Status::Sunstruck), c.undead) << c.rank;
    const auto* burn = target.getData(Status::Burn);
    // getData gives a null pointer when the status is absent, so this has to hold before the
    // record is read.
    ASSERT_TRUE(burn) << c.rank;
    EXPECT_EQ((*burn)["damage"], c.value);
    EXPECT_EQ((*burn)["color"], "white");
    EXPECT_TRUE(bench.shown("playSound playHolyFlame"));
    // Nothing else on the cell was cleared away.
    for (const std::string& line : bench.world.mission.calls) {
      // rfind with position 0 can match only at the start of the line, so this rejects a call that
      // begins with "clear" and ignores the word further on.
      EXPECT_EQ(line.rfind("clear", 0), std::string::npos) << line;
    }
  }
}

// Applies the skill by hand instead of through fire, which returns after completion and would hide
// the moment between the placing of the fire and the burn.
TEST(HeroSkills, WhiteFlameBurnsOnlyOnceTheFireIsPlaced) {
  SkillBench bench({"SE"});
  Character& target = bench.world.at(2, 1);
  battle::Effect effect = bench.effectOf(kWhiteFlame, 1);
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 100;
  // The attack's own entry is recorded before the skill is applied, so the skill finds a list with
  // the original damage in it.
  bench.results.setOriginalDamage(attack);
  // Counts completions. The callback holds a reference to it, so it has to outlive the frames
  // stepped below.
  int done = 0;
  battle::SkillCall call{*bench.world.mover, &target, {&target}, effect, bench.results};
  bench.table.at(kWhiteFlame).apply(call, [&done] { ++done; });
  // Step the frames until the fire is on the board: the target is not burning yet.
  while (bench.world.mission.effectsAt(2, 1).empty() && bench.world.scheduler.tick() > 0) {
  }
  // The loop also ends when the scheduler has nothing left to run, so this tells a placed fire
  // from a skill that ran out without placing one.
  ASSERT_EQ(bench.world.mission.effectsAt(2, 1).size(), 1u);
  // The fire is on the board, but the burn and the completion are still to come; settle then runs
  // the remaining frames and both follow.
  EXPECT_FALSE(target.is(Status::Burn));
  EXPECT_EQ(done, 0);
  bench.world.settle();
  EXPECT_TRUE(target.is(Status::Burn));
  EXPECT_EQ(done, 1);
}

TEST(HeroSkills, CommunionHealsLazarusSeriousWoundsByAShareOfTheAttack) {
  struct Case {
    int rank;
    double damage;
    double heal;
  };
  // The percent row: 10, 15, 20, 25, 30.
  const std::vector<Case> cases{{3, 90, 18}, {5, 55, 17}, {1, 1, 1}, {2, 0, 0},
                                {6, 90, 27}};  // a danger rating's rank reads the last value
  // A fraction of a point counts as a whole one: rank 5 on 55 damage gives 30% = 16.5, healed as
  // 17, and rank 1 on 1 damage gives 0.1, healed as 1. Zero damage heals 0 but still adds its
  // entry.
  for (const Case& c : cases) {
    SkillBench bench({"S.E"});
    Character& lazarus = *bench.world.mover;
    Character& target = bench.world.at(3, 1);
    EXPECT_EQ(bench.fire(kCommunion, lazarus, &target, {&target},
                         bench.effectOf(kCommunion, c.rank), c.damage),
              1);
    const auto added = bench.added();
    ASSERT_EQ(added.size(), 1u) << c.rank;
    // The entry belongs to Lazarus, the one healed, and not to the unit he attacked.
    EXPECT_EQ(added[0].target, &lazarus);
    EXPECT_EQ(added[0].kind, "serious");
    EXPECT_EQ(added[0].heal, c.heal) << c.rank << " " << c.damage;
    EXPECT_FALSE(added[0].damage);
    // The light flies from the target to Lazarus, and it is shown twice.
    const std::string light =
        "displayProjectile " + id(target) + ">" + id(lazarus) + " light green";
    const auto& calls = bench.world.presenter.calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), light), 2);
    EXPECT_TRUE(bench.shown("pause 100"));
  }
}

// Fires the skill twice on one bench, so the second use meets a target that the first has left
// held. Only that second use crushes and grants piercing.
TEST(HeroSkills, HugBearHoldsTheTargetThenCrushesItWhileItIsHeld) {
  SkillBench bench({"SE"});
  Character& kuku = *bench.world.mover;
  Character& target = bench.world.at(2, 1);
  // Taken before both uses; at the end defense only has to be lower than this.
  const double defense = target.getDefense().number();
  struct Step {
    bool crushes;
    double piercing;  // Kuku's piercing during the action
  };
  // Rank 3 reads 20.
  for (const Step& step : {Step{false, 0}, Step{true, 20}}) {
    // Empties the log, so that shown() answers for this use alone. Without it the second round
    // could pass on messages of the first.
    bench.world.presenter.calls.clear();
    EXPECT_EQ(bench.fire(kHugBear, kuku, &target, {&target}, bench.effectOf(kHugBear, 3)), 1);
    EXPECT_TRUE(bench.shown("displayMessage " + id(target) + " DEFENSE\n-20 red"));
    EXPECT_EQ(bench.shown("displayMessage " + id(target) + " CRUSH! red"), step.crushes);
    EXPECT_EQ(bench.shown("displayMessage " + id(kuku) + " PIERCE\n+20 red"), step.crushes);
    EXPECT_DOUBLE_EQ(kuku.getPiercing(), step.piercing);
    const auto* hold = target.getData(Status::Hold);
    ASSERT_TRUE(hold);
    // The value false takes the place of a number of turns, so there is nothing to count down.
    EXPECT_EQ((*hold)["duration"], false);  // it lasts until something ends it
    EXPECT_EQ((*hold)["sourceId"], kuku.getId());
  }
  EXPECT_LT(target.getDefense().number(), defense);
}

// Follows from the hold's duration being false: three rounds of wearing out must leave it in
// place.
TEST(HeroSkills, HugBearHoldWearsNoTurnsAway) {
  SkillBench bench({"SE"});
  Character& target = bench.world.at(2, 1);
  EXPECT_EQ(bench.fire(kHugBear, *bench.world.mover, &target, {&target},
                       bench.effectOf(kHugBear, 1)),
            1);
  for (int turn = 0; turn < 3; ++turn) target.wearOutStatuses();
  bench.world.settle();
  EXPECT_TRUE(target.is(Status::Hold));
}

// The new level replaces the old one rather than adding to it or keeping the higher: level 5
// followed by rank 2 ends at 2, and level 1 followed by rank 3 ends at 3.
TEST(HeroSkills, GoWildSetsTheNewRageLevelOverAnyRageKukuHas) {
  struct Case {
    const char* name;
    std::optional<int> before;  // the level of a rage he already has
    int rank;
  };
  const std::vector<Case> cases{{"calm", std::nullopt, 4}, {"raging", 1, 3}, {"raging", 5, 2}};
  for (const Case& c : cases) {
    SkillBench bench({"SE"});
    Character& kuku = *bench.world.mover;
    // The old rage lasts 3 turns so that it differs from the 2 of the new one; equal numbers would
    // not show which duration survived.
    if (c.before) kuku.make(Status::Berserk, {{"berserkLevel", *c.before}, {"duration", 3}});
    bench.world.settle();
    EXPECT_EQ(bench.fire(kGoWild, kuku, &bench.world.at(2, 1), {&bench.world.at(2, 1)},
                         bench.effectOf(kGoWild, c.rank)),
              1)
        << c.name;
    const auto* rage = kuku.getData(Status::Berserk);
    ASSERT_TRUE(rage) << c.name;
    // The count row reads the rank itself.
    EXPECT_EQ((*rage)["berserkLevel"], c.rank) << c.name;
    EXPECT_EQ((*rage)["duration"], 2) << c.name;  // the new rage's own, not the old one's
  }
}

// Checks the order through the log: the tint comes first, then the three flames, with one restore
// of the outline for each of them.
TEST(HeroSkills, GoWildTintsKukusOutlineUntilEachFlameEnds) {
  SkillBench bench({"SE"});
  Character& kuku = *bench.world.mover;
  EXPECT_EQ(bench.fire(kGoWild, kuku, &bench.world.at(2, 1), {}, bench.effectOf(kGoWild, 1)), 1);
  const auto& calls = bench.world.presenter.calls;
  const auto tint = std::find(calls.begin(), calls.end(), "tintOutline " + id(kuku) + " red");
  // The searches below start from this position, so it has to be a real one.
  ASSERT_NE(tint, calls.end());
  const std::vector<std::string> flames{"playSkillEffect " + id(kuku) + " 38 red x1",
                                        "playSkillEffect " + id(kuku) + " muzzle red x2",
                                        "playSkillEffect " + id(kuku) + " muzzle red x3"};
  for (const std::string& flame : flames) {
    // Searching from the tint onwards means that a flame shown before it does not count.
    EXPECT_NE(std::find(tint, calls.end(), flame), calls.end()) << flame;
  }
  EXPECT_EQ(std::count(tint, calls.end(), "restoreOutline " + id(kuku)), 3);
  EXPECT_TRUE(bench.shown("playSound playCharge"));
}

// The share is taken from the hit points left, not from the maximum. At rank 3, 50 of 50 and 50 of
// 100 both lose 10 and end at 40; a share of the maximum would leave the second at 30.
TEST(HeroSkills, BearThePainWoundsByAShareOfWhatTheTargetHasLeft) {
  struct Case {
    int rank;
    double hp, max;
    int after;  // hit points once the list is resolved
  };
  // The percent row: rank 3 reads 20, rank 1 reads 10.
  const std::vector<Case> cases{{3, 50, 50, 40}, {3, 50, 100, 40}, {1, 30, 100, 27}};
  for (const Case& c : cases) {
    SkillBench bench({"SE"});
    Character& kuku = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    setHp(target, c.hp, c.max);
    EXPECT_EQ(bench.fire(kBearThePain, kuku, &target, {&target},
                         bench.effectOf(kBearThePain, c.rank)),
              1);
    const auto added = bench.added();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].target, &target);
    // The entry carries a ratio and no damage; the points are worked out when the list is
    // resolved, further down.
    EXPECT_DOUBLE_EQ(*added[0].damageRatio, c.rank == 3 ? 0.2 : 0.1);
    EXPECT_FALSE(added[0].damage);
    EXPECT_TRUE(target.is(Status::Dizzy));
    EXPECT_TRUE(target.is(Status::Bloody));
    const platform::Json wounded = deltaNamed(target, "Wounded");
    ASSERT_TRUE(wounded.is_object());
    EXPECT_EQ(wounded["movement"], -2);
    EXPECT_EQ(wounded["duration"], 1);
    EXPECT_TRUE(bench.shown("displayMessage " + id(target) + " MOVE\n-2 red"));

    // Only the wound is resolved: the attack's own entry is set aside.
    bench.results.damageList.front().done = true;
    // Counts how often applyDamage reports that it is finished, which must be once for the whole
    // list.
    int resolved = 0;
    kuku.applyDamage(&target, bench.results, [&resolved] { ++resolved; });
    bench.world.settle();
    EXPECT_EQ(resolved, 1);
    // Read after settle, when the wound has been taken from the hit points: 30 at rank 1 loses 3
    // and leaves 27.
    EXPECT_EQ(target.getHp(), c.after) << c.hp << " of " << c.max;
  }
}

// Crosses six skills, six kinds of target and four ranks, 144 runs with a new bench each. Only the
// completion count is checked, since a skill that skipped its callback, or called it twice, would
// upset the action waiting on it.
TEST(HeroSkills, LazarusAndKukuSkillsCompleteOnceOnEveryPath) {
  const std::vector<int> ids{kKneelDown, kWhiteFlame, kCommunion,
                             kHugBear,   kGoWild,     kBearThePain};
  // The printed number of a failing kind follows this order, from 0 for Standing to 5 for Missing.
  enum class Target { Standing, KnockedOut, Object, Immune, Held, Missing };
  const std::vector<Target> kinds{Target::Standing, Target::KnockedOut, Target::Object,
                                  Target::Immune,   Target::Held,       Target::Missing};
  for (int skill : ids) {
    for (Target kind : kinds) {
      for (int rank : {0, 1, 6, 7}) {  // 0, 6 and 7: danger ratings of an unlearned skill
        SkillBench bench({"S.", kind == Target::Object ? "nE" : "EE"});
        Character& target = bench.world.at(1, 2);
        // Lost points equal the maximum here, so the target is at zero when the skill is fired.
        if (kind == Target::KnockedOut) setHp(target, 0);
        if (kind == Target::Object) target.state().statusEffects.set(Status::Object, {});
        if (kind == Target::Immune) target.make(Status::Illusion);
        // The same endless hold that Hug Bear leaves behind, so this kind also takes that skill
        // down its crushing path.
        if (kind == Target::Held) target.make(Status::Hold, {{"duration", false}});
        bench.world.settle();
        // Missing passes null as the primary target, while the list of targets still holds the
        // unit at (2,2).
        Character* primary = kind == Target::Missing ? nullptr : &target;
        const int done = bench.fire(skill, *bench.world.mover, primary, {&bench.world.at(2, 2)},
                                    bench.effectOf(skill, rank));
        EXPECT_EQ(done, 1) << skill << " target " << static_cast<int>(kind) << " rank " << rank;
      }
    }
  }
}

// One hero's three skills through the pipeline, with the family loaded into the test registry
// and the server's rows as the skill templates.
std::vector<std::pair<int, double>> heroAttack(int hero, std::uint32_t seed) {
  // The attacker is at (3,2), between two units; the target is the one on its right at (4,2). The
  // seed is given to the world when it is built, ahead of any draw.
  UnitWorld world({".....", ".ESE.", "....."}, seed);
  battle::skills::SkillTable table = battle::skills::attackHeroSkills({world.presenter});
  // Must be done before applyEffects, which has to find these skills by their ids.
  for (auto& [key, entry] : table) world.skills.testSkills.entries[key] = entry;
  const platform::Json rows = heroAttackSkillRows();
  // The keys of a JSON object are strings, while the templates are looked up by number.
  for (const auto& [key, row] : rows.items()) world.model.skillTemplates[std::stoi(key)] = row;
  Character& source = *world.mover;
  Character& target = world.at(4, 2);
  battle::ActionResults results;
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 40;
  results.setOriginalDamage(attack);
  for (int n = 0; n < 3; ++n) {
    battle::SkillRef ref = battle::SkillRef::of(heroSkill(hero, n));
    ref.rank = 3;
    // Queued in index order, each at rank 3, so the order of the added entries is comparable
    // between runs.
    results.effectsList.push_back(ref);
  }
  int done = 0;
  source.applyEffects(&target, results, [&done] { ++done; });
  world.settle();
  // One completion for the whole action, although three skills ran in it.
  EXPECT_EQ(done, 1);
  std::vector<std::pair<int, double>> hits;
  for (const auto& e : results.damageList) {
    // Reduces an entry to an id and one number: damage if set, else the heal, else the ratio, else
    // -1. Communion's entry thus shows its heal, and an entry without a target gets the id 0.
    hits.emplace_back(e.target ? e.target->getId() : 0,
                      e.damage.value_or(e.heal.value_or(e.damageRatio.value_or(-1))));
  }
  return hits;
}

// Lazarus ends with three entries: the attack, Kneel Down's and Communion's. Kuku ends with two:
// the attack and Bear the Pain's.
TEST(HeroSkills, ASeededLazarusOrKukuAttackGivesTheSameListEveryRun) {
  struct Case {
    int hero;
    std::size_t entries;  // the attack's own and what the skills add
  };
  for (const Case& c : {Case{H::LAZARUS, 3}, Case{H::KUKU, 2}}) {
    const auto first = heroAttack(c.hero, 11);
    EXPECT_EQ(first.size(), c.entries) << c.hero;
    // Compares ids, values and order exactly. The same seed in a new world should repeat the same
    // arithmetic, so the doubles need no tolerance.
    EXPECT_EQ(heroAttack(c.hero, 11), first) << c.hero;
  }
}

}  // namespace
}  // namespace vostrel::testing
