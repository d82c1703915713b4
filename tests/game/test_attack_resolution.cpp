// Resolving one attack: the counter-game's factors, the choice of game, what each result makes
// of the damage list, the reactive ability, the heal bonus and the shield break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/control/attack_renderer.hpp"
#include "battle/control/attack_resolution.hpp"
#include "battle/control/decision_provider.hpp"
#include "platform/log.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionInfo;
using battle::ActionResults;
using battle::AttackInputs;
using battle::AttackMark;
using battle::AttackRow;
using battle::AttackValues;
using battle::BlockKind;
using battle::BlockResult;
using battle::CounterGame;
using battle::DamageEntry;
using battle::DecisionKind;
using battle::Status;
using platform::Json;

// The common starting point: five plain numbers, while fields not set here, such as speedBonus,
// keep their defaults. Left at 10 against 10, each ratio is 1, so a test that changes one argument
// sees the effect of that argument alone.
AttackValues even(double attack = 10, double defense = 10, double speed = 10,
                  double targetSpeed = 10, double cover = 0) {
  AttackInputs in;
  in.attack = attack;
  in.defense = defense;
  in.speed = speed;
  in.targetSpeed = targetSpeed;
  in.cover = cover;
  return battle::attackValues(in);
}

// With a ratio of 1 the factor is (125 + 1 * 125) / 2 = 125. Each game fills the factor of its own
// side and leaves the other one empty, and CounterGame::None gives no factors at all, so a caller
// must check the result before reading it.
TEST(AttackResolution, EqualAttackAndDefenceGiveTheMiddleFactor) {
  const AttackValues v = even();
  const auto attack = battle::counterFactors(CounterGame::Attack, v, 3);
  const auto defence = battle::counterFactors(CounterGame::Defence, v, 3);
  // An ASSERT rather than an EXPECT, because the lines below dereference both optionals.
  ASSERT_TRUE(attack && defence);
  EXPECT_EQ(attack->attackK, 125);
  EXPECT_FALSE(attack->defenseK);
  EXPECT_EQ(defence->defenseK, 125);
  EXPECT_FALSE(defence->attackK);
  EXPECT_FALSE(battle::counterFactors(CounterGame::None, v, 3));
}

// The speeds are equal, so speedK here is the table's own value for the rating: 777 at 3, twice
// that at 0, and half of it, 388.5 rounded up to 389, at 5 and 6.
TEST(AttackResolution, SpeedFactorFollowsTheDangerRating) {
  struct Row {
    int danger;
    int speedK;
  };
  // Outside 0 to 6 a rating counts as the nearest end of the table.
  for (const Row& r : {Row{3, 777}, Row{0, 1554}, Row{5, 389}, Row{6, 389}, Row{-2, 1554},
                       Row{9, 389}}) {
    const auto k = battle::counterFactors(CounterGame::Attack, even(), r.danger);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->speedK, r.speedK) << "danger " << r.danger;
  }
}

TEST(AttackResolution, EachGameCountsTheBonusOfItsOwnSide) {
  // The attacker's speed bonus counts in both games; the defence game inverts the ratio.
  AttackInputs in;
  in.attack = 10;
  in.defense = 10;
  in.speed = 10;
  // The bonus makes the attacker's speed 20 against 10. The attack game takes 20 / 10 = 2, and 2 *
  // 777 = 1554; the defence game takes 10 / 20 = 0.5, and 388.5 rounds up to 389.
  in.speedBonus = 10;
  in.targetSpeed = 10;
  const AttackValues v = battle::attackValues(in);
  EXPECT_EQ(battle::counterFactors(CounterGame::Attack, v, 3)->speedK, 1554);
  EXPECT_EQ(battle::counterFactors(CounterGame::Defence, v, 3)->speedK, 389);
}

