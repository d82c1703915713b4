// One unit's turn through the action pipeline against a fake scene: the turn start's branches
// (revived, fallen, knocked out, asleep, dizzy), the chain of steps every action goes through,
// the trap, the bomb, the burning and the civilians' alert, and the hero's endAction.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/action_pipeline.hpp"
#include "battle/control/action_pipeline_host.hpp"
#include "core/defines_battle.hpp"
#include "platform/log.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::ActionInfo;
using battle::ActionPipeline;
using battle::Status;
namespace Kinds = C::BOARD_EFFECTS::KINDS;

// Whether `expected` appears in `lines` in that order, other lines between.
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& want : expected) {
    at = std::find(at, lines.end(), want);
    if (at == lines.end()) return false;
    // Stepping past the match means a name listed twice needs two occurrences in `lines`: the
    // three doCombat entries of kChain cannot be satisfied by a single doCombat.
    ++at;
  }
  return true;
}

// Plays both the host and the cleanup step for the pipeline, on top of the board and units of a
// UnitWorld. Requests are written to `calls` as text, and their completions are queued on the
// world's scheduler instead of being run inline, so nothing goes on until advance() settles the
// queue. Tests steer it through the public fields and read the order of events back from `calls`
// and `steps`.
class PipelineScene final : public battle::ActionPipelineHost, public battle::ActionCleanupStep {
 public:
  explicit PipelineScene(UnitWorld& world) : world_(world) {}

  // Moves the clock: due timers run, then the queue settles.
  void advance(double ms) {
    // The end of the window is fixed up front, while `now` moves from one timer to the next. A
    // timer started by another timer's task is thus measured from that task's due time: with
    // advance(2000), a timer due at 1000 that starts another of 1000 ms still sees the second one
    // run, at 2000.
    const double until = now + ms;
    // Queued work runs before the first look at the timers, since a turn that has just begun may
    // start its timers only from there.
    world_.settle();
    while (true) {
      // min_element gives the first of equal minima, so timers due at the same moment run in the
      // order they were started. With no timers it gives end(), which stops the loop.
      auto next = std::ranges::min_element(timers_, {}, [](const auto& t) { return t.first; });
      if (next == timers_.end() || next->first > until) break;
      now = next->first;
      // The task is moved out and its entry erased before it runs, because it may call startTimer,
      // which grows `timers_` and would leave `next` invalid.
      auto task = std::move(next->second);
      timers_.erase(next);
      task();
      world_.settle();
    }
    // The clock ends at the full window even if the last timer was earlier, so play(unit, 999)
    // followed by advance(1) adds up to exactly 1000.
    now = until;
  }

  Character* getCharacter(int id) const override { return world_.mission.getCharacter(id); }
  std::vector<Character*> takeCharacters() override { return world_.mission.getTokens(); }
  std::vector<Character*> getObjectCharacters() const override { return {}; }
  std::vector<Character*> getAllyCharacters(const Character& unit) const override {
    return world_.mission.getAllyCharacters(unit);
  }
  // Built from the mission's character list by what isAlly says of the given unit, so the result
  // depends on who is asking.
  std::vector<Character*> getEnemyCharacters(const Character& unit) const override {
    std::vector<Character*> out;
    for (Character* u : world_.mission.getCharacters()) {
      if (!unit.isAlly(*u)) out.push_back(u);
    }
    return out;
  }
  int turn() const override { return turnNumber; }
  void setCurrentCharacter(Character* unit) override { current = unit; }

  // With `moves` left empty a unit can reach only the cell it stands on, so the unit must be on a
  // cell by then. Tests that need a real choice fill `moves` before the turn is played, and the
  // list is used exactly as given, without a check against the board.
  std::vector<Cell> moveArea(Character& unit) override {
    if (!moves.empty()) return moves;
    return {*unit.getCell()};
  }
  void resetGrid() override { add("resetGrid"); }
  // The board and the unit's own record of its cell are two separate states and both must change,
  // or getCell() and the board would disagree. The move is complete at once; only the news of the
  // arrival is deferred.
  void moveCharacter(Character& unit, Cell cell, Completion arrived) override {
    add("move " + std::to_string(unit.getId()) + " " + label(cell));
    world_.board.board().moveCharacter(unit, cell.x, cell.y);
    unit.setGridCell(cell.x, cell.y);
    world_.scheduler.later(std::move(arrived));
  }
  void placeToken(Character& unit, Cell cell) override {
    add("place " + std::to_string(unit.getId()) + " " + label(cell));
    Board& board = world_.board.board();
    // A unit that already has a position is taken off before it is added, so that it does not end
    // up on the board twice. One without a position is simply added.
    if (board.positionOf(unit)) board.removeCharacter(unit);
    board.addCharacter(unit, cell.x, cell.y);
    unit.setGridCell(cell.x, cell.y);
  }
  // Triggers are keyed by the text label() makes, so a test writes triggers["2,1"] for the cell
  // with x 2 and y 1.
  std::optional<CellTrigger> triggerAt(Cell cell) const override {
    const auto it = triggers.find(label(cell));
    if (it == triggers.end()) return std::nullopt;
    return it->second;
  }
  // `returnPick` is read when the queued task runs, not when the pick is asked for. Left unset, it
  // stands for a pick that gave no cell.
  void pickReturnCell(Character&, int range, battle::CellPicked done) override {
    add("pickReturnCell " + std::to_string(range));
    world_.scheduler.later([this, done] { done(returnPick, nullptr); });
  }

