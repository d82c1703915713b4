// Mission triggers over a fake battle scene with real units: counters and chains, the filters
// a trigger needs a unit for, the effects that change the board, and cycles in a chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/control/decision_provider.hpp"
#include "battle/control/interactions_runner.hpp"
#include "battle/control/mission_triggers.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "platform/timer.hpp"
#include "support/capture.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::DecisionKind;
using battle::Status;
using platform::Json;
namespace Kind = C::BOARD_EFFECTS::KINDS;

// The battle scene as the triggers see it: every call recorded in order, completions on the
// next tick, the dialogs answered from a script.
class TriggerScene : public battle::MissionTriggersHost {
 public:
  static constexpr double kFrameMs = 50;

  // rows draws the board as text: S is the mover at (1,1) and E an enemy, so S.E puts the enemy at
  // (3,1). The triggers are keyed by text until readTriggers turns the keys into numbers.
  TriggerScene(const std::vector<std::string>& rows, const Json& missionTriggers)
      : world(rows),
        triggers({*this, world.board, presenter, decisions},
                 battle::readTriggers(missionTriggers)) {}

  // Runs the trigger and the battle until nothing is left to do; true when it completed once.
  bool activate(int id, Character* unit) {
    // Counts the completions instead of noting one, so that a callback that is lost and one that
    // comes twice both give false. The counter is a local taken by reference, so the battle has to
    // run out before this returns.
    int completions = 0;
    triggers.activateTrigger(id, unit, [&completions] { ++completions; });
    run();
    return completions == 1;
  }
  void run() {
    // Each pass empties the scheduler and then moves the timers on by 50 ms, because a timer can
    // queue new work and work can start a timer. The limit of 2000 passes, 100 seconds of fake
    // time, ends a battle that never comes to rest instead of hanging the test.
    for (int frame = 0; frame < 2000; ++frame) {
      world.settle();
      if (world.scheduler.pending() == 0 && timers.count() == 0) break;
      timers.update(timers.now() + kFrameMs);
    }
    world.settle();
  }
  // The live record, not a copy, so it shows what the activations changed. The id has to exist.
  const Json& record(int id) { return *triggers.find(id); }
  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  // --- MissionTriggersHost
  bool doWeatherConditionsMatch(const Json& conditions) const override {
    return world.mission.doWeatherConditionsMatch(conditions);
  }
  Character* getCharacter(int id) const override { return world.mission.getCharacter(id); }
  Character* getCharacterByCharId(int charId) const override {
    for (Character* u : world.mission.units) {
      // A knocked-out unit is passed over, so a second unit with the same charId can still be
      // found.
      if (u->state().charId == charId && !u->isKO()) return u;
    }
    return nullptr;
  }
  Character* getCharacterAtPosition(int i, int j) const override {
    return static_cast<Character*>(world.board.board().getCharacterAtPosition(i, j));
  }
  std::vector<battle::BoardEffect*> boardEffects() const override {
    return world.mission.boardEffects();
  }
  void setForcedComplete() override { calls.push_back("forcedComplete"); }
  void setForcedFailure() override { calls.push_back("forcedFailure"); }
  void setForceNextMission(const Json& m) override { calls.push_back("forceNext " + m.dump()); }
  void setChooseNextMission(const Json& m) override { calls.push_back("chooseNext " + m.dump()); }