// Cover works in two places: a cover of 40 lifts the defence from 10 to 90, which lowers attackK,
// and it also gives a damage factor of 0.8. Here attackK is the ceiling of (125 + 13.9) / 2, which
// is 70 instead of 125.
TEST(AttackResolution, CoverRaisesTheDefenceAndDampensTheDamage) {
  const AttackValues v = even(10, 10, 10, 10, 40);
  EXPECT_EQ(v.defense, 90);
  EXPECT_DOUBLE_EQ(v.coverFactor, 0.8);
  EXPECT_EQ(battle::counterFactors(CounterGame::Attack, v, 3)->attackK,
            static_cast<int>(std::ceil((125 + 10.0 / 90 * 125) / 2)));
  // A default BlockResult is the plain hit of ratio 0, so the dampening that comes out is the
  // cover factor with nothing from the counter game mixed in.
  const AttackRow row = battle::attackRow({}, v, 10, 0);
  EXPECT_DOUBLE_EQ(row.dampening, 0.8);
}

// A ratio of 1000 would run far past both ends, so the caps of 2000 and 250 decide. At the low end
// speedK can fall to 0, but attackK keeps its fixed half: 62.5, rounded up to 63.
TEST(AttackResolution, FactorsStopAtTheirCaps) {
  const auto k = battle::counterFactors(CounterGame::Attack, even(1000, 1, 1000, 1), 0);
  EXPECT_EQ(k->speedK, 2000);
  EXPECT_EQ(k->attackK, 250);
  const auto low = battle::counterFactors(CounterGame::Attack, even(0, 1000, 0, 1000), 3);
  EXPECT_EQ(low->speedK, 0);
  EXPECT_EQ(low->attackK, 63) << "the ceiling of (125 + 0) / 2";
}

// Stats of 0 must not put a NaN or an infinity into the integer factors. 0 / 0 counts as an even
// match and gives the middle values 777 and 125, while 10 / 0 is infinite and ends at the caps.
TEST(AttackResolution, ADivisorOfZeroTakesTheCapOrARatioOfOne) {
  struct Row {
    double attack, defense, speed, targetSpeed;
    int speedK, attackK;
  };
  for (const Row& r : {Row{0, 0, 0, 0, 777, 125},      // 0 / 0: a ratio of 1
                       Row{10, 0, 10, 0, 2000, 250}}) {  // x / 0: the cap
    const auto k = battle::counterFactors(
        CounterGame::Attack, even(r.attack, r.defense, r.speed, r.targetSpeed), 3);
    EXPECT_EQ(k->speedK, r.speedK);
    EXPECT_EQ(k->attackK, r.attackK);
    // The defence game divides the other way round.
    const auto d = battle::counterFactors(CounterGame::Defence,
                                          even(r.defense, r.attack, r.targetSpeed, r.speed), 3);
    EXPECT_EQ(d->speedK, r.speedK);
    EXPECT_EQ(d->defenseK, r.attackK);
  }
  EXPECT_EQ(battle::safeRatio(0, 0), 1);
  // The sign of the dividend is kept, so a negative stat over 0 goes to the low end and not to the
  // upper cap.
  EXPECT_EQ(battle::safeRatio(-1, 0), -std::numeric_limits<double>::infinity());
}

