/*
 * Two timers and the overlay's touches lead to one close: whichever reaches closeNow() first runs
 * the stored callback, and the flags turn the others away.
 */
#include "overlays/battle/minigame/play_closing.hpp"

#include <utility>

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

void PlayClosing::begin(std::function<void()> close) {
  if (begun_) return;
  begun_ = true;
  close_ = std::move(close);
  // The overlay's timers end at its exit, so neither fires into a closed overlay.
  overlay_.startTimer(kTouchesTakenAfterMs, [this](const platform::TimerEvent&) { takesTouches_ = true; });
  overlay_.startTimer(kClosesByItselfAfterMs, [this](const platform::TimerEvent&) {
    // Nothing starts this timer again, so once it finds a finger held, closing waits for an Ended
    // touch or lift().
    if (!holding_) closeNow();
  });
}

void PlayClosing::touch(platform::TouchPhase phase) {
  if (!takesTouches_) return;
  switch (phase) {
    case platform::TouchPhase::Began:
    case platform::TouchPhase::Moved: holding_ = true; break;
    case platform::TouchPhase::Ended: closeNow(); break;
    case platform::TouchPhase::Cancelled: break;
  }
}

void PlayClosing::lift() {
  if (takesTouches_) closeNow();
}

void PlayClosing::closeNow() {
  if (closed_) return;
  closed_ = true;
  holding_ = false;
  // Moved to a local first, so the callable outlives its own call even if that call destroys this
  // object.
  if (std::function<void()> close = std::exchange(close_, {})) close();
}

}  // namespace vostrel::overlays
