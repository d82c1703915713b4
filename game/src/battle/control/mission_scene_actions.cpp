// The battle scene as the action pipeline's host: the board moves, the presentation, the
// choice of an action and the steps other parts of the battle own, mapped onto what the scene
// has. Where a part is not built yet (the status panel, the blood filter's pulse), the call keeps its
// promise with the nearest presentation there is.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "battle/control/mission_scene.hpp"
#include "battle/control/cell_pickers.hpp"
#include "battle/control/play_log.hpp"
#include "battle/control/turn_services.hpp"
#include "battle/rules/board_simple_path.hpp"
#include "battle/control/unit_challenge_view.hpp"
#include "battle/units/status_cues.hpp"
#include "core/defines_battle.hpp"
#include "model/challenge.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "mission";
constexpr std::uint32_t kTrapFlash = 0xFF0000;
constexpr int kTrapFlashMs = 100;
constexpr const char* kRed = "red";

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when CutIn grows. The return after it covers a value outside the three cases. The returned
// literals live for the whole program, so a cue may hold the pointer.
const char* cutInIcon(CutIn cutIn) {
  switch (cutIn) {
    case CutIn::Focus: return "focus";
    case CutIn::Assist: return "assist";
    case CutIn::Item: return "item";
  }
  return "focus";
}

// The answer of the command menu as an action of the hero: {"action", "target", "itemId",
// "results", "i", "j"}; the results as the play log names their fields.
ActionInfo commandAction(const platform::Json& answer, Character& hero,
                         const MissionServices& mission) {
  // Every field of the answer is optional. An answer that is no object yields an action with only
  // its source set, and {"action": "skip"} yields "skip" with neither target, item nor results.
  ActionInfo action;
  action.source = &hero;
  if (!answer.is_object()) return action;
  action.action = answer.value("action", std::string());
  if (const auto target = answer.find("target");
      target != answer.end() && target->is_number_integer()) {
    // The answer names its target by id; the mission turns that id into the character. A target
    // that is no integer is passed over, leaving the action without one.
    action.target = mission.getCharacter(target->get<int>());
  }
  if (const auto item = answer.find("itemId"); item != answer.end() && item->is_number_integer()) {
    action.itemId = item->get<int>();
  }
  if (const auto results = answer.find("results"); results != answer.end()) {
    action.results = readPlayLogResults(*results);
  }
  return action;
}

// A move counts only when both coordinates are integers: {"i": 3, "j": 4} gives BoardCell{3, 4},
// while {"i": 3} alone gives no move. The object and key checks come first because indexing a
// const Json needs a key that exists.
std::optional<BoardCell> commandMove(const platform::Json& answer) {
  if (!answer.is_object() || !answer.contains("i") || !answer.contains("j")) return std::nullopt;
  const platform::Json& i = answer["i"];
  const platform::Json& j = answer["j"];
  if (!i.is_number_integer() || !j.is_number_integer()) return std::nullopt;
  return BoardCell{i.get<int>(), j.get<int>()};
}

}  // namespace

// --- the board

std::vector<Cell> MissionScene::moveArea(Character& unit) {
  // The grid's units are synced before the lookup in gridUnits_, so the focus goes to an
  // up-to-date entry. A unit that is off the board or on its side leaves the focus as it was; the
  // cells come from renderBoard in either case.
  if (grid_ && board_) {
    syncGridUnits();
    const std::optional<BoardPosition> at = board_->positionOf(unit);
    if (at && !at->onSide) grid_->setFocus(&gridUnits_.of(unit));
  }
  return renderBoard(unit).cells;
}

void MissionScene::resetGrid() {
  if (afterExit("resetGrid") || !grid_) return;
  grid_->resetGrid();
}

void MissionScene::moveCharacter(Character& unit, Cell cell, Completion arrived) {
  // After the scene's exit the completion is still called, at once, so a chain of steps waiting on
  // the move does not hang. The presentation calls below follow the same rule.
  if (afterExit("moveCharacter")) return arrived();
  // The paths are found before the move, while the unit still stands where it set out from.
  const TokenWalk walk = walkOf(unit, cell);
  // The board decides whether the move stands. If it refuses, the unit's own cell and the grid
  // stay unchanged and no walk is shown, yet arrived still runs, by way of later.
  if (!board_ || !board_->moveCharacter(unit, cell.x, cell.y)) {
    platform::print("WARN", kTag, "cannot move unit", unit.getId(), "to", cell.x, cell.y);
    return later([arrived = std::move(arrived)] { arrived(); });
  }
  // This must come after walkOf, which reads the unit's current cell as the origin of the walk.
  // The grid sync follows so that it sees the new cell.
  unit.setGridCell(cell.x, cell.y);
  syncGridUnits();
  uses_.presenter.walkToken(walk, whileRunning(std::move(arrived)));
}