  void zoomTo(const Character*, Completion done) override { soon("zoom", std::move(done)); }
  void talkBubble(Character& unit, const std::string& text, Completion done) override {
    soon("bubble " + std::to_string(unit.getId()) + " " + text, std::move(done));
  }
  void gainIcon(Character&, const std::string& icon, Completion done) override {
    soon("icon " + icon, std::move(done));
  }
  void displayMessage(Character&, const std::string& text, const std::string& color,
                      Completion done) override {
    soon("message " + text + " " + color, std::move(done));
  }
  void flashRed(Completion done) override { soon("flashRed", std::move(done)); }
  void showBloodFilter() override { add("bloodFilter"); }
  void fadeHud(bool shown, int, Completion done) override {
    soon(shown ? "showHud" : "hideHud", std::move(done));
  }
  void showStatus(Character&) override { add("showStatus"); }
  void hideStatus(Completion done) override { soon("hideStatus", std::move(done)); }
  void updateMoveSkillHelp(const Character* unit) override { add(unit ? "help" : "helpOff"); }
  void updateBoosts(Character*) override { add("boosts"); }
  void turnBanner(const std::string& text, Completion done) override {
    soon("banner " + text, std::move(done));
  }
  void showShield() override { add("showShield"); }
  void hideShield() override { add("hideShield"); }
  void restartZoomTimer() override { add("restartZoomTimer"); }
  void stopZoomTimer() override { add("stopZoomTimer"); }
  // Kept as a flag and not written to `calls`, so tests check the state the turn was left in and
  // not the order of the changes.
  void setCanProcessTasks(bool waiting) override { canProcess = waiting; }
  void alert(const std::string& message, Completion closed) override {
    soon("alert " + message, std::move(closed));
  }
  // Only the turn of the query is logged; a query without one shows up as "story turn -1".
  void playStory(const battle::StoryQuery& query, Completion done) override {
    soon("story turn " + std::to_string(query.turn.value_or(-1)), std::move(done));
  }

  // Answers with a copy of `aiAction`, its source replaced by the asking unit, and with the first
  // cell of the move list, or the unit's own cell when the list is empty. The input is kept in
  // `aiInputs` so that tests can check which units and cells were offered.
  void chooseByAI(Character& unit, battle::AiTurnInput input, battle::ActionChosen done) override {
    add("ai " + std::to_string(unit.getId()));
    aiInputs.push_back(input);
    ActionInfo action = aiAction;
    action.source = &unit;
    const std::optional<Cell> move =
        input.moveList.empty() ? unit.getCell() : std::optional<Cell>(input.moveList.front());
    world_.scheduler.later([done, move, action] { done(move, action); });
  }
  // Nothing is queued here, so a hero's turn stops at this point until the test calls endAction.
  // That is why play() on a hero usually returns with `ends` still 0.
  void awaitCommand(Character& hero, const battle::AiTurnInput& input) override {
    add("await " + std::to_string(hero.getId()));
    awaited.push_back(input);
  }

