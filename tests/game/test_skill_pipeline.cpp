// The skill pipeline: the effect merge, the gates with their one draw, target kinds with the
// team and reach filters, staging, references and entries a skill appends, a skill that
// completes twice, and the references it passes over.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "battle/units/skill_pipeline.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionResults;
using battle::Effect;
using battle::SkillCall;
using battle::SkillRef;
namespace T = C::EFFECTS::TARGET;
namespace F = C::EFFECTS::FILTER;
namespace R = C::EFFECTS::REACH;
namespace Cond = C::EFFECTS::CONDITIONS;

// Both ids fall in a family that is staged by default, so each run of either also opens and closes
// the stage.
constexpr int kSkill = C::SKILLS::ATTACK + 11;
constexpr int kOther = C::SKILLS::ATTACK + 12;

// An empty optional leaves its key out of the entry, which is not the same as NONE or ANY: an
// entry without a reach does not fire, as the case "no_reach_no_fire" shows.
platform::Json spec(int target, std::optional<int> filter = F::NONE,
                    std::optional<int> reach = R::ANY) {
  platform::Json s{{"target", target}, {"conditions", platform::Json::object()}};
  if (filter) s["filter"] = *filter;
  if (reach) s["reach"] = *reach;
  return s;
}

// What each run of a skill saw.
struct Run {
  int id;
  // 0 stands for a call without a target; the units on the boards here count from 1.
  int target;
  std::vector<int> targets;
  // A copy, so the merged effect can still be read once the pipeline has finished.
  Effect effect;
};

struct PipelineWorld {
  // The seed feeds the world's rules numbers, so a test can rebuild the same sequence with a
  // Random of its own.
  explicit PipelineWorld(const std::vector<std::string>& rows, std::uint32_t seed = 7)
      : world(rows, seed) {}

  // A skill that records its run and completes.
  void add(int id, platform::Json s, std::function<void(SkillCall&)> extra = {}) {
    // The run is recorded before `extra` is called, so it shows the call as the pipeline handed it
    // over. The lambda keeps `this`, so the world must stay at its address while the skill is
    // registered.
    world.skills.testSkills.add(id, std::move(s), [this, extra](SkillCall& call, Completion done) {
      Run run{call.effect.id, call.target ? call.target->getId() : 0, {}, call.effect};
      for (Character* u : call.targets) run.targets.push_back(u->getId());
      runs.push_back(std::move(run));
      if (extra) extra(call);
      done();
    });
  }

  // Runs the references against the target; true when the pipeline completed once.
  bool apply(Character& unit, Character& target, std::vector<SkillRef> refs) {
    // Replaces only the references. Damage entries a test put into `results` beforehand stay and
    // take part in the pass.
    results.effectsList = std::move(refs);
    int done = 0;
    // The callback holds a reference to the local counter, so settle() has to drain the work
    // before this method returns. Counting instead of setting a flag lets a second completion fail
    // the test as well as a missing one.
    unit.applyEffects(&target, results, [&] { ++done; });
    world.settle();
    return done == 1;
  }

  UnitWorld world;
  ActionResults results;
  std::vector<Run> runs;
};

// Pass an empty rank to leave it to the pipeline; leaving the argument out gives rank 1.
SkillRef ref(int id, std::optional<int> rank = 1) {
  SkillRef r = SkillRef::of(id);
  r.rank = rank;
  return r;
}

