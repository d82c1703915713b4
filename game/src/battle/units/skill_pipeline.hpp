#pragma once
// The parts of the skill pipeline that stand on their own: the chance gates, the staging
// default, and the skill runner that takes a unit's default ability through the pipeline.
#include "battle/units/effect.hpp"
#include "battle/units/skill_registry.hpp"
#include "battle/units/skill_runner.hpp"

namespace vostrel::battle {

// The chance gates for one draw r in [0, 1): `rate` and, on a PvP opponent, `pvpRate` are both
// tested against the same r; a skill fires when r is at most the chance.
bool passesChance(const Effect& effect, double r, bool pvpOpponent);
// Staged: as `isStaged` says, else the universal actions and the attack skills.
bool staysOnStage(const Effect& effect);
// The reference a skill template or an ability record names.
SkillRef skillRefFromTemplate(const platform::Json& record);

// Runs the default ability as a one-reference action of the unit on itself.
class PipelineSkillRunner : public SkillRunner {
 public:
  explicit PipelineSkillRunner(const SkillRegistry& registry) : registry_(registry) {}
  void runDefaultAbility(Character& unit, Completion done) override;
  const SkillRegistry& registry() const override { return registry_; }

 private:
  const SkillRegistry& registry_;
};

}  // namespace vostrel::battle
