#pragma once
// A developer's stand-in for the player on a hero's turn: with the setting dev.heroAi "true" in
// a developer build the hero's own AI chooses instead of waiting for the player's taps. The
// stand-in is logged and shown over the hero.
#include <functional>

#include "battle/ai/ai_handoff.hpp"
#include "battle/control/turn_decider.hpp"

namespace vostrel::scenes {

inline constexpr const char* kStandInBubble = "AUTO";

struct HeroAiStandInUses {
  // The battle the AI's think time and spinner run on; none once it is gone.
  std::function<battle::AiTurnPresenter*()> presenter;
  // Shows the stand-in over the hero.
  std::function<void(int unitId)> shown{};
  // The setting dev.heroAi; false: no hero's turn is the AI's, each waits on the player.
  bool heroAi = false;
};

class HeroAiStandIn final : public battle::TurnDecider {
 public:
  explicit HeroAiStandIn(HeroAiStandInUses uses) : uses_(std::move(uses)) {}
  bool decides(const battle::Character& unit) const override;
  void decide(battle::Character& unit, const battle::AiTurnInput& input, battle::AiWorld world,
              battle::ActionChosen done) override;

 private:
  HeroAiStandInUses uses_;
};

}  // namespace vostrel::scenes