  void renderCutIn(battle::CutIn, Character&, Character*, const platform::Json&,
                   Completion done) override {
    soon("cutIn", std::move(done));
  }
  // The results change only when `shove` is set. The entry is added before the completion is
  // queued, so it is already in the damage list when the pipeline continues.
  void renderAttack(ActionInfo&, battle::ActionResults& results, const battle::CombatExtra&,
                    Completion done) override {
    if (shove) {
      // What a push's entry leaves behind: the target already moved, the move on the entry.
      Character& target = *world_.mission.getCharacter(shove->targetId);
      world_.board.board().moveCharacter(target, shove->position.x, shove->position.y);
      target.setGridCell(shove->position.x, shove->position.y);
      battle::DamageEntry entry;
      entry.target = &target;
      entry.done = true;
      entry.interaction = battle::Interactions{*shove};
      results.damageList.push_back(std::move(entry));
    }
    soon("renderAttack", std::move(done));
  }
  void unlockUseItemAchievement() override { add("useItem"); }
  void unlockPostActionAchievement(Character&, const ActionInfo& action) override {
    add("postAction " + action.action);
  }
  // The log line holds the trigger id and then the unit id, with 0 for no unit: "trigger 7 1" is
  // trigger 7 set off by unit 1.
  void activateTrigger(int triggerId, Character* unit, Completion done) override {
    soon("trigger " + std::to_string(triggerId) + " " + std::to_string(unit ? unit->getId() : 0),
         std::move(done));
  }
  std::optional<int> itemTriggerId(int itemId) const override {
    const auto it = itemTriggers.find(itemId);
    return it == itemTriggers.end() ? std::nullopt : std::optional<int>(it->second);
  }
  // The amount is logged at once, while the bonus is read from `teamSyncBonus` when the queued
  // task runs.
  void renderTeamSyncUp(int amount, battle::TeamSyncShown done) override {
    add("teamSync " + std::to_string(amount));
    world_.scheduler.later([this, done] { done(teamSyncBonus); });
  }
  // The scene is its own cleanup step, so doCleanup and addMissionBoost write to the same `calls`
  // list and their order against the other requests can be checked.
  battle::ActionCleanupStep& cleanup() override { return *this; }
  void addMissionBoost(int kind) override { add("missionBoost " + std::to_string(kind)); }
  void doCleanup(Character&, Character*, battle::ActionResults&, Completion done) override {
    soon("cleanup", std::move(done));
  }
  // Reading the flag also clears it, so a knocked-out civilian is reported to the pipeline once
  // and not again in a later action.
  bool takeCiviliansKO() override { return std::exchange(civiliansKO, false); }
  bool isDeveloperBuild() const override { return developerBuild; }
  void noteStep(const std::string& name) override { steps.push_back(name); }
  void stopCollector() override { add("stopCollector"); }
  void later(std::function<void()> task) override { world_.scheduler.later(std::move(task)); }
  // The due time counts from `now`, which during advance() is the due time of the timer being run.
  // The returned handle is a default one with no link to the entry, which stays in `timers_` until
  // advance() reaches it.
  platform::TimerHandle startTimer(double ms, std::function<void()> task) override {
    timers_.emplace_back(now + ms, std::move(task));
    return {};
  }

  static std::string label(Cell c) { return std::to_string(c.x) + "," + std::to_string(c.y); }

  double now = 0;
  int turnNumber = 1;
  Character* current = nullptr;
  bool canProcess = false;
  bool civiliansKO = false;
  bool developerBuild = false;
  std::vector<Cell> moves;
  std::optional<Cell> returnPick;
  std::map<std::string, CellTrigger> triggers;
  std::map<int, int> itemTriggers;
  // When set, renderAttack moves the named unit and reports the move in the results. The unit must
  // exist in the mission.
  std::optional<battle::InteractionMove> shove;
  battle::TeamSyncBonus teamSyncBonus;  // an attack that moved a unit
  ActionInfo aiAction = [] {
    ActionInfo a;
    a.action = "skip";
    a.ai = true;
    return a;
  }();
  std::vector<battle::AiTurnInput> aiInputs, awaited;
  // `calls` holds what the pipeline asked of the scene and `steps` the names it passed to
  // noteStep. One event can appear in both under different names, as with "cleanup" and
  // "doCleanup".
  std::vector<std::string> calls, steps;

 private:
  void add(const std::string& call) { calls.push_back(call); }
  // The call is logged when it is made and its completion runs only when the scheduler gets to it,
  // so the pipeline is not re-entered from inside its own request.
  void soon(const std::string& call, Completion done) {
    add(call);
    world_.scheduler.later(std::move(done));
  }

  UnitWorld& world_;
  std::vector<std::pair<double, std::function<void()>>> timers_;
};

// A turn run to its end (or as far as it goes), with what it ended with.
struct TurnRun {
  // Counted instead of kept as a flag, so that a turn that ends twice fails a test just as one
  // that never ends does.
  int ends = 0;
  std::optional<BoardCell> move;
  ActionInfo action;
};

// Holds one hero, one enemy and a pipeline on a small board. `scene` refers to `world` and
// `pipeline` to `scene`, so the members must stay declared in this order to be built and destroyed
// correctly.
class ActionPipelineTest : public ::testing::Test {
 protected:
  // Cells count from 1 while find() counts from 0: in ".S..E" the E is at index 4, so the enemy
  // stands on 5,1 and the hero on 2,1. The enemy is looked up in the first row only, so other
  // boards must put their E there.
  explicit ActionPipelineTest(std::vector<std::string> rows = {".S..E", "....."})
      : world(rows),
        scene(world),
        enemy_(&world.at(static_cast<int>(rows.front().find('E')) + 1, 1)) {}

