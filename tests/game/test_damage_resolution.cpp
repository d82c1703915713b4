// The damage resolution: entries appended mid-pass, done marks, presentations, combos,
// refusals, kills and their experience, post-effects, moves, the armed bomb, and the per-turn
// status changes that feed the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionResults;
using battle::DamageEntry;
using battle::Status;

// Only the target and the damage are set. The verdict flags, heal, post-effect and the rest keep
// their defaults, so a test sets just the fields it examines. The entry keeps the address of the
// unit, which has to outlive the list.
DamageEntry hitOn(Character& t, double damage) {
  DamageEntry e;
  e.target = &t;
  e.damage = damage;
  return e;
}

// Resolves the list; true when the pass completed (once: a second call would be logged).
bool resolve(UnitWorld& world, Character& actor, ActionResults& results) {
  // A counter rather than a flag: a callback run twice leaves 2 here, and the result is then false
  // just as when it never ran. It is read only after settle(), so a completion that arrives while
  // the world settles still counts, and the lambda's reference to this local stays valid.
  int done = 0;
  actor.applyDamage(nullptr, results, [&] { ++done; });
  world.settle();
  return done == 1;
}

// Filters a call log down to the calls with the given prefix, in the order they were made, so a
// test can compare both their number and their sequence. An empty result means no such call.
std::vector<std::string> callsStarting(const std::vector<std::string>& calls,
                                       const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    // Searching backwards from position 0 can match only at the start of the string, so a prefix
    // that occurs later in a call does not count.
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

// The logs name units by number, so expected calls are put together with this.
std::string id(const Character& u) { return std::to_string(u.getId()); }

// One entry goes in. The 500 knocks out the bomber, its Explosive status adds blast entries to the
// same list, and the unit beside it falls to one of them. The pass therefore has to reach entries
// that were not there when it began.
TEST(DamageResolution, AnExplosiveKillAndItsSplashKillResolveInTheSamePass) {
  UnitWorld world({"S.EE"});  // the hero stands clear of the blast
  Character& a = *world.mover;
  Character& bomber = world.at(3, 1);
  Character& next = world.at(4, 1);
  bomber.state().statusEffects.set(Status::Explosive, record({{"defaultDamage", 400}}));
  // The second part of the wounds is set to five less than hpMax, so the unit still stands, which
  // the next line confirms, and a small share of the blast is enough to end it.
  next.state().hp = {0, next.getHpMax().number() - 5};  // one more hit ends it
  ASSERT_FALSE(next.isKO());
  ActionResults results;
  results.damageList.push_back(hitOn(bomber, 500));
  ASSERT_TRUE(resolve(world, a, results));

  EXPECT_TRUE(bomber.isKO());
  EXPECT_TRUE(next.isKO());
  EXPECT_FALSE(bomber.hasStatus(Status::Explosive));
  // Both knock-outs are credited to the actor, although only the bomber was named by an entry of
  // the actor's own.
  EXPECT_EQ(a.state().battleStats.totalKills, 2);
  EXPECT_EQ(world.model.explosionKills, 1);  // the splash kill, not the hit that set it off
  // More than two means that the blast added at least two entries to the one supplied. The loop
  // then requires the done mark on the added ones too.
  EXPECT_GT(results.damageList.size(), 2u);
  for (const DamageEntry& e : results.damageList) EXPECT_TRUE(e.done);
}

// The same results object goes through three passes. The done mark makes the second pass skip the
// entry, and the third pass resolves only the one appended in between, so three passes show two
// numbers.
TEST(DamageResolution, AnEntryIsResolvedOnceOverRepeatedCalls) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  // With a boost already set on the attacker, a combo does not draw one from the rules stream.
  a.state().boost = C::BOOSTS::KINDS::ATTACK;
  ActionResults results;
  results.damageList.push_back(hitOn(t, 20));
  ASSERT_TRUE(resolve(world, a, results));
  const double afterFirst = t.getDamage();
  ASSERT_GT(afterFirst, 0);
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_DOUBLE_EQ(t.getDamage(), afterFirst);

  // The list now holds a finished entry followed by a fresh one, so the pass has to step over the
  // first and still reach the second.
  results.damageList.push_back(hitOn(t, 20));
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_GT(t.getDamage(), afterFirst);
  EXPECT_EQ(callsStarting(world.presenter.calls, "displayDamage").size(), 2u);
}

