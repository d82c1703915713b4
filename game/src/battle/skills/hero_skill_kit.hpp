#pragma once
// What the hero skill files share: the static spec, the run's borrowed values copied for the
// steps that outlive the call, the banner and the muzzle flash.
#include <string>
#include <vector>

#include "battle/skills/attack_hero.hpp"
#include "battle/skills/attack_value.hpp"
#include "battle/skills/spread_common.hpp"
#include "battle/units/character.hpp"

namespace vostrel::battle::skills {

platform::Json heroSpec(int target, int filter, int reach);
using HeroApply = void (*)(UnitPresenter& presenter, SkillCall& call, Completion done);
// Registers the entry, its apply drawing through the services' presenter.
void registerSkill(SkillTable& table, const AttackSkillServices& services, int id,
                   platform::Json spec, HeroApply apply);

// The call's parts, kept past the call: units and the results outlive the action's skills.
struct Run {
  Character* source;
  Character* target;
  std::vector<Character*> list;
  ActionResults* results;
  double value;  // V

  explicit Run(const SkillCall& call)
      : source(&call.source), target(call.target), list(call.targets), results(&call.results),
        value(skillValue(call.effect)) {}
  int v() const { return static_cast<int>(value); }
  double attackDamage() const {
    const DamageEntry* e = results->original();
    return e ? e->damage.value_or(0) : 0.0;
  }
};

std::string damageColor(std::string_view kind);
// The banner over the acting unit; `next` runs when it is done (an empty one: at once).
void banner(UnitPresenter& presenter, const Character& unit, const std::string& text,
            const std::string& color, Completion next = {});
// Adam's gun flash: mirrored for a hero, who faces the other way.
SkillEffectCue muzzle(const Character& shooter, int loops);
// "DEFENSE\n-%d%%" and the like.
std::string formatWhole(const char* format, int value);

}  // namespace vostrel::battle::skills