  // A unit when the spec names a character, else a board effect laid on the drawn board.
  void addToken(const Json& spec, battle::UnitPlaced added) override {
    const int i = spec.value("i", 0), j = spec.value("j", 0);
    calls.push_back("addToken " + std::to_string(i) + "," + std::to_string(j));
    Character* made = nullptr;
    if (spec.contains("charId")) {
      made = &world.add(spec["charId"].get<int>(), spec.value("team", C::TEAM::ENEMY), i, j);
    } else {
      BoardEffectSpec effect;
      effect.effectsKind = spec.value("effectsKind", 0);
      world.mission.lay(effect, i, j);
      // The effect goes into the mission's list and its kind onto the board; the two have to agree
      // for the moves that follow.
      world.board.setKind(i, j, effect.effectsKind);
    }
    // The answer comes on a later tick, like the other completions here, so the trigger cannot
    // count on it within the call. made stays null for a board effect.
    world.scheduler.later([added, made] { added(made); });
  }
  void removeToken(Character& token) override {
    calls.push_back("removeToken " + std::to_string(token.getId()));
    world.board.board().removeCharacter(token);
    std::erase(world.mission.units, &token);
  }
  void removeBoardEffect(int effectId, Completion done) override {
    // Not recorded in calls, so tests look at the mission's effects to see that one has gone.
    world.mission.removeBoardEffect(effectId, std::move(done));
  }
  void interactCharacters(const battle::Interactions& moves, bool boardEffect,
                          battle::MovesDone done) override {
    calls.push_back("interact " + std::to_string(moves.size()));
    // Runs the real moves on the fake world, which is why a hole or a trap has its full effect in
    // these tests.
    battle::interactCharacters({world.mission, world.board, presenter}, moves, boardEffect,
                               std::move(done));
  }
  void updateActOrder() override { calls.push_back("updateActOrder"); }
  void renderBoss(Character& boss, Completion done) override {
    calls.push_back("renderBoss " + std::to_string(boss.getId()));
    world.scheduler.later([done] { done(); });
  }
  void renderAlert(Character& unit, const Json& banner, Completion done) override {
    calls.push_back("renderAlert " + std::to_string(unit.getId()) + " " + banner.dump());
    world.scheduler.later([done] { done(); });
  }
  void displayEffect(Character& unit, const std::string& id, const Json&,
                     Completion done) override {
    calls.push_back("displayEffect " + std::to_string(unit.getId()) + " " + id);
    world.scheduler.later([done] { done(); });
  }
  void playCue(const std::string& cue, const std::optional<Json>&,
               battle::CuePlayed played) override {
    calls.push_back("cue " + cue);
    world.scheduler.later([played, this] { played(cuesPlay); });
  }
  void changeBGM(const std::string& music) override { calls.push_back("bgm " + music); }
  void zoomIn(const Character& unit, Completion done) override {
    calls.push_back("zoomIn " + std::to_string(unit.getId()));
    world.scheduler.later([done] { done(); });
  }
  void gainTeamSync(double points) override {
    calls.push_back("teamSync " + std::to_string(static_cast<int>(points)));
  }
  void playTriggerStory(int id, Character*, Completion done) override {
    calls.push_back("story " + std::to_string(id));
    world.scheduler.later([done] { done(); });
  }
  void giveReward(const Json& reward, Character*, Completion done) override {
    calls.push_back("reward " + reward.dump());
    world.scheduler.later([done] { done(); });
  }
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    return timers.start(ms, [task = std::move(task)](const platform::TimerEvent&) { task(); });
  }

  // Members are made from top to bottom and destroyed the other way round. The presenter borrows
  // the scheduler in world and the timers, so both have to stand above it.
  UnitWorld world;
  platform::Timers timers;
  battle::RecordingBattlePresenter presenter{world.scheduler, timers};
  std::vector<std::string> unscripted;
  battle::ScriptedDecisions decisions{[this](const std::string& l) { unscripted.push_back(l); }};
  mutable std::vector<std::string> calls;
  bool cuesPlay = true;
  battle::MissionTriggers triggers;  // last: it borrows the parts above
};

// The activations (counted from 1) on which the trigger acted.
std::vector<int> actedOn(TriggerScene& scene, int id, int activations) {
  std::vector<int> acted;
  for (int n = 1; n <= activations; ++n) {
    // A trigger acted when the activation added another teamSync 5, so the trigger under test has
    // to carry exactly that value. An activation that does nothing must still complete, which is
    // checked each time.
    const std::size_t before = scene.count("teamSync 5");
    EXPECT_TRUE(scene.activate(id, scene.world.mover));
    if (scene.count("teamSync 5") > before) acted.push_back(n);
  }
  return acted;
}

TEST(MissionTriggers, ACountDownActsOnItsThirdActivationAndAfterUnlessOnce) {
  struct Counting {
    bool once;
    std::vector<int> acted;
  };
  for (const Counting& c : {Counting{false, {3, 4, 5}}, Counting{true, {3}}}) {
    // The count falls from 3 to 2, 1 and 0, so the third activation is the first to act. Without
    // once it keeps acting at 4 and 5; with once it is spent after 3. Records hold the count, so
    // each case builds its own scene.
    TriggerScene scene({"S.."}, {{"1", {{"countDown", 3}, {"once", c.once}, {"teamSync", 5}}}});
    EXPECT_EQ(actedOn(scene, 1, 5), c.acted) << "once " << c.once;
  }
}