TEST(SkillPipeline, ChanceGatesTestOneDrawAtMostTheRate) {
  struct Case {
    std::optional<double> rate, pvpRate;
    double r;
    bool pvp, fires;
  };
  // A draw equal to the rate passes: 0.3 against 0.3 fires, 0.31 does not. A missing rate lets any
  // draw through. pvpRate counts only in PvP, where a draw of 0.3 fails against 0.2 although it is
  // under the rate of 0.5.
  const Case cases[] = {
      {0.3, {}, 0.3, false, true},     {0.3, {}, 0.31, false, false},
      {{}, {}, 0.99, false, true},     {0.5, 0.2, 0.3, true, false},
      {0.5, 0.2, 0.3, false, true},    {0.5, 0.4, 0.4, true, true},
      {{}, 0.2, 0.3, true, false},
  };
  for (const Case& c : cases) {
    Effect e;
    e.rate = c.rate;
    e.pvpRate = c.pvpRate;
    EXPECT_EQ(battle::passesChance(e, c.r, c.pvp), c.fires)
        << "rate " << c.rate.value_or(-1) << " pvpRate " << c.pvpRate.value_or(-1) << " r "
        << c.r << " pvp " << c.pvp;
  }
}

TEST(SkillPipeline, EveryReferenceThatReachesTheGatesDrawsOneRulesNumber) {
  PipelineWorld p({"SE"}, 11);
  p.add(kSkill, spec(T::SELF));
  platform::Json chancy = spec(T::SELF);
  chancy["rate"] = 1;
  p.add(kOther, chancy);
  Character& s = *p.world.mover;
  // The first skill has no rate and the second has a rate of 1, yet both take a number. The third
  // id is not registered.
  ASSERT_TRUE(p.apply(s, p.world.at(2, 1), {ref(kSkill), ref(kOther), ref(kSkill + 50)}));
  Random expected(11);
  expected.uniform();
  expected.uniform();  // the id without an entry draws nothing
  // Both generators started from seed 11. Their third numbers agree only if the pipeline took
  // exactly two, so an extra or a saved draw shows up here.
  EXPECT_EQ(p.world.random.rules().uniform(), expected.uniform());
}

TEST(SkillPipeline, TheRulesDrawDecidesTheChanceGates) {
  constexpr std::uint32_t kSeed = 5;
  // The same seed gives the world the same first number, so the rates below can be set right at
  // the draw or just under it. This holds as long as nothing else takes a rules number before the
  // reference does.
  const double r = Random(kSeed).uniform();  // the draw the reference will take
  constexpr double kJustBelow = 1e-9;
  struct Case {
    double rate;
    std::optional<double> pvpRate;
    bool pvp, fires;
  };
  // A rate of exactly r fires and one 1e-9 lower does not; the next two rows repeat this for
  // pvpRate in PvP. The last row has the failing pvpRate outside PvP, where it is ignored.
  const Case cases[] = {
      {r, {}, false, true},
      {r - kJustBelow, {}, false, false},
      {1, r, true, true},
      {1, r - kJustBelow, true, false},
      {1, r - kJustBelow, false, true},
  };
  for (const Case& c : cases) {
    // A new world for each case, since the draw under test must be the first of its sequence.
    PipelineWorld p({"SE"}, kSeed);
    platform::Json s = spec(T::SELF);
    s["rate"] = c.rate;
    if (c.pvpRate) s["pvpRate"] = *c.pvpRate;
    p.add(kSkill, s);
    Character& u = *p.world.mover;
    u.state().pvp = c.pvp;
    ASSERT_TRUE(p.apply(u, p.world.at(2, 1), {ref(kSkill)}));
    EXPECT_EQ(p.runs.size(), c.fires ? 1u : 0u)
        << "rate " << c.rate << " pvpRate " << c.pvpRate.value_or(-1) << " pvp " << c.pvp;
  }
}

