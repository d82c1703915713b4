// The action runner: the move, the trap check, the preparation of the kind, and the chain of
// named steps every action goes through on one results record.
#include <algorithm>
#include <array>
#include <utility>
#include <variant>

#include "battle/ai/ai_handoff.hpp"
#include "battle/control/action_pipeline.hpp"
#include "battle/control/action_pipeline_turn.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kTag = "pipeline";

// Only the fields the patch has set are taken over, so a preparation leaves the rest of the record
// as it was. The effects list is replaced, not extended: anything that must stand beside the
// prepared effects has to be added after the merge, as addItemAbilities does.
void merge(ActionResults& results, ActionPatch patch) {
  if (patch.effectsList) results.effectsList = std::move(*patch.effectsList);
  if (patch.isMiss) results.isMiss = *patch.isMiss;
  if (patch.attackBonus) results.attackBonus = patch.attackBonus;
  if (patch.healBonus) results.healBonus = patch.healBonus;
  if (patch.speedBonus) results.speedBonus = patch.speedBonus;
  if (patch.defenseBonus) results.defenseBonus = patch.defenseBonus;
  if (patch.teamSync) results.teamSync = *patch.teamSync;
  if (patch.item) results.item = std::move(patch.item);
}

// Gives 0 for no ability: a value that is not an object, an object without an id, or an id that is
// not a number. The callers take only ids above 0 as a skill.
int abilityId(const platform::Json& ability) {
  if (!ability.is_object()) return 0;
  const auto id = ability.find("id");
  return id != ability.end() && id->is_number() ? id->get<int>() : 0;
}

// The item's active ability, and its extra ability when that is another skill.
void addItemAbilities(ActionResults& results) {
  if (!results.item || !results.item->is_object()) return;
  const platform::Json& item = *results.item;
  const platform::Json active = item.value("activeAbility", platform::Json());
  const platform::Json extra = item.value("extraAbility", platform::Json());
  const int activeId = abilityId(active);
  if (activeId > 0) results.effectsList.push_back(skillRefFromTemplate(active));
  const int extraId = abilityId(extra);
  // An extra ability with the active one's id is left out, so the same skill is not queued twice.
  // Active 5 with extra 5 adds one entry; active 5 with extra 8 adds two, the active one first.
  if (extraId > 0 && extraId != activeId) {
    results.effectsList.push_back(skillRefFromTemplate(extra));
  }
}

}  // namespace

void ActionPipeline::performAction(const TurnPtr& turn, std::optional<Cell> move,
                                   ActionInfo action) {
  step("performAction " + action.action);
  host_.stopCollector();
  Character& unit = *turn->unit;
  // Whatever source the chooser filled in gives way to the unit whose turn this is; the attack's
  // presentation reads it from here.
  action.source = &unit;
  const Cell cell = move.value_or(turn->start);
  // The callbacks of the whole chain share this record, and each one holds it, so the action and
  // its results stay alive while a walk or a presentation is still pending.
  auto run = std::make_shared<Action>();
  run->turn = turn;
  if (move) run->move = BoardCell{move->x, move->y};
  run->action = std::move(action);
  auto arrived = [this, run] {
    host_.resetGrid();
    const std::string& kind = run->action.action;
    // These two kinds end the turn after the walk but before the chain: no trap check, no action
    // count, no clean-up.
    if (kind == "noop" || kind == "dead") {
      return run->turn->finish(run->move, std::move(run->action));
    }
    startSteps(run);
  };
  // A wave token is not walked even when a cell is given. The Moved mark is set before the walk
  // starts and is what cellTriggers looks for later in the chain.
  if (cell != turn->start && !unit.isWave()) {
    unit.make(Status::Moved);
    return host_.moveCharacter(unit, cell, arrived);
  }
  arrived();
}

