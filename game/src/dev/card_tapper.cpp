/*
 * Asks on every frame whether the card stands, and injects a touch at the screen's centre when the
 * watch says the tap is due.
 */
#include "dev/card_tapper.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::dev {

// `ui` is captured by reference and must outlive the tapper; the shield's name is copied.
CardTapper::CardTapper(platform::Runtime& runtime, const ui::Ui& ui, std::string shield)
    : CardTapper(
          runtime, [&ui, shield] { return ui.isShowShield(shield); }, shield) {}

CardTapper::CardTapper(platform::Runtime& runtime, std::function<bool()> standing,
                       std::string what)
    : runtime_(runtime), standing_(std::move(standing)), what_(std::move(what)) {
  runtime_.events().frame.add([this](const platform::FrameEvent& e) { onFrame(e.timeMs); },
                              lifetime_.watch());
}

void CardTapper::onFrame(double nowMs) {
  if (!shown_.due(standing_(), nowMs)) return;
  ++tapped_;
  platform::print("INFO", "dev battle", "tapped", what_);
  const platform::Point centre = runtime_.screenBounds().centre();
  // Began and Ended share one id and one point, so together they make a tap and not a drag.
  runtime_.injectTouch(kTouchId, platform::TouchPhase::Began, centre.x, centre.y);
  runtime_.injectTouch(kTouchId, platform::TouchPhase::Ended, centre.x, centre.y);
}

}  // namespace vostrel::dev
