// The turn hooks (the clean-up before a turn, the wear-out after it), readiness and needs, the
// prepare operations, broken shields, and the combo a unit takes between its turns.
#include <gtest/gtest.h>

#include "status_fixture.hpp"

namespace vostrel::testing {
namespace {

namespace Boost = C::BOOSTS::KINDS;
using battle::ActionPatch;
using battle::SkillRef;

// Runs the hooks around a unit's turn and checks which statuses end, which wear down and which
// stay, then covers what a unit may do or needs and how its actions are prepared. A typical test
// gives statuses, calls one hook with a counting callback, settles the world so pending displays
// finish, and then looks at the state. The fixture collects the messages logged when a status
// wears out. Its log tap captures `this`, so the destructor must remove it.
class TurnHooks : public StatusTest {
 protected:
  TurnHooks() {
    tap_ = platform::addLogTap([this](std::string_view tag, std::string_view message) {
      if (tag == "Status Effect Wore Out") woreOut.emplace_back(message);
    });
  }
  ~TurnHooks() override { platform::removeLogTap(tap_); }
  std::vector<std::string> woreOut;

 private:
  int tap_ = 0;
};

// Flying is the control: it was given the same way and has to survive the clean-up.
TEST_F(TurnHooks, BeforeTheTurnTheTurnLongStatusesAndTheComboEnd) {
  UnitWorld world({"SE"});
  Character& s = *world.mover;
  for (Status st : {Status::Assisted, Status::AttackBonus, Status::Focused, Status::Moved,
                    Status::Retire}) {
    give(s, st);
  }
  give(s, Status::Flying);
  s.applyCombo(Boost::ATTACK);
  // Makes sure the stun was there, so that its absence later proves the clean-up.
  ASSERT_TRUE(s.is(Status::ComboStun));
  Heard done;
  s.updatePreTurn(done.plain());
  world.settle();
  EXPECT_EQ(done.calls, 1);
  for (Status st : {Status::Assisted, Status::AttackBonus, Status::Focused, Status::Moved,
                    Status::Retire, Status::ComboStun}) {
    EXPECT_FALSE(s.is(st)) << battle::statusName(st);
  }
  EXPECT_TRUE(s.is(Status::Flying));
  EXPECT_EQ(s.comboCount(), 0);
  // Compares the whole record, so a boost or turn entry left over from the old combo would fail as
  // well.
  EXPECT_EQ(s.state().comboData, record({{"count", 0}}));
}

struct SourceCase {
  const char* name;
  Status status;
  std::optional<int> sourceId;  // of the unit at (2,1), (4,1), or none
  bool knockedOut;
  bool kept;
};

// The two statuses end for different reasons. Hold needs its source close by, so a source at (4,1)
// ends it. Hate ignores the distance and ends when the source is knocked out or no longer on the
// board. A Hold that names no source is kept.
TEST_F(TurnHooks, HoldAndHateEndWithTheirSource) {
  // S at (1,1); an enemy next to it at (2,1), another far off at (4,1).
  const SourceCase cases[] = {
      {"held by a unit next door", Status::Hold, 2, false, true},
      {"held by a unit gone away", Status::Hold, 3, false, false},
      {"held by nobody named", Status::Hold, std::nullopt, false, true},
      {"hating a standing unit", Status::Hate, 3, false, true},
      {"hating a knocked-out unit", Status::Hate, 3, true, false},
      {"hating a unit that left", Status::Hate, 99, false, false},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"SE.E"});
    Character& s = *world.mover;
    // The ids in the table depend on the order in which the board creates its units, so they are
    // checked before use. No unit has id 99.
    ASSERT_EQ(world.at(2, 1).getId(), 2);
    ASSERT_EQ(world.at(4, 1).getId(), 3);
    if (c.knockedOut) world.at(4, 1).setKO();
    platform::Json data = platform::Json::object();
    // With no source the data stays an empty object without the key, which is not the same as a
    // null id.
    if (c.sourceId) data["sourceId"] = *c.sourceId;
    give(s, c.status, data);
    Heard done;
    s.updatePreTurn(done.plain());
    world.settle();
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(s.is(c.status), c.kept);
  }
}