void ActionPipeline::startSteps(const ActionPtr& run) {
  Character& unit = run->unit();
  ActionInfo& action = run->action;
  // Read before the trap check and the preparation. The preparations get a pointer to this record,
  // and renderAttack later reads the same one.
  run->extra = unit.getCombatExtra(action.target);
  ActionResults& results = run->results;
  if (unit.isBoardTrap()) {
    step("trap");
    unit.applyBoardDamage(results.damageList);
    host_.flashRed([] {});
    // With the kind changed to "skip", no branch below prepares anything, and present shows the
    // skip bubble instead of the chosen action. The trap's damage already sits in the damage list,
    // ahead of what the combat passes add. The red flash is started and not waited for.
    host_.showBloodFilter();
    action.action = "skip";
  }
  results.action = action.action;
  const std::string& kind = action.action;
  if (kind == "v-skill") {
    if (action.skill) results.effectsList.push_back(*action.skill);
  } else if (kind == "focus") {
    merge(results, unit.prepareFocus(&run->extra));
  } else if (kind == "assist") {
    merge(results, unit.prepareAssist(action.target, &run->extra));
  } else if (kind == "interact") {
    merge(results, unit.prepareInteract(action));
  } else if (kind == "item") {
    if (action.itemId) merge(results, unit.prepareItem(*action.itemId, action.target, &run->extra));
  } else if (kind == "attack") {
    // An attack that carries no minigame results is prepared with default ones.
    const auto* played = std::get_if<MinigameResults>(&action.results);
    merge(results, unit.prepareAttack(action.target, played ? *played : MinigameResults{},
                                      &run->extra));
  }
  // Looked up for every kind that reaches the chain, "skip" included. A template without a
  // positive id leaves moveAbility empty, and the first combat pass then has no extra round.
  if (const std::optional<platform::Json> ability = unit.getMoveAbility()) {
    SkillRef ref = skillRefFromTemplate(*ability);
    if (!ref.empty() && ref.id > 0) run->moveAbility = std::move(ref);
  }
  // The steps start only once the HUD has faded and the camera has arrived, in that order. The
  // action count goes up just before the first step, so the steps already see the new count.
  host_.fadeHud(false, kHudHideMs, [this, run] {
    host_.zoomTo(run->action.target, [this, run] {
      run->unit().increaseActionCount();
      runSteps(run, 0);
    });
  });
}

void ActionPipeline::runSteps(const ActionPtr& run, std::size_t at) {
  struct Named {
    const char* name;
    Step run;
  };
  // The order carries meaning. The first clean-up comes before the HUD returns and before team
  // sync, which is skipped for a unit that is down by then. armBomb has to stand before the third
  // combat pass, and the second clean-up after the board damage, so that it covers what that pass
  // and the cells did. A step may appear more than once, so it must cope with a results record
  // that earlier steps have already filled.
  static constexpr std::array<Named, 16> kSteps{{
      {"present", &ActionPipeline::present},
      {"doCombat", &ActionPipeline::doCombat},
      {"doAction", &ActionPipeline::doAction},
      {"doTriggers", &ActionPipeline::doTriggers},
      {"doCombat", &ActionPipeline::doCombat},
      {"doCleanup", &ActionPipeline::doCleanup},
      {"showHud", &ActionPipeline::showHud},
      {"doTeamSync", &ActionPipeline::doTeamSync},
      {"armBomb", &ActionPipeline::armBomb},
      {"doCombat", &ActionPipeline::doCombat},
      {"doBoardDamage", &ActionPipeline::doBoardDamage},
      {"fadeHelp", &ActionPipeline::fadeHelp},
      {"doCleanup", &ActionPipeline::doCleanup},
      {"recordSkillUse", &ActionPipeline::recordSkillUse},
      {"postActionAchievement", &ActionPipeline::postActionAchievement},
      {"closeAction", &ActionPipeline::closeAction},
  }};
  // The last entry, closeAction, has index 15; its completion asks for 16, which ends the run.
  if (at >= kSteps.size()) return finish(run);
  step(kSteps[at].name);
  // Each step starts on a fresh tick, so a long chain never deepens the stack.
  (this->*kSteps[at].run)(run, [this, run, at] {
    later([this, run, at] { runSteps(run, at + 1); });
  });
}

void ActionPipeline::present(const ActionPtr& run, Completion done) {
  Character& source = run->unit();
  Character* target = run->action.target;
  const std::string& kind = run->action.action;
  if (kind == "skip") {
    if (source.isWave()) return done();
    return host_.talkBubble(source, "Skip", std::move(done));
  }
  if (kind == "focus") {
    if (!source.isHero()) return done();
    return host_.renderCutIn(CutIn::Focus, source, nullptr, nullptr, std::move(done));
  }
  if (kind == "assist") {
    if (!source.isHero() || !target || !target->isHero()) return done();
    return host_.renderCutIn(CutIn::Assist, source, target, nullptr, std::move(done));
  }
  if (kind == "item") {
    // The item's abilities run whether or not the cut-in shows.
    if (!target || !target->isPlayer()) {
      addItemAbilities(run->results);
      return done();
    }
    host_.unlockUseItemAchievement();
    const platform::Json item = run->results.item ? *run->results.item : platform::Json();
    // The abilities join the effects list after the cut-in and before the step completes, in time
    // for the combat pass that follows.
    return host_.renderCutIn(CutIn::Item, source, target, item, [run, done] {
      addItemAbilities(run->results);
      done();
    });
  }
  if (kind == "attack") {
    return host_.renderAttack(run->action, run->results, run->extra, std::move(done));
  }
  done();  // "v-skill" and "interact" show nothing
}