  // Starts the turn and moves the clock by `ms`. The returned reference is the fixture's own
  // `run`, which is not reset here, so a test that plays several turns clears it first or `ends`
  // adds up.
  TurnRun& play(Character& unit, double ms = 10000) {
    pipeline.doTurn(unit, [this](std::optional<BoardCell> move, ActionInfo action) {
      ++run.ends;
      run.move = move;
      run.action = std::move(action);
    });
    scene.advance(ms);
    return run;
  }
  bool called(const std::string& call) const {
    return std::ranges::find(scene.calls, call) != scene.calls.end();
  }
  long count(const std::string& step) const { return std::ranges::count(scene.steps, step); }

  Character& hero() { return *world.mover; }
  Character& enemy() { return *enemy_; }

  UnitWorld world;
  PipelineScene scene;
  Character* enemy_;
  ActionPipeline pipeline{scene};
  TurnRun run;
};

// The chain every action that runs goes through, in order.
const std::vector<std::string> kChain = {
    "present",    "doCombat", "doAction",      "doTriggers", "doCombat",
    "doCleanup",  "showHud",  "doTeamSync",    "armBomb",    "doCombat",
    "doBoardDamage", "fadeHelp", "doCleanup", "recordSkillUse", "postActionAchievement",
    "closeAction"};

// Other steps may lie between those of the chain, but none of the chain may be missing or out of
// order.
bool chainRan(const std::vector<std::string>& steps) { return inOrder(steps, kChain); }

TEST_F(ActionPipelineTest, AKnockedOutUnitsTurnEndsAfterASecondWithDeadAndNoStep) {
  enemy().dealDamage(1000, 100, "physical");
  ASSERT_TRUE(enemy().isKO());
  play(enemy(), 999);
  EXPECT_EQ(run.ends, 0) << "not before the second is up";
  // 999 + 1 makes the full 1000 ms, and a timer due exactly at the end of the window does run.
  scene.advance(1);
  EXPECT_EQ(run.ends, 1);
  EXPECT_EQ(run.action.action, "dead");
  EXPECT_EQ(run.action.source, &enemy());
  EXPECT_FALSE(run.move);
  EXPECT_EQ(count("present"), 0);
}

TEST_F(ActionPipelineTest, SleepingOrStunnedUnitsSkipThroughTheWholeChain) {
  for (const Status status : {Status::Sleep, Status::Stun}) {
    SCOPED_TRACE(battle::statusName(status));
    scene.calls.clear();
    scene.steps.clear();
    // Without this reset the second status would start from the first one's count and `ends` would
    // be 2.
    run = {};
    enemy().make(status, record({{"duration", 2}}));
    play(enemy());
    EXPECT_EQ(run.ends, 1);
    EXPECT_EQ(run.action.action, "skip");
    EXPECT_TRUE(chainRan(scene.steps));
    const std::string id = std::to_string(enemy().getId());
    const std::string bubble(battle::statusName(status));
    EXPECT_TRUE(inOrder(scene.calls, {"bubble " + id + " " + bubble,
                                      "story turn 1", "bubble " + id + " Skip", "cleanup",
                                      "cleanup", "postAction skip"}));
    EXPECT_FALSE(called("ai " + id)) << "no choice is asked for";
    // The status must go before the next pass, or the unit would be asleep and stunned at once and
    // the bubble could belong to either.
    enemy().remove(status);
  }
}

TEST_F(ActionPipelineTest, AnEnemyAsksItsAIAfterTheBannerAndRunsTheChosenAction) {
  play(enemy());
  // The 2 is the enemy's id; the hero has 1. The same ids appear in the log lines of the other
  // tests.
  EXPECT_TRUE(inOrder(scene.calls, {"zoom", "story turn 1", "banner ENEMY TURN", "ai 2"}));
  EXPECT_EQ(run.ends, 1);
  EXPECT_TRUE(run.action.ai);
  EXPECT_TRUE(chainRan(scene.steps));
  ASSERT_EQ(scene.aiInputs.size(), 1u);
  const battle::AiTurnInput& input = scene.aiInputs.front();
  ASSERT_EQ(input.enemies.size(), 1u);
  EXPECT_EQ(input.enemies.front(), &hero());
  EXPECT_TRUE(input.allies.empty()) << "never the unit itself";
  EXPECT_EQ(scene.current, nullptr) << "cleared when the action is over";
}

TEST_F(ActionPipelineTest, AConfusedUnitSeesEveryStandingUnitOnBothSides) {
  enemy().make(Status::Confuse, record({{"duration", 2}}));
  play(enemy());
  ASSERT_EQ(scene.aiInputs.size(), 1u);
  // The hero appears in both lists and the confused unit itself in neither.
  EXPECT_EQ(scene.aiInputs.front().allies, (std::vector<Character*>{&hero()}));
  EXPECT_EQ(scene.aiInputs.front().enemies, (std::vector<Character*>{&hero()}));
  EXPECT_FALSE(called("banner ENEMY TURN"));
}