struct GateCase {
  const char* name;
  platform::Json extra;  // laid over the spec
  // The count the modulus gate divides: with a modulus of 2, 3 actions leave a remainder and block
  // the skill, 4 leave none and let it fire.
  int totalActions;
  bool weatherMatches;
  bool fires;
};
// GoogleTest finds this by its name and prints the case's name in failures instead of the struct's
// bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class SkillPipelineGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(SkillPipelineGates, DecideWhetherTheSkillFires) {
  const GateCase& c = GetParam();
  PipelineWorld p({"SE"});
  platform::Json s = spec(T::SELF);
  // Each key replaces the whole value in the spec, so a case with "conditions" swaps out the empty
  // object and does not merge into it.
  for (const auto& item : c.extra.items()) s[item.key()] = item.value();
  p.add(kSkill, s);
  // The environment gate gets its answer from this flag: the same {"dark": 1} fires with true and
  // is blocked with false.
  p.world.mission.weatherMatches = c.weatherMatches;
  Character& u = *p.world.mover;
  u.state().battleStats.totalActions = c.totalActions;
  ASSERT_TRUE(p.apply(u, p.world.at(2, 1), {ref(kSkill)}));
  EXPECT_EQ(p.runs.size(), c.fires ? 1u : 0u);
  // A reference counts as applied once it has been handled, also when a gate kept its skill from
  // firing.
  EXPECT_TRUE(p.results.effectsList.front().applied);
}

