/*
 * Shows a tooltip while an attached object is pressed. attach() puts a listener on the object that
 * hands each touch to touched(), which opens the panel on the press and closes it on release or
 * when the finger leaves. tip_ holds the one open panel, so a new press replaces it.
 */
#include "overlays/character/sheet_press_tip.hpp"

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"

#include <utility>

namespace vostrel::overlays {

PressTip::PressTip(ui::Ui& ui, PressTipLook look, Fill fill)
    : ui_(ui), look_(look), fill_(std::move(fill)) {}

PressTip::PressTip(ui::Ui& ui, PressTipLook look, std::string text)
    : PressTip(ui, look, Fill{}) {
  // The fill reads text_ through this, which holds because a tip can't be copied or moved.
  text_ = std::move(text);
  fill_ = [this](platform::Group& content, const PressTipLook& shape) {
    auto& words = content.add<platform::Text>(
        platform::TextOptions{.text = text_,
                              .font = std::string(fonts().text),
                              .fontSize = kTextSize,
                              .width = shape.width - 2 * kTextMargin,
                              .align = platform::TextAlign::Left});
    words.setFillColor(hexColor(colors::white));
  };
}

PressTip::~PressTip() {
  // Ended first, so that a listener left on an object finds its watch dead and doesn't touch this
  // tip.
  lifetime_.end();
  close();
}

void PressTip::attach(platform::DisplayObject& object) {
  const platform::Watch alive = lifetime_.watch();
  object.touch.add([this, alive, &object](const platform::TouchEvent& event) {
    return alive.alive() && touched(object, event);
  });
}

bool PressTip::touched(platform::DisplayObject& object, const platform::TouchEvent& event) {
  platform::TouchInput& touches = ui_.services().runtime.touches();
  switch (event.phase) {
    case platform::TouchPhase::Began:
      // The focus sends this finger's later events here even once it is off the object; without it
      // the leaving and the lift could be missed.
      touches.setFocus(&object, event.id);
      open(event);
      break;
    case platform::TouchPhase::Moved:
      if (!object.contentBounds().contains({event.x, event.y})) close();
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
      close();
      touches.setFocus(nullptr, event.id);
      break;
  }
  return true;
}

void PressTip::open(const platform::TouchEvent& event) {
  close();
  const double middle = ui_.services().runtime.screenBounds().centre().x;
  // With the middle at 240 and besideTouch 120, a press at 100 gives 220 and one at 400 gives 280.
  const double side = event.x < middle ? look_.besideTouch : -look_.besideTouch;
  tip_.emplace(ui_.showToolTip({.width = look_.width,
                                .height = look_.height,
                                .x = event.x + side,
                                .y = event.y - look_.aboveTouch}));
  if (fill_) fill_(tip_->content, look_);
}

void PressTip::close() {
  if (!tip_) return;
  tip_->close();
  tip_.reset();
}

}  // namespace vostrel::overlays
