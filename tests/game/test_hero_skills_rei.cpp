// REI's attack skills: Meta Scan, Copy & Paste and Info Overload; and that every skill of
// this set (with Slash & Run and New World Order) completes exactly once on every path.
#include <gtest/gtest.h>

#include "attack_skill_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::Status;
namespace H = C::CHARACTERS::HEROES;

// The second argument is the hero's zero-based skill slot; reiAttack walks the same slots 0 to 2
// in a loop.
const int kMetaScan = heroSkill(H::REI, 0);
const int kCopyAndPaste = heroSkill(H::REI, 1);
const int kInfoOverload = heroSkill(H::REI, 2);
const int kSlashAndRun = heroSkill(H::FUMA, 1);
const int kNewWorldOrder = heroSkill(H::ALICE, 2);

// Hit points out of 100, so a ratio reads as the percentage.
void setHp(Character& u, double hp) {
  // Hit points are stored as the damage taken: setHp(u, 95) leaves red at 5, and setHp(u, 0) fills
  // red to 100, which is how the knocked-out target below is made.
  u.state().stats["hpMax"] = 100;
  u.state().hp.red = 100 - hp;
}

int brokenShields(const Character& u) {
  const auto* record = u.getData(Status::BrokenShields);
  return record ? (*record)["count"].get<int>() : 0;
}

TEST(HeroSkills, TheseSkillsAreRegisteredWithTheirSpecs) {
  namespace T = C::EFFECTS::TARGET;
  namespace F = C::EFFECTS::FILTER;
  namespace R = C::EFFECTS::REACH;
  namespace Cond = C::EFFECTS::CONDITIONS;
  struct Case {
    int id, target, filter, reach, self;
  };
  const std::vector<Case> cases{
      {kSlashAndRun, T::TARGET, F::NOT_ALLY, R::MELEE, Cond::NOT_PRONE},
      {kNewWorldOrder, T::TARGET, F::NOT_ALLY, R::MELEE, Cond::NONE},
      {kMetaScan, T::SPLASH, F::NOT_ALLY, R::ANY, Cond::NONE},
      {kCopyAndPaste, T::SELF, F::NONE, R::ANY, Cond::NONE},
      {kInfoOverload, T::SPLASH, F::ENEMY, R::ANY, Cond::NONE},
  };
  SkillBench bench({"S"});
  for (const Case& c : cases) {
    ASSERT_TRUE(bench.table.count(c.id)) << c.id;
    const platform::Json& spec = bench.table.at(c.id).spec;
    EXPECT_EQ(spec["target"], c.target) << c.id;
    EXPECT_EQ(spec["filter"], c.filter) << c.id;
    EXPECT_EQ(spec["reach"], c.reach) << c.id;
    EXPECT_EQ(spec["conditions"]["self"], c.self) << c.id;
    EXPECT_EQ(spec["conditions"]["other"], Cond::NONE) << c.id;
    EXPECT_FALSE(spec.contains("range")) << c.id;
  }
}

TEST(HeroSkills, MetaScanAddsPiercingAndBreaksTheShieldOfAllButAnObject) {
  struct Case {
    bool object;
    int rank;
    double piercing;
  };
  // From rank 2 to rank 4 the gain rises by 10, yet rank 6 is expected at 30 and not at 35, so the
  // gain does not keep that step all the way up.
  for (const Case& c : {Case{false, 4, 25}, Case{true, 2, 15}, Case{false, 6, 30}}) {
    SkillBench bench({"SEE"});
    Character& rei = *bench.world.mover;
    Character& target = bench.world.at(2, 1);
    Character& splash = bench.world.at(3, 1);
    if (c.object) target.state().statusEffects.set(Status::Object, {});
    EXPECT_EQ(bench.fire(kMetaScan, rei, &target, {&splash}, bench.effectOf(kMetaScan, c.rank)),
              1);
    // The total must equal the shown gain, which holds only while a fresh Rei starts with no
    // piercing.
    EXPECT_DOUBLE_EQ(rei.getPiercing(), c.piercing) << c.rank;
    // The cast to int matters: std::to_string on the double 25 would give 25.000000 and the line
    // would not match.
    EXPECT_TRUE(bench.shown("displayMessage " + std::to_string(rei.getId()) + " PIERCE\n+" +
                            std::to_string(static_cast<int>(c.piercing)) + " green"));
    EXPECT_EQ(brokenShields(target), c.object ? 0 : 1) << c.object;
    EXPECT_EQ(brokenShields(splash), 0);  // the splash list is not used
    EXPECT_TRUE(bench.added().empty());
  }
}

