/*
 * Turns an attack into entries of the results record and plays its presentation; the damage itself
 * is applied by the combat passes that follow. A miss is settled at once. Otherwise the attack
 * values are worked out, an optional lead-in effect plays, a counter game may ask the player for
 * an answer, and resolve writes the outcome from it. The action and the results are held by
 * reference through all these callbacks, so the caller must keep both alive until the completion
 * is called.
 */
#include "battle/control/attack_renderer.hpp"

#include <variant>

#include "battle/ai/ai_handoff.hpp"
#include "battle/units/character.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

// Puts the entry at the front of the damage list, keeping the attack's own entry found.
void insertFront(ActionResults& effects, DamageEntry entry) {
  // The original hit is remembered by its position, and an insertion at the front moves it by one:
  // a hit at 0 is found at 1 afterwards.
  effects.damageList.insert(effects.damageList.begin(), std::move(entry));
  if (effects.originalDamage) ++*effects.originalDamage;
}

// An action without minigame results counts as a hit.
bool isMiss(const ActionInfo& action) {
  const auto* minigame = std::get_if<MinigameResults>(&action.results);
  return minigame && minigame->isMiss;
}

// The record the counter-game overlay reads.
platform::Json counterGameRecord(const ActionInfo& action) {
  platform::Json record{{"action", action.action},
                        {"source", action.source->getId()},
                        {"target", action.target->getId()}};
  if (action.speedK) record["speedK"] = *action.speedK;
  if (action.attackK) record["attackK"] = *action.attackK;
  if (action.defenseK) record["defenseK"] = *action.defenseK;
  return record;
}