INSTANTIATE_TEST_SUITE_P(
    SkillPipeline, SkillPipelineGates,
    ::testing::Values(
        GateCase{"rate_zero", {{"rate", 0}}, 0, true, false},
        GateCase{"rate_one", {{"rate", 1}}, 0, true, true},
        GateCase{"modulus_odd_count", {{"modulus", 2}}, 3, true, false},
        GateCase{"modulus_even_count", {{"modulus", 2}}, 4, true, true},
        GateCase{"self_condition_fails", {{"conditions", {{"self", Cond::WOUNDED}}}}, 0, true,
                 false},
        GateCase{"self_condition_list_holds",
                 {{"conditions", {{"self", {Cond::MAXED, Cond::NOT_HIDDEN}}}}}, 0, true, true},
        GateCase{"self_action_condition", {{"conditions", {{"self", Cond::FOCUS}}}}, 0, true,
                 false},
        GateCase{"environment_differs", {{"environment", {{"dark", 1}}}}, 0, false, false},
        GateCase{"environment_matches", {{"environment", {{"dark", 1}}}}, 0, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Fixture order: H (2,1) id 1, S (1,2) id 2, E (2,2) id 3, n (3,2) id 4, E (5,2) id 5.
const std::vector<std::string> kBoard{".H...", "SEn.E", "....."};

struct TargetCase {
  const char* name;
  platform::Json spec;
  int primary;  // token id
  std::vector<int> targets;  // empty: does not fire
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class SkillPipelineTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SkillPipelineTargets, KindsThenFilters) {
  const TargetCase& c = GetParam();
  PipelineWorld p(kBoard);
  p.add(kSkill, c.spec);
  Character& s = *p.world.mover;
  // The expected lists name units by id, so a change in the fixture's numbering should stop here
  // and not as a puzzling target list.
  ASSERT_EQ(s.getId(), 2);
  ASSERT_TRUE(p.apply(s, *p.world.mission.getCharacter(c.primary), {ref(kSkill)}));
  // No targets means that the skill does not run at all, not that it runs with an empty list.
  if (c.targets.empty()) {
    EXPECT_TRUE(p.runs.empty());
    return;
  }
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(p.runs[0].target, c.primary);
  // Compared as a list, so the order counts too: ascending ids in these cases.
  EXPECT_EQ(p.runs[0].targets, c.targets);
}

platform::Json ranged(int range) {
  platform::Json s = spec(T::RANGE);
  s["range"] = range;
  return s;
}

platform::Json targetCondition(platform::Json s, int condition) {
  s["conditions"]["target"] = condition;
  return s;
}

// The unit is S (id 2), and allies and enemies are seen from its side. ZOC gives its neighbours 1
// and 3 and needs the primary among them: 5, four cells away, blocks it. SPLASH gives the
// neighbours of the primary. RANGE is measured from the unit and takes in the unit itself, but
// does not need the primary inside: range 3 reaches 1 to 4 with 5 as the primary. An unknown
// filter keeps everyone, while an unknown reach or kind fires nothing.
INSTANTIATE_TEST_SUITE_P(
    SkillPipeline, SkillPipelineTargets,
    ::testing::Values(
        TargetCase{"self", spec(T::SELF), 3, {2}},
        TargetCase{"target", spec(T::TARGET), 5, {5}},
        TargetCase{"zoc_with_target_inside", spec(T::ZOC), 3, {1, 3}},
        TargetCase{"zoc_with_target_outside", spec(T::ZOC), 5, {}},
        TargetCase{"splash_leaves_out_the_primary", spec(T::SPLASH), 3, {1, 2, 4}},
        TargetCase{"splash_ally_filter", spec(T::SPLASH, F::ALLY), 3, {1, 2}},
        TargetCase{"range_three", ranged(3), 5, {1, 2, 3, 4}},
        TargetCase{"all_enemy", spec(T::ALL, F::ENEMY), 3, {3, 5}},
        TargetCase{"all_ally", spec(T::ALL, F::ALLY), 3, {1, 2}},
        TargetCase{"all_not_ally", spec(T::ALL, F::NOT_ALLY), 3, {3, 4, 5}},
        TargetCase{"all_object", spec(T::ALL, F::OBJECT), 3, {4}},
        TargetCase{"all_not_object", spec(T::ALL, F::NOT_OBJECT), 3, {1, 2, 3, 5}},
        TargetCase{"unknown_filter_keeps_all", spec(T::ALL, 99), 3, {1, 2, 3, 4, 5}},
        TargetCase{"reach_not_zoc", spec(T::ALL, F::ENEMY, R::NOT_ZOC), 3, {5}},
        TargetCase{"reach_zoc", spec(T::ALL, F::ENEMY, R::ZOC), 3, {3}},
        TargetCase{"no_reach_no_fire", spec(T::ALL, F::NONE, std::nullopt), 3, {}},
        TargetCase{"unknown_reach_no_fire", spec(T::ALL, F::NONE, 99), 3, {}},
        TargetCase{"target_condition", targetCondition(spec(T::ALL, F::ENEMY), Cond::WOUNDED),
                   3, {}},
        TargetCase{"facing_unsupported", spec(T::FACING), 3, {}},
        TargetCase{"unknown_kind", spec(99), 3, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SkillPipeline, UnsupportedKindsRaiseTheAlertAndDoNotFire) {
  for (const auto& [kind, name] :
       {std::pair{T::FACING, "FACING"}, std::pair{T::CIRCLE, "CIRCLE"},
        std::pair{T::CONE, "CONE"}}) {
    PipelineWorld p(kBoard);
    p.add(kSkill, spec(kind));
    // The pass still has to complete: an unsupported kind is reported and skipped, and does not
    // hold up the pipeline.
    ASSERT_TRUE(p.apply(*p.world.mover, p.world.at(2, 2), {ref(kSkill)}));
    EXPECT_TRUE(p.runs.empty());
    const auto& calls = p.world.presenter.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        std::string("alert TARGET.") + name + " is not supported yet"),
              calls.end());
  }
}

TEST(SkillPipeline, StagingDefaults) {
  struct Case {
    int id;
    std::optional<bool> isStaged;
    bool staged;
  };
  // The id's family decides only while isStaged is empty. An explicit value wins both ways: true
  // stages an item skill, false keeps an attack skill off the stage.
  const Case cases[] = {
      {C::SKILLS::PUSH, {}, true},          {C::SKILLS::ATTACK + 11, {}, true},
      {C::SKILLS::MONSTER + 5, {}, true},   {C::SKILLS::ITEM + 5, {}, false},
      {C::SKILLS::ITEM + 5, true, true},    {C::SKILLS::ATTACK + 11, false, false},
      {C::SKILLS::LEADER + 10, {}, false},  {C::SKILLS::DEFAULT + 1, {}, false},
      {C::SKILLS::GEAR + 3, {}, false},
  };
  for (const Case& c : cases) {
    Effect e;
    e.id = c.id;
    e.isStaged = c.isStaged;
    EXPECT_EQ(battle::staysOnStage(e), c.staged) << c.id;
  }
}

TEST(SkillPipeline, AStagedSkillPutsTheDistinctUnitsOnStageAndClosesIt) {
  PipelineWorld p(kBoard);
  p.add(kSkill, spec(T::SPLASH));
  ASSERT_TRUE(p.apply(*p.world.mover, p.world.at(2, 2), {ref(kSkill)}));
  const auto& calls = p.world.presenter.calls;
  // The acting unit 2 comes first, then the units to show: the primary 3 and the splash targets 1,
  // 2 and 4. Each is listed once, in the order it was met.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "putOnStage 2 3 1 2 4"), calls.end());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "closeStage 2"), 1);
}

TEST(SkillPipeline, AReferenceAddedByASkillRunsInTheSamePass) {
  PipelineWorld p({"SE"});
  p.add(kSkill, spec(T::SELF),
        [](SkillCall& call) { call.results.effectsList.push_back(ref(kOther)); });
  p.add(kOther, spec(T::TARGET));
  ASSERT_TRUE(p.apply(*p.world.mover, p.world.at(2, 1), {ref(kSkill)}));
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].id, kSkill);
  EXPECT_EQ(p.runs[1].id, kOther);
}

TEST(SkillPipeline, AppendedEntriesTakeTheSkillsKindAndEarlierOnesKeepTheirs) {
  PipelineWorld p({"SE"});
  Character& s = *p.world.mover;
  Character& e = p.world.at(2, 1);
  // One entry without a kind and one with its own. Running it from both skills shows what each
  // fills in and what it leaves alone.
  auto appendTwo = [&e](SkillCall& call) {
    battle::DamageEntry plain;
    plain.target = &e;
    plain.damage = 1;
    battle::DamageEntry iced = plain;
    iced.kind = std::string(C::DAMAGE::KINDS::ICE);
    call.results.damageList.push_back(plain);
    call.results.damageList.push_back(iced);
  };
  platform::Json fiery = spec(T::TARGET);
  fiery["kind"] = C::DAMAGE::KINDS::FIRE;
  p.add(kSkill, fiery, appendTwo);
  // This entry has no "kind", unlike the fiery one, so its plain damage has to get a kind from
  // elsewhere.
  p.add(kOther, spec(T::TARGET), appendTwo);
  battle::DamageEntry before;
  before.target = &e;
  before.damage = 1;
  p.results.damageList.push_back(before);
  ASSERT_TRUE(p.apply(s, e, {ref(kSkill), ref(kOther)}));

  const auto& list = p.results.damageList;
  ASSERT_EQ(list.size(), 5u);
  // Present before the pass, so no skill claims it: only entries appended during a skill's run are
  // given a kind.
  EXPECT_FALSE(list[0].kind);
  EXPECT_EQ(list[1].kind, "fire");
  EXPECT_EQ(list[2].kind, "ice");
  EXPECT_EQ(list[3].kind, "normal");  // no kind of its own: the unit's
  EXPECT_EQ(list[4].kind, "ice");
  for (const auto& entry : list) EXPECT_TRUE(entry.done);  // each skill's damage resolved
}

TEST(SkillPipeline, ASkillCompletingTwiceIsReportedOnceAndPassesOnce) {
  PipelineWorld p({"SE"});
  int otherRuns = 0;
  // Registered directly because PipelineWorld::add calls its completion exactly once.
  p.world.skills.testSkills.add(kSkill, spec(T::SELF), [](SkillCall&, Completion done) {
    done();
    done();
  });
  p.world.skills.testSkills.add(kOther, spec(T::SELF), [&](SkillCall&, Completion done) {
    ++otherRuns;
    done();
  });
  // The second call must neither start the next skill again nor finish the pass twice: apply()
  // demands a single completion, and the counter below a single run of the second skill.
  ASSERT_TRUE(p.apply(*p.world.mover, p.world.at(2, 1), {ref(kSkill), ref(kOther)}));
  EXPECT_EQ(otherRuns, 1);
  const auto& calls = p.world.presenter.calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(),
                       "alert Skill:" + std::to_string(kSkill) + " Called onComplete Twice"),
            1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "closeStage 1"), 2);  // one per skill
}

