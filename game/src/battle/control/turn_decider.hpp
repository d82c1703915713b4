#pragma once
// Who decides a turn in place of the player's menus or the unit's own AI: headless runs and
// tests (a hero AI on a stream of its own, a replayed play log, a battle where everyone skips).
#include "battle/ai/ai_handoff.hpp"
#include "battle/ai/character_ai.hpp"
#include "battle/control/action_pipeline_host.hpp"

namespace vostrel::battle {

class Character;

class TurnDecider {
 public:
  virtual ~TurnDecider() = default;
  // True when it decides the unit's turn.
  virtual bool decides(const Character& unit) const = 0;
  // The cell to act from (none: where the turn began) and the action, once. `world` is the
  // battle's, on the rules stream: a decider that must leave the rules untouched draws from a
  // stream of its own.
  virtual void decide(Character& unit, const AiTurnInput& input, AiWorld world,
                      ActionChosen done) = 0;
};

}  // namespace vostrel::battle