// A missing key, a value that is not a number or a record that is not an object reads as 0.
double numberIn(const platform::Json& record, const char* key) {
  if (!record.is_object()) return 0;
  const auto it = record.find(key);
  return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

void AttackRenderer::renderAttack(ActionInfo& action, ActionResults& effects,
                                  const CombatExtra& extra, Completion done) {
  Character* attacker = action.source;
  Character* defender = action.target;
  if (!attacker || !defender) {
    platform::print("WARN", "renderAttack", "an attack without its two units");
    done();
    return;
  }
  // A miss leaves a mark on the defender but no hit entry, and empties the attack's effects so
  // that none of them lands. The defender's combo is cleared as well.
  if (isMiss(action)) {
    DamageEntry mark;
    mark.target = defender;
    mark.isMiss = true;
    insertFront(effects, std::move(mark));
    effects.effectsList.clear();
    defender->clearCombo();
    done();
    return;
  }

  AttackInputs in;
  in.attack = attacker->getAttack().number();
  in.attackBonus = effects.attackBonus.value_or(0);
  in.speed = attacker->getSpeed().number();
  in.speedBonus = effects.speedBonus.value_or(0);
  in.defense = defender->getDefense().number();
  in.targetSpeed = defender->getSpeed().number();
  in.cover = Character::getCoverBonus(extra.bonusRecord());
  // Worked out before the lead-in and passed on by value, so the counter game and the outcome use
  // the same numbers.
  const AttackValues values = attackValues(in);

  const auto go = [this, &action, &effects, values, done] {
    // A neutral target earns no team sync; with the amount at 0, the pipeline's team-sync step
    // returns at once.
    if (action.target->isNeutral()) effects.teamSync = 0;
    play(action, effects, values, done);
  };
  if (!needsLeadIn(attacker->isHero(), attacker->is(Status::Confuse))) {
    go();
    return;
  }
  EffectCue cue;
  cue.effect = kEnemyAttackEffect;
  cue.scaleX = cue.scaleY = kEnemyAttackScale;
  cue.anchorY = 1;  // at the feet
  uses_.presenter.playSound(kEnemyAttackCue, {});
  // The attack goes on when the effect ends; the sound is started and not waited for.
  uses_.presenter.displayEffect(defender->getId(), cue, go);
}

void AttackRenderer::play(ActionInfo& action, ActionResults& effects, const AttackValues& values,
                          Completion done) {
  Character& attacker = *action.source;
  Character& defender = *action.target;
  const CounterGame game =
      chooseCounterGame(attacker.isHero(), attacker.is(Status::Confuse), defender.isHero());
  // The danger rating is taken from the defender when the game is Attack, and from the attacker
  // for any other choice.
  const Character& nonHero = game == CounterGame::Attack ? defender : attacker;
  const std::optional<CounterFactors> k = counterFactors(game, values, getDangerRating(nonHero));
  // Without factors no overlay opens, and the attack is resolved as if the answer had been 0 for
  // both ratios.
  if (!k) {
    resolve(action, effects, values, platform::Json{{"blockRatio", 0}, {"counterRatio", 0}},
            std::move(done));
    return;
  }
  // The factors must be on the action before the overlay opens, since counterGameRecord reads them
  // from there.
  action.speedK = k->speedK;
  action.attackK = k->attackK;
  action.defenseK = k->defenseK;
  uses_.overlays.counterGame(
      counterGameRecord(action),
      [this, &action, &effects, values, done](const platform::Json& answer) {
        resolve(action, effects, values, answer, done);
      });
}

void AttackRenderer::resolve(ActionInfo& action, ActionResults& effects,
                             const AttackValues& values, const platform::Json& answer,
                             Completion done) {
  Character& attacker = *action.source;
  Character& defender = *action.target;
  const platform::Json blockRatio =
      answer.is_object() && answer.contains("blockRatio") ? answer["blockRatio"] : platform::Json();
  const AttackRow row = attackRow(readBlockRatio(blockRatio), values,
                                  defender.getAttack().number(), numberIn(answer, "counterRatio"));
  // Has to run before the reactive skill is added: it may empty the effects list, and a skill
  // queued earlier would be lost.
  writeEntries(row, attacker, defender, effects);
  if (!row.analytics.empty()) uses_.reports.logAnalytics(row.analytics);
  if (!row.challenge.empty()) uses_.reports.unlockCounterMinigameAchievement(row.challenge);
  if (row.piercing > 0) {
    attacker.makeDelta(platform::Json{{"piercing", row.piercing}, {"duration", 0}});
  }
  // A defender who is out of combat does not strike back, even when the row allows it.
  if (row.reactiveAllowed && !defender.isOutOfCombat()) addReactive(defender, effects);
  if (row.healEntry && effects.healBonus) {
    DamageEntry heal;
    heal.heal = *effects.healBonus;
    heal.target = &attacker;
    // Added at the end, so the remembered position of the original hit stays right.
    effects.damageList.push_back(std::move(heal));
  }

  if (row.swordCue) uses_.presenter.playSound(kCriticalCue, {});
  const bool breaks = row.breaksShield && !defender.isObject();
  // With a shield to break, the camera goes to the defender first, then the shield breaks, and
  // only then is the attack done. An object's shield is left alone.
  Completion finish = [this, &defender, breaks, done] {
    if (!breaks) {
      done();
      return;
    }
    uses_.presenter.zoomIn(defender.getCell(), kShieldZoomMs,
                           [&defender, done] { defender.breakShield(done); });
  };
  if (row.staged) {
    uses_.presenter.putOnStage(attacker.getId(), {defender.getId()}, finish);
  } else {
    finish();
  }
}

void AttackRenderer::writeEntries(const AttackRow& row, Character& attacker, Character& defender,
                                  ActionResults& effects) {
  DamageEntry hit;
  hit.target = row.hitsAttacker ? &attacker : &defender;
  hit.damage = row.damage;
  hit.attackDampening = row.dampening;
  // The hit goes in before the mark, because insertFront corrects the hit's position only once it
  // is known.
  effects.setOriginalDamage(std::move(hit));
  if (row.emptiesEffects) effects.effectsList.clear();

  DamageEntry mark;
  switch (row.mark) {
    // Returns before the insertion below, so a plain hit gets no empty entry in front of it.
    case AttackMark::None: return;
    case AttackMark::Critical:
      mark.target = &defender;
      mark.isFumble = true;
      break;
    case AttackMark::Counter:
      mark.target = &defender;
      mark.isCounter = true;
      break;
    case AttackMark::Weak:
      mark.target = &attacker;
      mark.message = "weak";
      mark.options = MessageOptions{kWeakColor};
      break;
  }
  insertFront(effects, std::move(mark));
}

void AttackRenderer::addReactive(Character& defender, ActionResults& effects) {
  std::optional<SkillRef> reactive;
  // The defender's reactive ability comes first; the Riposte status is looked at only when there
  // is none, so at most one skill is queued.
  if (const std::optional<platform::Json> ability = defender.getReactiveAbility()) {
    reactive = skillRefFromTemplate(*ability);
  } else if (const auto* riposte = defender.getData(Status::Riposte)) {
    reactive = skillRefFromTemplate(*riposte);
  }
  if (!reactive) return;
  effects.effectsList.push_back(std::move(*reactive));
  if (defender.isHero()) uses_.reports.logAnalytics("combat:riposte");
}

}  // namespace vostrel::battle
