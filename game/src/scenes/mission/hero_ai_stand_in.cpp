/*
 * Lets a hero's own AI take its turn when the setting is on. The battle is looked up anew at the
 * decision, since it may be gone by then; if it is there, the AI's choice is passed on through the
 * caller's callback.
 */
#include "scenes/mission/hero_ai_stand_in.hpp"

#include <utility>

#include "battle/units/character.hpp"
#include "platform/log.hpp"

namespace vostrel::scenes {

bool HeroAiStandIn::decides(const battle::Character& unit) const {
  return uses_.heroAi && unit.isHero();
}

void HeroAiStandIn::decide(battle::Character& unit, const battle::AiTurnInput& input,
                           battle::AiWorld world, battle::ActionChosen done) {
  battle::AiTurnPresenter* presenter = uses_.presenter ? uses_.presenter() : nullptr;
  if (!presenter) {
    platform::print("WARN", "GAME", "hero", unit.getId(), "has no battle to choose in: skipped");
    // Even without a battle the callback is answered, with a skip by this unit and no move, so the
    // turn is not left waiting.
    battle::ActionInfo skip;
    skip.action = "skip";
    skip.source = &unit;
    return done(std::nullopt, std::move(skip));
  }
  platform::print("WARN", "GAME", "hero", unit.getId(), "has no command menu: its AI chooses");
  if (uses_.shown) uses_.shown(unit.getId());
  battle::performAIAction(world, *presenter, unit, input,
                          [done = std::move(done)](Cell move, battle::ActionInfo action) mutable {
                            done(move, std::move(action));
                          });
}

}  // namespace vostrel::scenes
