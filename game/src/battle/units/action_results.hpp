#pragma once
// The record of one action: the damage list the resolution works through, the skill references
// the pipeline runs, the attack's own entry, the summons skills ask for, and the marks the
// skills of one action leave each other. It lives for that action only.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/units/action_records.hpp"
#include "battle/units/damage_entry.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// A unit a skill calls in; handled once by the controller after the action.
struct SummonRecord {
  int charId = 0;
  int level = 1;
  std::optional<int> team;  // none: the character's own team
  std::optional<int> i, j;  // none: the acting unit's cell
  bool noSummonEffect = false;
  bool once = false;                             // handled
  platform::Json rest = platform::Json::object();  // further token-spec fields
};

// Marks a skill leaves for the later skills of the same action.
enum class ActionMark {
  DeepWounds,  // "Deep\nWounds" fired: "TORNADO" yields
  Summon,      // "Infest" summoned: "Mutant\nPower" yields
  Feast,       // "Feast!" fired: "Cleaver" yields
  Bay,         // "Hell's\nBaying" fired: "Pounce!" yields
  Grenade,     // didGrenade: a marksman's shot or a grenade acted, the others yield
};

struct ActionResults {
  std::string action;  // "attack", "focus", "assist", ...
  DamageList damageList;
  // The position in damageList of the attack's own entry, which a skill may mark done to
  // replace it; none when the action has no attack entry.
  std::optional<std::size_t> originalDamage;
  std::vector<SkillRef> effectsList;
  std::vector<Character*> hitList;
  int teamSync = 0;
  std::optional<int> attackBonus, healBonus, speedBonus, defenseBonus;
  std::optional<platform::Json> item;
  bool isMiss = false;
  std::optional<int> interaction;  // C::SKILLS::PUSH ... USE
  std::optional<std::vector<SummonRecord>> summons;
  // _deepWounds, _summon, _feast, _bay, didGrenade: a later skill of the action yields to them.
  platform::Json marks = platform::Json::object();
  std::set<ActionMark> skillMarks;

  DamageEntry* original() {
    return originalDamage && *originalDamage < damageList.size() ? &damageList[*originalDamage]
                                                                 : nullptr;
  }
  bool hasMark(ActionMark mark) const { return skillMarks.contains(mark); }
  // Puts the attack's entry first, as the attack rendering does before the skills run.
  void setOriginalDamage(DamageEntry entry) {
    damageList.insert(damageList.begin(), std::move(entry));
    originalDamage = 0;
  }
};

}  // namespace vostrel::battle
