#pragma once
// A developer's watched battle (--battle FIXTURE): the battle scene opened on a test battle's
// mission state, with the game around it stood in for (DevBattleHost), every question answered
// at once by generated answers, and the heroes played by their AI, so the battle plays itself
// to its end; the mission info card and the story's looks are tapped once they have been read. Its outcome is logged as "INFO"; one that never reached its end rules as "ERROR".
// The seeds are fixed: every run of one battle plays the same.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/control/decision_provider.hpp"
#include "battle/control/mission_scene.hpp"
#include "dev/battle_card_tappers.hpp"
#include "dev/dev_battle_host.hpp"
#include "dev/hero_ai.hpp"
#include "model/game.hpp"
#include "scenes/mission/mission.hpp"

namespace vostrel::dev {

inline constexpr std::uint32_t kDevBattleSeed = 1;
inline constexpr std::uint32_t kDevAnswerSeed = 2;
inline constexpr std::uint32_t kDevHeroSeed = 3;

struct DevBattleUses {
  std::string name;
  platform::Json state;  // the mission state
  platform::Runtime& runtime;
  const ui::Ui& ui;
  dorvex::Audio& audio;
  DevBattleEnded ended;  // after the outcome was logged
};

class DevBattle {
 public:
  explicit DevBattle(DevBattleUses uses);
  DevBattle(const DevBattle&) = delete;
  DevBattle& operator=(const DevBattle&) = delete;

  // For the battle screen, which the game's screens register.
  scenes::MissionStandIns standIns() { return {&host_, &answers_, &heroes_}; }
  // Hands the mission state to the game and opens the battle scene.
  void start(Game& game);

  bool ended() const { return host_.ended(); }
  // The battle scene once it registered; null before.
  std::shared_ptr<battle::MissionScene> battle() const;

 private:
  void onEnded(std::optional<battle::MissionOutcome> outcome);

  std::string name_;
  platform::Json state_;
  DevBattleEnded ended_;
  DevBattleHost host_;
  battle::AutoDecisions answers_{kDevAnswerSeed};
  HeroAi heroes_{kDevHeroSeed};
  BattleCardTappers tappers_;
};

// "complete", "failure", or why there is none.
std::string outcomeText(std::optional<battle::MissionOutcome> outcome);

}  // namespace vostrel::dev
