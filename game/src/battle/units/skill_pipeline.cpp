// The skill pipeline: the action's skill references, one after another, each through its
// gates and target filters into its skill's run, with the damage it queued resolved before
// the next reference is looked at.
#include "battle/units/skill_pipeline.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/units/character.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {

namespace {

namespace S = C::SKILLS;
namespace TargetKind = C::EFFECTS::TARGET;
namespace Filter = C::EFFECTS::FILTER;
namespace Reach = C::EFFECTS::REACH;
namespace Cond = C::EFFECTS::CONDITIONS;

constexpr std::string_view kNoSkill = "no skill:";

// Names the target kinds that skillCandidates reports with an alert. An empty name means the kind
// is simply unknown, and then the skill finds no candidates without a message.
std::string_view unsupportedKindName(int kind) {
  switch (kind) {
    case TargetKind::FACING: return "FACING";
    case TargetKind::CIRCLE: return "CIRCLE";
    case TargetKind::CONE: return "CONE";
    default: return {};
  }
}

std::string damageKindOf(const Character& unit) {
  const StatValue kind = unit.getDamageKind();
  return kind.value.is_string() ? kind.value.get<std::string>()
                                : std::string(C::DAMAGE::KINDS::NORMAL);
}

// The bounds are exclusive, so an id equal to a family base gets no prefix from that family. An
// empty result means logSkillUse sends nothing.
std::string analyticsPrefix(int id) {
  if (id > S::ATTACK) return "skill:";
  if (id > S::LEADER && id < S::TACTICAL::FOCUS) return "v-skill:";
  if (id < S::DEFAULT) return "interaction:";
  return {};
}

}  // namespace

// The comparison is strict, so rate 0.3 passes at r = 0.3 and fails at 0.31. One r serves both
// tests, so against a PvP opponent the lower rate decides: 0.5 with pvpRate 0.2 fires about 20% of
// the time, not 10%. An absent rate does not block.
bool passesChance(const Effect& effect, double r, bool pvpOpponent) {
  if (effect.rate && *effect.rate < r) return false;
  return !(pvpOpponent && effect.pvpRate && *effect.pvpRate < r);
}

// An explicit isStaged wins in both directions; the id ranges decide only when the data is silent.
bool staysOnStage(const Effect& effect) {
  if (effect.isStaged) return *effect.isStaged;
  return effect.id < S::DEFAULT || (effect.id > S::ATTACK && effect.id < S::ITEM);
}

// A known key with the wrong type, such as a text rank, drops through to the free fields instead
// of being lost. Anything but an object gives a default reference.
SkillRef skillRefFromTemplate(const platform::Json& t) {
  SkillRef ref;
  if (!t.is_object()) return ref;
  for (const auto& item : t.items()) {
    const std::string& key = item.key();
    const platform::Json& v = item.value();
    if (key == "id" && v.is_number()) {
      ref.id = v.get<int>();
    } else if (key == "rank" && v.is_number()) {
      ref.rank = v.get<int>();
    } else if (key == "streak" && v.is_number()) {
      ref.streak = v.get<int>();
    } else if (key == "input") {
      ref.input = v;
    } else if (key == "applied" && v.is_boolean()) {
      ref.applied = v.get<bool>();
    } else {
      ref.fields[key] = v;
    }
  }
  return ref;
}

// The list and damage live in a shared ActionResults because applyEffects works on it by reference
// across scheduled steps; the completion's capture keeps it alive until the end. The unit is its
// own target. Without a default ability the empty list still goes through applyEffects, so done is
// reached the same way.
void PipelineSkillRunner::runDefaultAbility(Character& unit, Completion done) {
  auto results = std::make_shared<ActionResults>();
  const SkillRef ref = skillRefFromTemplate(unit.getDefaultAbility());
  if (!ref.empty()) results->effectsList.push_back(ref);
  unit.applyEffects(&unit, *results, [results, done] { done(); });
}

bool Character::shouldPutOnStage(const Effect& effect) const { return staysOnStage(effect); }