// The entry carries 50 damage and the miss flag together, and the flag wins: no wound and no
// number. The miss still has consequences for the attacker's side, since the team sync drops from
// 3 to 0 and the attacker's Hide ends.
TEST(DamageResolution, AMissCarryingDamageShowsOnlyTheMiss) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  a.state().statusEffects.set(Status::Hide, {});
  ActionResults results;
  results.teamSync = 3;
  DamageEntry e = hitOn(t, 50);
  e.isMiss = true;
  results.damageList.push_back(e);
  ASSERT_TRUE(resolve(world, a, results));

  EXPECT_DOUBLE_EQ(t.getDamage(), 0);
  EXPECT_EQ(results.teamSync, 0);
  EXPECT_FALSE(a.hasStatus(Status::Hide));
  const auto& calls = world.presenter.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "displayMessage " + id(t) + " miss red"),
            calls.end());
  EXPECT_TRUE(callsStarting(calls, "displayDamage").empty());
}

// The first hit shows a bare number. From the second on, the count is displayed before the number,
// so three hits give number, 2, number, 3, number.
TEST(DamageResolution, LaterHitsOfAComboShowTheCountBeforeTheirNumbers) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  a.state().boost = C::BOOSTS::KINDS::SPEED;
  // Three hits of 30 must leave the target standing, because a hit on a knocked-out unit displays
  // nothing and the expected sequence would break off.
  t.state().stats["hpMax"] = 1000;
  t.state().statusEffects.set(Status::Sleep, {});
  ActionResults results;
  for (int n = 0; n < 3; ++n) results.damageList.push_back(hitOn(t, 30));
  ASSERT_TRUE(resolve(world, a, results));

  // Numbers are reduced to one word because their amounts are not the subject here, while combo
  // calls are kept whole so that the unit, count and colour are compared.
  std::vector<std::string> shown;
  for (const std::string& c : world.presenter.calls) {
    if (c.rfind("displayDamage", 0) == 0) shown.push_back("number");
    if (c.rfind("displayCombo", 0) == 0) shown.push_back(c);
  }
  const std::vector<std::string> expected{"number", "displayCombo " + id(t) + " 2 red", "number",
                                          "displayCombo " + id(t) + " 3 red", "number"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(t.comboCount(), 3);
  EXPECT_FALSE(t.hasStatus(Status::Sleep));  // the first hit's wrap-up
}