// The board's simple paths of a move; a move the board finds no path for (a forced one) is
// one straight run, so the token still arrives where the rules put the unit.
TokenWalk MissionScene::walkOf(const Character& unit, Cell goal) const {
  // Without a board or a current cell the walk carries just the unit's id and the goal, with both
  // paths empty.
  TokenWalk walk{.unitId = unit.getId(), .goal = goal};
  const std::optional<Cell> here = unit.getCell();
  if (!board_ || !here) return walk;
  const UnitState& s = unit.state();
  // Each coordinate falls back to the current cell on its own when the state holds no earlier one.
  const Cell start{s.preI.value_or(here->x), s.preJ.value_or(here->y)};
  auto path = [this, &unit, goal](Cell from) -> std::vector<Cell> {
    // A search that throws is treated like one that finds nothing: it is logged and the straight
    // run is used, so a walk never stops the move.
    try {
      if (auto found = boardSimplePath(*board_, unit, from, goal)) return std::move(*found);
    } catch (const std::exception& e) {
      platform::print("WARN", kTag, "no path for the walk of unit", unit.getId(), e.what());
    }
    return {from, goal};
  };
  // turnPath runs from the start cell and steps from where the unit stands now. With preI 1, preJ
  // 2, the unit at (3, 2) and the goal (4, 2), turnPath leads from (1, 2) and steps from (3, 2).
  // When both origins agree, the one path is reused instead of searched again.
  walk.turnPath = path(start);
  walk.steps = start == *here ? walk.turnPath : path(*here);
  return walk;
}

void MissionScene::placeToken(Character& unit, Cell cell) {
  if (afterExit("placeToken")) return;
  // The flag is set before placeUnit runs, so whatever that call reads from the state already sees
  // the unit as placed.
  unit.state().isPlaced = true;
  placeUnit(unit, cell);
}

std::optional<ActionPipelineHost::CellTrigger> MissionScene::triggerAt(Cell cell) const {
  for (const auto& effect : effects_.effects()) {
    const BoardEffect& record = effect->record();
    // Other kinds of effect on the same cell are passed over, and so is a trigger without an id.
    // The first match in the order of effects_ wins if several share the cell.
    if (record.effectsKind != C::BOARD_EFFECTS::KINDS::TRIGGER) continue;
    if (record.i != cell.x || record.j != cell.y || !effect->triggerId) continue;
    return CellTrigger{.triggerId = *effect->triggerId,
                       .placedAtTurn = effect->placedAtTurn,
                       .targetTeams = effect->targetTeams};
  }
  return std::nullopt;
}

// The fallen hero's pick among the empty cells next to its hole; the player's choice comes
// through the dialogs, as the decision provider answers it headless. No hole is offered, not
// even to a hero that could stand in one: it has just climbed out.
void MissionScene::pickReturnCell(Character& unit, int range, CellPicked done) {
  if (afterExit("pickReturnCell")) return done(std::nullopt, nullptr);
  std::vector<Cell> open = unit.emptyCellsWithin(range);
  std::erase_if(open, [this, &unit](const Cell& c) {
    return !unit.canStand(c.x, c.y) || hasEffect(c.x, c.y, C::BOARD_EFFECTS::KINDS::HOLE);
  });
  // With nothing to choose from, the player gets an alert and done receives no cell once it
  // closes.
  if (open.empty()) {
    return alert(kNoOpenArea, [done = std::move(done)] { done(std::nullopt, nullptr); });
  }
  std::vector<std::string> labels;
  // The labels keep the order of open, because the answer comes back as a position in this list.
  for (const Cell& c : open) labels.push_back(std::to_string(c.x) + "," + std::to_string(c.y));
  step("pickReturnCell");
  uses_.dialogs.select("Select area", labels,
                       [this, alive = weak_from_this(), open, done](int picked) {
                         if (!alive.lock() || exited_) return;
                         // Picks count from 1: with "2,3" and "2,4" on offer, pick 2 gives
                         // open[1], the cell (2, 4). The check must precede the subtraction, as a
                         // pick of 0 would become a huge index when cast to size_t.
                         if (picked < 1 || picked > static_cast<int>(open.size())) {
                           platform::print("WARN", kTag, "a return cell outside the choices:",
                                           picked);
                           return done(std::nullopt, nullptr);
                         }
                         done(open[static_cast<std::size_t>(picked - 1)], nullptr);
                       });
}