TEST(HeroSkills, CopyAndPasteSummonsAWeakFlyingIllusionOfRei) {
  // Decides who chooses the cell: only Player is expected to ask the picker, once, and the other
  // three must do without it. Confusion and pvp are set separately, so ConfusedRival turns on
  // both.
  enum class Mind { Player, Confused, Rival, ConfusedRival };
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Mind mind;
    int rank;
    platform::Json values;
    std::optional<Cell> pick;
    bool copy;
    int team;
    double health, hpMax;
    int speed;
  };
  // Percent shares by rank. With half, the rank makes no difference to the hit points, while row
  // tells ranks apart: rank 1 takes 20% and rank 5 takes 60%.
  const platform::Json half = {50, 50, 50, 50, 50};
  const platform::Json row = {20, 30, 40, 50, 60};
  const int friendly = C::TEAM::FRIENDLY, rival = C::TEAM::HERO2;
  // The source has health 200 and hpMax 400, so rank 1 on row gives 40 and 80. Speed falls with
  // rank: 70 at rank 1, 50 at 3 and 30 at 5. Rank 7 gives the same figures as rank 5, as the row
  // has no further entry.
  const std::vector<Case> cases{
      {"picked", {"S.", ".."}, Mind::Player, 3, half, Cell{2, 1}, true, friendly, 100, 200, 50},
      {"no pick", {"S.", ".."}, Mind::Player, 3, half, std::nullopt, false, friendly, 0, 0, 0},
      {"confused", {"S.", ".."}, Mind::Confused, 1, row, std::nullopt, true, friendly, 40, 80, 70},
      {"rival", {"S.", ".."}, Mind::Rival, 5, row, std::nullopt, true, rival, 120, 240, 30},
      {"danger rank", {"S.", ".."}, Mind::Rival, 7, row, std::nullopt, true, rival, 120, 240, 30},
      {"confused rival", {"S.", ".."}, Mind::ConfusedRival, 3, half, std::nullopt, true, rival,
       100, 200, 50},
      {"confused, walled in", {"S#", "##"}, Mind::Confused, 3, half, std::nullopt, false,
       friendly, 0, 0, 0},
      {"rival, crowded", {"SE", "EE"}, Mind::Rival, 3, half, std::nullopt, false, rival, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SkillBench bench(c.rows);
    Character& rei = *bench.world.mover;
    rei.state().stats["health"] = 200;
    rei.state().stats["hpMax"] = 400;
    if (c.mind == Mind::Rival || c.mind == Mind::ConfusedRival) rei.state().pvp = true;
    if (c.mind == Mind::Confused || c.mind == Mind::ConfusedRival) {
      rei.state().statusEffects.set(Status::Confuse, {{"duration", 2}});
    }
    // Must be queued before firing. With nothing queued, the player case stands for a choice that
    // was not made and has to complete without a copy.
    if (c.pick) bench.world.picker.picks.emplace_back(*c.pick, nullptr);
    EXPECT_EQ(bench.fire(kCopyAndPaste, rei, &rei, {&rei},
                         bench.effectOf(kCopyAndPaste, c.rank, c.values)),
              1)
        << c.name;
    EXPECT_TRUE(bench.shown("closeStage " + std::to_string(rei.getId()))) << c.name;
    EXPECT_EQ(bench.world.picker.calls,
              c.mind == Mind::Player ? std::vector<std::string>{"selectGround 1"}
                                     : std::vector<std::string>{})
        << c.name;
    EXPECT_EQ(bench.shown("playSound playWeaponBlade"), c.copy) << c.name;
    const auto& summons = bench.results.summons;
    if (!c.copy) {
      EXPECT_TRUE(!summons || summons->empty()) << c.name;
      continue;
    }
    ASSERT_TRUE(summons && summons->size() == 1u) << c.name;
    const battle::SummonRecord& copy = summons->front();
    EXPECT_EQ(copy.charId, rei.state().charId) << c.name;
    EXPECT_EQ(copy.team, c.team) << c.name;
    // Without a picked cell the record leaves its place open, though the walled-in and crowded
    // cases show that a copy still depends on free ground.
    EXPECT_EQ(copy.i, c.pick ? std::optional<int>(c.pick->x) : std::nullopt) << c.name;
    EXPECT_EQ(copy.j, c.pick ? std::optional<int>(c.pick->y) : std::nullopt) << c.name;
    EXPECT_EQ(copy.rest["attack"], 1) << c.name;
    EXPECT_EQ(copy.rest["defense"], 1) << c.name;
    EXPECT_EQ(copy.rest["health"].get<double>(), c.health) << c.name;
    EXPECT_EQ(copy.rest["hpMax"].get<double>(), c.hpMax) << c.name;
    EXPECT_EQ(copy.rest["speed"], c.speed) << c.name;
    // The whole object is compared, so an extra status on the copy fails too. A duration of false
    // stands in place of a turn count.
    EXPECT_EQ(copy.rest["statusEffects"],
              (platform::Json{{"Flying", {{"duration", false}}},
                              {"Illusion", {{"duration", false}}},
                              {"Escape", {{"wait", 1}}}}))
        << c.name;
    EXPECT_FALSE(copy.rest.contains("move")) << c.name;
  }
}