// Here `this` is the skill's user and target is the unit being tested, which passesGates sets to
// the user itself. FLATFOOTED is judged relative to the user. ATTACK, FOCUS and ASSIST ignore the
// target and look at the action in results, passing when there are no results. An unknown
// condition passes.
bool Character::validateCondition(const Character& target, int condition,
                                  const ActionResults* results) const {
  switch (condition) {
    case Cond::NONE: return true;
    case Cond::WEAK: return target.isWeak();
    case Cond::HEALTHY: return target.isHealthy();
    case Cond::NOT_HEALTHY: return target.isNotHealthy();
    case Cond::WOUNDED: return target.isWounded();
    case Cond::MAXED: return target.isMaxed();
    case Cond::FLANKED: return target.isFlanked();
    case Cond::NOT_FLANKED: return !target.isFlanked();
    case Cond::MOVED: return target.didMove();
    case Cond::NOT_MOVED: return !target.didMove();
    case Cond::OUT_OF_COMBAT: return target.isOutOfCombat();
    case Cond::BROKEN_MIND: return target.isBrokenMind();
    case Cond::NOT_BROKEN_MIND: return !target.isBrokenMind();
    case Cond::HIDDEN: return target.hasStatus(Status::Hide);
    case Cond::NOT_HIDDEN: return !target.hasStatus(Status::Hide);
    case Cond::FLATFOOTED: return target.isFlatFooted(*this);
    case Cond::NOT_FLATFOOTED: return !target.isFlatFooted(*this);
    case Cond::DECAYING: return target.isDecaying();
    case Cond::NOT_DECAYING: return !target.isDecaying();
    case Cond::NEED_ASSIST: return target.needsAssist().has_value();
    case Cond::NEED_FOCUS: return target.needsFocus().has_value();
    case Cond::NOT_PRONE: return !target.hasStatus(Status::Prone);
    case Cond::ATTACK: return !results || results->action == "attack";
    case Cond::FOCUS: return !results || results->action == "focus";
    case Cond::ASSIST: return !results || results->action == "assist";
    default: return true;
  }
}

Effect Character::buildEffect(const SkillEntry& entry, const SkillRef& reference) const {
  const int id = reference.id;
  // The sources below hold plain pointers, so this row and the template must stay in named locals
  // until the merge is done. For ids not above ATTACK the template is a null value, which the
  // merge skips.
  const platform::Json dataOverride = sv_.model.skillOverride(id);
  const platform::Json skillTemplate =
      id > S::ATTACK ? sv_.model.getSkillTemplate(id) : platform::Json();
  const platform::Json* unitOverride = nullptr;
  const auto overrides = s_.spec.rest.find("skillOverrides");
  if (overrides != s_.spec.rest.end() && overrides->is_object()) {
    const auto it = overrides->find(std::to_string(id));
    if (it != overrides->end()) unitOverride = &*it;
  }
  EffectSources sources;
  sources.spec = &entry.spec;
  sources.dataOverride = &dataOverride;
  sources.reference = &reference;
  sources.skillTemplate = &skillTemplate;
  sources.unitOverride = unitOverride;
  Effect effect = Effect::fromRecord(mergeEffectRecord(sources));
  // A missing, zero or negative rank falls back to the unit's danger stat. The result is written
  // back into fields, so a skill reading the raw record sees the same rank as the typed member.
  if (effect.rank < 1) effect.rank = getStat("danger", 0).whole();
  effect.fields["rank"] = effect.rank;
  return effect;
}

bool Character::passesGates(const Effect& effect, const ActionResults& results) {
  // Drawing before the tests makes each call take one number from the rules generator, so a change
  // to a skill's rates does not by itself shift the draws within this function.
  const double r = sv_.random.rules().uniform();  // drawn whatever the data holds
  if (!passesChance(effect, r, isPvP())) return false;
  // Zero is refused first, since the remainder by zero is undefined. A modulus of 3 passes at 0, 3
  // and 6 total actions.
  if (effect.modulus && (*effect.modulus == 0 || s_.battleStats.totalActions % *effect.modulus))
    return false;
  for (int condition : effect.conditions.self) {
    if (!validateCondition(*this, condition, &results)) return false;
  }
  return !effect.environment || sv_.mission.doWeatherConditionsMatch(*effect.environment);
}

std::vector<Character*> Character::skillCandidates(const Effect& effect, Character* target) {
  const int kind = effect.target.value_or(0);
  switch (kind) {
    case TargetKind::SELF: return {this};
    case TargetKind::TARGET:
      if (target) return {target};
      return {};
    // The target only opens the gate: when it stands in the user's zone, all tokens in that zone
    // become candidates, and otherwise none do.
    case TargetKind::ZOC:
      if (target && withinZoc(target)) return getTokensWithinZoc();
      return {};
    // The zone here is the target's, not the user's. The target is added so that the filters judge
    // it too; nextEffect takes it out again before the skill runs.
    case TargetKind::SPLASH: {
      if (!target) return {};
      std::vector<Character*> out = target->getTokensWithinZoc();
      out.push_back(target);
      return out;
    }
    case TargetKind::MELEE: return getTokensWithinMeleeRange();
    case TargetKind::SUPPORT: return getTokensWithinSupportRange();
    case TargetKind::RANGE:
      return getTokensWithinChebyshevRange(effect.range, effect.withLineOfSight);
    case TargetKind::LINE:
      // The line runs from the unit's previous cell to its current one, so all four coordinates
      // must be set before they are dereferenced.
      if (!s_.preI || !s_.preJ || !s_.i || !s_.j) return {};
      return getCharactersWithinLine(*s_.preI, *s_.preJ, *s_.i, *s_.j, true);
    case TargetKind::ALL: return getAllTokens(effect.withLineOfSight);
    default: break;
  }
  const std::string_view unsupported = unsupportedKindName(kind);
  if (!unsupported.empty()) {
    const std::string text = "TARGET." + std::string(unsupported) + " is not supported yet";
    platform::print("ERROR", text);
    sv_.presenter.alert(text, {});
  }
  return {};
}

