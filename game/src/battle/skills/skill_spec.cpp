/*
 * Flattens a typed SkillSpec into a plain JSON record in which an optional field that was not set
 * has no key at all.
 */
#include "battle/skills/skill_spec.hpp"

namespace vostrel::battle::skills {

namespace {

using platform::Json;

// An empty list writes no key, one condition a bare number and several an array, so readers must
// accept both forms.
void putConditions(Json& into, const char* key, const std::vector<int>& list) {
  if (list.empty()) return;
  into[key] = list.size() == 1 ? Json(list.front()) : Json(list);
}

template <class T>
void putIf(Json& into, const char* key, const std::optional<T>& value) {
  // The test is on the optional, not its value, so an explicit false or 0 is still written.
  if (value) into[key] = *value;
}

}  // namespace

Json SkillSpec::toJson() const {
  // Starting from an empty object keeps "conditions" an object even when all three lists are
  // empty.
  Json conditionRecord = Json::object();
  putConditions(conditionRecord, "self", conditions.self);
  putConditions(conditionRecord, "other", conditions.other);
  putConditions(conditionRecord, "target", conditions.target);
  Json out{{"target", target},
           {"filter", filter},
           {"reach", reach},
           {"conditions", std::move(conditionRecord)}};
  putIf(out, "range", range);
  putIf(out, "isStaged", isStaged);
  putIf(out, "rate", rate);
  putIf(out, "pvpRate", pvpRate);
  putIf(out, "modulus", modulus);
  putIf(out, "environment", environment);
  putIf(out, "withLineOfSight", withLineOfSight);
  putIf(out, "kind", kind);
  putIf(out, "damageTable", damageTable);
  putIf(out, "rangeTable", rangeTable);
  putIf(out, "waveTable", waveTable);
  putIf(out, "smokeTable", smokeTable);
  putIf(out, "damageRatioTable", damageRatioTable);
  putIf(out, "lethalRatioTable", lethalRatioTable);
  return out;
}

}  // namespace vostrel::battle::skills
