#pragma once
// The working record one firing of a skill receives: the skill's static spec, the game data's
// override row, the reference, the skill template and the unit's own overrides merged field
// by field, later sources winning. The fields the pipeline reads are typed; the whole merged
// record stays in `fields` for the skill's own use (values by rank, per-input tables, ...).
#include <optional>
#include <string>
#include <vector>

#include "battle/units/action_records.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

// Each a list of C::EFFECTS::CONDITIONS; the data may give one or a list.
struct EffectConditions {
  std::vector<int> self, other, target;
};

struct Effect {
  int id = 0;
  int rank = 0;
  platform::Json input;
  std::optional<int> streak;
  bool applied = false;
  std::optional<double> rate;     // chance in 0..1 that the skill fires
  std::optional<double> pvpRate;  // the same, tested only on a PvP opponent
  std::optional<int> modulus;     // fires on action counts divisible by it
  EffectConditions conditions;
  std::optional<platform::Json> environment;  // weather conditions the battle must match
  std::optional<int> target;                  // C::EFFECTS::TARGET
  std::optional<int> range;
  bool withLineOfSight = false;
  std::optional<int> filter;  // C::EFFECTS::FILTER
  std::optional<int> reach;   // C::EFFECTS::REACH
  std::optional<bool> isStaged;
  std::optional<std::string> kind;  // given to the entries the skill queues without one
  platform::Json fields = platform::Json::object();

  // Types what the pipeline reads of a merged record; the record itself is kept whole.
  static Effect fromRecord(platform::Json merged);
};

// The sources of one effect, each absent when it has none.
struct EffectSources {
  const platform::Json* spec = nullptr;          // the registry entry's static spec
  const platform::Json* dataOverride = nullptr;  // the row of "skillOverrides"
  const SkillRef* reference = nullptr;
  const platform::Json* skillTemplate = nullptr;  // for attack skills only
  const platform::Json* unitOverride = nullptr;   // the unit's skillOverrides for the id
};

// The merged record, in the sources' order (the reference's own fields included).
platform::Json mergeEffectRecord(const EffectSources& sources);
platform::Json referenceRecord(const SkillRef& reference);

}  // namespace vostrel::battle
