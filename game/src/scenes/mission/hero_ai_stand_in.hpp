#pragma once
// A hero's turn while the command menus cannot play it through (the attack menu is not built):
// the hero's own AI chooses, so the turn never waits for ever. The stand-in is logged and shown
// over the hero. The developer setting dev.heroAi false turns it off.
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
  bool heroAi = true;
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