TEST(MissionTriggers, ARepeatingCountStopsOnceItsCounterPassesTheCount) {
  // The mission data already says done, yet the trigger acts twice: done does not stop a repeating
  // count.
  TriggerScene scene({"S.."}, {{"1", {{"count", 2}, {"done", true}, {"teamSync", 5}}}});
  EXPECT_EQ(actedOn(scene, 1, 4), (std::vector<int>{1, 2}));
  EXPECT_EQ(scene.record(1)["counter"], 4);
}

TEST(MissionTriggers, FiveOnceRemovalsChainedToACountDownFiveVictory) {
  // Units are numbered in drawing order: the enemies are 2 to 6.
  Json triggers = {{"10", {{"countDown", 5}, {"victory", true}}}};
  for (int n = 1; n <= 5; ++n) {
    // The mover is unit 1 and stands at column 1, so enemy n has id n + 1 and stands at column n +
    // 1. Each removal waits for its second activation, then chains to trigger 10, whose five steps
    // are used up by the fifth removal.
    triggers[std::to_string(n)] = {{"once", true},
                                   {"countDown", 2},
                                   {"remove", Json::array({{{"targetId", n + 1}}})},
                                   {"nextTriggerId", 10}};
  }
  TriggerScene chained({"SEEEEE"}, triggers);
  for (int n = 1; n <= 5; ++n) {
    Character* enemy = chained.getCharacterAtPosition(n + 1, 1);
    ASSERT_NE(enemy, nullptr);
    // The first activation only counts 2 down to 1. It must not chain either, or trigger 10 would
    // lose two steps for each enemy and the victory would come by the third.
    ASSERT_TRUE(chained.activate(n, chained.world.mover));
    EXPECT_EQ(chained.getCharacterAtPosition(n + 1, 1), enemy) << "first activation of " << n;
    ASSERT_TRUE(chained.activate(n, chained.world.mover));
    EXPECT_EQ(chained.getCharacterAtPosition(n + 1, 1), nullptr) << "second activation of " << n;
    EXPECT_EQ(chained.count("forcedComplete"), n == 5 ? 1u : 0u) << "after removal " << n;
    // A spent removal does nothing more and does not chain again.
    ASSERT_TRUE(chained.activate(n, chained.world.mover));
  }
  // Had the spent removals chained again, the five steps would have gone by the third enemy: two
  // for each of the first two and one for the third.
  EXPECT_EQ(chained.count("forcedComplete"), 1u);
  EXPECT_EQ(chained.record(10)["countDown"], 0);
}

TEST(MissionTriggers, AUnitFilterWithoutAUnitWarnsAndDoesNothing) {
  TriggerScene scene({"S.."}, {{"1", {{"targetTeam", C::TEAM::HERO}, {"teamSync", 5}}}});
  platform::testing::LogCapture warnings("WARN");
  // The trigger filters by team and gets no unit to test. It warns once and still completes, so
  // that whatever waits on it is not held up.
  EXPECT_TRUE(scene.activate(1, nullptr));
  EXPECT_EQ(scene.count("teamSync 5"), 0u);
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines.front().find("character based trigger without a character"),
            std::string::npos);
  // The same trigger set off by a hero acts.
  EXPECT_TRUE(scene.activate(1, scene.world.mover));
  EXPECT_EQ(scene.count("teamSync 5"), 1u);
}

