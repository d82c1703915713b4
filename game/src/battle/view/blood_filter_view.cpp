#include "battle/view/blood_filter_view.hpp"

namespace vostrel::battle {

void BloodFilterLayer::startHeartbeat() {
  stopHeartbeat();
  beat_ = std::make_unique<fx::HeartBeatFilter>(effects_, audio_, group_);
}

void BloodFilterLayer::stopHeartbeat() {
  if (!beat_) return;
  // The vignette fades out and removes itself on the tweens; nothing here waits for it.
  beat_->stop();
  beat_.reset();
}

BloodFilterHud drawBloodFilter(fx::Effects& effects, dorvex::Audio& audio,
                               platform::Group& hudLayer) {
  BloodFilterHud hud;
  hud.view = &hudLayer.add<platform::Group>();
  hud.view->name = "bloodFilter";
  hud.layer = std::make_unique<BloodFilterLayer>(effects, audio, *hud.view);
  hud.control = std::make_unique<BloodFilter>(*hud.layer);
  return hud;
}

}  // namespace vostrel::battle