TEST(SkillPipeline, IdsWithoutAnEntryArePassedOver) {
  PipelineWorld p({"SE", ".."});
  p.add(kSkill, spec(T::SELF));
  p.add(kOther, spec(T::SELF));
  // The unit's own override rewrites the id to one the registry lacks.
  Character& u = p.world.build(token(kHeroId, [](TokenSpec& t) {
    // Overrides are keyed by the skill's id as a string. The reference to kOther passes the
    // registry at first and is lost only after this rewrite, so the entry has to be looked up by
    // the final id.
    t.rest["skillOverrides"] = {{std::to_string(kOther), {{"id", kOther + 77}}}};
  }));
  p.world.place(u, 1, 2);
  // Three references that lead nowhere, by an unknown id, no id and a rewritten id, stand before
  // the good one. The single run shows that the pass goes on beyond them.
  std::vector<SkillRef> refs{ref(kSkill + 99), SkillRef{}, ref(kOther), ref(kSkill)};
  ASSERT_TRUE(p.apply(u, p.world.at(2, 1), refs));
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(p.runs[0].id, kSkill);
  // An unknown id is marked as applied too, so it does not stay pending.
  EXPECT_TRUE(p.results.effectsList[0].applied);
}

TEST(SkillPipeline, AnEmptyListStillResolvesTheDamage) {
  PipelineWorld p({"SE"});
  Character& e = p.world.at(2, 1);
  battle::DamageEntry hit;
  hit.target = &e;
  hit.damage = 20;
  p.results.damageList.push_back(hit);
  // No skill runs here, so the damage has to be resolved by the pass itself and not only after a
  // skill.
  ASSERT_TRUE(p.apply(*p.world.mover, e, {}));
  EXPECT_GT(e.getDamage(), 0);
}

