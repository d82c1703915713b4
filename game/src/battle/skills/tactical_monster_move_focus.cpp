// The sunflower's focus and assist ability: one entry under both ids. It keeps the spec its
// monster was written with, NOT_ALLY, so the pipeline drops both a focus (the monster itself)
// and an assist (an ally) before the apply runs; the apply stays whole for the day its row
// names other targets.
#include "battle/skills/skill_spec.hpp"
#include "battle/skills/tactical_monster_move.hpp"
#include "battle/units/character.hpp"
#include "util/util_tables.hpp"

namespace vostrel::battle::skills {

namespace {

constexpr int kSeedsEffect = 47;
constexpr const char* kSeedsColor = "yellow";

void sunflowerSeeds(UnitPresenter& presenter, SkillCall& call, Completion done) {
  Character* unit = &call.source;
  Character* target = call.target;
  UnitPresenter* shown = &presenter;
  presenter.displayMessage(
      unit->getId(), {"Sunflower\nSeeds", kSeedsColor},
      [shown, unit, target, done = std::move(done)] {
        // Lasts to the end of the monster's turn: its assist then heals serious wounds.
        unit->make(Status::FieldMedic, {{"duration", 0}});
        if (target) {
          for (Status status : {Status::Dizzy, Status::Fear, Status::Intoxicate}) {
            if (target->is(status)) target->remove(status);
          }
          EffectCue seeds;
          seeds.effect = kSeedsEffect;
          shown->displayEffect(target->getId(), seeds, {});
        }
        done();
      });
}

}  // namespace

void addSunflowerFocusAssist(SkillTable& table, const MonsterAbilityServices& services) {
  SkillSpec spec = SkillSpec::plain(C::EFFECTS::TARGET::TARGET);
  spec.filter = C::EFFECTS::FILTER::NOT_ALLY;
  UnitPresenter* presenter = &services.presenter;
  const SkillEntry entry{spec.toJson(), [presenter](SkillCall& call, Completion done) {
                           sunflowerSeeds(*presenter, call, std::move(done));
                         }};
  util::registerOnce(table, C::SKILLS::FOCUS + kSunflowerMonster, entry);
  util::registerOnce(table, C::SKILLS::ASSIST + kSunflowerMonster, entry);
}

}  // namespace vostrel::battle::skills
