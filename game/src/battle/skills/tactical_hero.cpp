#include "battle/skills/tactical_hero.hpp"

#include <cmath>

#include "battle/skills/basic_skills.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {
constexpr double kPercent = 100;
// Keeps a factor such as 1.1, not exact in binary, from showing one percent too many.
constexpr double kGainTolerance = 1e-9;
}  // namespace

int factorGainPercent(double factor) {
  return static_cast<int>(std::ceil((factor - 1) * kPercent - kGainTolerance));
}

SkillSpec abilitySpec(std::optional<bool> staged) {
  SkillSpec spec = SkillSpec::plain(C::EFFECTS::TARGET::SELF);
  spec.isStaged = staged;
  return spec;
}

void registerTactical(SkillTable& table, const TacticalHeroServices& services, int id,
                      const SkillSpec& spec, TacticalApply apply) {
  UnitPresenter* presenter = &services.presenter;
  util::registerOnce(table, id,
                     SkillEntry{spec.toJson(),
                                [presenter, apply](SkillCall& call, Completion done) {
                                  apply(*presenter, call, std::move(done));
                                }});
}

SkillTable tacticalHeroSkills(const TacticalHeroServices& services) {
  // The unit-kind entries the innate abilities run first come from the basic family itself.
  const SkillTable kinds = basicSkills({services.presenter});
  SkillTable table;
  addHeroInnateAbilities(table, kinds);
  addHeroMoveAbilities(table, services);
  addHeroFocusAbilities(table, services);
  addHeroAssistAbilities(table, services);
  addHeroReactiveAbilities(table, services);
  return table;
}

}  // namespace vostrel::battle::skills
