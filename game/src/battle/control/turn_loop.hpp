#pragma once
// The heart of the battle: each updateTurn commits the turn clock to the next actor, checks the
// end rules and plays one turn: a wave turn when the hidden wave token acts (objects suffer
// their board damage, timed tokens expire, the next wave arrives), a proxy turn, or a unit turn
// between its story hooks. Every turn ends in commitTurn, which starts the next one on a later
// tick, so exactly one turn is in progress and the loop runs until the end rules stop it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/play_log.hpp"
#include "battle/control/turn_loop_host.hpp"

namespace vostrel::battle {

class Character;

enum class MissionOutcome { Complete, Failure };

class TurnLoop {
 public:
  static constexpr double kDeadTurnMs = 1000;   // a fallen unit's turn
  static constexpr double kSpawnPauseMs = 300;  // before each token of a new wave
  static constexpr int kWaveStoryCharId = 10;
  static constexpr const char* kWavesTutorial = "mission:waves:01";
  static constexpr const char* kWavesText = "waves:10";
  static constexpr const char* kNoEnemyTutorial = "mission:noenemy";
  static constexpr const char* kNextWaveBanner = "phaseBannerNextWave";

  explicit TurnLoop(TurnLoopHost& host);
  TurnLoop(const TurnLoop&) = delete;
  TurnLoop& operator=(const TurnLoop&) = delete;
  ~TurnLoop();

  // Plays the next turn; `isFirst` only from the start sequence, which starts it at once.
  void updateTurn(bool isFirst);
  // Closes a turn and starts the next one on a later tick.
  void commitTurn(const std::optional<BoardCell>& move, ActionInfo action);

  // The unit's turn, through the runner when one is set; without one every turn skips: a
  // fallen unit's ends after kDeadTurnMs with "dead", any other's on the next tick with "skip".
  void doTurn(Character& unit, TurnDone done);
  using UnitTurnRunner = std::function<void(Character& unit, TurnDone done)>;
  void runTurnsWith(UnitTurnRunner runner) { runner_ = std::move(runner); }
  // The proxy token's turn: every unit and then every board effect linked to it shows its alert.
  void proxyUpdate(Character& proxy, Completion done);

  // The end of the mission: the outcome is recorded and the loop stops.
  void completeMission();
  void failMission();

  std::optional<MissionOutcome> outcome() const { return outcome_; }
  bool ended() const { return outcome_.has_value(); }
  // What the loop did last ("updateTurn", "wave turn 2", "empty order"), for the watchdog.
  const std::string& lastStep() const { return lastStep_; }
  IdleHint& idleHint() { return idleHint_; }

 private:
  // Ends the mission when the end rules say so; true when they did.
  bool finishIfOver(bool isWaveTurn);
  void startTurn(Character& actor);

  void waveTurn(Character& waveToken);
  void objectDamage(std::vector<Character*> objects, std::size_t at, Completion done);
  void expire(Completion done);
  void removeExpiredEffects(std::vector<int> ids, std::size_t at, Completion done);
  platform::Json waveTokens(int wave) const;
  void spawnWave(Character& waveToken);
  void spawnNext(std::shared_ptr<platform::Json> tokens, std::size_t at, Completion done);
  void endWaveTurn(Character& waveToken);

  void proxyTurn(Character& proxy);
  void unitTurn(Character& unit);
  void runUnitTurn(Character& unit);
  void proxyNext(std::shared_ptr<std::vector<std::string>> alerts, std::size_t at,
                 Completion done);

  void step(std::string name) { lastStep_ = std::move(name); }
  // Runs `task` on a later tick unless the loop has been destroyed by then.
  void later(std::function<void()> task);
  void after(double ms, std::function<void()> task);

  TurnLoopHost& host_;
  UnitTurnRunner runner_;
  IdleHint idleHint_;
  std::optional<MissionOutcome> outcome_;
  std::string lastStep_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vostrel::battle