TEST_F(ActionPipelineTest, ARevivedUnitLosesTheStatusAndIsBackOnItsStartCell) {
  enemy().make(Status::Revived);
  // The start cell is set to 5,2 while the unit stands on 5,1, so a "place" at 5,2 shows that preI
  // and preJ decided it and not the current cell.
  enemy().state().preI = 5;
  enemy().state().preJ = 2;
  play(enemy());
  EXPECT_FALSE(enemy().is(Status::Revived));
  EXPECT_TRUE(inOrder(scene.calls, {"place 2 5,2", "message REVIVED green"}));
  EXPECT_EQ(run.ends, 1);
}

TEST_F(ActionPipelineTest, AFallenMonsterClimbsOutOnItsCellAndItsTurnStartsAgain) {
  enemy().make(Status::Fallen);
  world.board.board().addCharacterToSide(enemy());
  // One millisecond short of the pause: the unit is already placed and prone, but its turn has not
  // started again.
  play(enemy(), 999);
  EXPECT_TRUE(called("place 2 5,1"));
  EXPECT_FALSE(enemy().isFallen());
  EXPECT_TRUE(enemy().is(Status::Prone));
  EXPECT_FALSE(called("ai 2")) << "the turn starts again only after a second";
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  EXPECT_TRUE(called("icon notmove")) << "prone: it cannot move";
  EXPECT_EQ(scene.aiInputs.at(0).moveList, (std::vector<Cell>{Cell{5, 1}}));
}

TEST_F(ActionPipelineTest, AFallenHeroClimbsOutWhereThePlayerPicks) {
  hero().make(Status::Fallen);
  world.board.board().addCharacterToSide(hero());
  // Hands the pipeline a cell, so the fallback to automatic placement, tested next, is not taken.
  scene.returnPick = Cell{3, 2};
  play(hero());
  EXPECT_TRUE(inOrder(scene.calls, {"zoom", "pickReturnCell 1", "place 1 3,2"}));
  EXPECT_TRUE(called("await 1")) << "then it waits for its command";
}

TEST_F(ActionPipelineTest, AFallenHeroWithNoCellToPickIsPlacedLikeOtherUnits) {
  hero().make(Status::Fallen);
  world.board.board().addCharacterToSide(hero());
  play(hero());
  EXPECT_TRUE(called("place 1 2,1")) << "its own cell, or the nearest where it can stand";
}

TEST_F(ActionPipelineTest, ADizzyHeroWalksToARandomReachableCellAndCannotMoveFurther) {
  scene.moves = {Cell{2, 1}, Cell{3, 1}, Cell{2, 2}};
  hero().make(Status::Dizzy, record({{"duration", 2}}));
  play(hero());
  ASSERT_EQ(scene.awaited.size(), 1u);
  const std::vector<Cell>& offered = scene.awaited.front().moveList;
  ASSERT_EQ(offered.size(), 1u);
  // The cell is picked at random, so the test can only require that it is one of the three
  // offered; the later checks then use whichever came out.
  EXPECT_NE(std::ranges::find(scene.moves, offered.front()), scene.moves.end());
  EXPECT_TRUE(inOrder(scene.calls, {"bubble 1 Dizzy", "icon dizzy",
                                    "move 1 " + PipelineScene::label(offered.front()),
                                    "icon notmove", "hideStatus", "await 1"}));
  EXPECT_EQ(hero().getCell(), offered.front());
}

TEST_F(ActionPipelineTest, AHeroWithNothingElseToShowPausesBeforeItsInputOpens) {
  // Timers due at exactly 1000 would have run by now, so the pause lasts longer than that; the
  // next advance shows it is over by 2000.
  play(hero(), 1000);
  EXPECT_FALSE(called("hideStatus"));
  scene.advance(1000);
  EXPECT_TRUE(inOrder(scene.calls, {"help", "showStatus", "hideStatus", "story turn 1",
                                    "boosts", "restartZoomTimer", "hideShield", "await 1"}));
  EXPECT_TRUE(scene.canProcess);
  EXPECT_EQ(pipeline.waitingHero(), &hero());
}

// --- the hero's command

ActionInfo kind(const std::string& k, Character* target = nullptr) {
  ActionInfo a;
  a.action = k;
  a.target = target;
  return a;
}

