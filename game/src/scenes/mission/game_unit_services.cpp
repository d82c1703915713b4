/*
 * Wires together what a battle's units use. The skill registry draws through the two slots and
 * asks the game data which skills have a row; the game model and the runner then work over that
 * registry.
 */
#include "scenes/mission/game_unit_services.hpp"

#include <string>

#include "data/spec_master.hpp"

namespace vostrel::scenes {
namespace {

constexpr const char* kSkillsTable = "skills";

battle::skills::SkillRowLookup skillRowsOf(Game& game) {
  return [&game](int skillId) {
    try {
      return game.getSpecs(kSkillsTable, platform::Json(std::to_string(skillId))).is_object();
    } catch (const SpecError&) {
      return false;
    }
  };
}

}  // namespace

// Members are built in the order the class declares them, so the slots must stay ahead of skills_,
// and skills_ ahead of the model and the runner that refer to it.
GameUnitServices::GameUnitServices(Game& game, ui::Ui& ui, bool developerBuild)
    : skills_(battle::skills::Skills::shippedFamilies(
                  {.presenter = presenter_, .leaderView = &leaderView_}),
              skillRowsOf(game)),
      model_({.game = game,
              .registry = &skills_,
              .alert = [&ui](const std::string& text) { ui.alert(ui::Message(text)); },
              .developerBuild = developerBuild}),
      runner_(skills_),
      aiProfiles_(game.tables().aiProfiles()) {}

}  // namespace vostrel::scenes
