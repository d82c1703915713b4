#pragma once
// The one-line text entry of the player name, the secret code, the mail editor and the agent
// search: the platform text field with a byte cap that keeps whole UTF-8 characters, inside a
// highlight frame that pulses from opaque to clear and back, and a label beside it that gives
// or takes the keyboard focus.
//
// The end of an edit (the focus leaving) or a submission (the enter key) hands the text over
// once; a second hand-over waits until the screen has settled the first (settle), so taking
// the focus while handling the text hands nothing over again. While an alert or a confirmation
// shows the field keeps its text and hands nothing over. Once closed (the screen leaving) it
// hands nothing over at all.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/text_field.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::ui {

struct TextEntryOptions {
  double x = 0, y = 0;  // the field's centre in the parent
  double width = 260, height = 39;
  std::string font{};  // "" the platform's text face
  double fontSize = 25;
  std::size_t maxBytes = 0;  // 0: no cap
  std::string text{};        // as given, cut to the cap
  std::string enterKey = "Enter";  // the label's text key
  bool neonLabel = false;          // the label flickers
};

class TextEntry {
 public:
  static constexpr double kPulseMs = 3000;
  static constexpr double kLabelGap = 12;  // between the field's right edge and the label

  using HandOver = std::function<void(const std::string& text)>;

  // Builds the frame, the field and the label into `parent`. A tap on the label takes the focus
  // away when the field has it; otherwise it runs `onIdleEnter`, by default giving the field
  // the focus.
  TextEntry(Ui& ui, platform::KeyboardFocus& keyboard, Random& random, platform::Group& parent,
            TextEntryOptions options, HandOver onHandOver, std::function<void()> onIdleEnter = {});
  ~TextEntry();
  TextEntry(const TextEntry&) = delete;
  TextEntry& operator=(const TextEntry&) = delete;

  const std::string& text() const;
  // Cut to the cap as an edit would be; hands nothing over.
  void setText(std::string_view text);
  // The field and its frame shown or hidden; hiding takes the focus away first.
  void show(bool shown);
  bool isShown() const;
  bool hasFocus() const;
  void focus();
  void blur();
  // Whether a hand-over is still being dealt with.
  bool isHandling() const { return handling_; }
  // The hand-over has been dealt with: the next end of an edit hands the text over again.
  void settle() { handling_ = false; }
  // No more hand-overs; the focus goes, silently.
  void close();

  platform::TextField* field() const { return field_.get(); }
  platform::Text* enterLabel() const { return label_.get(); }
  platform::Rect* highlight() const { return frame_.get(); }

 private:
  void onInput(const platform::TextFieldEvent& event);
  void tapLabel();
  bool dialogShown() const;

  Ui& ui_;
  platform::KeyboardFocus& keyboard_;
  std::size_t maxBytes_;
  HandOver onHandOver_;
  std::function<void()> onIdleEnter_;
  platform::Ref<platform::Rect> frame_;
  platform::Ref<platform::TextField> field_;
  platform::Ref<platform::Text> label_;
  Touchable labelTouch_;
  std::string kept_;  // the text as last accepted, restored over edits made under a dialog
  bool handling_ = false;
  bool closed_ = false;
  platform::Lifetime lifetime_;  // the field's listener, which goes with the entry
};

}  // namespace vostrel::ui