// The pre-turn and post-turn hooks both run, yet `turns` ends at 1, so just one of them counts.
// Combo and Sleep stay frozen: a duration of 1 would have run out on a standing unit.
TEST_F(TurnHooks, AKnockedOutUnitOnlyCountsItsTurns) {
  UnitWorld world({"SE"});
  Character& s = *world.mover;
  give(s, Status::Sleep, record({{"duration", 1}}));
  s.applyCombo(Boost::SPEED);
  s.setKO();
  Heard before, after;
  s.updatePreTurn(before.plain());
  EXPECT_EQ(before.calls, 1);  // nothing to show: at once
  s.updatePostTurn(after.plain());
  EXPECT_EQ(after.calls, 1);
  world.settle();
  EXPECT_EQ(s.getData(Status::KO)->at("turns"), 1);
  EXPECT_EQ(s.comboCount(), 1);
  EXPECT_EQ(s.getData(Status::Sleep)->at("duration"), 1);
  EXPECT_TRUE(woreOut.empty());
}

// The knocked-out turn is counted first and then taken from the wait: 3 - 1 = 2 turns in the
// bubble. Unlike the plain knock-out above, the callback waits for a display, so code that follows
// must not assume it comes at once.
TEST_F(TurnHooks, AnImmortalUnitSaysWhenItRevives) {
  UnitWorld world({"SE"});
  Character& e = world.at(2, 1);
  give(e, Status::Immortal, record({{"wait", 3}}));
  e.setKO();
  Heard done;
  e.updatePreTurn(done.plain());
  EXPECT_EQ(done.calls, 0);  // until the bubble has gone
  world.settle();
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(contains(world.presenter.calls, "bubbleText 2 revive in 2 turns"));
}

// A duration of 1 reaches zero and the status is removed and logged; 3 becomes 2. Flying has no
// duration, so it neither counts down nor ends.
TEST_F(TurnHooks, AfterTheTurnStatusesWearOut) {
  UnitWorld world({"S"});
  Character& s = *world.mover;
  give(s, Status::Slow, record({{"duration", 1}}));
  give(s, Status::Burn, record({{"duration", 3}}));
  give(s, Status::Flying);
  Heard done;
  s.updatePostTurn(done.plain());
  world.settle();
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(s.is(Status::Slow));
  EXPECT_EQ(s.getData(Status::Burn)->at("duration"), 2);
  EXPECT_TRUE(s.is(Status::Flying));
  EXPECT_EQ(woreOut, (std::vector<std::string>{"Slow"}));
}

// The combo relies on this counter to tell whether a new boost may be recorded, so raising it has
// an effect beyond statistics.
TEST_F(TurnHooks, TheActionCountIsTheTurnCounter) {
  UnitWorld world({"S"});
  world.mover->increaseActionCount();
  world.mover->increaseActionCount();
  EXPECT_EQ(world.mover->state().battleStats.totalActions, 2);
}

struct ReadyCase {
  const char* name;
  std::vector<Status> statuses;
  bool focus, assist, attack, item, interact;
};

// Being out of combat, as with Sleep or Illusion, blocks all five actions. Berserk blocks
// assisting and items but leaves attack, focus and interaction; Charm takes away assisting alone.
TEST_F(TurnHooks, Readiness) {
  using S = Status;
  const ReadyCase cases[] = {
      {"nothing", {}, true, true, true, true, true},
      {"Berserk", {S::Berserk}, true, false, true, false, true},
      {"NoFocus", {S::NoFocus}, false, true, true, true, true},
      {"NoAttack", {S::NoAttack}, true, true, false, true, true},
      {"Illusion", {S::Illusion}, false, false, false, false, false},
      {"asleep: out of combat", {S::Sleep}, false, false, false, false, false},
      {"Charm: a broken mind", {S::Charm}, true, false, true, true, true},
  };
  for (const ReadyCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"S"});
    Character& s = *world.mover;
    for (Status st : c.statuses) give(s, st);
    EXPECT_EQ(s.canFocus(), c.focus);
    EXPECT_EQ(s.canAssist(), c.assist);
    EXPECT_EQ(s.canAttack(), c.attack);
    EXPECT_EQ(s.canItem(), c.item);
    EXPECT_EQ(s.canInteract(), c.interact);
  }
}

