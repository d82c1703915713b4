/*
 * Shows one unit's status panel and block and takes them away again, driving the view's slides and
 * the scene's camera. Each slide takes a new number from slide_, and its completion changes state_
 * only while that number is still the latest. recorded_ passes the caller's completion from the
 * block to the end of the slide-in, or to hideStatus if that comes first.
 */
#include "battle/control/status_panel.hpp"

#include <utility>

namespace vostrel::battle {

void StatusPanel::showStatus(Character& unit, StatusOptions options) {
  closeBlock();
  block_ = drawStatusBlock(unit, std::move(options));
  drawMeStatus(unit);
  host_.zoomIn(&unit);
}

StatusBlockClose StatusPanel::drawStatusBlock(Character& unit, StatusOptions options) {
  StatusBlockClose close = view_.openBlock(unit, options);
  recorded_ = std::move(options.onComplete);
  return close;
}

void StatusPanel::closeBlock() {
  if (StatusBlockClose close = std::exchange(block_, nullptr)) close(nullptr);
}

void StatusPanel::drawMeStatus(Character& unit) {
  character_ = &unit;
  view_.drawPanel(unit);
  state_ = State::SlidingIn;
  const unsigned slide = ++slide_;
  view_.slideIn([this, slide] {
    if (slide != slide_) return;
    state_ = State::Shown;
    // Run once and forgotten, so a later hideStatus without a callback does not run it again.
    Completion arrived = std::exchange(recorded_, nullptr);
    arrived();
  });
}

void StatusPanel::hideStatus(Completion done) {
  // Taken out even when `done` replaces it, so the block's completion cannot run later for another
  // slide.
  Completion callback = std::exchange(recorded_, nullptr);
  if (done) callback = std::move(done);
  if (state_ == State::SlidingOut) {
    waitingForSlideOut_.push_back(std::move(callback));
    return;
  }
  state_ = State::SlidingOut;
  host_.zoomIn(host_.currentCharacter());
  host_.restartZoomTimer();
  closeBlock();
  waitingForSlideOut_.push_back(std::move(callback));
  const unsigned slide = ++slide_;
  view_.slideOut([this, slide] { slideOutEnded(slide); });
}

void StatusPanel::slideOutEnded(unsigned slide) {
  if (slide == slide_) state_ = State::Hidden;
  // Whoever waited for this slide-out is told, also when a new slide-in overtook it.
  auto waiting = std::exchange(waitingForSlideOut_, {});
  // The list was emptied before the loop, so a callback that calls hideStatus again adds to a
  // fresh list and not to the one being walked.
  for (Completion& c : waiting) c();
}

}  // namespace vostrel::battle