// --- presentation

void MissionScene::zoomTo(const Character* unit, Completion done) {
  // No unit means nothing to zoom to, but the caller is still told it is done.
  if (!unit) return later([done = std::move(done)] { done(); });
  zoomIn(unit, whileRunning(std::move(done)));
}

void MissionScene::talkBubble(Character& unit, const std::string& textKey, Completion done) {
  if (afterExit("talkBubble")) return done();
  uses_.presenter.talkBubble(unit.getId(), textKey, whileRunning(std::move(done)));
}

void MissionScene::gainIcon(Character& unit, const std::string& icon, Completion done) {
  // The unit presentation is optional. Without it the icon is skipped and the step counts as
  // finished.
  if (afterExit("gainIcon") || !uses_.units) return done();
  uses_.units->presenter.displayIcon(unit.getId(), IconCue{.icon = icon, .color = kRed},
                                     whileRunning(std::move(done)));
}

void MissionScene::displayMessage(Character& unit, const std::string& text,
                                  const std::string& color, Completion done) {
  if (afterExit("displayMessage") || !uses_.units) return done();
  uses_.units->presenter.displayMessage(unit.getId(), TextCue{.text = text, .color = color},
                                        whileRunning(std::move(done)));
}

void MissionScene::flashRed(Completion done) {
  if (afterExit("flashRed")) return done();
  // The one duration serves for both time arguments of the flash.
  uses_.presenter.flash(kTrapFlash, kTrapFlashMs, kTrapFlashMs, whileRunning(std::move(done)));
}


void MissionScene::fadeHud(bool shown, int ms, Completion done) {
  if (shown) return showUI(whileRunning(std::move(done)), ms);
  hideUI(whileRunning(std::move(done)), ms);
}


void MissionScene::turnBanner(const std::string& text, Completion done) {
  if (afterExit("turnBanner")) return done();
  step("banner " + text);
  uses_.presenter.phaseBanner(text, whileRunning(std::move(done)));
}

// --- the choice

void MissionScene::chooseByAI(Character& unit, AiTurnInput input, ActionChosen done) {
  // Unlike the presentation steps, this drops done after the exit: no action is chosen for a
  // battle that is over.
  if (afterExit("chooseByAI")) return;
  if (!fallbackProfiles_) {
    auto loaded = data::AiProfiles::load(platform::Json::object());
    // Built on first use from an empty object and kept in the member, since AiWorld is given a
    // reference to the profiles rather than to a local.
    fallbackProfiles_.emplace(std::get<data::AiProfiles>(std::move(loaded)));
  }
  const data::AiProfiles& profiles =
      uses_.units && uses_.units->aiProfiles ? *uses_.units->aiProfiles : *fallbackProfiles_;
  AiWorld world{profiles, *this, *this, rules()};
  // A decider that claims this unit takes precedence; otherwise the AI rules choose. Both get the
  // same world and report through the same done.
  if (uses_.decider && uses_.decider->decides(unit)) {
    return uses_.decider->decide(unit, input, world, std::move(done));
  }
  performAIAction(world, *this, unit, std::move(input),
                  [done = std::move(done)](Cell move, ActionInfo action) {
                    done(move, std::move(action));
                  });
}

void MissionScene::awaitCommand(Character& hero, const AiTurnInput& input) {
  if (afterExit("awaitCommand")) return;
  step("awaitCommand " + std::to_string(hero.getId()));
  if (uses_.decider && uses_.decider->decides(hero)) {
    return chooseByAI(hero, input, [this, &hero](std::optional<Cell> move, ActionInfo action) {
      // The result reaches the pipeline through later, not from inside the decision callback. The
      // lambda is mutable so that the captured action can be moved out.
      later([this, &hero, move, action = std::move(action)]() mutable {
        // A missing move stays missing, which is different from a move to some cell; x becomes i
        // and y becomes j.
        const std::optional<BoardCell> cell =
            move ? std::optional<BoardCell>(BoardCell{move->x, move->y}) : std::nullopt;
        pipeline_.endAction(hero, cell, std::move(action));
      });
    });
  }
  // The player's menus are the game's; headless whoever answers the commands picks.
  platform::Json choices = platform::Json::array({{{"action", "skip"}}});
  // The single choice on offer is "skip", but the answer is read in full, so it may also carry a
  // move, a target, an item or results.
  uses_.commands.chooseCommand(choices, [this, &hero, alive = weak_from_this()](
                                            const platform::Json& answer) {
    if (!alive.lock() || exited_) return;
    pipeline_.endAction(hero, commandMove(answer), commandAction(answer, hero, *this));
  });
}

