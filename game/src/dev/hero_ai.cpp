/*
 * Decides the heroes' turns with the battle's own AI code and calls done before decide() returns.
 */
#include "dev/hero_ai.hpp"

#include <utility>

#include "battle/ai/ai_handoff.hpp"
#include "battle/units/character.hpp"

namespace vostrel::dev {

bool HeroAi::decides(const battle::Character& unit) const { return unit.isHero(); }

void HeroAi::decide(battle::Character& unit, const battle::AiTurnInput& input,
                    battle::AiWorld world, battle::ActionChosen done) {
  // Profiles, mission and board stay the battle's; only the generator is swapped.
  const battle::AiWorld own{world.profiles, world.mission, world.board, random_};
  auto [move, action] = battle::decideAIAction(own, unit, input);
  done(move, std::move(action));
}

}  // namespace vostrel::dev