TEST(HeroSkills, CopyAndPasteRoundsTheCopysShareUp) {
  SkillBench bench({"S."});
  Character& rei = *bench.world.mover;
  // 33% of 101 is 33.33 and must become 34, which rounding to nearest would not give; 33% of 99 is
  // 32.67 and must become 33, which cutting off would not give.
  rei.state().stats["health"] = 101;
  rei.state().stats["hpMax"] = 99;
  bench.world.picker.picks.emplace_back(Cell{2, 1}, nullptr);
  EXPECT_EQ(bench.fire(kCopyAndPaste, rei, &rei, {&rei},
                       bench.effectOf(kCopyAndPaste, 1, platform::Json{33, 33, 33, 33, 33})),
            1);
  ASSERT_TRUE(bench.results.summons && bench.results.summons->size() == 1u);
  EXPECT_EQ(bench.results.summons->front().rest["health"].get<double>(), 34);
  EXPECT_EQ(bench.results.summons->front().rest["hpMax"].get<double>(), 33);
}

TEST(HeroSkills, InfoOverloadConfusesVUnitsLowestRatioFirstThePrimaryLast) {
  struct Case {
    int rank;  // the count row reads the rank itself
    std::vector<bool> confused;  // low, mid, high of the splash list
  };
  // The primary takes one of the V places, so the splash list gets V - 1: rank 1 leaves none, rank
  // 3 leaves two, for low and mid. A count above the four units, as at rank 7, simply confuses all
  // four.
  const std::vector<Case> cases{
      {1, {false, false, false}}, {2, {true, false, false}}, {3, {true, true, false}},
      {5, {true, true, true}},   {7, {true, true, true}},
  };
  for (const Case& c : cases) {
    SkillBench bench({"S....", ".EEEE"});
    Character& primary = bench.world.at(2, 2);
    Character& high = bench.world.at(3, 2);
    Character& low = bench.world.at(4, 2);
    Character& mid = bench.world.at(5, 2);
    setHp(primary, 95);
    setHp(high, 80);
    setHp(low, 10);
    setHp(mid, 40);
    // The splash units are handed over with 80, 10 and 40 hit points, so taking them in list order
    // would confuse high first and fail at rank 2.
    EXPECT_EQ(bench.fire(kInfoOverload, *bench.world.mover, &primary, {&high, &low, &mid},
                         bench.effectOf(kInfoOverload, c.rank)),
              1)
        << c.rank;
    EXPECT_TRUE(primary.is(Status::Confuse)) << c.rank;
    EXPECT_EQ((std::vector<bool>{low.is(Status::Confuse), mid.is(Status::Confuse),
                                 high.is(Status::Confuse)}),
              c.confused)
        << c.rank;
    EXPECT_EQ((*primary.getData(Status::Confuse))["duration"], 1);
  }
}

