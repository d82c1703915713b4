#include "overlays/battle/self_conditions.hpp"

#include "battle/units/effect.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {

bool selfConditionsHold(const battle::SkillRegistry& skills, const battle::Character& unit,
                        int skillId) {
  const battle::SkillEntry* entry = skills.find(skillId);
  if (!entry) return true;
  // The effect's own reading of the spec: one condition or a list of them.
  const battle::Effect effect = battle::Effect::fromRecord(entry->spec);
  for (const int condition : effect.conditions.self) {
    if (!unit.validateCondition(unit, condition)) {
      platform::print("INFO", "conditions.self is not valid", condition);
      return false;
    }
  }
  return true;
}

}  // namespace vostrel::overlays