// The game's menus hand the waiting hero's command in as a record.
bool MissionScene::canEndAction() const { return !exited_ && pipeline_.waitingHero(); }

void MissionScene::endAction(std::optional<BoardCell> move, const platform::Json& actionInfo) {
  if (afterExit("endAction")) return;
  // The pipeline says whose turn it is, so the caller names no hero and a command that comes when
  // none is waiting changes nothing. The move is its own argument here; coordinates inside
  // actionInfo are not read.
  Character* hero = pipeline_.waitingHero();
  if (!hero) {
    platform::print("WARN", kTag, "endAction outside a player's turn; ignored");
    return;
  }
  pipeline_.endAction(*hero, move, commandAction(actionInfo, *hero, *this));
}

// --- the render steps

void MissionScene::renderCutIn(CutIn cutIn, Character& source, Character* target,
                               const platform::Json& item, Completion done) {
  if (afterExit("renderCutIn")) return done();
  step(std::string("cutIn ") + cutInIcon(cutIn));
  uses_.presenter.cutIn({.icon = cutInIcon(cutIn), .source = &source, .target = target, .item = item},
                        whileRunning(std::move(done)));
}

void MissionScene::renderAttack(ActionInfo& action, ActionResults& results,
                                const CombatExtra& extra, Completion done) {
  // Without an attack renderer the step completes at once, and the action goes on unseen.
  if (afterExit("renderAttack") || !attack_) return done();
  attack_->renderAttack(action, results, extra, whileRunning(std::move(done)));
}

void MissionScene::unlockUseItemAchievement() {
  if (!exited_) challenge().unlockUseItemAchievement();
}

void MissionScene::unlockPostActionAchievement(Character& unit, const ActionInfo& action) {
  if (exited_) return;
  challenge().unlockPostActionAchievement(UnitChallengeView(unit), playLogAction(action));
}

void MissionScene::logAnalytics(const std::string& event) {
  if (!exited_) uses_.host.logAnalytics(event, platform::Json::object());
}

void MissionScene::unlockCounterMinigameAchievement(std::string_view condition) {
  if (!exited_) challenge().unlockCounterMinigameAchievement(condition);
}

void MissionScene::setCurrentCharacter(Character* unit) {
  // Setting the same unit again sends no cue. Otherwise the old mark is cleared before the new one
  // is set. A wave becomes the current character but gets no mark: going from hero 3 to a wave
  // turns 3 off and nothing on.
  if (unit == currentCharacter_) return;
  if (uses_.units) {
    if (currentCharacter_) uses_.units->presenter.setActive(currentCharacter_->getId(), false);
    if (unit && !unit->isWave()) uses_.units->presenter.setActive(unit->getId(), true);
  }
  currentCharacter_ = unit;
}

void MissionScene::showSpinner(const SpinnerPlace& place) {
  if (exited_ || !uses_.units) return;
  spinnerShown_ = true;
  uses_.units->presenter.showSpinner(place);
}

void MissionScene::hideSpinner() {
  // The exchange clears the flag as it reads it, so a second call does nothing. There is no check
  // for the exit here, which lets a spinner still showing at that point be taken down.
  if (!std::exchange(spinnerShown_, false) || !uses_.units) return;
  uses_.units->presenter.hideSpinner();
}

void MissionScene::wait(int ms, std::function<void()> then) {
  // The timer can fire after the scene has ended or been destroyed, so the weak pointer is locked
  // before exited_ is read; in both cases then is dropped.
  startTimer(ms, [this, alive = weak_from_this(), then = std::move(then)] {
    if (alive.lock() && !exited_) then();
  });
}

// --- steps other parts own

std::optional<int> MissionScene::itemTriggerId(int itemId) const {
  const auto triggers = mission_.find("triggers");
  if (triggers == mission_.end()) return std::nullopt;
  const std::optional<std::string> key = getItemTriggerId(*triggers, itemId);
  if (!key) return std::nullopt;
  try {
    // The keys of the triggers are strings while callers work with numeric ids. stoi throws for
    // text that is no number and for one too large for int; both end as no trigger, with a
    // warning.
    return std::stoi(*key);
  } catch (const std::exception&) {
    platform::print("WARN", kTag, "an item trigger whose key is no number:", *key);
    return std::nullopt;
  }
}

}  // namespace vostrel::battle