// Narrows the candidates by team, then by reach, then by the target conditions, all of which must
// hold. The two optional settings differ when absent: no filter keeps everyone, while no reach, or
// an unknown one, keeps nobody and so stops the skill.
std::vector<Character*> Character::filterSkillTargets(const Effect& effect,
                                                      std::vector<Character*> list,
                                                      const ActionResults& results) const {
  switch (effect.filter.value_or(Filter::NONE)) {
    case Filter::ALLY: list = filterByTeam(list); break;
    case Filter::NOT_ALLY: list = filterOutTeam(list); break;
    case Filter::ENEMY: list = filterByEnemyTeam(list); break;
    case Filter::OBJECT: list = filterByTeam(list, C::TEAM::NEUTRAL); break;
    case Filter::NOT_OBJECT: list = filterOutObjectTeam(list); break;
    default: break;
  }
  if (list.empty()) return list;
  // Erases the units that fail the test and leaves the rest in their order.
  const auto keep = [&](auto test) {
    std::erase_if(list, [&](Character* c) { return !test(*c); });
  };
  switch (effect.reach.value_or(-1)) {
    case Reach::ANY: break;
    case Reach::ZOC: keep([this](const Character& c) { return withinZoc(&c); }); break;
    case Reach::NOT_ZOC: keep([this](const Character& c) { return !withinZoc(&c); }); break;
    case Reach::MELEE: keep([this](const Character& c) { return withinMeleeRange(&c); }); break;
    case Reach::NOT_MELEE:
      keep([this](const Character& c) { return !withinMeleeRange(&c); });
      break;
    default: return {};
  }
  if (list.empty()) return list;
  for (int condition : effect.conditions.target) {
    keep([&](const Character& c) { return validateCondition(c, condition, &results); });
  }
  return list;
}

void Character::logSkillUse(const Effect& effect) const {
  if (!isHero()) return;
  const std::string prefix = analyticsPrefix(effect.id);
  if (prefix.empty()) return;
  // The event reads prefix, charId, skill id, rank: charId 12 using skill 340 at rank 2 gives
  // "skill:12:340:2" when 340 lies above ATTACK.
  sv_.model.logAnalytics(prefix + std::to_string(s_.charId) + ":" + std::to_string(effect.id) +
                         ":" + std::to_string(effect.rank));
}

// The caller must keep results alive until done runs, since the steps that follow hold it by
// reference and are spread over scheduler turns.
void Character::applyEffects(Character* target, ActionResults& results, Completion done) {
  std::string listed;
  for (const SkillRef& ref : results.effectsList) {
    listed += std::to_string(ref.id) + (ref.applied ? " ALREADY DONE" : "") + "; ";
  }
  platform::print("INFO", "applyEffects", s_.charId, listed);
  nextEffect(target, results, 0, std::move(done));
}

// Handles the reference at one index and continues with the next through callbacks instead of a
// loop. The list size is read anew at each step, so references appended by a running skill are
// reached too. Past the end, a last applyDamage resolves what is still queued and passes done on.
void Character::nextEffect(Character* target, ActionResults& results, std::size_t at,
                           Completion done) {
  // Skipped references continue through the scheduler, so each step starts from there instead of
  // nesting inside the previous call.
  auto onward = [this, target, &results, at, done] {
    sv_.scheduler.later([this, target, &results, at, done] {
      nextEffect(target, results, at + 1, done);
    });
  };
  if (at >= results.effectsList.size()) {
    applyDamage(target, results, std::move(done));
    return;
  }
  SkillRef& ref = results.effectsList[at];
  if (ref.empty() || ref.applied) {
    onward();
    return;
  }
  // Marked before the lookup and the gates, so a reference that is unknown, fails its chance or
  // finds no target is not tried again if the same results pass through once more.
  ref.applied = true;
  const SkillEntry* entry = sv_.skills.registry().find(ref.id);
  if (!entry) {
    platform::print("WARN", kNoSkill, ref.id);
    onward();
    return;
  }
  auto effect = std::make_shared<Effect>(buildEffect(*entry, ref));
  if (!passesGates(*effect, results)) {
    onward();
    return;
  }
  std::vector<Character*> list = skillCandidates(*effect, target);
  if (!list.empty()) list = filterSkillTargets(*effect, std::move(list), results);
  if (list.empty()) {
    onward();
    return;
  }
  sv_.scheduler.later([this, target, &results, at, done, effect, list]() mutable {
    // The emptiness test above ran with the target still in the list. A splash that finds only its
    // target therefore still runs, with an empty list and the target passed separately.
    if (effect->target == TargetKind::SPLASH) std::erase(list, target);
    logSkillUse(*effect);
    activateEffect(target, std::move(list), *effect, results,
                   [this, target, &results, at, done] {
                     applyDamage(target, results, [this, target, &results, at, done] {
                       nextEffect(target, results, at + 1, done);
                     });
                   });
  });
}

