#include "platform/widgets/keyboard_focus.hpp"

#include "platform/widgets/text_field.hpp"

namespace platform {

KeyboardFocus::KeyboardFocus(Runtime& runtime) : runtime_(runtime) {
  Events& events = runtime_.events();
  const Watch owner = lifetime_.watch();
  events.key.add([this](const KeyEvent& event) { return onKey(event); }, owner);
  events.textInput.add([this](const TextInputEvent& event) { onText(event); }, owner);
  events.frame.add([this](const FrameEvent&) { onFrame(); }, owner);
}

KeyboardFocus::~KeyboardFocus() {
  lifetime_.end();
  if (catcher_) {
    catcher_->removeSelf();
    runtime_.events().setTextInputActive(false);
  }
}

void KeyboardFocus::setFocus(TextField* field) {
  TextField* old = focus_.get();
  if (old == field) {
    // A field that was removed while it had the focus leaves text input on; drop it now.
    if (!field) onFrame();
    return;
  }
  focus_ = Ref<TextField>(field);
  runtime_.events().setTextInputActive(field != nullptr);
  catchTouchesBeside(field != nullptr);
  if (old) old->endEditing();
  // The old field's listener may have moved the focus on already.
  if (field && focus_.get() == field) field->beginEditing();
}

bool KeyboardFocus::onKey(const KeyEvent& event) {
  const bool enter = event.keyName == "enter";
  if (enter && event.phase == KeyPhase::Up && swallowEnterRelease_) {
    swallowEnterRelease_ = false;
    return true;
  }
  TextField* field = focus_.get();
  if (!field) return false;
  if (enter) {
    if (event.phase == KeyPhase::Down) {
      swallowEnterRelease_ = true;
      field->submit();
    }
    return true;
  }
  if (event.keyName == "deleteBack") {
    if (event.phase == KeyPhase::Down) field->deleteBack();
    return true;
  }
  return false;
}

void KeyboardFocus::onText(const TextInputEvent& event) {
  if (TextField* field = focus_.get()) field->type(event.text);
}

void KeyboardFocus::onFrame() {
  if (focus_.get() || !catcher_) return;
  // The focused field has left the display.
  catchTouchesBeside(false);
  runtime_.events().setTextInputActive(false);
}

void KeyboardFocus::catchTouchesBeside(bool on) {
  if (!on) {
    if (Rect* catcher = catcher_.get()) catcher->removeSelf();
    catcher_.reset();
    return;
  }
  if (catcher_) return;
  // Under everything else, so it only hears touches that nothing above it took; and larger
  // than the content area, to cover the letterbox bars.
  const auto& options = runtime_.options();
  auto& catcher = runtime_.stage().add<Rect>(3.0 * options.contentWidth, 3.0 * options.contentHeight);
  catcher.x = options.contentWidth / 2.0;
  catcher.y = options.contentHeight / 2.0;
  catcher.isVisible = false;
  catcher.isHitTestable = true;
  catcher.name = "keyboard focus catcher";
  catcher.toBack();
  catcher.touch.add([this](const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) clear();
    return false;
  });
  catcher_ = Ref<Rect>(catcher);
}

}  // namespace platform
