#pragma once
// The heroes played as the AI plays the other units, drawing from a generator of their own:
// what they decide leaves the battle's rules stream as it would be, so a seed still replays
// the enemies' side. Headless battles and the developer's watched battle use it.
#include <cstdint>

#include "battle/control/turn_decider.hpp"
#include "core/random.hpp"

namespace vostrel::dev {

class HeroAi final : public battle::TurnDecider {
 public:
  explicit HeroAi(std::uint32_t seed) : random_(seed) {}
  bool decides(const battle::Character& unit) const override;
  void decide(battle::Character& unit, const battle::AiTurnInput& input, battle::AiWorld world,
              battle::ActionChosen done) override;

 private:
  Random random_;
};

}  // namespace vostrel::dev
