#pragma once
// The battle's overlays as the scene opens them; what an overlay hands back when it closes
// reaches the completion, once.
#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

using OverlayAnswer = BasicCompletion<const platform::Json&>;

class BattleOverlays {
 public:
  virtual ~BattleOverlays() = default;
  // The attack or defence mini-game for {source, target, speedK, attackK or defenseK};
  // answers {blockRatio, counterRatio}.
  virtual void counterGame(const platform::Json& action, OverlayAnswer done) = 0;
  // The boost roulette; answers the boost kind picked.
  virtual void boostRoulette(BasicCompletion<int> picked) = 0;
  // The result for {rewards, mission, team, failure}; answers the mission to go to next, or
  // null.
  virtual void missionResult(const platform::Json& params, OverlayAnswer closed) = 0;
  // The settings overlay "settingsTop" in its battle form (`fromMission` true: no social
  // button, the coupon and support overlays trimmed); `closed` runs when it closes.
  virtual void settingsTop(Completion closed) = 0;
};

// The hero's command menu: offered the choices (records the battle builds), it answers the one
// taken; {"action": "none"} when the player backs out.
class HeroCommands {
 public:
  virtual ~HeroCommands() = default;
  virtual void chooseCommand(const platform::Json& choices, OverlayAnswer chosen) = 0;
};

}  // namespace vostrel::battle
