#pragma once
// The pinch detector on the display: an invisible rectangle over the visible screen that takes
// touches although it is not drawn, feeding them to the pinch rules and taking a touch from
// the board only while two fingers are down. Multitouch is switched on the touch input.
#include <memory>

#include "battle/control/pinch_gesture.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/input.hpp"

namespace vostrel::battle {

// The visible screen in content units, for the detector's size and place.
struct PinchArea {
  double centreX = 0, centreY = 0, width = 0, height = 0;
};

class PinchDetector final : public PinchInput {
 public:
  PinchDetector(platform::Group& layer, platform::TouchInput& input, PinchArea area);
  ~PinchDetector() override;
  PinchDetector(const PinchDetector&) = delete;
  PinchDetector& operator=(const PinchDetector&) = delete;

  PinchGesture& gesture() { return gesture_; }
  platform::Rect* area() const { return rect_.get(); }

  void setMultitouch(bool on) override { input_.setMultitouch(on); }
  void listen(bool on) override;
  void focus(long long touchId) override;
  void release(long long touchId) override;
  void remove() override;

 private:
  platform::TouchInput& input_;
  platform::Ref<platform::Rect> rect_;
  platform::ListenerId listener_ = 0;
  PinchGesture gesture_{*this};
};

// The scene's detector, disabled until its shield lifts.
std::unique_ptr<PinchDetector> makePinchGesture(platform::Group& layer,
                                                platform::TouchInput& input, PinchArea area);

}  // namespace vostrel::battle