TEST_F(ActionPipelineTest, NoneAnAbsentKindAnUnknownKindAndAMoveOffTheListKeepTheTurn) {
  play(hero());
  ASSERT_EQ(pipeline.waitingHero(), &hero());
  // `moves` is empty here, so the hero's move list holds just 2,1 and the cell 4,2 in the last
  // case is outside it, though the action itself is a valid skip.
  const struct {
    const char* what;
    ActionInfo action;
    std::optional<BoardCell> move;
  } cases[] = {
      {"none", kind("none"), std::nullopt},
      {"no kind", kind(""), std::nullopt},
      {"unknown kind", kind("dance"), std::nullopt},
      {"a move outside the list", kind("skip"), BoardCell{4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The opening of the input was already logged by play(), so the log is cleared to prove that
    // each refusal opens the input again.
    scene.calls.clear();
    pipeline.endAction(hero(), c.move, c.action);
    scene.advance(1000);
    EXPECT_EQ(run.ends, 0);
    EXPECT_EQ(pipeline.waitingHero(), &hero());
    EXPECT_TRUE(inOrder(scene.calls, {"restartZoomTimer", "hideShield"}));
  }
  // After four refusals the same turn still takes a valid command. Naming the cell the hero
  // already stands on is allowed, because that cell is in the move list.
  pipeline.endAction(hero(), BoardCell{2, 1}, kind("skip"));
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  EXPECT_EQ(run.action.action, "skip");
  EXPECT_EQ(run.action.source, &hero());
  EXPECT_EQ(pipeline.waitingHero(), nullptr);
  EXPECT_FALSE(scene.canProcess);
  EXPECT_TRUE(inOrder(scene.calls, {"stopZoomTimer", "showShield", "stopCollector"}));
}

TEST_F(ActionPipelineTest, EndActionFromAUnitWhoseTurnDoesNotWaitIsIgnored) {
  play(hero());
  // The hero is the one being waited for, so the enemy's command must neither end the turn nor use
  // up the wait.
  pipeline.endAction(enemy(), std::nullopt, kind("skip"));
  scene.advance(10000);
  EXPECT_EQ(run.ends, 0);
  EXPECT_EQ(pipeline.waitingHero(), &hero());
}

TEST_F(ActionPipelineTest, AMoveTakesTheUnitThereAndMarksItMoved) {
  scene.moves = {Cell{2, 1}, Cell{3, 2}};
  play(hero());
  pipeline.endAction(hero(), BoardCell{3, 2}, kind("skip"));
  scene.advance(10000);
  EXPECT_TRUE(called("move 1 3,2"));
  EXPECT_EQ(hero().getCell(), (Cell{3, 2}));
  EXPECT_EQ(hero().state().preI, 3) << "the cell it ended on";
  ASSERT_TRUE(run.move);
  // BoardCell's i and j match the x and y of Cell, so 3,2 comes back as i 3 and j 2.
  EXPECT_EQ(run.move->i, 3);
  EXPECT_EQ(run.move->j, 2);
}

// --- traps, bombs, fire and triggers

constexpr double kTrapDamage = 10;

BoardEffectSpec trap() {
  BoardEffectSpec s;
  s.effectsKind = Kinds::TRAP;
  s.team = C::TEAM::ENEMY;
  s.damage = kTrapDamage;
  return s;
}

TEST_F(ActionPipelineTest, ATrapCostsTheActionAndHitsNowAndAgainAtBoardDamage) {
  scene.moves = {Cell{2, 1}, Cell{3, 1}};
  world.mission.lay(trap(), 3, 1);
  play(hero());
  // Read after play() and before the command, so that only damage taken during the action counts.
  const int before = hero().getHp();
  ActionInfo focus = kind("focus");
  pipeline.endAction(hero(), BoardCell{3, 1}, focus);
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  EXPECT_EQ(run.action.action, "skip") << "the chosen focus is lost";
  EXPECT_TRUE(inOrder(scene.calls, {"flashRed", "bloodFilter", "bubble 1 Skip"}));
  EXPECT_LT(hero().getHp(), before);
  EXPECT_FALSE(called("cutIn")) << "no focus shown";
  // rfind with position 0 tests for a prefix. The space after the 1 keeps ids such as 10 or 12
  // from being counted as the hero.
  const long hits = std::ranges::count_if(world.presenter.calls, [](const std::string& c) {
    return c.rfind("displayDamage 1 ", 0) == 0;
  });
  EXPECT_EQ(hits, 2) << "when the hero steps on it, and again at the board damage";
}

TEST_F(ActionPipelineTest, ABombTheActingUnitCarriesGoesOffInTheThirdCombatPass) {
  // The acting unit is itself the carrier. In kChain armBomb comes right before the third
  // doCombat, which is the pass that deals the damage.
  enemy().make(Status::Bomb, record({{"damage", 30}}));
  const int before = enemy().getHp();
  play(enemy());
  EXPECT_EQ(run.ends, 1);
  EXPECT_FALSE(enemy().is(Status::Bomb));
  EXPECT_LT(enemy().getHp(), before);
}

TEST_F(ActionPipelineTest, CellTriggersFireForMovedUnitsAndTheActingUnitButNotWhenPlacedThisTurn) {
  scene.triggers["2,1"] = {.triggerId = 7};
  // The scene's turn number is 1, so this trigger counts as placed during the current turn. The
  // enemy on 5,1 is marked as moved and would otherwise be a candidate for it.
  scene.triggers["5,1"] = {.triggerId = 8, .placedAtTurn = 1};
  enemy().make(Status::Moved);
  play(hero());
  pipeline.endAction(hero(), std::nullopt, kind("skip"));
  scene.advance(10000);
  EXPECT_TRUE(called("trigger 7 1"));
  EXPECT_FALSE(called("trigger 8 2")) << "placed during this turn";
  EXPECT_TRUE(enemy().is(Status::Moved)) << "passed over, it keeps Moved";
}

TEST_F(ActionPipelineTest, AnItemsTriggerFiresFirstByTheActionsItemId) {
  scene.itemTriggers[45] = 3;
  scene.triggers["2,1"] = {.triggerId = 7};
  play(hero());
  ActionInfo item = kind("item", &hero());
  item.itemId = 45;
  pipeline.endAction(hero(), std::nullopt, item);
  scene.advance(10000);
  // Trigger 3 belongs to item 45 and trigger 7 to the hero's cell; both fire for unit 1, the
  // item's first.
  EXPECT_TRUE(inOrder(scene.calls, {"trigger 3 1", "trigger 7 1"}));
  EXPECT_TRUE(inOrder(scene.calls, {"useItem", "cutIn"})) << "a player-side target";
}

TEST_F(ActionPipelineTest, TheCiviliansAlertShowsBeforeTheTurnEnds) {
  scene.civiliansKO = true;
  play(enemy(), 0);
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  ASSERT_FALSE(scene.calls.empty());
  EXPECT_EQ(scene.calls.back(), std::string("alert ") + ActionPipeline::kCiviliansAlert)
      << "the last thing the action shows";
  // The pipeline has taken the flag, so a following action would not show the alert again.
  EXPECT_FALSE(scene.civiliansKO);
}

// Unlike trap(), this sets only the kind and leaves team and damage at the spec's defaults.
BoardEffectSpec fire() {
  BoardEffectSpec s;
  s.effectsKind = Kinds::FIRE;
  return s;
}

TEST_F(ActionPipelineTest, AnActingUnitAlreadyBurningOnFireOnlyRenewsItsBurn) {
  scene.moves = {Cell{2, 1}, Cell{3, 1}};
  world.mission.lay(fire(), 3, 1);
  // The old burn has duration 1 and damage 1. Afterwards a longer duration together with an
  // unchanged damage of 1 tells a renewal from a burn that was replaced.
  hero().make(Status::Burn, record({{"duration", 1}, {"damage", 1}}));
  play(hero());
  const int before = hero().getHp();
  pipeline.endAction(hero(), BoardCell{3, 1}, kind("skip"));
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  ASSERT_TRUE(hero().is(Status::Burn));
  EXPECT_GT(hero().getData(Status::Burn)->value("duration", 0), 1) << "renewed";
  EXPECT_EQ(hero().getData(Status::Burn)->value("damage", 0.0), 1.0) << "not a new burn";
  EXPECT_LE(hero().getHp(), before);
}

TEST_F(ActionPipelineTest, AUnitThatEndsOnFireBurns) {
  scene.moves = {Cell{2, 1}, Cell{3, 1}};
  world.mission.lay(fire(), 3, 1);
  play(hero());
  pipeline.endAction(hero(), BoardCell{3, 1}, kind("skip"));
  scene.advance(10000);
  EXPECT_TRUE(hero().is(Status::Burn));
}

TEST_F(ActionPipelineTest, AUnitMovedOntoFireByTheActionBurnsAtBoardDamage) {
  world.mission.lay(fire(), 5, 2);
  // The enemy is pushed from 5,1 to 5,2, where the fire lies. The hero stays on 2,1, so a burn on
  // the enemy alone shows that board damage also covers units the action moved.
  scene.shove = battle::InteractionMove::to(enemy().getId(), Cell{5, 2});
  play(hero());
  pipeline.endAction(hero(), std::nullopt, kind("attack", &enemy()));
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  EXPECT_EQ(enemy().getCell(), (Cell{5, 2}));
  EXPECT_TRUE(enemy().is(Status::Burn));
  EXPECT_FALSE(hero().is(Status::Burn)) << "the acting unit's own cell holds no fire";
}

TEST_F(ActionPipelineTest, TheWaveTokensTurnRunsTheWholeChainWithASkipAndNoBubble) {
  constexpr int kWaveCharId = 99;
  // The model entry is added before the token is built from the same id, and it is what gives the
  // token its wave team.
  world.model.add(kWaveCharId, C::TEAM::WAVE, 0);
  Character& waveToken = world.build(token(kWaveCharId));
  ASSERT_TRUE(waveToken.isWave());
  play(waveToken);
  EXPECT_EQ(run.ends, 1);
  EXPECT_EQ(run.action.action, "skip");
  EXPECT_FALSE(run.move);
  EXPECT_TRUE(chainRan(scene.steps));
  EXPECT_EQ(std::ranges::count_if(scene.calls, [](const std::string& c) {
              return c.rfind("bubble", 0) == 0;
            }),
            0);
}

TEST_F(ActionPipelineTest, OnlyADeveloperBuildLogsEveryStepUnderDebug) {
  std::vector<std::string> debug;
  const int tap = platform::addLogTap([&debug](std::string_view tag, std::string_view message) {
    // Other code may log under the same tag, so only messages that mention the pipeline are
    // collected.
    if (tag == "DEBUG" && message.find("pipeline") != std::string_view::npos) {
      debug.emplace_back(message);
    }
  });
  play(enemy());
  EXPECT_TRUE(debug.empty());
  scene.developerBuild = true;
  run = {};
  play(enemy());
  // The tap holds a reference to the local `debug`, so it must be removed before the test returns,
  // or later log lines would write to a destroyed vector.
  platform::removeLogTap(tap);
  // `steps` is not cleared between the turns and both go through the same steps, so half of the
  // total belongs to the second turn, the only one played as a developer build.
  EXPECT_EQ(debug.size(), scene.steps.size() / 2) << "one line per step of the second turn";
  EXPECT_TRUE(std::ranges::any_of(debug, [](const std::string& line) {
    return line.find("doBoardDamage") != std::string::npos;
  }));
}

// The attack's preparation gives the hero's team-sync points from the mini-game.
ActionInfo attackWithSync(Character& target, int teamSync) {
  ActionInfo a = kind("attack", &target);
  battle::MinigameResults game;
  game.teamSync = teamSync;
  // The mini-game results travel inside the action; their teamSync value is the amount the
  // pipeline hands to renderTeamSyncUp.
  a.results = game;
  return a;
}

TEST_F(ActionPipelineTest, AVSkillWonAtTeamSyncIsAppliedInTheSameActionOnTheActingUnit) {
  constexpr int kLeaderSkill = C::SKILLS::LEADER + 1;
  std::vector<Character*> reached;
  world.skills.testSkills.add(kLeaderSkill,
                              {{"target", C::EFFECTS::TARGET::SELF},
                               {"reach", C::EFFECTS::REACH::ANY},
                               {"conditions", platform::Json::object()}},
                              [&reached](battle::SkillCall& call, Completion done) {
                                reached.push_back(call.target);
                                // The skill has to report that it is done, or the action would
                                // wait for it and the turn would not end.
                                done();
                              });
  // The bonus reaches the pipeline through renderTeamSyncUp. The attack is aimed at the enemy but
  // the skill targets self, so finding only the hero in `reached` shows that the attack's target
  // was not reused.
  scene.teamSyncBonus.leaderSkill = battle::SkillRef::of(kLeaderSkill);
  play(hero());
  pipeline.endAction(hero(), std::nullopt, attackWithSync(enemy(), 30));
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  EXPECT_TRUE(called("teamSync 30"));
  EXPECT_EQ(reached, std::vector<Character*>{&hero()}) << "once, on the acting unit";
}

TEST_F(ActionPipelineTest, NoTeamSyncPointsShowNoTeamSync) {
  play(hero());
  // Zero points must skip the request altogether; with 30, as above, it is logged as "teamSync
  // 30".
  pipeline.endAction(hero(), std::nullopt, attackWithSync(enemy(), 0));
  scene.advance(10000);
  EXPECT_EQ(run.ends, 1);
  EXPECT_FALSE(std::ranges::any_of(scene.calls, [](const std::string& c) {
    return c.rfind("teamSync", 0) == 0;
  }));
}

TEST_F(ActionPipelineTest, ABoostWonAtTeamSyncGoesToTheMissionBoostsAtTheEnd) {
  scene.teamSyncBonus.boost = C::BOOSTS::KINDS::SPEED;
  play(hero());
  pipeline.endAction(hero(), std::nullopt, attackWithSync(enemy(), 20));
  scene.advance(10000);
  // The boost is first noted on the action itself and reaches the mission boosts only after the
  // post-action achievement.
  EXPECT_EQ(run.action.bonusBoost, C::BOOSTS::KINDS::SPEED);
  EXPECT_TRUE(inOrder(scene.calls, {"teamSync 20", "postAction attack",
                                    "missionBoost " + std::to_string(C::BOOSTS::KINDS::SPEED)}));
}

TEST(ActionPipeline, KnownKindsAreTheTablesAndNoOther) {
  for (const char* k : {"skip", "v-skill", "focus", "assist", "interact", "item", "attack",
                        "noop", "dead", "none"}) {
    // Being known is not the same as being accepted: "none" passes here, yet endAction keeps the
    // turn open when a hero sends it.
    EXPECT_TRUE(battle::isKnownActionKind(k)) << k;
  }
  EXPECT_FALSE(battle::isKnownActionKind("escape"));
  EXPECT_FALSE(battle::isKnownActionKind(""));
}

}  // namespace
}  // namespace vostrel::testing
