#pragma once
// The keyboard focus: at most one text field edits at a time. Giving the focus to a field ends
// the editing of the one that had it (its Ended event first, then the new field's Began), and
// turns the window's text input on; clearing it ends the editing and turns text input off.
// A touch that begins where nothing takes it (tapping beside the fields) clears the focus too.
//
// It routes typed text, "deleteBack" and "enter" to the focused field and consumes those keys
// (the release of an "enter" that submitted as well, even when the submission took the focus
// away), so it is made before any key listener that should not see them. It lives within the
// Runtime's lifetime.
#include "platform/display/shapes.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"

namespace platform {

class TextField;

class KeyboardFocus {
 public:
  explicit KeyboardFocus(Runtime& runtime);
  ~KeyboardFocus();
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // nullptr clears the focus. Giving it to the field that has it changes nothing.
  void setFocus(TextField* field);
  void clear() { setFocus(nullptr); }
  TextField* focused() const { return focus_.get(); }

  const Lifetime& lifetime() const { return lifetime_; }

 private:
  bool onKey(const KeyEvent& event);
  void onText(const TextInputEvent& event);
  void onFrame();
  void catchTouchesBeside(bool on);

  Runtime& runtime_;
  Ref<TextField> focus_;
  Ref<Rect> catcher_;  // under everything on the stage while a field has the focus
  bool swallowEnterRelease_ = false;
  Lifetime lifetime_;
};

}  // namespace platform