// Runs one skill: puts the units on stage if wanted, calls the skill's apply, then completes the
// damage entries it queued, closes the stage and calls done. The pipeline moves on only through
// the completion given to apply, so a skill that never calls it leaves the action waiting.
void Character::activateEffect(Character* target, std::vector<Character*> targetList,
                               Effect effect, ActionResults& results, Completion done) {
  // Marks where this skill's entries begin. With 2 already queued and 3 added, only indexes 2 to 4
  // are touched later; an index also stays valid when the vector grows.
  const std::size_t queued = results.damageList.size();
  auto run = std::make_shared<Effect>(std::move(effect));
  auto targets = std::make_shared<std::vector<Character*>>(std::move(targetList));
  const int id = run->id;

  Completion finished = [this, run, &results, queued, done] {
    // The effect is shared so that it is still there in this later step, after the calling
    // function has returned.
    sv_.scheduler.later([this, run, &results, queued, done] {
      const std::string kind = run->kind.value_or(damageKindOf(*this));
      for (std::size_t n = queued; n < results.damageList.size(); ++n) {
        DamageEntry& e = results.damageList[n];
        // A kind the skill set itself stands, and entries without a target are left alone.
        if (e.target && !e.kind) e.kind = kind;
      }
      // Called for skills that were not staged as well, since this is the call that carries done
      // onward.
      sv_.presenter.closeStage(s_.id, done);
    });
  };
  // A repeated completion is only reported, with the alert limited to developer builds. It
  // captures the id by value and so does not depend on the effect.
  finished.onRepeat([this, id] {
    sv_.scheduler.later([this, id] {
      const std::string text = "Skill:" + std::to_string(id) + " Called onComplete Twice";
      platform::print("ERROR", text);
      if (sv_.model.isDeveloperBuild()) sv_.presenter.alert(text, {});
    });
  });

  auto start = [this, target, targets, run, &results, finished] {
    const SkillEntry* entry = sv_.skills.registry().find(run->id);
    // An entry without an apply function still finishes, so the references after it get their
    // turn.
    if (!entry || !entry->apply) {
      platform::print("WARN", kNoSkill, run->id);
      finished();
      return;
    }
    SkillCall call{*this, target, *targets, *run, results};
    entry->apply(call, finished);
  };
  if (!shouldPutOnStage(*run)) {
    start();
    return;
  }
  // The ids go out target first and without repeats: target 7 with a list of 7 and 9 gives 7, 9.
  // Adding the target separately matters for a splash, whose list no longer holds it.
  std::vector<int> staged;
  auto add = [&staged](const Character* u) {
    if (u && std::find(staged.begin(), staged.end(), u->getId()) == staged.end()) {
      staged.push_back(u->getId());
    }
  };
  add(target);
  for (const Character* u : *targets) add(u);
  sv_.presenter.putOnStage(s_.id, staged, start);
}

// This and the pickers below pass the range on unchanged and hand both completions over to the
// picker, which decides when they run.
void Character::selectTarget(int range, CellPicked done, Completion afterAlert) {
  sv_.picker.selectTarget(range, std::move(done), std::move(afterAlert));
}
void Character::selectGround(int range, CellPicked done, Completion afterAlert) {
  sv_.picker.selectGround(range, std::move(done), std::move(afterAlert));
}
void Character::selectGroundWithSelf(int range, CellPicked done, Completion afterAlert) {
  sv_.picker.selectGroundWithSelf(range, std::move(done), std::move(afterAlert));
}
void Character::selectAlly(int range, CellPicked done, Completion afterAlert) {
  sv_.picker.selectAlly(range, std::move(done), std::move(afterAlert));
}
void Character::selectEnemy(int range, CellPicked done, Completion afterAlert) {
  sv_.picker.selectEnemy(range, std::move(done), std::move(afterAlert));
}
void Character::selectAny(int range, CellPicked done, Completion afterAlert) {
  sv_.picker.selectAny(range, std::move(done), std::move(afterAlert));
}
std::vector<Cell> Character::areaCells(const AreaQuery& query) const {
  return sv_.board.areaCells(*this, query);
}

}  // namespace vostrel::battle