// One verdict on a hit: how to mark the entry, the calls it should produce, and its effect on the
// stage and the team sync.
struct VerdictCase {
  const char* name;
  // A plain function pointer, so the lambdas in the case list must not capture anything.
  void (*mark)(DamageEntry&);
  // The closing of the stage is not listed here; the test appends that call itself when
  // closesStage is set.
  std::vector<std::string> shown;  // on the target (id 2) or by the actor (id 1), in order
  bool closesStage;
  bool clearsTeamSync;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class DamageResolutionVerdicts : public ::testing::TestWithParam<VerdictCase> {};

// Each verdict cancels the 50 damage and ends the attacker's Hide. They differ in what is shown,
// in whether the stage closes, and in the team sync, which starts at 4 and survives only the
// critical verdict.
TEST_P(DamageResolutionVerdicts, ShowTheirLooksAndDealNothing) {
  const VerdictCase& c = GetParam();
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  a.state().statusEffects.set(Status::Hide, {});
  ActionResults results;
  results.teamSync = 4;
  DamageEntry e = hitOn(t, 50);
  // The mark has to be set before push_back, since the list stores a copy of the entry.
  c.mark(e);
  results.damageList.push_back(e);
  ASSERT_TRUE(resolve(world, a, results));

  std::vector<std::string> shown;
  for (const std::string& call : world.presenter.calls) {
    // Only these kinds of call are compared, so other presenter calls may come between them
    // without failing the test. The order among the listed kinds is still checked.
    if (call.rfind("zoomIn", 0) == 0 || call.rfind("displayEffect", 0) == 0 ||
        call.rfind("fadeInOut", 0) == 0 || call.rfind("playSound", 0) == 0 ||
        call.rfind("displayMessage", 0) == 0 || call.rfind("closeStage", 0) == 0) {
      shown.push_back(call);
    }
  }
  std::vector<std::string> expected = c.shown;
  // Appended last, so the stage must close after the verdict's effects and message.
  if (c.closesStage) expected.push_back("closeStage 1");
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(results.teamSync, c.clearsTeamSync ? 0 : 4);
  EXPECT_FALSE(a.hasStatus(Status::Hide));
  EXPECT_DOUBLE_EQ(t.getDamage(), 0);
}

// The flag behind the "critical" case is isFumble. The last case sets two flags and expects
// exactly the calls of a plain miss, which fixes the precedence of miss over block.
INSTANTIATE_TEST_SUITE_P(
    DamageResolution, DamageResolutionVerdicts,
    ::testing::Values(
        VerdictCase{"miss", [](DamageEntry& e) { e.isMiss = true; },
                    {"zoomIn 2,1 300", "displayMessage 2 miss red"}, false, true},
        VerdictCase{"block", [](DamageEntry& e) { e.isBlock = true; },
                    {"zoomIn 2,1 300", "displayEffect 2 9 cyan", "fadeInOut white 50 200",
                     "fadeInOut cyan 75 150", "displayMessage 2 block cyan"},
                    true, true},
        VerdictCase{"counter", [](DamageEntry& e) { e.isCounter = true; },
                    {"zoomIn 2,1 300", "displayEffect 2 7 cyan", "fadeInOut white 50 200",
                     "fadeInOut cyan 75 150", "playSound playWeaponBlade",
                     "displayMessage 2 counter cyan"},
                    true, true},
        VerdictCase{"critical", [](DamageEntry& e) { e.isFumble = true; },
                    {"zoomIn 2,1 300", "fadeInOut white 50 200", "fadeInOut red 75 150",
                     "displayEffect 2 55 red", "displayEffect 2 50 red -25.000000",
                     "displayEffect 2 50 red 25.000000", "playSound playWeaponBlade",
                     "displayMessage 2 critical red"},
                    true, false},
        VerdictCase{"miss_wins_over_block",
                    [](DamageEntry& e) {
                      e.isMiss = true;
                      e.isBlock = true;
                    },
                    {"zoomIn 2,1 300", "displayMessage 2 miss red"}, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Cells are given as x, y counted from 1 with y growing downwards, so on the board {".E", "S."}
// the hero stands at 1,2 and the enemy at 2,1.
struct ShakeCase {
  const char* name;
  std::vector<std::string> board;
  Cell actor, target;
  const char* shake;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class DamageResolutionShakes : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(DamageResolutionShakes, FollowTheHitsDirection) {
  const ShakeCase& c = GetParam();
  UnitWorld world(c.board);
  Character& a = world.at(c.actor.x, c.actor.y);
  Character& t = world.at(c.target.x, c.target.y);
  ActionResults results;
  results.damageList.push_back(hitOn(t, 20));
  ASSERT_TRUE(resolve(world, a, results));
  // The first four letters, "left" or "righ", select the shakes towards the expected side.
  // Comparing with a list of one then checks the rest of the call, such as the trailing " up", and
  // that it was made once.
  const auto shakes = callsStarting(world.mission.calls, std::string(c.shake).substr(0, 4));
  EXPECT_EQ(shakes, std::vector<std::string>{c.shake});
}

// The screen shakes away from the target: to the left for a target on the right, and to the right
// for one on the left. A target in the same column counts as the second kind. Only the target in a
// higher row adds " up".
INSTANTIATE_TEST_SUITE_P(
    DamageResolution, DamageResolutionShakes,
    ::testing::Values(ShakeCase{"target_right_and_above", {".E", "S."}, {1, 2}, {2, 1},
                                "leftShakeScreen up"},
                      ShakeCase{"target_left", {"ES"}, {2, 1}, {1, 1}, "rightShakeScreen"},
                      ShakeCase{"target_below_same_column", {"S", "E"}, {1, 1}, {1, 2},
                                "rightShakeScreen"}),
    [](const auto& param) { return std::string(param.param.name); });

// isVisible governs the display only; the wound is dealt as for any other hit.
TEST(DamageResolution, AHiddenNumberSkipsTheNumberButNotTheWound) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  DamageEntry e = hitOn(t, 20);
  e.isVisible = false;
  ActionResults results;
  results.damageList.push_back(e);
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_GT(t.getDamage(), 0);
  EXPECT_TRUE(callsStarting(world.presenter.calls, "displayDamage").empty());
}

// Two entries with the same shakePosition show who lunges: the unit in movedToken if there is one,
// otherwise the actor.
TEST(DamageResolution, ALungeMovesTheNamedTokenBeforeTheEntry) {
  UnitWorld world({"SEE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  Character& mover = world.at(3, 1);
  DamageEntry e = hitOn(t, 20);
  e.shakePosition = Cell{2, 1};
  // Copied before movedToken is set on the original, so this second entry names no token and falls
  // back to the actor.
  DamageEntry own = e;
  e.movedToken = &mover;
  ActionResults results;
  results.damageList = {e, own};
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_EQ(callsStarting(world.presenter.calls, "lunge"),
            (std::vector<std::string>{"lunge " + id(mover) + " 2,1", "lunge " + id(a) + " 2,1"}));
}

// The supplied entry deals nothing itself. Resolving it gives the target Poison, and that status
// reports at once by adding two entries to the running pass: one with its name as message, one
// with its damage of 6.
TEST(DamageResolution, APostEffectsReportJoinsTheListUnderItsName) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  DamageEntry poison;
  poison.target = &t;
  poison.postEffect =
      battle::PostEffect::named("poison", record({{"damage", 6}, {"damageKind", "organic"}}));
  ActionResults results;
  results.damageList.push_back(poison);
  ASSERT_TRUE(resolve(world, a, results));
  ASSERT_TRUE(t.hasStatus(Status::Poison));
  // The supplied entry, the message and the damage. The size is asserted rather than expected
  // because the next lines index up to 2.
  ASSERT_EQ(results.damageList.size(), 3u);
  EXPECT_EQ(results.damageList[1].message, "Poison");
  EXPECT_EQ(results.damageList[2].damage, 6);
  EXPECT_TRUE(results.damageList[2].done);
  EXPECT_GT(t.getDamage(), 0);
}

// The mirror of the combo tests: here the enemy is the actor and the hero takes two hits. The
// count stays at 0 and no combo is displayed, yet both numbers are.
TEST(DamageResolution, AHitOnAHeroBuildsNoCombo) {
  UnitWorld world({"ES"});
  Character& enemy = world.at(1, 1);
  Character& hero = *world.mover;
  hero.state().stats["hpMax"] = 1000;
  ActionResults results;
  results.damageList.push_back(hitOn(hero, 30));
  results.damageList.push_back(hitOn(hero, 30));
  ASSERT_TRUE(resolve(world, enemy, results));
  EXPECT_EQ(hero.comboCount(), 0);
  EXPECT_TRUE(callsStarting(world.presenter.calls, "displayCombo").empty());
  EXPECT_EQ(callsStarting(world.presenter.calls, "displayDamage").size(), 2u);
}

// The target is already down when the pass starts. Its wounds still grow, but nothing is presented
// and no kill is counted, so a fallen unit cannot be counted twice.
TEST(DamageResolution, AHitOnAKnockedOutUnitAddsWoundsAndShowsNothing) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  t.state().hp = {0, t.getHpMax().number()};
  ASSERT_TRUE(t.isKO());
  const double before = t.getDamage();
  ActionResults results;
  results.damageList.push_back(hitOn(t, 30));
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_GT(t.getDamage(), before);
  EXPECT_TRUE(callsStarting(world.presenter.calls, "displayDamage").empty());
  EXPECT_TRUE(callsStarting(world.presenter.calls, "zoomIn").empty());
  EXPECT_EQ(a.state().battleStats.totalKills, 0);
}

// A status and the entry it turns away. The reason serves both as the expected message text and as
// the name of the test case.
struct RefusalCase {
  const char* reason;
  Status held;
  bool heal;
  std::optional<std::string_view> kind;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.reason; }

class DamageResolutionRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refused entry shows an effect and the reason, and leaves no other trace: the wounds, the kill
// count and the health story are all untouched.
TEST_P(DamageResolutionRefusals, ShowTheReasonAndNothingElse) {
  const RefusalCase& c = GetParam();
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  // Wounds in both parts give the refused heal of 10 something to remove, so a heal that got
  // through would change them, just as a hit would.
  t.state().hp = {10, 10};
  t.state().statusEffects.set(c.held, {});
  t.state().statusEffects.set(Status::Escape, {});  // would count a kill on any landed entry
  DamageEntry e;
  e.target = &t;
  if (c.heal) e.heal = 10;
  if (!c.heal) e.damage = 40;
  // Left unset when the case names no kind, which is how the Indestructible case tests an ordinary
  // hit.
  if (c.kind) e.kind = std::string(*c.kind);
  ActionResults results;
  results.damageList.push_back(e);
  ASSERT_TRUE(resolve(world, a, results));

  const auto& calls = world.presenter.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "displayEffect " + id(t) + " 9 boostBlue"),
            calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "displayMessage " + id(t) + " " + c.reason + " red"),
            calls.end());
  EXPECT_EQ(t.state().hp, (battle::Wounds{10, 10}));
  EXPECT_EQ(a.state().battleStats.totalKills, 0);
  const auto& story = world.mission.calls;
  // The mission's log is searched as well as the wounds, because a landed entry could be announced
  // there separately.
  EXPECT_EQ(std::find(story.begin(), story.end(), "story health " + id(t)), story.end());
}

// Indestructible stops a hit of no particular kind, and IceImmune is tested against an ice hit.
// Curse and Sunstruck turn away heals.
INSTANTIATE_TEST_SUITE_P(
    DamageResolution, DamageResolutionRefusals,
    ::testing::Values(RefusalCase{"Block", Status::Indestructible, false, {}},
                      RefusalCase{"Resist", Status::IceImmune, false, C::DAMAGE::KINDS::ICE},
                      RefusalCase{"Curse", Status::Curse, true, {}},
                      RefusalCase{"Sunstruck", Status::Sunstruck, true, {}}),
    [](const auto& param) { return std::string(param.param.reason); });

// The list starts empty, and the carrier is its own actor. The activated bomb is taken off the
// carrier and puts an explosive entry first; resolving that one adds the blast entries, so the
// kind "ice" travels from the status to damageKind and on to the kind of the hit.
TEST(DamageResolution, AnArmedBombExplodesOnItsCarrierWithItsKind) {
  UnitWorld world({"E."});
  Character& carrier = world.at(1, 1);
  carrier.state().statusEffects.set(
      Status::Bomb, record({{"isActivated", true}, {"damage", 30}, {"damageKind", "ice"}}));
  ActionResults results;
  ASSERT_TRUE(resolve(world, carrier, results));
  EXPECT_FALSE(carrier.hasStatus(Status::Bomb));
  ASSERT_GE(results.damageList.size(), 2u);
  EXPECT_TRUE(results.damageList[0].explosive);
  EXPECT_EQ(results.damageList[0].damageKind, "ice");
  EXPECT_EQ(results.damageList[1].kind, "ice");  // the blast on the carrier itself
  EXPECT_GT(carrier.getDamage(), 0);
}

// Without isActivated the bomb adds no entry and stays on its carrier. The completion callback
// must still run, although there is nothing to resolve.
TEST(DamageResolution, AnUnarmedBombStaysAndTheEmptyListCompletes) {
  UnitWorld world({"E."});
  Character& carrier = world.at(1, 1);
  carrier.state().statusEffects.set(Status::Bomb, record({{"damage", 30}}));
  ActionResults results;
  ASSERT_TRUE(resolve(world, carrier, results));
  EXPECT_TRUE(carrier.hasStatus(Status::Bomb));
  EXPECT_TRUE(results.damageList.empty());
}

// The rewards are the experience amounts the mission is expected to receive, in order; an empty
// list means that none is given.
struct XpCase {
  const char* name;
  char victim;  // a fixture unit letter
  bool friendlyMatch = false;
  bool escaping = false;
  std::vector<int> rewards;
};
void PrintTo(const XpCase& c, std::ostream* os) { *os << c.name; }

class DamageResolutionXp : public ::testing::TestWithParam<XpCase> {};

// The kill is counted in all the cases, while the reward of 40 is paid only for the plain enemy. A
// friendly match, an object, an escaping unit or one of the player's side yields none.
TEST_P(DamageResolutionXp, KillsCountAndRewardOnlyRealEnemies) {
  const XpCase& c = GetParam();
  UnitWorld world({std::string("S") + c.victim});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  world.model.friendlyMatch = c.friendlyMatch;
  t.state().xpReward = 40;
  if (c.victim == 'n') t.state().statusEffects.set(Status::Object, {});  // as its kind gives it
  if (c.escaping) t.state().statusEffects.set(Status::Escape, {});
  ActionResults results;
  // A single hit has to end whichever victim the case places, or the kill count would not reach 1.
  // The escaping victim must also end at 1, not at one for the escape and another for the
  // knock-out.
  DamageEntry e = hitOn(t, 5000);
  e.ignoreDamageRange = true;
  results.damageList.push_back(e);
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_EQ(a.state().battleStats.totalKills, 1);
  EXPECT_EQ(world.mission.rewardXp, c.rewards);
}

INSTANTIATE_TEST_SUITE_P(
    DamageResolution, DamageResolutionXp,
    ::testing::Values(XpCase{"enemy", 'E', false, false, {40}},
                      XpCase{"friendly_match", 'E', true, false, {}},
                      XpCase{"object", 'n', false, false, {}},
                      XpCase{"escaping", 'E', false, true, {}},
                      XpCase{"player_side", 'F', false, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The kill is counted per landed entry and not per unit, so two heals on one escaping unit give 2.
TEST(DamageResolution, EveryLandedHealOnAnEscapingUnitCountsAKill) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  t.state().statusEffects.set(Status::Escape, {});
  // Ten wounds against two heals of 5, so the second heal still finds something to close.
  t.state().hp = {10, 0};
  DamageEntry e;
  e.target = &t;
  e.heal = 5;
  ActionResults results;
  results.damageList.push_back(e);
  results.damageList.push_back(e);
  ASSERT_TRUE(resolve(world, a, results));
  EXPECT_EQ(a.state().battleStats.totalKills, 2);
}

// Each entry is a hit or a heal on its own: a heal earlier in the pass must not turn the
// hits after it into heals.
TEST(DamageResolution, AHitAfterAHealInTheSamePassIsStillAHit) {
  UnitWorld world({"SE"});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  a.state().boost = C::BOOSTS::KINDS::ATTACK;
  // The attacker needs wounds of its own for the heal of 5 to work on.
  a.state().hp = {10, 0};
  t.state().stats["hpMax"] = 1000;
  DamageEntry heal;
  heal.target = &a;
  heal.heal = 5;
  ActionResults results;
  results.damageList.push_back(heal);
  results.damageList.push_back(hitOn(t, 30));
  ASSERT_TRUE(resolve(world, a, results));

  EXPECT_GT(t.getDamage(), 0);
  // The hit is booked on both sides, as damage for the attacker and as wounds for the target. Had
  // the earlier heal carried over, the 30 would appear in the target's totalHealed instead.
  EXPECT_GT(a.state().battleStats.totalDamage, 0);
  EXPECT_GT(t.state().battleStats.totalWounds, 0);
  EXPECT_EQ(t.state().battleStats.totalHealed, 0);
  EXPECT_EQ(callsStarting(world.presenter.calls, "displayHeal").size(), 1u);
  EXPECT_EQ(callsStarting(world.presenter.calls, "displayDamage").size(), 1u);
}

// The alerts field is the number of alerts expected in that kind of build.
struct PostEffectCase {
  const char* name;
  bool developerBuild;
  int alerts;
};
void PrintTo(const PostEffectCase& c, std::ostream* os) { *os << c.name; }

class DamageResolutionPostEffect : public ::testing::TestWithParam<PostEffectCase> {};

// A post-effect whose name matches no status must not stop the pass. A developer build raises one
// alert and a release build stays silent, but in both the Sleep from the second entry is applied.
TEST_P(DamageResolutionPostEffect, AnUnknownStatusIsReportedAndTheNextEntryRuns) {
  const PostEffectCase& c = GetParam();
  UnitWorld world({"SE"});
  world.model.developerBuild = c.developerBuild;
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  DamageEntry bad;
  bad.target = &t;
  bad.postEffect = battle::PostEffect::named("nonesuch", platform::Json::object());
  DamageEntry sleep;
  sleep.target = &t;
  sleep.postEffect = battle::PostEffect::named("sleep", platform::Json::object());
  ActionResults results;
  results.damageList = {bad, sleep};
  ASSERT_TRUE(resolve(world, a, results));
  const auto alerts = callsStarting(world.presenter.calls, "alert ");
  EXPECT_EQ(static_cast<int>(alerts.size()), c.alerts);
  if (c.alerts) {
    // The name appears with a capital although the effect was given as "nonesuch", the same change
    // that turns "poison" into the message "Poison".
    EXPECT_EQ(alerts.front(), "alert BUG! Status Doesn't exist: Nonesuch");
  }
  EXPECT_TRUE(t.hasStatus(Status::Sleep));
}

INSTANTIATE_TEST_SUITE_P(DamageResolution, DamageResolutionPostEffect,
                         ::testing::Values(PostEffectCase{"developer", true, 1},
                                           PostEffectCase{"release", false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The entry carries a move of the target to the empty cell 3,1 besides its own damage. The entry
// that the mission holds for moves joins the list behind it and is resolved in the same pass,
// hence two numbers.
TEST(DamageResolution, MovesAddTheirEntriesToTheSamePass) {
  UnitWorld world({"SE."});
  Character& a = *world.mover;
  Character& t = world.at(2, 1);
  world.mission.moveEntries = {hitOn(t, 25)};
  DamageEntry push = hitOn(t, 25);
  push.interaction = battle::Interactions{battle::InteractionMove::to(t.getId(), {3, 1})};
  ActionResults results;
  results.damageList.push_back(push);
  ASSERT_TRUE(resolve(world, a, results));
  ASSERT_EQ(results.damageList.size(), 2u);
  EXPECT_TRUE(results.damageList[1].done);
  EXPECT_EQ(callsStarting(world.presenter.calls, "displayDamage").size(), 2u);
}

// The statuses are set as Poison, Bomb, Bloody, Regenerate but report as Bloody, Poison,
// Regenerate, so the order does not depend on when each was set. Each report is a message followed
// by its amount.
TEST(DamageResolution, StatusChangesAreAskedInCatalogueOrderAndBombGivesNone) {
  UnitWorld world({"S"});
  Character& u = *world.mover;
  // Set straight into the store, so no make has stamped this turn's report yet.
  u.state().statusEffects.set(Status::Poison, record({{"damage", 5}, {"damageKind", "organic"}}));
  u.state().statusEffects.set(Status::Bomb, record({{"damage", 30}}));
  u.state().statusEffects.set(Status::Bloody, record({{"damageRatio", 0.1}}));
  u.state().statusEffects.set(Status::Regenerate, record({{"healing", 8}}));
  ActionResults results;
  bool done = false;
  u.applyConstants(results, [&] { done = true; });
  world.settle();
  ASSERT_TRUE(done);
  // Flattens the entries into words, so that one comparison covers the names, the kind of each
  // amount and their order.
  std::vector<std::string> got;
  for (const DamageEntry& e : results.damageList) {
    if (e.message) got.push_back(*e.message);
    if (e.damage) got.push_back("damage");
    if (e.damageRatio) got.push_back("ratio");
    if (e.heal) got.push_back("heal");
  }
  const std::vector<std::string> expected{"Bloody", "ratio", "Poison", "damage", "Regenerate",
                                          "heal"};
  EXPECT_EQ(got, expected);
}

// The combo's boost kind is drawn only for an attacker without a boost of its own, so a set
// boost leaves the rules stream where it was.
TEST(DamageResolution, TheComboDrawsABoostKindOnlyWhenTheAttackerHasNone) {
  // The world and the reference generator below start from the same seed, so they stay in step
  // only if the pass draws exactly as often as the case says.
  constexpr std::uint32_t kSeed = 7;
  struct Case {
    std::optional<int> boost;
    int draws;
  };
  // Two hits without a boost cost two draws; with DEFENSE set they cost none.
  const Case cases[] = {{C::BOOSTS::KINDS::DEFENSE, 0}, {std::nullopt, 2}};
  for (const Case& c : cases) {
    UnitWorld world({"SE"}, kSeed);
    Character& a = *world.mover;
    Character& t = world.at(2, 1);
    a.state().boost = c.boost;
    t.state().stats["hpMax"] = 1000;
    ActionResults results;
    results.damageList.push_back(hitOn(t, 30));
    results.damageList.push_back(hitOn(t, 30));
    ASSERT_TRUE(resolve(world, a, results));
    // Stops here if no combo was formed, since the number of draws would then say nothing about
    // the rule.
    ASSERT_EQ(t.comboCount(), 2);
    Random expected(kSeed);
    // Repeats the draws with the same bounds and throws the results away. Only the position
    // reached in the stream matters.
    for (int n = 0; n < c.draws; ++n) {
      expected.integer(C::BOOSTS::KINDS::ATTACK, C::BOOSTS::KINDS::MAX);
    }
    // The next value is the same on both sides only when both generators have advanced equally
    // far.
    EXPECT_EQ(world.random.rules().uniform(), expected.uniform()) << c.draws;
  }
}

}  // namespace
}  // namespace vostrel::testing