// An empty optional means no need at all. A present value with no flag set is a need without a
// particular cause, which is what a weak unit reports for assist.
struct NeedCase {
  const char* name;
  std::vector<Status> statuses;
  bool weak;
  std::optional<battle::FocusNeeds> focus;
  std::optional<battle::AssistNeeds> assist;
};

// The two answers are worked out separately. Prone counts for focus alone, Hold and Sleep for
// assist alone, and burning for both. Dizzy with Bloody sets two focus flags but one assist flag.
TEST_F(TurnHooks, Needs) {
  using S = Status;
  const NeedCase cases[] = {
      {"nothing", {}, false, std::nullopt, std::nullopt},
      {"burning", {S::Burn}, false, battle::FocusNeeds{false, true, false, false},
       battle::AssistNeeds{false, true, false, false}},
      {"prone", {S::Prone}, false, battle::FocusNeeds{false, false, false, true}, std::nullopt},
      {"dizzy and bloody", {S::Dizzy, S::Bloody}, false,
       battle::FocusNeeds{true, false, true, false},
       battle::AssistNeeds{true, false, false, false}},
      {"held and asleep", {S::Hold, S::Sleep}, false, std::nullopt,
       battle::AssistNeeds{false, false, true, true}},
      {"weak without any", {}, true, std::nullopt, battle::AssistNeeds{}},
  };
  for (const NeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitWorld world({"S"});
    Character& s = *world.mover;
    for (Status st : c.statuses) give(s, st);
    // Black at 80 percent of the maximum makes the unit weak without giving it a status.
    if (c.weak) s.state().hp.black = s.getHpMax().number() * 0.8;
    EXPECT_EQ(s.needsFocus(), c.focus);
    EXPECT_EQ(s.needsAssist(), c.assist);
  }
}

// A missing list and an empty one both come out as an empty vector. Tests that care about the
// difference look at effectsList directly.
std::vector<int> ids(const ActionPatch& p) {
  std::vector<int> out;
  if (p.effectsList) {
    for (const SkillRef& r : *p.effectsList) out.push_back(r.id);
  }
  return out;
}

// The order differs between the two: focus puts the universal skill first, assist puts the unit's
// own ability first. Amnesia drops the ability and leaves the universal skill.
TEST_F(TurnHooks, FocusAndAssistPutTheUnitsAbilityBesideTheUniversalSkill) {
  constexpr int kFocus = C::SKILLS::TACTICAL::FOCUS + 10;
  constexpr int kAssist = C::SKILLS::TACTICAL::ASSIST + 12;
  UnitWorld world({"SH"});
  Character& s = *world.mover;
  EXPECT_EQ(ids(s.prepareFocus()), (std::vector<int>{C::SKILLS::FOCUS}));
  EXPECT_EQ(ids(s.prepareAssist()), (std::vector<int>{C::SKILLS::ASSIST}));
  s.state().skillInfo = {{"focusAbility", {{"id", kFocus}, {"name", "Calm"}}},
                         {"assistAbility", {{"id", kAssist}, {"input", {{"heal", 5}}}}}};
  EXPECT_EQ(ids(s.prepareFocus()), (std::vector<int>{C::SKILLS::FOCUS, kFocus}));
  const ActionPatch assist = s.prepareAssist(&world.at(2, 1));
  EXPECT_EQ(ids(assist), (std::vector<int>{kAssist, C::SKILLS::ASSIST}));
  // The ability's input travels with its reference, so the effect gets its own numbers and not
  // just an id.
  EXPECT_EQ(assist.effectsList->front().input, record({{"heal", 5}}));
  give(s, Status::Amnesia);
  EXPECT_EQ(ids(s.prepareFocus()), (std::vector<int>{C::SKILLS::FOCUS}));
}

