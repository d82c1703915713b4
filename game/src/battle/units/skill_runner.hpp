#pragma once
// How a unit runs its own default ability (its innate statuses) through the skill pipeline,
// and the registry the pipeline looks skills up in.
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;
class SkillRegistry;

class SkillRunner {
 public:
  virtual ~SkillRunner() = default;
  // Applies a copy of the unit's default ability to the unit itself, then done.
  virtual void runDefaultAbility(Character& unit, Completion done) = 0;
  virtual const SkillRegistry& registry() const = 0;
};

}  // namespace vostrel::battle