TEST(MissionTriggers, TheFiltersTestTheUnitThatSetTheTriggerOff) {
  struct Filter {
    Json filter;
    bool acts;
  };
  const Json kItem = 777;
  // The unit that sets these off is unit 1, a hero with Hold. targetTeam takes one team or a list,
  // where one match is enough. The status name hold in lower case finds Status::Hold, and an
  // unknown name matches no unit.
  const std::vector<Filter> filters = {
      {{{"targetId", 1}}, true},
      {{{"targetId", 2}}, false},
      {{{"targetCharId", kHeroId}}, true},
      {{{"targetCharId", kMonsterId}}, false},
      {{{"targetTeam", C::TEAM::ENEMY}}, false},
      {{{"targetTeam", C::TEAM::PLAYER}}, true},
      {{{"targetTeam", Json::array({C::TEAM::ENEMY, C::TEAM::PLAYER})}}, true},
      {{{"targetTeam", Json::array({C::TEAM::ENEMY, C::TEAM::CRYPTID})}}, false},
      {{{"targetItemId", kItem}}, false},
      {{{"targetStatus", "hold"}}, true},
      {{{"targetStatus", "sleep"}}, false},
      {{{"targetStatus", "NoSuchStatus"}}, false},
  };
  for (const Filter& f : filters) {
    Json trigger = f.filter;
    trigger["teamSync"] = 5;
    TriggerScene scene({"S.E"}, {{"1", trigger}});
    scene.world.mover->state().statusEffects.set(Status::Hold, {});
    EXPECT_TRUE(scene.activate(1, scene.world.mover));
    EXPECT_EQ(scene.count("teamSync 5"), f.acts ? 1u : 0u) << f.filter.dump();
  }
}

// The item a trigger asks for counts wherever the unit wears it, in an open slot or past them.
TEST(MissionTriggers, TheItemFilterFindsAnItemPastTheOpenSlots) {
  constexpr int kItem = 777;
  for (const int openSlots : {0, 2}) {
    TriggerScene scene({"S.E"}, {{"1", {{"targetItemId", kItem}, {"teamSync", 5}}}});
    Character& hero = *scene.world.mover;
    // The item wanted is the third of three. With 0 open slots all the items lie past them, and
    // with 2 it is still the one outside, so a search of the open slots alone would miss it both
    // times.
    hero.setItems({battle::UnitItem{.id = 3}, battle::UnitItem{.id = 4},
                   battle::UnitItem{.id = kItem}});
    hero.state().openSlots = openSlots;
    EXPECT_TRUE(scene.activate(1, &hero));
    EXPECT_EQ(scene.count("teamSync 5"), 1u) << openSlots << " open slots";
  }
}

TEST(MissionTriggers, DamageWithoutAValueIsAllSeriousAndIgnoresDefence) {
  struct Hit {
    Json entry;
    std::optional<int> taken;  // none: knocked out
  };
  // The enemy (unit 2) has 5 defence, which trigger damage ignores.
  for (const Hit& h : {Hit{Json::object(), std::nullopt}, Hit{{{"damage", 30}}, 30}}) {
    Json entry = h.entry;
    // targetId stands in the damage entry, not on the trigger, so it names the unit to hit and is
    // no filter. That is why the trigger can be set off without a unit.
    entry["targetId"] = 2;
    TriggerScene hit({"S.E"}, {{"1", {{"damage", Json::array({entry})}}}});
    Character& target = *hit.getCharacterAtPosition(3, 1);
    const int before = target.getHp();
    ASSERT_TRUE(hit.activate(1, nullptr));
    EXPECT_EQ(before - target.getHp(), h.taken.value_or(before)) << h.entry.dump();
    EXPECT_EQ(target.state().hp.red, 0) << "every wound serious";
    EXPECT_EQ(target.state().hp.black, h.taken.value_or(before));
  }
}

