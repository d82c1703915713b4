#include "dev/card_tapper.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dev {

CardTapper::CardTapper(platform::Runtime& runtime, const ui::Ui& ui, std::string shield)
    : runtime_(runtime), ui_(ui), shield_(std::move(shield)) {
  runtime_.events().frame.add([this](const platform::FrameEvent& e) { onFrame(e.timeMs); },
                              lifetime_.watch());
}

void CardTapper::onFrame(double nowMs) {
  if (!shown_.due(ui_.isShowShield(shield_), nowMs)) return;
  ++tapped_;
  platform::print("INFO", "dev battle", "tapped", shield_);
  const platform::Point centre = runtime_.screenBounds().centre();
  runtime_.injectTouch(kTouchId, platform::TouchPhase::Began, centre.x, centre.y);
  runtime_.injectTouch(kTouchId, platform::TouchPhase::Ended, centre.x, centre.y);
}

}  // namespace vostrel::dev
