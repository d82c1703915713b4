/*
 * Builds a face and a label from the style and turns touches into pressed and released signals.
 * Touches go through the press tracker, whose step decides both the look and the signal. The face
 * keeps the kind chosen at construction, and showPressed relies on that when it recolours or swaps
 * textures.
 */
#include "platform/widgets/button.hpp"

#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"

namespace platform {

Button::Button(Runtime& runtime, const ButtonStyle& style, std::string_view label)
    : runtime_(runtime), style_(style), face_(makeFace()), label_(makeLabel(label)) {
  showPressed(false);
  touch.add([this](const TouchEvent& event) { return onTouch(event); });
}

// An Image face without a texture falls through to the same invisible area as None.
DisplayObject& Button::makeFace() {
  const double w = style_.width, h = style_.height;
  switch (style_.face) {
    case ButtonFace::Rect:
      return add<Rect>(w, h);
    case ButtonFace::RoundedRect:
      return add<RoundedRect>(w, h, style_.cornerRadius);
    case ButtonFace::Image:
      if (style_.image) return add<Image>(style_.image, w, h);
      break;
    case ButtonFace::None:
      break;
  }
  // Nothing to see, but the whole box still takes touches.
  auto& area = add<Rect>(w, h);
  area.isVisible = false;
  area.isHitTestable = true;
  return area;
}

// Coordinates run from the button's centre. With width 200 and padding 10, a left label starts at
// x = -90 and a right one ends at 90.
Text& Button::makeLabel(std::string_view label) {
  TextOptions options;
  options.text = std::string(label);
  options.font = style_.font;
  options.fontSize = style_.fontSize;
  auto& text = add<Text>(options);
  switch (style_.labelAlign) {
    case TextAlign::Left:
      text.anchorX = 0;
      text.x = -style_.width / 2 + style_.labelPadding;
      break;
    case TextAlign::Right:
      text.anchorX = 1;
      text.x = style_.width / 2 - style_.labelPadding;
      break;
    case TextAlign::Center:
      break;
  }
  return text;
}

void Button::setLabel(std::string_view label) { label_.setText(label); }

void Button::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  alpha = enabled ? 1 : style_.disabledAlpha;
  // Disabling in mid-press gives the finger up, so its later lift emits no released, even if the
  // button is enabled again first.
  if (!enabled) {
    tracker_.abandon(runtime_.touches());
    showPressed(false);
  }
}

bool Button::onTouch(const TouchEvent& event) {
  if (!enabled_) return false;
  const Bounds box{-style_.width / 2, -style_.height / 2, style_.width / 2, style_.height / 2};
  switch (tracker_.track(runtime_.touches(), *this, event, box)) {
    case PressTracker::Step::None:
      // While one finger is pressing, a second one is swallowed here; with no press under way, a
      // stray move or lift is passed on.
      return tracker_.tracking();
    case PressTracker::Step::Pressed:
      showPressed(true);
      pressed.emit(event);
      break;
    case PressTracker::Step::Entered:
      showPressed(true);
      break;
    case PressTracker::Step::Left:
    // Lifting outside the box or a cancelled touch ends up here, without released.
    case PressTracker::Step::Abandoned:
      showPressed(false);
      break;
    case PressTracker::Step::Released:
      showPressed(false);
      released.emit(event);
      break;
    case PressTracker::Step::Moved:
      break;
  }
  return true;
}

void Button::showPressed(bool down) {
  label_.setFillColor(down ? style_.labelOverColor : style_.labelColor);
  if (style_.face == ButtonFace::Rect || style_.face == ButtonFace::RoundedRect) {
    face_.setFillColor(down ? style_.overFill : style_.fill);
    face_.setStrokeColor(style_.stroke);
    face_.strokeWidth = style_.strokeWidth;
  } else if (style_.face == ButtonFace::Image && style_.image) {
    // The cast holds because makeFace builds an Image under this same condition.
    auto& image = static_cast<Image&>(face_);
    image.setTexture(down && style_.overImage ? style_.overImage : style_.image);
  }
}

}  // namespace platform
