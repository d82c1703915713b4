/*
 * Runs the duel from its opening to its result. start() opens the stage and, after a narration if
 * the tutorial flag asks for one, grows the mark; begin() lays out the stage and starts the clock,
 * folded() arms the play, and startPushing() starts the computer's ticks and the match timer. Taps
 * and ticks both go through apply(). The delayed steps check over_, so a stop() in between halts
 * the chain.
 */
#include "overlays/battle/counter_game/tap_duel.hpp"

#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

constexpr int kEndlessly = 0;  // a timer's iterations

}  // namespace

std::vector<std::string> duelNarration() {
  return {"missionCountergame:100", "missionCountergame:110", "\n\t\t3,\t2,\t1\n\t\t...",
          "\n\t\t\tGO!"};
}

TapDuel::TapDuel(CounterGameOverlay& overlay)
    : overlay_(overlay), stage_(overlay), alarm_(overlay.audio()) {}

void TapDuel::start() {
  if (started_ || over_) return;
  started_ = true;
  stage_.open();
  const auto grow = [this] {
    // stop() may come while the narration is showing, so over_ is checked again here.
    if (!over_) stage_.growMark([this] { begin(); });
  };
  CounterTutorialFlags* flags = overlay_.tutorials();
  if (flags && flags->needsTutorial(kDuelTutorialFlag)) {
    return overlay_.tell(overlay_.defender(), duelNarration(), grow);
  }
  grow();
}

void TapDuel::begin() {
  if (over_) return;
  stage_.layOut([this] { folded(); });
  clockRunning_ = true;
}

void TapDuel::folded() {
  if (over_) return;
  alarm_.loop(DuelZone::Normal);
  play_.fold(overlay_.defender().dangerRating());
  overlay_.startTimer(kDuelWaitMs, [this](const platform::TimerEvent&) { startPushing(); });
}

void TapDuel::startPushing() {
  if (over_) return;
  play_.startPushing();
  computerTimer_ = overlay_.startTimer(
      play_.computerPeriodMs(), [this](const platform::TimerEvent&) { computerTick(); },
      kEndlessly);
  matchTimer_ = overlay_.startTimer(kDuelClockMs, [this](const platform::TimerEvent&) { endMatch(); });
}

void TapDuel::computerTick() {
  if (const std::optional<DuelPush> push = play_.computerPush()) apply(*push);
}

void TapDuel::touch() {
  if (const std::optional<DuelPush> push = play_.playerPush()) apply(*push);
}

void TapDuel::apply(const DuelPush& push) {
  stage_.showPush(push);
  if (push.flash) stage_.flashZone(*push.flash);
  if (push.alarm) alarm_.loop(*push.alarm);
  // Last, because endMatch() stops the alarm: a loop started after it would play on past the
  // match.
  if (push.ends) endMatch();
}

void TapDuel::enterFrame(double deltaMs) {
  if (!clockRunning_) return;
  stage_.showClock(play_.tickClock(deltaMs));
}

void TapDuel::endMatch() {
  if (over_) return;
  // Set first, so a second call, from a push or the match timer, does nothing and the result is
  // settled once.
  over_ = true;
  cancelTimers();
  play_.end();
  alarm_.stop();
  // Read from the block, not the ratio: a player who reached 70 and has slipped to 65 when the
  // time runs out still counters.
  const bool counter = play_.counter();
  CounterTutorialFlags* flags = overlay_.tutorials();
  if (counter && flags) flags->doOnceTutorial(kDuelTutorialFlag);
  stage_.showEnd(counter);
  if (CounterPlay* record = overlay_.play()) {
    record->settleDuel(play_.blockRatio(), play_.counterRatio());
  }
  overlay_.endAttack(kDuelCloseDelayMs);
}

// Breaks the duel off without a result: nothing is settled, and no end look is shown.
void TapDuel::stop() {
  over_ = true;
  clockRunning_ = false;
  cancelTimers();
  play_.end();
  alarm_.stop();
}

void TapDuel::cancelTimers() {
  platform::Timers& timers = overlay_.runtime().timers();
  timers.cancel(computerTimer_);
  timers.cancel(matchTimer_);
  computerTimer_ = matchTimer_ = {};
}

}  // namespace vostrel::overlays
