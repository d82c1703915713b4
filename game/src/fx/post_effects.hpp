#pragma once
// Live post effects: a group that every frame throws its still away and takes a new capture of
// a base group (or of the whole stage) through a filter. Each frame holds exactly one still; a
// capture costs a full redraw of the base, so these run for short moments only (banners,
// cut-ins, skill animations, the TV switch-on).
//
// A PostEffect runs until endPostEffect(), or until it leaves the display with its base.
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "platform/events.hpp"
#include "platform/signal.hpp"

namespace vostrel::fx {

class PostEffect : public platform::Group {
 public:
  // The per-frame listener on the runtime's frame event; 0 once unregistered.
  platform::ListenerId onFrameUpdater = 0;

  // Registers `step` as the frame listener, tied to this group's lifetime so that a group
  // removed with its base leaves nothing running.
  void listen(platform::Events& events, std::function<void(const platform::FrameEvent&)> step);
  // Unregisters the listener; calling it again does nothing.
  void stopListening();

 private:
  platform::Events* events_ = nullptr;
};

// Scan lines and two static layers under a chromatically shifted, slightly transparent still.
// Inserted on top of `base` (without one, on the stage, capturing the whole stage), at the
// centre.
PostEffect& startTVPostEffect(Effects& effects, platform::Group* base = nullptr);
// A zoom blur that grows by 0.05 a frame, for as long as the effect runs.
PostEffect& startZoomPostEffect(Effects& effects, platform::Group& base);
// The same effect as startZoomPostEffect.
PostEffect& startZoomInEffect(Effects& effects, platform::Group& base);
// The base's colours inverted.
PostEffect& startInvertPostEffect(Effects& effects, platform::Group& base);
// A plain group on the stage that, while visible, shows the base through a median or a sepia
// filter at full alpha. No stop of their own: they run until the group is removed.
platform::Group& startMedianPostEffect(Effects& effects, platform::Group& base);
platform::Group& startSepiaPostEffect(Effects& effects, platform::Group& base);

// Unregisters the frame listener and removes the group with everything in it. Safe right after
// the start, before any frame has run.
void endPostEffect(PostEffect& effect);

}  // namespace vostrel::fx