// Boost kinds that were not touched come out as 0 and not as unset. Team sync is passed on for the
// hero and left unset for the monster, although both get the same results.
TEST_F(TurnHooks, TheAttackTakesTheMinigamesResult) {
  UnitWorld world({"SE"});
  battle::MinigameResults r;
  r.touchResults = {{Boost::ATTACK, 3}, {Boost::SPEED, 1}};
  r.teamSync = 12;
  SkillRef first = SkillRef::of(C::SKILLS::ATTACK + 10);
  first.rank = 2;
  r.skillComboUsed = {first, SkillRef::of(C::SKILLS::ATTACK + 11)};

  const ActionPatch hero = world.mover->prepareAttack(&world.at(2, 1), r);
  EXPECT_FALSE(hero.isMiss);
  EXPECT_EQ(hero.attackBonus, 3);
  EXPECT_EQ(hero.speedBonus, 1);
  EXPECT_EQ(hero.healBonus, 0);
  EXPECT_EQ(hero.defenseBonus, 0);
  EXPECT_EQ(hero.teamSync, 12);
  EXPECT_EQ(hero.effectsList, r.skillComboUsed);

  const ActionPatch monster = world.at(2, 1).prepareAttack(world.mover, r);
  EXPECT_FALSE(monster.teamSync);
  EXPECT_EQ(monster.attackBonus, 3);

  // Everything else in the results stays filled in, which shows that a miss discards the bonuses,
  // the team sync and the skills.
  r.isMiss = true;
  const ActionPatch miss = world.mover->prepareAttack(&world.at(2, 1), r);
  EXPECT_EQ(miss.isMiss, true);
  EXPECT_FALSE(miss.attackBonus);
  EXPECT_FALSE(miss.teamSync);
  EXPECT_FALSE(miss.effectsList);
}

// The item id is replaced by its whole template record, and no effects are listed. An interaction
// lists the skill from its results; with empty results the list is left unset.
TEST_F(TurnHooks, ItemAndInteractPrepareTheirRecords) {
  UnitWorld world({"SH"});
  world.model.itemTemplates[31] = record({{"id", 31}, {"name", "Medkit"}});
  const ActionPatch item = world.mover->prepareItem(31, &world.at(2, 1));
  EXPECT_EQ(item.item, record({{"id", 31}, {"name", "Medkit"}}));
  EXPECT_FALSE(item.effectsList);

  battle::ActionInfo action;
  action.action = "interact";
  action.results = battle::InteractResults{C::SKILLS::SWING};
  EXPECT_EQ(ids(world.mover->prepareInteract(action)), (std::vector<int>{C::SKILLS::SWING}));
  action.results = std::monostate{};
  EXPECT_FALSE(world.mover->prepareInteract(action).effectsList);
}

// The second break adds to the first instead of replacing it, and each call reports back once.
TEST_F(TurnHooks, BreakingShieldsCountsUp) {
  UnitWorld world({"SE"});
  Character& e = world.at(2, 1);
  Heard first, second;
  e.breakShield(first.plain());
  world.settle();
  EXPECT_EQ(e.getData(Status::BrokenShields)->at("count"), 1);
  e.breakShield(second.plain());
  world.settle();
  EXPECT_EQ(e.getData(Status::BrokenShields)->at("count"), 2);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(contains(world.presenter.calls, "displayMessage 2 Shield\nBreak red"));
}

using Combo = StatusTest;

struct ComboCase {
  int hits;
  double factor;
};