TEST(HeroSkills, TheCellAndReiSkillsCompleteOnceOnEveryPath) {
  enum class Target { Standing, KnockedOut, Object, Immune, Immovable, None };
  enum class Mind { Player, Rival, Confused };
  const std::vector<int> ids{kSlashAndRun, kNewWorldOrder, kMetaScan, kCopyAndPaste,
                             kInfoOverload};
  // 5 skills, 6 targets, 3 minds and 2 picker states make 180 runs, each on its own bench. Only
  // the number of completions is checked.
  for (int id : ids) {
    for (Target kind : {Target::Standing, Target::KnockedOut, Target::Object, Target::Immune,
                        Target::Immovable, Target::None}) {
      for (Mind mind : {Mind::Player, Mind::Rival, Mind::Confused}) {
        for (bool cellOffered : {true, false}) {
          SkillBench bench({"S.", kind == Target::Object ? "nE" : "EE"});
          Character& source = *bench.world.mover;
          Character& target = bench.world.at(1, 2);
          if (kind == Target::KnockedOut) setHp(target, 0);
          if (kind == Target::Object) target.state().statusEffects.set(Status::Object, {});
          if (kind == Target::Immune) target.make(Status::Illusion);
          if (kind == Target::Immovable) target.make(Status::Immovable);
          if (mind == Mind::Rival) source.state().pvp = true;
          if (mind == Mind::Confused) source.state().statusEffects.set(Status::Confuse, {});
          // The offered cell is the free one beside the source. When none is offered, a skill that
          // asks for ground gets no cell and still has to complete.
          if (cellOffered) bench.world.picker.picks.emplace_back(Cell{2, 1}, nullptr);
          bench.world.settle();
          // None passes a null primary while the unit itself stays on the board and the splash
          // list is still filled.
          Character* primary = kind == Target::None ? nullptr : &target;
          const int done = bench.fire(id, source, primary, {&bench.world.at(2, 2)},
                                      bench.effectOf(id, 6));
          EXPECT_EQ(done, 1) << id << " target " << static_cast<int>(kind) << " mind "
                             << static_cast<int>(mind) << " cell " << cellOffered;
        }
      }
    }
  }
}

// Rei's three skills through the pipeline, as a seeded attack would fire them.
std::vector<std::pair<int, double>> reiAttack(std::uint32_t seed) {
  UnitWorld world({".....", ".EEE.", ".ESE.", "....."}, seed);
  battle::skills::SkillTable table = battle::skills::attackHeroSkills({world.presenter});
  // The pipeline looks skills up by id in the world, so the entries and, below, their template
  // rows have to be in place before applyEffects.
  for (auto& [id, entry] : table) world.skills.testSkills.entries[id] = entry;
  const platform::Json rows = heroAttackSkillRows();
  for (const auto& [key, row] : rows.items()) world.model.skillTemplates[std::stoi(key)] = row;
  world.picker.picks.emplace_back(Cell{3, 4}, nullptr);
  Character& rei = *world.mover;
  Character& target = world.at(3, 2);
  battle::ActionResults results;
  battle::DamageEntry attack;
  attack.target = &target;
  attack.damage = 40;
  results.setOriginalDamage(attack);
  for (int n = 0; n < 3; ++n) {
    battle::SkillRef ref = battle::SkillRef::of(heroSkill(H::REI, n));
    ref.rank = 3;
    results.effectsList.push_back(ref);
  }
  int done = 0;
  rei.applyEffects(&target, results, [&done] { ++done; });
  world.settle();
  EXPECT_EQ(done, 1);
  std::vector<std::pair<int, double>> hits;
  for (const auto& e : results.damageList) {
    // Entries without a target or damage get 0 and -1, so they still take part in the comparison.
    hits.emplace_back(e.target ? e.target->getId() : 0, e.damage.value_or(-1));
  }
  // A closing pair under the id -1 carries the number of summons, so a run that lost or doubled
  // the copy differs even with equal damage.
  hits.emplace_back(-1, results.summons ? static_cast<double>(results.summons->size()) : 0);
  return hits;
}

TEST(HeroSkills, ASeededAttackWithReisSkillsGivesTheSameListEveryRun) {
  // Each call builds a new world from seed 11, so a difference between runs would mean that
  // something besides the seed, such as state left from an earlier call, affects the outcome.
  const auto first = reiAttack(11);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), (std::pair<int, double>{-1, 1}));  // the copy came
  EXPECT_EQ(reiAttack(11), first);
  EXPECT_EQ(reiAttack(11), first);
}

}  // namespace
}  // namespace vostrel::testing
