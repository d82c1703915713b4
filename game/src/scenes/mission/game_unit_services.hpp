#pragma once
// What the battle's units stand on in the running game, built once per mission screen: the
// game model, the presenter the skills and units draw through, and the skill registry with the
// runner that takes a unit's abilities through the pipeline.
#include <optional>

#include "battle/control/mission_scene.hpp"
#include "battle/skills/leader_skills.hpp"
#include "battle/skills/skills.hpp"
#include "battle/units/skill_pipeline.hpp"
#include "battle/units/unit_presenter.hpp"
#include "model/game.hpp"
#include "scenes/mission/game_unit_model.hpp"
#include "scenes/mission/unit_presenter_slot.hpp"
#include "ui/ui.hpp"

namespace vostrel::scenes {

class GameUnitServices {
 public:
  // Throws battle::skills::MissingHeroAttackSpec when the game data's "skills" table lacks the
  // row of a hero attack: without its values by rank the battle cannot play.
  GameUnitServices(Game& game, ui::Ui& ui, bool developerBuild);
  GameUnitServices(const GameUnitServices&) = delete;
  GameUnitServices& operator=(const GameUnitServices&) = delete;

  battle::BattleUnitUses uses() {
    return battle::BattleUnitUses{
        .model = model_, .presenter = presenter_, .skills = runner_, .aiProfiles = aiProfiles_};
  }
  const battle::skills::Skills& registry() const { return skills_; }
  // Where the battle on screen puts its drawn presenter, and takes it back at its exit.
  UnitPresenterSlot& presenter() { return presenter_; }
  // Where it puts its view of the V-Skills' zoom and static, the same way.
  battle::skills::LeaderSkillViewSlot& leaderView() { return leaderView_; }

 private:
  // The drawn presenter needs the battle view, which each battle builds anew; without one units
  // and skills present nothing and every cue completes at once.
  UnitPresenterSlot presenter_;
  battle::skills::LeaderSkillViewSlot leaderView_;
  battle::skills::Skills skills_;
  GameUnitModel model_;  // its templates read the registry above
  battle::PipelineSkillRunner runner_;
  const data::AiProfiles* aiProfiles_;  // the game data's, as loaded for this battle
};

}  // namespace vostrel::scenes
