#pragma once
// The blood filter on the display: the effects library's heartbeat filter (pulsing red
// vignette, heartbeat and breathing loops) in the filter's own group at the bottom of the HUD.
#include <memory>

#include "battle/control/blood_filter.hpp"
#include "fx/effects.hpp"
#include "fx/heart_beat.hpp"
#include "platform/display/group.hpp"
#include "services/audio.hpp"

namespace vostrel::battle {

class BloodFilterLayer final : public BloodFilterView {
 public:
  BloodFilterLayer(fx::Effects& effects, dorvex::Audio& audio, platform::Group& group)
      : effects_(effects), audio_(audio), group_(group) {}
  ~BloodFilterLayer() override { stopHeartbeat(); }
  BloodFilterLayer(const BloodFilterLayer&) = delete;
  BloodFilterLayer& operator=(const BloodFilterLayer&) = delete;

  void startHeartbeat() override;
  void stopHeartbeat() override;
  // The running filter's vignette; none when no filter runs.
  platform::Image* vignette() const { return beat_ ? beat_->image() : nullptr; }

 private:
  fx::Effects& effects_;
  dorvex::Audio& audio_;
  platform::Group& group_;
  std::unique_ptr<fx::HeartBeatFilter> beat_;
};

// The scene's `bloodFilterView` and `bloodFilter`: the group, added to the HUD layer, and the
// control working on it. The layer must outlive the control; both go with the scene.
struct BloodFilterHud {
  platform::Group* view = nullptr;
  std::unique_ptr<BloodFilterLayer> layer;
  std::unique_ptr<BloodFilter> control;
};
BloodFilterHud drawBloodFilter(fx::Effects& effects, dorvex::Audio& audio,
                               platform::Group& hudLayer);

}  // namespace vostrel::battle