void ActionPipeline::doCombat(const ActionPtr& run, Completion done) {
  Character& unit = run->unit();
  ActionResults& results = run->results;
  // The move ability gets a round of its own before the first regular one. The flag is set before
  // the effects run, because this method calls itself when they end; without it the round would
  // repeat forever.
  if (run->moveAbility && !run->moveAbilityUsed) {
    run->moveAbilityUsed = true;
    results.effectsList.insert(results.effectsList.begin(), *run->moveAbility);
    // The damage gathered so far is set aside, so the move ability's round starts on an empty
    // list. Afterwards the old entries go back in front: with A set aside and B added by the
    // ability, the list reads A, B.
    auto aside = std::make_shared<DamageList>(std::move(results.damageList));
    results.damageList.clear();
    return unit.applyEffects(&run->target(), results, [this, run, aside, done] {
      DamageList& list = run->results.damageList;
      list.insert(list.begin(), std::make_move_iterator(aside->begin()),
                  std::make_move_iterator(aside->end()));
      doCombat(run, done);
    });
  }
  unit.applyEffects(&run->target(), results, std::move(done));
}

void ActionPipeline::doAction(const ActionPtr& run, Completion done) {
  run->unit().applyConstants(run->results, std::move(done));
}

void ActionPipeline::doTriggers(const ActionPtr& run, Completion done) {
  // The roster is asked for when the walk begins, so after an item's trigger has completed, and
  // reflects what that trigger did to it.
  auto walk = [this, run, done] { cellTriggers(run, host_.takeCharacters(), 0, done); };
  if (!run->action.itemId) return walk();
  const std::optional<int> itemTrigger = host_.itemTriggerId(*run->action.itemId);
  if (!itemTrigger) return walk();
  host_.activateTrigger(*itemTrigger, &run->unit(), walk);
}

void ActionPipeline::cellTriggers(const ActionPtr& run, std::vector<Character*> units,
                                  std::size_t at, Completion done) {
  for (; at < units.size(); ++at) {
    Character& unit = *units[at];
    // Units that did not move are passed over, except the acting one, whose cell counts even when
    // it stayed in place.
    if (!unit.is(Status::Moved) && &unit != &run->unit()) continue;
    const std::optional<Cell> cell = unit.getCell();
    if (!cell) continue;
    const std::optional<ActionPipelineHost::CellTrigger> trigger = host_.triggerAt(*cell);
    if (!trigger) continue;
    // A trigger placed during this very turn does not fire yet. The unit keeps its Moved mark
    // here, unlike in the team check below, which comes after the mark is removed.
    if (trigger->placedAtTurn && *trigger->placedAtTurn == host_.turn()) continue;
    unit.remove(Status::Moved);
    const std::vector<int>& teams = trigger->targetTeams;
    if (!teams.empty() && std::ranges::find(teams, unit.getTeam()) == teams.end()) continue;
    // The walk stops while the trigger plays and goes on with the next unit in its completion. The
    // list travels along in the callback, so the order stays that of the roster taken at the
    // start.
    return host_.activateTrigger(trigger->triggerId, &unit,
                                 [this, run, units = std::move(units), at, done]() mutable {
                                   cellTriggers(run, std::move(units), at + 1, done);
                                 });
  }
  done();
}

void ActionPipeline::doCleanup(const ActionPtr& run, Completion done) {
  host_.cleanup().doCleanup(run->unit(), run->action.target, run->results, std::move(done));
}

void ActionPipeline::showHud(const ActionPtr&, Completion done) {
  host_.fadeHud(true, kHudShowMs, std::move(done));
}

void ActionPipeline::doTeamSync(const ActionPtr& run, Completion done) {
  Character& unit = run->unit();
  const int amount = run->results.teamSync;
  if (unit.isKO() || amount <= 0) return done();
  host_.renderTeamSyncUp(amount, [run, done](TeamSyncBonus bonus) {
    Character& acting = run->unit();
    // The boost is only noted on the action here; postActionAchievement hands it to the mission.
    if (bonus.boost) run->action.bonusBoost = bonus.boost;
    if (bonus.leaderSkill) {
      // A leader skill is applied with the acting unit as its own target, whereas without one the
      // effects go to the action's target. Either way the effects are applied again after the
      // presentation.
      run->results.effectsList.push_back(*bonus.leaderSkill);
      return acting.applyEffects(&acting, run->results, done);
    }
    acting.applyEffects(&run->target(), run->results, done);
  });
}

