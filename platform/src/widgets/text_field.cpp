/*
 * A single-line text input with placeholder, blinking caret and optional digit and length limits.
 * A touch asks KeyboardFocus for the focus; beginEditing and endEditing switch editing_, without
 * which type, deleteBack and submit do nothing. Edits change text_, then refresh lays out label
 * and caret, and only then does emit tell listeners, so they find the field already up to date.
 */
#include "platform/widgets/text_field.hpp"

#include <algorithm>
#include <cmath>

#include "platform/widgets/utf8_edit.hpp"

namespace platform {
namespace {

// Keeps ASCII digits only: "-1.5a" becomes "15", so signs and decimal points are lost too.
std::string digitsOf(std::string_view typed) {
  std::string digits;
  for (char c : typed) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

TextOptions lineOptions(const TextFieldStyle& style) {
  TextOptions options;
  options.font = style.font;
  options.fontSize = style.fontSize;
  return options;
}

}  // namespace

// The initialisers read options_, not the moved-from options, and makeBox needs style_ and
// options_ set before it runs.
TextField::TextField(Runtime& runtime, KeyboardFocus& keyboard, const TextFieldStyle& style,
                     TextFieldOptions options)
    : runtime_(runtime),
      keyboard_(keyboard),
      style_(style),
      options_(std::move(options)),
      text_(options_.text),
      clip_(makeBox()),
      label_(clip_.add<Text>(lineOptions(style_))),
      placeholder_(clip_.add<Text>(lineOptions(style_))),
      caret_(clip_.add<Rect>(style_.caretWidth,
                             std::min(style_.fontSize * 1.2, options_.height - 4))) {
  for (Text* line : {&label_, &placeholder_}) {
    line->anchorX = 0;
    line->x = -options_.width / 2 + style_.padding;
  }
  label_.setFillColor(style_.text);
  placeholder_.setFillColor(style_.placeholder);
  placeholder_.setText(options_.placeholder);
  caret_.anchorX = 0;
  caret_.setFillColor(style_.caret);
  caret_.isVisible = false;
  refresh();

  // A touch on the field is the field's: the first one gives it the keyboard.
  touch.add([this](const TouchEvent& event) {
    if (event.phase == TouchPhase::Began && !hasFocus()) takeFocus();
    return true;
  });
  // This listener captures the field but is registered with the runtime, hence the lifetime watch
  // passed along.
  runtime_.events().frame.add([this](const FrameEvent& event) { blink(event.timeMs); },
                              lifetime().watch());
}

Container& TextField::makeBox() {
  auto& background = add<Rect>(options_.width, options_.height);
  background.setFillColor(style_.background);
  background.setStrokeColor(style_.stroke);
  background.strokeWidth = style_.strokeWidth;
  if (style_.backgroundHidden) {
    background.isVisible = false;
    background.isHitTestable = true;
  }
  return add<Container>(options_.width, options_.height);
}

// Applies neither the numeric filter nor maxBytes, and emits no event; those belong to typing.
void TextField::setText(std::string_view text) {
  text_ = std::string(text);
  refresh();
}

void TextField::setPlaceholder(std::string_view placeholder) { placeholder_.setText(placeholder); }

bool TextField::hasFocus() const {
  const KeyboardFocus* keyboard = keyboard_.get();
  return keyboard && keyboard->focused() == this;
}

void TextField::takeFocus() {
  if (KeyboardFocus* keyboard = keyboard_.get()) keyboard->setFocus(this);
}

void TextField::releaseFocus() {
  // hasFocus has already shown that the keyboard is there.
  if (hasFocus()) keyboard_->clear();
}

void TextField::beginEditing() {
  editing_ = true;
  blinkStartMs_ = runtime_.now();
  refresh();
  emit(EditPhase::Began);
}

void TextField::endEditing() {
  // A repeated call emits no second Ended.
  if (!editing_) return;
  editing_ = false;
  refresh();
  emit(EditPhase::Ended);
}

void TextField::type(std::string_view typed) {
  if (!editing_) return;
  const std::string accepted = options_.numeric ? digitsOf(typed) : std::string(typed);
  if (accepted.empty()) return;
  std::string edited = text_ + accepted;
  // A maxBytes of 0 means no limit. With a limit of 5, "abcd" plus a two-byte "é" makes 6 bytes;
  // the cut falls between characters, leaving "abcd", so the check below returns without an event.
  if (options_.maxBytes > 0 && edited.size() > options_.maxBytes) {
    edited = std::string(utf8::prefixWithin(edited, options_.maxBytes));
  }
  if (edited == text_) return;
  text_ = std::move(edited);
  blinkStartMs_ = runtime_.now();  // the caret stays lit while typing
  refresh();
  emit(EditPhase::Editing);
}

void TextField::deleteBack() {
  if (!editing_ || text_.empty()) return;
  text_ = std::string(utf8::withoutLastCharacter(text_));
  blinkStartMs_ = runtime_.now();
  refresh();
  emit(EditPhase::Editing);
}

// Editing stays on after submitting; ending it takes a separate endEditing.
void TextField::submit() {
  if (editing_) emit(EditPhase::Submitted);
}

void TextField::emit(EditPhase phase) { input.emit(TextFieldEvent{phase, text_, this}); }

void TextField::refresh() {
  label_.setText(text_);
  placeholder_.isVisible = text_.empty();
  // A text longer than the field slides left so that its end and the caret stay in view.
  const double left = -options_.width / 2 + style_.padding;
  // Width 200, padding 10 and caret 2 give left -90 and room 178. Text measuring 200 moves the
  // label to -112 and the caret to 88, so the caret ends at 90, right at the padding.
  const double room = options_.width - 2 * style_.padding - style_.caretWidth;
  const double measured = text_.empty() ? 0 : label_.measuredWidth();
  label_.x = left - std::max(0.0, measured - room);
  caret_.x = label_.x + measured;
  caret_.isVisible = editing_;
}

void TextField::blink(double timeMs) {
  if (!editing_) return;
  // At least 1, since fmod by zero gives no number. With a period of 500, the caret is lit for the
  // first 500 ms after blinkStartMs_ and dark for the next 500.
  const double period = std::max(1.0, style_.caretBlinkMs);
  caret_.isVisible = std::fmod(std::max(0.0, timeMs - blinkStartMs_), 2 * period) < period;
}

}  // namespace platform
