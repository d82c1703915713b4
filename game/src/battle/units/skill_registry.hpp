#pragma once
// What the skill pipeline asks of the skill registry: an entry per skill id, its static spec
// and the operation that runs it. The registry of every skill family is built elsewhere; the
// pipeline only looks ids up.
#include <functional>
#include <vector>

#include "battle/units/action_results.hpp"
#include "battle/units/effect.hpp"
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

// One run of a skill: the acting unit, the primary target, the settled targets, the working
// effect and the action's results, all borrowed for the run.
struct SkillCall {
  Character& source;
  Character* target = nullptr;
  std::vector<Character*> targets;
  Effect& effect;
  ActionResults& results;
};

struct SkillEntry {
  platform::Json spec = platform::Json::object();  // target, filter, reach, conditions, ...
  // Appends damage entries or skill references to the results; calls done exactly once.
  std::function<void(SkillCall& call, Completion done)> apply;
};

class SkillRegistry {
 public:
  virtual ~SkillRegistry() = default;
  // The entry of that id, or null when there is none.
  virtual const SkillEntry* find(int id) const = 0;
};

}  // namespace vostrel::battle