// One row for each kind of answer the counter game can give, with the whole AttackRow it must turn
// into. The rows are filled by position, so a new field in Row has to be added at the same place
// in each of them.
TEST(AttackResolution, ResultTableOneRowPerBlockRatio) {
  struct Row {
    Json blockRatio;
    bool hitsAttacker;
    double damage, dampening;
    AttackMark mark;
    bool emptiesEffects;
    int piercing;
    bool reactive, heal, staged;
    std::string analytics;
    std::string challenge;
  };
  // The cover of 40 makes the base dampening 0.8. A weak result and a block of 0.5 both halve it
  // to 0.4, and a block of 0.7 leaves 0.8 * 0.3 = 0.24. A negative ratio leaves it at 0.8 and
  // becomes piercing instead, -0.25 giving 25.
  const AttackValues v = even(20, 10, 10, 10, 40);  // A 20, F 0.8
  // "critical" and "fail" give the same damage, mark and piercing; they differ in the staging, the
  // analytics event, the challenge and the broken shield. In the event names, "pierce" carries the
  // size of the ratio, but "block" carries the percentage let through, so 0.7 is reported as 30.
  const std::vector<Row> rows = {
      {"critical", false, 20, 0.8, AttackMark::Critical, false, 50, false, true, true,
       "combat:critical", "critical"},
      {"weak", false, 20, 0.4, AttackMark::Weak, false, 0, true, true, false, "combat:weak", ""},
      {"fail", false, 20, 0.8, AttackMark::Critical, false, 50, false, true, false,
       "combat:fumble", ""},
      {"counter", true, 24, 0.8, AttackMark::Counter, true, 0, true, false, true,
       "combat:counter", "counter"},
      {-0.25, false, 20, 0.8, AttackMark::None, false, 25, true, true, false, "combat:pierce:25",
       ""},
      {-0.1, false, 20, 0.8, AttackMark::None, false, 10, true, true, false, "combat:pierce:10",
       ""},
      {0.5, false, 20, 0.4, AttackMark::None, false, 0, true, true, false, "combat:block:50", ""},
      {0.7, false, 20, 0.8 * (1 - 0.7), AttackMark::None, false, 0, true, true, false,
       "combat:block:30", ""},
      {0, false, 20, 0.8, AttackMark::None, false, 0, true, true, false, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.blockRatio.dump());
    // The counter: ratio 70 against a defender's attack of 33.
    const AttackRow row = battle::attackRow(battle::readBlockRatio(r.blockRatio), v, 33, 70);
    EXPECT_EQ(row.hitsAttacker, r.hitsAttacker);
    EXPECT_DOUBLE_EQ(row.damage, r.damage);
    // Compared with a tolerance, since 0.8 * (1 - 0.7) can differ in its last bits with the order
    // of the operations.
    EXPECT_NEAR(row.dampening, r.dampening, 1e-12);
    EXPECT_EQ(row.mark, r.mark);
    EXPECT_EQ(row.emptiesEffects, r.emptiesEffects);
    EXPECT_EQ(row.piercing, r.piercing);
    EXPECT_EQ(row.reactiveAllowed, r.reactive);
    EXPECT_EQ(row.healEntry, r.heal);
    EXPECT_EQ(row.staged, r.staged);
    EXPECT_EQ(row.analytics, r.analytics);
    EXPECT_EQ(row.challenge, r.challenge);
    // This has no column of its own: the critical result is the one row that breaks the shield,
    // and a numeric ratio compared with the word is simply unequal.
    EXPECT_EQ(row.breaksShield, r.blockRatio == "critical");
  }
}

// Bad input must not stop an attack: an unknown word, a number out of range, null, an object or
// NaN all read as the default BlockResult, with one warning apiece. The closing check shows that
// 0.9 is still accepted where 0.95 is not.
TEST(AttackResolution, AResultOutsideTheListedValuesCountsAsZeroWithAWarning) {
  std::vector<std::string> warnings;
  // The tap writes into a local vector, so it has to be removed before the test returns. The loop
  // uses EXPECT, which carries on after a failure, so the removal is still reached.
  const int tap = platform::addLogTap([&warnings](std::string_view tag, std::string_view line) {
    if (tag == "WARN") warnings.emplace_back(line);
  });
  for (const Json& bad : {Json("block"), Json(-0.3), Json(0.95), Json(nullptr), Json::object(),
                          Json(std::numeric_limits<double>::quiet_NaN())}) {
    EXPECT_EQ(battle::readBlockRatio(bad), BlockResult{}) << bad.dump();
  }
  platform::removeLogTap(tap);
  EXPECT_EQ(warnings.size(), 6u);
  EXPECT_EQ(battle::readBlockRatio(0.9), (BlockResult{BlockKind::Block, 0.9}));
}

// A hero as target means the defence game, whoever attacks. Otherwise the attack game needs an
// attacking hero who is not confused. In these rows a confused hero is treated just like an
// attacker who is no hero, lead-in included.
TEST(AttackResolution, TheGameChoiceTable) {
  struct Row {
    bool attackerHero, confused, targetHero;
    CounterGame game;
    bool leadIn;
  };
  for (const Row& r : {Row{true, false, false, CounterGame::Attack, false},
                       Row{true, false, true, CounterGame::Defence, false},
                       Row{false, false, true, CounterGame::Defence, true},
                       Row{true, true, true, CounterGame::Defence, true},
                       Row{false, false, false, CounterGame::None, true},
                       Row{true, true, false, CounterGame::None, true}}) {
    EXPECT_EQ(battle::chooseCounterGame(r.attackerHero, r.confused, r.targetHero), r.game);
    EXPECT_EQ(battle::needsLeadIn(r.attackerHero, r.confused), r.leadIn);
  }
}