TEST(MissionTriggers, DamageToAMissingUnitIsPassedOver) {
  TriggerScene scene({"S.E"}, {{"1", {{"damage", Json::array({{{"targetId", 99}}})}}}});
  platform::testing::LogCapture warnings("WARN");
  EXPECT_TRUE(scene.activate(1, nullptr));
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(MissionTriggers, RemoveByABoardEffectsIdTakesTheEffectOff) {
  constexpr int kFireId = 50;  // no unit has it
  // targetId can name a unit or a board effect. The second entry fits nothing on the board and has
  // to be passed over without holding up the trigger.
  TriggerScene removing({"S.."}, {{"1", {{"remove", Json::array({{{"targetId", kFireId}},
                                                                 {{"charId", 4242}}})}}}});
  BoardEffectSpec fire;
  fire.effectsKind = Kind::FIRE;
  removing.world.mission.lay(fire, 3, 1).id = kFireId;
  ASSERT_TRUE(removing.activate(1, nullptr));
  EXPECT_TRUE(removing.world.mission.effects.empty());
  EXPECT_TRUE(removing.presenter.callsOf("fadeToken").empty()) << "no unit faded";
}

TEST(MissionTriggers, ARemovedUnitFadesOutBeforeItsTokenGoes) {
  TriggerScene scene({"S.E"}, {{"1", {{"remove", Json::array({{{"charId", kMonsterId}}})}}}});
  const int enemy = scene.getCharacterAtPosition(3, 1)->getId();
  ASSERT_TRUE(scene.activate(1, nullptr));
  EXPECT_EQ(scene.presenter.callsOf("fadeToken"),
            std::vector<std::string>{"fadeToken " + std::to_string(enemy) + " 0 300 0"});
  EXPECT_EQ(scene.count("removeToken " + std::to_string(enemy)), 1u);
  EXPECT_EQ(scene.getCharacterAtPosition(3, 1), nullptr);
}

TEST(MissionTriggers, ATeleportOntoAnOccupiedCellAlertsAndLeavesTheUnit) {
  TriggerScene scene({"S.E"}, {{"1", {{"teleport", {{"i", 3}, {"j", 1}}}}}});
  // The trigger asks with an alert and goes on once that is answered, so the answer has to be put
  // in the script first.
  scene.decisions.add(DecisionKind::Alert);
  ASSERT_TRUE(scene.activate(1, scene.world.mover));
  EXPECT_EQ(scene.decisions.asked(), std::vector<std::string>{"alert Target area is occupied"});
  EXPECT_EQ(scene.getCharacterAtPosition(1, 1), scene.world.mover);
}

TEST(MissionTriggers, ATeleportOntoAFreeCellMovesTheUnitAndFadesItIn) {
  TriggerScene scene({"S.E"}, {{"1", {{"teleport", {{"i", 2}, {"j", 1}}}}}});
  Character& hero = *scene.world.mover;
  hero.state().statusEffects.set(Status::Fallen, {});
  ASSERT_TRUE(scene.activate(1, &hero));
  EXPECT_EQ(scene.getCharacterAtPosition(2, 1), &hero);
  EXPECT_EQ(scene.getCharacterAtPosition(1, 1), nullptr);
  EXPECT_FALSE(hero.is(Status::Fallen));
  EXPECT_EQ(scene.presenter.callsOf("flash"),
            (std::vector<std::string>{"flash ffffff 0 100", "flash 00ffff 0 100"}));
  EXPECT_EQ(scene.presenter.callsOf("fadeToken").back(),
            "fadeToken " + std::to_string(hero.getId()) + " 1 500 1000");
}

TEST(MissionTriggers, TokensLayingAHoleUnderAUnitMakeItFall) {
  // The hole is laid on (1,1), where the mover already stands, so nothing moves onto it. The fall
  // comes from the one interact that the trigger asks for after its tokens are laid.
  TriggerScene scene({"S.."},
                     {{"1", {{"tokens", Json::array({{{"effectsKind", Kind::HOLE},
                                                       {"i", 1},
                                                       {"j", 1}}})}}}});
  Character& hero = *scene.world.mover;
  ASSERT_TRUE(scene.activate(1, nullptr));
  EXPECT_EQ(scene.count("interact 1"), 1u);
  EXPECT_TRUE(hero.is(Status::Fallen));
  EXPECT_EQ(scene.presenter.callsOf("fall").size(), 1u);
  EXPECT_EQ(scene.count("updateActOrder"), 1u);
}

TEST(MissionTriggers, AUnitPlacedByTokensOnATrapTakesItTwice) {
  // Once when it is placed and once more in the moves that follow.
  TriggerScene scene({"S.."}, {{"1", {{"tokens", Json::array({{{"charId", kMonsterId},
                                                               {"i", 3},
                                                               {"j", 1}}})}}}});
  BoardEffectSpec trap;
  trap.effectsKind = Kind::TRAP;
  trap.trapId = 9;
  trap.team = C::TEAM::HERO;
  trap.damage = 5;
  scene.world.mission.lay(trap, 3, 1);
  ASSERT_TRUE(scene.activate(1, nullptr));
  const std::vector<std::string>& popups = scene.world.presenter.calls;
  EXPECT_EQ(std::count(popups.begin(), popups.end(), "itemPopup 9"), 2);
  // One of the two popups comes through interactCharacters; the other comes from the placing
  // itself, which records no interact.
  EXPECT_EQ(scene.count("interact 1"), 1u);
}

TEST(MissionTriggers, AOnceTriggerOnACellTakesItsBoardEffectOffWhenItHasActed) {
  constexpr int kPlateId = 40;
  // The trigger names its cell and, as id, the id of the plate that lies there. When it has acted,
  // the plate goes and i and j are erased from the record, so nothing ties the spent trigger to
  // the cell any more.
  TriggerScene scene({"S.."}, {{"1", {{"once", true},
                                      {"i", 2},
                                      {"j", 1},
                                      {"id", kPlateId},
                                      {"teamSync", 5}}}});
  BoardEffectSpec plate;
  plate.effectsKind = Kind::TRIGGER;
  scene.world.mission.lay(plate, 2, 1).id = kPlateId;
  ASSERT_TRUE(scene.activate(1, scene.world.mover));
  EXPECT_TRUE(scene.world.mission.effects.empty());
  EXPECT_FALSE(scene.record(1).contains("i"));
  EXPECT_FALSE(scene.record(1).contains("j"));
  EXPECT_TRUE(scene.record(1)["done"]);
}

TEST(MissionTriggers, AChoiceAnsweredWithNoNextTriggerStaysArmed) {
  const Json choose = {{"message", "Open the door?"},
                       {"options", Json::array({{{"text", "Yes"}, {"nextTriggerId", 2}},
                                                {{"text", "No"}}})}};
  TriggerScene scene({"S.."}, {{"1", {{"once", true}, {"choose", choose}}},
                               {"2", {{"teamSync", 5}}}});
  // Answers count from 1, so 2 is No, which has no nextTriggerId. Once does not close the trigger
  // on such an answer, and the question can be asked again.
  scene.decisions.add(DecisionKind::Select, 2);
  ASSERT_TRUE(scene.activate(1, scene.world.mover));
  EXPECT_FALSE(scene.record(1).value("done", false));
  EXPECT_EQ(scene.count("teamSync 5"), 0u);

  scene.decisions.add(DecisionKind::Select, 1);
  ASSERT_TRUE(scene.activate(1, scene.world.mover));
  EXPECT_EQ(scene.decisions.asked().size(), 2u) << "asked again";
  EXPECT_TRUE(scene.record(1).value("done", false));
  // The chosen option's nextTriggerId is written into the trigger's own record and followed like a
  // fixed chain.
  EXPECT_EQ(scene.record(1)["nextTriggerId"], 2);
  EXPECT_EQ(scene.count("teamSync 5"), 1u);
  EXPECT_TRUE(scene.unscripted.empty());
}

TEST(MissionTriggers, ChainsEndAtTheirOwnIdAndPastTheDepthLimit) {
  struct Chain {
    Json triggers;
    std::size_t acted;
  };
  // A trigger that names itself is stopped at once, after acting one time. In the longer cycle the
  // first trigger stands at depth 0, so depths 0 to kMaxChainDepth act, one more than the limit,
  // before the chain is cut.
  const std::vector<Chain> chains = {
      {{{"1", {{"teamSync", 5}, {"nextTriggerId", 1}}}}, 1},
      // A to B to A, the way back named as text.
      {{{"1", {{"teamSync", 5}, {"nextTriggerId", 2}}},
        {"2", {{"teamSync", 5}, {"nextTriggerId", "1"}}}},
       battle::MissionTriggers::kMaxChainDepth + 1},
  };
  for (const Chain& c : chains) {
    TriggerScene scene({"S.."}, c.triggers);
    platform::testing::LogCapture errors("ERROR");
    EXPECT_TRUE(scene.activate(1, scene.world.mover));
    EXPECT_EQ(scene.count("teamSync 5"), c.acted);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines.front().rfind("chained triggers", 0), 0u);
  }
}

