#pragma once
// The danger pulse of the battle scene: a red, additive picture over the whole screen that
// swells again and again, with the heart and breathing sounds looping under it until stop().
#include "services/audio.hpp"
#include "fx/effects.hpp"
#include "platform/display/image.hpp"

namespace vostrel::fx {

class HeartBeatFilter {
 public:
  // Starts the sounds and adds the picture on top of `parent`.
  HeartBeatFilter(Effects& effects, dorvex::Audio& audio, platform::Group& parent);
  HeartBeatFilter(const HeartBeatFilter&) = delete;
  HeartBeatFilter& operator=(const HeartBeatFilter&) = delete;

  // Stops the sounds the cues started (none when effects are muted) and fades the picture out
  // in 300 ms, then removes it. Calling it again does nothing.
  void stop();

  platform::Image* image() const { return image_.get(); }

 private:
  platform::Tweens& tweens_;
  dorvex::Audio& audio_;
  platform::Channel heart_, breathing_;
  platform::Ref<platform::Image> image_;
  bool stopped_ = false;
};

}  // namespace vostrel::fx
