#pragma once
// The tap duel that follows a perfect block: the opening and, until the player has won a duel,
// its narration; then the layout, the fold, the 500 ms wait, and the push between the player's
// taps and the computer's ticks with the alarm loop of the zone, until the match timer or an
// end of the bar. Its end writes the block into the counter game's play and closes the overlay
// with the duel's own delay.
#include <string>
#include <vector>

#include "overlays/battle/counter_game/duel_alarm.hpp"
#include "overlays/battle/counter_game/duel_play.hpp"
#include "overlays/battle/counter_game/duel_stage.hpp"
#include "platform/timer.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

inline constexpr const char* kDuelTutorialFlag = "rules:counter:03";
// From the fold to the first push that counts.
inline constexpr double kDuelWaitMs = 500;

// The narration's pages: two text keys, then the count-down shown as written.
std::vector<std::string> duelNarration();

class TapDuel {
 public:
  explicit TapDuel(CounterGameOverlay& overlay);

  // The perfect block has been shown: the duel begins.
  void start();
  // A touch that began on the overlay; a push while pushing.
  void touch();
  // Every frame of the overlay: from the start the clock runs.
  void enterFrame(double deltaMs);
  // The overlay leaves: the timers and the alarm loop stop, and nothing of the duel runs after.
  void stop();

  bool started() const { return started_; }
  // The match is over (by time or an end of the bar), or the overlay has left.
  bool over() const { return over_; }
  const DuelPlay& play() const { return play_; }
  DuelStage& stage() { return stage_; }

 private:
  // The mark has grown: the layout, and the clock runs.
  void begin();
  // The cut-in frame has folded: alarm 4, the ratio at 50, the danger read; the wait.
  void folded();
  // The computer's timer first, then the match timer, so a tick due as time runs out comes
  // before the end.
  void startPushing();
  void computerTick();
  void apply(const DuelPush& push);
  // The match timer or an end of the bar.
  void endMatch();
  void cancelTimers();

  CounterGameOverlay& overlay_;
  DuelStage stage_;
  DuelPlay play_;
  DuelAlarm alarm_;
  platform::TimerHandle computerTimer_{};
  platform::TimerHandle matchTimer_{};
  bool started_ = false;
  bool clockRunning_ = false;
  bool over_ = false;
};

}  // namespace vostrel::overlays