// Each hit takes 0.05 off the factor down to a floor of 0.5: three hits give 1 - 3 x 0.05 = 0.85,
// ten give 0.5, and twelve stay there. Defense and speed share the factor.
TEST_F(Combo, HitsBetweenTurnsStunMoreUpToAFloor) {
  const ComboCase cases[] = {{1, 0.95}, {3, 0.85}, {9, 0.55}, {10, 0.5}, {12, 0.5}};
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.hits);
    UnitWorld world({"SE"});
    Character& e = world.at(2, 1);
    const double defense = e.getDefense().number();
    const std::vector<int> hitters{Boost::DEFENSE, Boost::ATTACK, Boost::SPEED};
    // The hitters take turns, starting with DEFENSE, so the boost stored at the end shows whether
    // the first or a later one was kept.
    for (int n = 0; n < c.hits; ++n) e.applyCombo(hitters[static_cast<std::size_t>(n) % 3]);
    world.settle();
    EXPECT_EQ(e.comboCount(), c.hits);
    const auto* stun = e.getData(Status::ComboStun);
    ASSERT_TRUE(stun);
    EXPECT_DOUBLE_EQ(stun->at("defenseFactor").get<double>(), c.factor);
    EXPECT_DOUBLE_EQ(stun->at("speedFactor").get<double>(), c.factor);
    EXPECT_EQ(stun->at("duration"), 1);
    EXPECT_DOUBLE_EQ(e.getDefense().factor, c.factor);
    // The small margin lets the defense stay equal, and fails only if it has risen.
    EXPECT_LT(e.getDefense().number(), defense + 1e-9);
    // One boost for the whole run of hits: the first hitter's.
    EXPECT_EQ(e.state().comboData.at("1"), Boost::DEFENSE);
    EXPECT_FALSE(e.state().comboData.contains("2"));
  }
}

// The boost and the hit count are kept apart. HEALTH and DEFENSE arrive while the action count is
// unchanged, so they leave no boost, yet all four hits are counted. Raising the action count opens
// the second entry, which SPEED takes.
TEST_F(Combo, OneBoostPerActionCount) {
  UnitWorld world({"SE"});
  Character& e = world.at(2, 1);
  e.applyCombo(Boost::ATTACK);
  e.applyCombo(Boost::HEALTH);
  e.increaseActionCount();
  e.applyCombo(Boost::SPEED);
  e.applyCombo(Boost::DEFENSE);
  world.settle();
  const platform::Json& combo = e.state().comboData;
  EXPECT_EQ(combo.at("1"), Boost::ATTACK);
  EXPECT_EQ(combo.at("2"), Boost::SPEED);
  EXPECT_FALSE(combo.contains("3"));
  EXPECT_EQ(combo.at("turn"), 1);
  EXPECT_EQ(e.comboCount(), 4);
  // An attacker counts the target's combo boosts among its own.
  const battle::CombatExtra extra = world.mover->getCombatExtra(&e);
  EXPECT_EQ(extra.comboBoosts->at(Boost::ATTACK), 1);
  EXPECT_EQ(extra.comboBoosts->at(Boost::SPEED), 1);
}

// Clearing has to undo three things together: the count, the stun with its defense factor, and the
// stored boosts.
TEST_F(Combo, ClearingEndsTheStunAndTheCount) {
  UnitWorld world({"SE"});
  Character& e = world.at(2, 1);
  EXPECT_EQ(e.comboCount(), 0);
  // Returns the new count. The applied combo that follows continues from it and does not start
  // over at one.
  EXPECT_EQ(e.addComboCount(), 1);
  e.applyCombo(Boost::ATTACK);
  EXPECT_EQ(e.comboCount(), 2);
  e.clearCombo();
  world.settle();
  EXPECT_EQ(e.comboCount(), 0);
  EXPECT_FALSE(e.is(Status::ComboStun));
  EXPECT_DOUBLE_EQ(e.getDefense().factor, 1);
  EXPECT_FALSE(e.state().comboData.contains("1"));
}

}  // namespace
}  // namespace vostrel::testing