// A bomb the acting unit carries goes off in the next combat pass.
void ActionPipeline::armBomb(const ActionPtr& run, Completion done) {
  if (StatusMap::Record* bomb = run->unit().state().statusEffects.find(Status::Bomb)) {
    (*bomb)["isActivated"] = true;
  }
  done();
}

void ActionPipeline::doBoardDamage(const ActionPtr& run, Completion done) {
  auto moved = std::make_shared<std::vector<int>>();
  for (const DamageEntry& entry : run->results.damageList) {
    // Only entries that carry an interaction name moved units; plain damage adds nothing to the
    // list.
    if (!entry.interaction) continue;
    for (const InteractionMove& move : *entry.interaction) moved->push_back(move.targetId);
  }
  movedBoardDamage(run, std::move(moved), 0, false, std::move(done));
}

// Every unit an interaction of the action moved, in order; then the acting unit on its own
// cell unless it was among them.
void ActionPipeline::movedBoardDamage(const ActionPtr& run,
                                      std::shared_ptr<std::vector<int>> moved, std::size_t at,
                                      bool actingHandled, Completion done) {
  for (; at < moved->size(); ++at) {
    // The id is looked up when its turn comes, not when the list was made, and an id that no
    // longer gives a unit is skipped.
    Character* unit = host_.getCharacter((*moved)[at]);
    if (!unit) continue;
    const bool handled = actingHandled || unit == &run->unit();
    return boardDamageOf(*unit, unit == &run->unit(), [this, run, moved, at, handled, done] {
      movedBoardDamage(run, moved, at + 1, handled, done);
    });
  }
  // With 7 and 3 moved and 3 acting, the cells of 7 and then 3 are applied and nothing follows.
  // With only 7 moved, 3 still gets its own cell at the end.
  if (actingHandled) return done();
  boardDamageOf(run->unit(), true, std::move(done));
}

// What the cell under the unit does to it, rendered at once. The acting unit already burning
// only has its burn renewed by a fire cell.
void ActionPipeline::boardDamageOf(Character& unit, bool acting, Completion done) {
  // A record of its own keeps the cell's damage apart from the action's list, whose entries would
  // otherwise be applied again with it. The completion below holds it until the rendering ends.
  auto results = std::make_shared<ActionResults>();
  const BoardDamageOptions options{.burned = acting && unit.is(Status::Burn)};
  unit.applyBoardDamage(results->damageList, options);
  if (results->damageList.empty()) return done();
  unit.applyDamage(&unit, *results, [results, done] { done(); });
}

void ActionPipeline::fadeHelp(const ActionPtr&, Completion done) {
  host_.updateMoveSkillHelp(nullptr);
  done();
}

void ActionPipeline::recordSkillUse(const ActionPtr& run, Completion done) {
  const auto* played = std::get_if<MinigameResults>(&run->action.results);
  // Only attacks are counted; without minigame results the table gets a null pointer.
  if (run->action.action == "attack") addSkillUseTable(run->unit(), played);
  done();
}

void ActionPipeline::postActionAchievement(const ActionPtr& run, Completion done) {
  host_.unlockPostActionAchievement(run->unit(), run->action);
  if (run->action.bonusBoost) host_.addMissionBoost(*run->action.bonusBoost);
  done();
}

void ActionPipeline::closeAction(const ActionPtr& run, Completion done) {
  Character& unit = run->unit();
  // A unit that has left the board has no cell, and its previous position then stays as it was.
  if (const std::optional<Cell> cell = unit.getCell()) {
    unit.state().preI = cell->x;
    unit.state().preJ = cell->y;
  }
  host_.setCurrentCharacter(nullptr);
  done();
}

void ActionPipeline::finish(const ActionPtr& run) {
  // The action is moved out of the record here, so nothing may read it afterwards.
  auto end = [run] { run->turn->finish(run->move, std::move(run->action)); };
  // Reading the flag clears it, so one fallen civilian raises one alert. The turn ends only when
  // the alert is closed.
  if (!host_.takeCiviliansKO()) return end();
  host_.alert(kCiviliansAlert, end);
}

}  // namespace vostrel::battle
