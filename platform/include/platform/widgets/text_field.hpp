#pragma once
// A single-line text field, its local origin at its centre. It edits while it holds the
// keyboard focus (see KeyboardFocus): typed text goes in at the end, "deleteBack" takes off
// the last whole character and "enter" submits. A tap on the field takes the focus.
//
// A byte cap (maxBytes) cuts whatever would go past it to the longest run of whole characters
// that fits, so a multi-byte character is never split; a numeric field keeps only the digits
// of what is typed. Changes the field refuses entirely raise no event.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

struct TextFieldOptions {
  double width = 200, height = 30;
  std::string text;
  std::string placeholder;  // shown in its own colour while the field is empty
  bool numeric = false;
  std::size_t maxBytes = 0;  // 0: no cap
};

enum class EditPhase { Began, Editing, Ended, Submitted };

struct TextFieldEvent {
  EditPhase phase = EditPhase::Began;
  std::string text;  // the field's text after the event
  TextField* field = nullptr;
};

class TextField : public Group {
 public:
  TextField(Runtime& runtime, KeyboardFocus& keyboard, const TextFieldStyle& style,
            TextFieldOptions options);

  Signal<void(const TextFieldEvent&)> input{"text field listener"};

  const std::string& text() const { return text_; }
  // As given, whatever the cap and mode; raises no event.
  void setText(std::string_view text);
  void setPlaceholder(std::string_view placeholder);
  bool hasFocus() const;
  // Gives this field the keyboard focus, or takes it away when it has it.
  void takeFocus();
  void releaseFocus();

  double width() const override { return options_.width; }
  double height() const override { return options_.height; }

 private:
  friend class KeyboardFocus;
  void beginEditing();
  void endEditing();
  void type(std::string_view typed);
  void deleteBack();
  void submit();

  Container& makeBox();
  void emit(EditPhase phase);
  void refresh();
  void blink(double timeMs);

  Runtime& runtime_;
  Ref<KeyboardFocus> keyboard_;
  TextFieldStyle style_;
  TextFieldOptions options_;
  std::string text_;
  Container& clip_;
  Text& label_;
  Text& placeholder_;
  Rect& caret_;
  bool editing_ = false;
  double blinkStartMs_ = 0;
};

}  // namespace platform
