#include "text/modifier_animation.hpp"

#include <stdexcept>
#include <utility>

namespace vostrel::typeloom {

namespace {

// Frame times are sums of a repeating fraction; an update due within this much of a frame
// counts as due, so 15 updates a second at 30 frames a second are every other frame.
constexpr double kDueToleranceMs = 1e-6;

}  // namespace

struct ModifierAnimation::State {
  Update update;
  const AnimationFrequency* frequency = nullptr;  // set while animated
  double next = 0;
  bool animated = false;
  bool released = false;  // the animation is gone; its listener may not be yet

  void onFrame(double nowMs) {
    if (released) return;
    if (!animated) throw std::logic_error("Event listener on but not animated ?");
    // A rate of 0 or less holds every text where it is until a rate above 0 is set.
    const double perSecond = frequency->updatesPerSecond;
    if (!(perSecond > 0)) return;
    if (nowMs + kDueToleranceMs < next) return;
    next = nowMs + 1000 / perSecond;
    if (update) update(nowMs);
  }
};

ModifierAnimation::ModifierAnimation() : state_(std::make_shared<State>()) {}

ModifierAnimation::~ModifierAnimation() {
  // The events may be gone before the text, so the listener is not touched here: it goes
  // inert now and is dropped once the owner has ended.
  state_->released = true;
  state_->update = nullptr;
}

void ModifierAnimation::animate(platform::Events& events, const AnimationFrequency& frequency,
                                platform::Watch owner, Update update, double speed) {
  rate_ = speed;
  state_->update = std::move(update);
  state_->frequency = &frequency;
  if (isAnimated()) return;
  stop();
  events_ = &events;
  owner_ = std::move(owner);
  state_->animated = true;
  listener_ = events.frame.add(
      [state = state_](const platform::FrameEvent& frame) { state->onFrame(frame.timeMs); },
      owner_);
}

void ModifierAnimation::stop() {
  // Once the owner has ended the listener is inert already, and its events may be gone.
  if (events_ && listener_ != 0 && (owner_.empty() || owner_.alive())) {
    events_->frame.remove(listener_);
  }
  events_ = nullptr;
  listener_ = 0;
  state_->animated = false;
}

bool ModifierAnimation::isAnimated() const {
  return state_->animated && (owner_.empty() || owner_.alive());
}

double ModifierAnimation::next() const { return state_->next; }

}  // namespace vostrel::typeloom