TEST(MissionTriggers, OtherTriggersSwitchATriggerOffAndOn) {
  TriggerScene scene({"S.."}, {{"1", {{"teamSync", 5}}},
                               {"2", {{"turnOffTriggerId", 1}}},
                               {"3", {{"turnOnTriggerId", "1"}}},
                               {"4", {{"switchOnOffTriggerId", 1}}},
                               {"5", {{"turnOffTriggerId", 99}}}});
  struct Step {
    int switchedBy;
    bool acts;
  };
  // The steps share one scene and build on each other: off by 2, on by 3, then 4 flips it off and
  // on again. Trigger 3 names its target as text, which has to work like the number.
  for (const Step& step : {Step{2, false}, Step{3, true}, Step{4, false}, Step{4, true}}) {
    const std::size_t before = scene.count("teamSync 5");
    ASSERT_TRUE(scene.activate(step.switchedBy, nullptr));
    ASSERT_TRUE(scene.activate(1, nullptr));
    EXPECT_EQ(scene.count("teamSync 5") - before, step.acts ? 1u : 0u)
        << "after trigger " << step.switchedBy;
  }
  platform::testing::LogCapture warnings("WARN");
  EXPECT_TRUE(scene.activate(5, nullptr)) << "a missing trigger named is only logged";
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(MissionTriggers, AMissingOrEffectlessTriggerIsLoggedAndCompletes) {
  TriggerScene scene({"S.."}, {{"1", {{"nextTriggerId", 2}}}, {"2", {{"teamSync", 5}}}});
  platform::testing::LogCapture warnings("WARN");
  EXPECT_TRUE(scene.activate(7, nullptr));
  EXPECT_TRUE(scene.activate(1, nullptr));
  // Trigger 7 does not exist, and trigger 1 has a chain but no effect of its own. Both log once,
  // but only the second goes on to another trigger.
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_EQ(warnings.lines[0].rfind("no trigger", 0), 0u);
  EXPECT_EQ(warnings.lines[1].rfind("unknown trigger type", 0), 0u);
  EXPECT_EQ(scene.count("teamSync 5"), 1u) << "the chain still runs";
}

TEST(MissionTriggers, IdsThatAreNoWholeNumbersAreDroppedAtSetUp) {
  platform::testing::LogCapture warnings("WARN");
  // These triggers need whole-number ids, so 2.5 and door are dropped with a warning each. The
  // set-up read by processMissionState is wider and keeps a worded key such as gate.
  const battle::TriggerMap map = battle::readTriggers(
      {{"4", {{"alert", "a"}}}, {"2.5", {{"alert", "b"}}}, {"door", {{"alert", "c"}}}});
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(4)["triggerId"], 4);
  EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST(MissionTriggers, AlterSkipsAnUnknownStatusAndMakesTheRest) {
  // stun in lower case is accepted, Bogus is not. The unknown name costs one warning, and the
  // removal in the same entry is still carried out.
  const Json alter = Json::array({{{"add", {{"stun", Json::object()}, {"Bogus", Json::object()}}},
                                   {"remove", {{"Hold", true}}}}});
  TriggerScene scene({"S.."}, {{"1", {{"alter", alter}}}});
  Character& hero = *scene.world.mover;
  hero.state().statusEffects.set(Status::Hold, {});
  platform::testing::LogCapture warnings("WARN");
  ASSERT_TRUE(scene.activate(1, &hero));
  EXPECT_TRUE(hero.is(Status::Stun));
  EXPECT_FALSE(hero.is(Status::Hold));
  EXPECT_EQ(warnings.lines.size(), 1u);
}

TEST(MissionTriggers, ASoundThatCannotPlayStillEnds) {
  TriggerScene scene({"S.."}, {{"1", {{"sound", "kick"}, {"nextTriggerId", 2}}},
                               {"2", {{"teamSync", 5}}}});
  // The cue then reports that it did not play. The trigger has to end on that answer too, or
  // trigger 2 would never run. The sound name kick is recorded as playKick.
  scene.cuesPlay = false;
  ASSERT_TRUE(scene.activate(1, nullptr));
  EXPECT_EQ(scene.count("cue playKick"), 1u);
  EXPECT_EQ(scene.count("teamSync 5"), 1u);
}

TEST(MissionTriggers, TimedTriggersAreListed) {
  TriggerScene scene({"S.."}, {{"1", {{"timer", 3}, {"alert", "a"}}}, {"2", {{"alert", "b"}}}});
  const auto timed = scene.triggers.getTimeTriggers();
  ASSERT_EQ(timed.size(), 1u);
  // Each entry points to a trigger's record, and only trigger 1 has a timer.
  EXPECT_EQ((*timed.front())["triggerId"], 1);
}

}  // namespace
}  // namespace vostrel::testing
