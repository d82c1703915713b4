#pragma once
// What the team-sync flow asks of the battle scene: the gauge, the end rules, the input
// shield, the tutorial and story bit, the texts, the challenge tracker, the boost fields and
// the scene's owned timers. The names are the scene's own, so the scene implements it
// directly; tests drive the flow through a fake. Every call that takes a completion calls it
// exactly once.
#include <functional>
#include <optional>
#include <string>

#include "battle/control/battle_challenge.hpp"
#include "battle/control/end_rules.hpp"
#include "battle/control/team_sync.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class Character;

class TeamSyncHost {
 public:
  virtual ~TeamSyncHost() = default;

  // The gauge the team-sync bar shows.
  virtual TeamSync& teamSyncBar() = 0;
  // Whether the battle is over by its objectives right now (complete or failed).
  virtual std::optional<MissionFinish> shouldMissionFinish() = 0;

  virtual void showShield() = 0;
  virtual void hideShield() = 0;
  // True the first time ever for that key.
  virtual bool doOnceTutorial(const std::string& key) = 0;
  virtual void showStoryBit(int charId, const std::string& textKey, Completion closed) = 0;
  // The text of the key in the player's language; the key itself when it has none.
  virtual std::string text(const std::string& key) const = 0;
  virtual BattleChallenge& challenge() = 0;

  // The kinds won in the battle, a JSON list the scene's boost queries read.
  virtual platform::Json& missionBoosts() = 0;
  // The team's slots; slot 1 holds the leader.
  virtual const platform::Json& team() const = 0;
  // The boost bar's marker of that kind pops for the unit.
  virtual void popBoostMarker(Character* unit, int kind, Completion done) = 0;

  // After `ms`, `iterations` times; cancelled with everything else at the scene's exit.
  virtual platform::TimerHandle startTimer(double ms, std::function<void()> task,
                                           int iterations) = 0;
};

}  // namespace vostrel::battle