TEST(SkillPipeline, TheEffectMergesItsSourcesInOrder) {
  PipelineWorld p({"SE", ".."});
  platform::Json s = spec(T::SELF);
  // Each key is also set by every source before the one that should win: "a" by the spec alone,
  // "b" by spec and data, up to "e" by all five. Each pair of neighbours in the order is thus
  // tested, and swapping two sources changes at least one expected value.
  s["a"] = "spec";
  s["b"] = "spec";
  s["c"] = "spec";
  s["d"] = "spec";
  s["e"] = "spec";
  p.add(kSkill, s);
  p.world.model.skillOverrides[kSkill] = {{"b", "data"}, {"c", "data"}, {"d", "data"},
                                          {"e", "data"}};
  p.world.model.skillTemplates[kSkill] = {{"d", "template"}, {"e", "template"}};
  Character& u = p.world.build(token(kHeroId, [](TokenSpec& t) {
    t.rest["skillOverrides"] = {{std::to_string(kSkill), {{"e", "unit"}}}};
  }));
  p.world.place(u, 1, 2);
  SkillRef r = ref(kSkill);
  // The reference beats the skill data but loses to the template and to the unit's own override.
  r.fields = {{"c", "reference"}, {"d", "reference"}, {"e", "reference"}};
  ASSERT_TRUE(p.apply(u, p.world.at(2, 1), {r}));
  ASSERT_EQ(p.runs.size(), 1u);
  const platform::Json& f = p.runs[0].effect.fields;
  EXPECT_EQ(f["a"], "spec");
  EXPECT_EQ(f["b"], "data");
  EXPECT_EQ(f["c"], "reference");
  EXPECT_EQ(f["d"], "template");
  EXPECT_EQ(f["e"], "unit");
}