// ---- the renderer over real units

class RecordedReports : public battle::AttackReports {
 public:
  void logAnalytics(const std::string& event) override { events.push_back(event); }
  void unlockCounterMinigameAchievement(std::string_view condition) override {
    conditions.emplace_back(condition);
  }
  std::vector<std::string> events, conditions;
};

// Runs one attack through the real renderer, with scripted decisions and recorded output. A test
// first presets action.results, effects or extra, then calls run once and reads the members. The
// callback holds this, so a bench must stay where it was built.
struct AttackBench {
  explicit AttackBench(const std::vector<std::string>& rows) : world(rows) {}

  // Renders the attack with the counter-game answering `answer` (null: no game expected).
  void run(Character& attacker, Character& defender, const Json& answer = nullptr) {
    if (!answer.is_null()) decisions.add(DecisionKind::CounterGame, answer);
    action.action = "attack";
    action.source = &attacker;
    action.target = &defender;
    // Results that a test has put in beforehand, such as a miss, are kept; otherwise the attack
    // gets a default MinigameResults.
    if (!std::holds_alternative<battle::MinigameResults>(action.results)) {
      action.results = battle::MinigameResults{};
    }
    // Completion is counted and not just flagged, so that a callback fired twice fails the tests
    // too. It may come only while the world settles, so completions is read after run returns.
    renderer.renderAttack(action, effects, extra, [this] { ++completions; });
    world.settle();
  }
  // Matches the start of a recorded call, so a test can name the call and leave out the arguments
  // it does not care about.
  bool presented(const std::string& prefix) const {
    const auto& calls = world.presenter.calls;
    return std::any_of(calls.begin(), calls.end(),
                       [&prefix](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }

  UnitWorld world;
  std::vector<std::string> unscripted;
  battle::ScriptedDecisions decisions{[this](const std::string& l) { unscripted.push_back(l); }};
  RecordedReports reports;
  // Built from decisions, the presenter and reports, so it must stay declared below them: members
  // are initialised in the order of their declaration.
  battle::AttackRenderer renderer{{decisions, world.presenter, reports}};
  ActionInfo action;
  ActionResults effects;
  battle::CombatExtra extra;
  int completions = 0;
};

// The counter game's answer as the renderer reads it. The ratio is a word or a number, and
// counterRatio matters for "counter", where it is the percentage of the defender's attack that
// strikes back.
Json block(const Json& ratio, int counterRatio = 0) {
  return Json{{"blockRatio", ratio}, {"counterRatio", counterRatio}};
}

// Checks the choice of game through the renderer: which factor the question carries, that no
// question goes unanswered, and that the lead-in effect and sound appear exactly in the rows that
// name them.
TEST(AttackResolution, TheRendererPlaysTheGameTheTableNames) {
  struct Row {
    const char* board;  // the attacker at (1, 1), the defender at (2, 1)
    bool confused;
    const char* factor;  // the factor the overlay is given, "" for no game
    bool leadIn;
  };
  for (const Row& r : {Row{"SE", false, "attackK", false}, Row{"EH", false, "defenseK", true},
                       Row{"SH", true, "defenseK", true}, Row{"EE", false, "", true},
                       Row{"FE", false, "", true}, Row{"SE", true, "", true}}) {
    SCOPED_TRACE(std::string(r.board) + (r.confused ? " confused" : ""));
    AttackBench bench({r.board});
    Character& attacker = bench.world.at(1, 1);
    Character& defender = bench.world.at(2, 1);
    if (r.confused) attacker.state().statusEffects.set(Status::Confuse, {});
    const bool game = *r.factor != '\0';
    bench.run(attacker, defender, game ? block(0) : Json());
    EXPECT_EQ(bench.completions, 1);
    EXPECT_TRUE(bench.unscripted.empty());
    EXPECT_EQ(bench.decisions.asked().size(), game ? 1u : 0u);
    if (game) {
      EXPECT_NE(bench.decisions.asked()[0].find(r.factor), std::string::npos);
      EXPECT_TRUE(bench.action.speedK);
    }
    EXPECT_EQ(bench.presented("displayEffect " + std::to_string(defender.getId()) + " 8"),
              r.leadIn);
    EXPECT_EQ(bench.presented("playSound playEnemyAttack"), r.leadIn);
    // No game or a clean result: full damage, and nothing in front of it.
    ASSERT_EQ(bench.effects.damageList.size(), 1u);
    EXPECT_EQ(bench.effects.damageList[0].target, &defender);
    EXPECT_EQ(bench.effects.damageList[0].damage, 10);
    // original() points at the entry inside damageList that carries the blow itself, hence the
    // comparison of addresses.
    EXPECT_EQ(bench.effects.original(), &bench.effects.damageList[0]);
  }
}

// A counter turns the blow round: the defender gets the mark, and the attacker takes 70 percent of
// 33, rounded up to 24. The preset heal bonus and effect are there to show that both are dropped.
TEST(AttackResolution, ACounterHitsTheAttackerAndDropsTheCombos) {
  AttackBench bench({"SE"});
  Character& hero = bench.world.at(1, 1);
  Character& enemy = bench.world.at(2, 1);
  enemy.state().stats["attack"] = 33;
  bench.effects.healBonus = 5;
  bench.effects.effectsList = {battle::SkillRef::of(101)};
  bench.run(hero, enemy, block("counter", 70));
  ASSERT_EQ(bench.completions, 1);
  ASSERT_EQ(bench.effects.damageList.size(), 2u) << "no heal entry after a counter";
  const DamageEntry& mark = bench.effects.damageList[0];
  EXPECT_EQ(mark.target, &enemy);
  EXPECT_TRUE(mark.isCounter);
  const DamageEntry& counter = bench.effects.damageList[1];
  EXPECT_EQ(counter.target, &hero);
  EXPECT_EQ(counter.damage, 24);
  EXPECT_EQ(bench.effects.original(), &counter);
  EXPECT_TRUE(bench.effects.effectsList.empty());
  EXPECT_EQ(bench.reports.events, std::vector<std::string>{"combat:counter"});
  EXPECT_EQ(bench.reports.conditions, std::vector<std::string>{"counter"});
  EXPECT_TRUE(bench.presented("putOnStage " + std::to_string(hero.getId())));
}

// The order of the list matters: the critical mark, flagged isFumble, then the damage, then the
// heal for the attacker. The Riposte is set so that its absence from effectsList proves that a
// critical suppresses it.
TEST(AttackResolution, ACriticalPiercesBreaksTheShieldAndHealsLast) {
  AttackBench bench({"SE"});
  Character& hero = bench.world.at(1, 1);
  Character& enemy = bench.world.at(2, 1);
  bench.effects.healBonus = 0;  // a bonus of 0 still gives its entry
  enemy.state().statusEffects.set(Status::Riposte, {{"id", 777}});
  bench.run(hero, enemy, block("critical"));
  ASSERT_EQ(bench.completions, 1);
  ASSERT_EQ(bench.effects.damageList.size(), 3u);
  EXPECT_TRUE(bench.effects.damageList[0].isFumble);
  EXPECT_EQ(bench.effects.damageList[1].target, &enemy);
  EXPECT_EQ(bench.effects.damageList[2].heal, 0);
  EXPECT_EQ(bench.effects.damageList[2].target, &hero);
  EXPECT_DOUBLE_EQ(hero.getPiercing(), 50);
  EXPECT_TRUE(enemy.is(Status::BrokenShields));
  EXPECT_TRUE(bench.effects.effectsList.empty()) << "no reactive ability after a critical";
  EXPECT_TRUE(bench.presented("playSound playSword1"));
  EXPECT_TRUE(bench.presented("zoomIn"));
  EXPECT_EQ(bench.reports.conditions, std::vector<std::string>{"critical"});
}

// An object still gets the attack game, but the shield break, the zoom and the team sync are
// withheld. teamSync starts at 3 so that the 0 afterwards shows it was cleared.
TEST(AttackResolution, ACriticalOnAnObjectBreaksNoShieldAndGivesNoTeamSync) {
  AttackBench bench({"Sn"});
  Character& hero = bench.world.at(1, 1);
  Character& object = bench.world.at(2, 1);
  object.state().statusEffects.set(Status::Object, {});
  bench.effects.teamSync = 3;
  bench.run(hero, object, block("critical"));
  ASSERT_EQ(bench.completions, 1);
  EXPECT_EQ(bench.decisions.asked().size(), 1u) << "the attack game is played";
  EXPECT_EQ(bench.effects.teamSync, 0);
  EXPECT_FALSE(object.is(Status::BrokenShields));
  EXPECT_FALSE(bench.presented("zoomIn"));
}

// Two conditions must both hold. "fail" forbids the answer by its result; the last row uses a
// ratio of 0, which would allow it, so that sleep alone is what stops it. The id stored with the
// status becomes the entry in effectsList.
TEST(AttackResolution, TheDefendersRiposteAnswersWhenTheResultAllowsIt) {
  struct Row {
    Json result;
    bool knockedOut;
    bool answers;
  };
  for (const Row& r : {Row{block("weak"), false, true}, Row{block(0.5), false, true},
                       Row{block("fail"), false, false}, Row{block(0), true, false}}) {
    SCOPED_TRACE(r.result.dump() + (r.knockedOut ? " asleep" : ""));
    AttackBench bench({"EH"});
    Character& enemy = bench.world.at(1, 1);
    Character& hero = bench.world.at(2, 1);
    hero.state().statusEffects.set(Status::Riposte, {{"id", 777}});
    if (r.knockedOut) hero.state().statusEffects.set(Status::Sleep, {});
    bench.run(enemy, hero, r.result);
    ASSERT_EQ(bench.completions, 1);
    EXPECT_EQ(bench.effects.effectsList.size(), r.answers ? 1u : 0u);
    if (r.answers) {
      EXPECT_EQ(bench.effects.effectsList[0].id, 777);
    }
    const auto& ev = bench.reports.events;
    // Counted rather than compared with a full list, because the block result logs an event of its
    // own, such as "combat:weak", beside the riposte.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "combat:riposte"), r.answers ? 1 : 0);
  }
}

TEST(AttackResolution, AWeakResultFloatsItsMessageOverTheAttacker) {
  AttackBench bench({"SE"});
  Character& hero = bench.world.at(1, 1);
  Character& enemy = bench.world.at(2, 1);
  // Cover reaches the renderer through the combat extra: 40 gives 0.8, and the weak result halves
  // it to the 0.4 checked on the second entry.
  bench.extra.coverRatio = 40;
  bench.run(hero, enemy, block("weak"));
  ASSERT_EQ(bench.effects.damageList.size(), 2u);
  const DamageEntry& weak = bench.effects.damageList[0];
  EXPECT_EQ(weak.target, &hero);
  EXPECT_EQ(weak.message, "weak");
  ASSERT_TRUE(weak.options);
  EXPECT_EQ(weak.options->color, "yellowDark");
  EXPECT_DOUBLE_EQ(*bench.effects.damageList[1].attackDampening, 0.4);
}

// A miss ends the attack before any counter game is asked. The combo of 3, the Riposte, the effect
// and the heal bonus are all preset so that each would show if the miss let it through.
TEST(AttackResolution, AMissAddsOnlyItsMarkAndResetsTheCombo) {
  AttackBench bench({"SE"});
  Character& hero = bench.world.at(1, 1);
  Character& enemy = bench.world.at(2, 1);
  enemy.state().comboData = Json{{"count", 3}};
  enemy.state().statusEffects.set(Status::Riposte, {{"id", 777}});
  battle::MinigameResults missed;
  missed.isMiss = true;
  // Must be set before run, which replaces action.results only when it holds no MinigameResults.
  bench.action.results = missed;
  bench.effects.effectsList = {battle::SkillRef::of(101)};
  bench.effects.healBonus = 4;
  bench.run(hero, enemy);
  ASSERT_EQ(bench.completions, 1);
  EXPECT_TRUE(bench.decisions.asked().empty());
  ASSERT_EQ(bench.effects.damageList.size(), 1u);
  EXPECT_TRUE(bench.effects.damageList[0].isMiss);
  EXPECT_EQ(bench.effects.damageList[0].target, &enemy);
  // With no blow struck there is no original entry, so code that reads it has to allow for an
  // empty result.
  EXPECT_FALSE(bench.effects.original());
  EXPECT_TRUE(bench.effects.effectsList.empty());
  EXPECT_EQ(enemy.comboCount(), 0);
}

}  // namespace
}  // namespace vostrel::testing