TEST(SkillPipeline, ARankBelowOneFallsBackToTheUnitsDanger) {
  struct Case {
    std::optional<int> rank;
    int expected;
  };
  // No rank, 0 and -2 all give way to the danger of 4, while 3 is kept although it is lower. The
  // danger is a fallback and not a minimum.
  for (const Case& c : {Case{{}, 4}, Case{0, 4}, Case{-2, 4}, Case{3, 3}}) {
    PipelineWorld p({"SE"});
    p.add(kSkill, spec(T::SELF));
    Character& u = *p.world.mover;
    u.state().stats["danger"] = 4;
    ASSERT_TRUE(p.apply(u, p.world.at(2, 1), {ref(kSkill, c.rank)}));
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].effect.rank, c.expected);
  }
}

TEST(SkillPipeline, AHerosSkillsAreLoggedByFamily) {
  PipelineWorld p({"SE"});
  const int leader = C::SKILLS::LEADER + 10;
  const int ability = C::SKILLS::DEFAULT + 1;
  // All four are registered, so the ability missing from the log below is a matter of its family
  // and not of a missing entry.
  for (int id : {kSkill, leader, C::SKILLS::PUSH, ability}) p.add(id, spec(T::SELF));
  Character& hero = *p.world.mover;
  ASSERT_TRUE(p.apply(hero, p.world.at(2, 1),
                      {ref(kSkill, 2), ref(leader, 1), ref(C::SKILLS::PUSH, 1), ref(ability, 1)}));
  const std::string charId = std::to_string(kHeroId);
  // A line holds the family, the hero's id, the skill's id and the rank, in the order the skills
  // ran. The default ability leaves no line, so four skills give three.
  const std::vector<std::string> expected{
      "skill:" + charId + ":" + std::to_string(kSkill) + ":2",
      "v-skill:" + charId + ":" + std::to_string(leader) + ":1",
      "interaction:" + charId + ":" + std::to_string(C::SKILLS::PUSH) + ":1"};
  EXPECT_EQ(p.world.model.analytics, expected);
}

TEST(SkillPipeline, TheDefaultAbilityRunsThroughThePipeline) {
  PipelineWorld p({"S"});
  p.add(C::SKILLS::DEFAULT + 1, spec(T::SELF));
  // Uses the same registry as the world, so the run is recorded by the skill added above even
  // though apply() is not involved.
  battle::PipelineSkillRunner runner(p.world.skills.testSkills);
  Character& u = *p.world.mover;
  // The runner is given only the unit, so it has to find the skill's id here.
  u.state().skillInfo["defaultAbility"] = {{"id", C::SKILLS::DEFAULT + 1}};
  bool done = false;
  runner.runDefaultAbility(u, [&] { done = true; });
  p.world.settle();
  EXPECT_TRUE(done);
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(p.runs[0].targets, std::vector<int>{u.getId()});
}

TEST(SkillPipeline, PickersReachTheBattleScene) {
  UnitWorld world({"SE"});
  Character& s = *world.mover;
  Character& e = world.at(2, 1);
  // The only pick in the queue. selectEnemy uses it up, so the later selectGround is expected to
  // answer without a cell.
  world.picker.picks.push_back({Cell{2, 1}, &e});
  Character* picked = nullptr;
  bool alerted = false;
  s.selectEnemy(
      3, [&](std::optional<Cell>, Character* unit) { picked = unit; }, [&] { alerted = true; });
  s.selectGround(2, [&](std::optional<Cell> cell, Character*) { EXPECT_FALSE(cell); });
  EXPECT_EQ(picked, &e);
  // The alert callback is passed on along with the pick callback, and both are called for the one
  // selection.
  EXPECT_TRUE(alerted);
  EXPECT_EQ(world.picker.calls, (std::vector<std::string>{"selectEnemy 3", "selectGround 2"}));
}

}  // namespace
}  // namespace vostrel::testing
