#pragma once
// Alter mode: on an editable sheet of a hero with several forms, a round button over the boost
// ring asks to switch to the next form. It turns while asked and while the request runs; the
// server's new record is stored and the sheet is built anew in the new form. A failure is
// alerted and the sheet is built anew unchanged.
#include <optional>
#include <vector>

#include "platform/display/image.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/json.hpp"
#include "platform/tween.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

struct SheetContext;

// The form after `current` in the list, the first after the last and when `current` is not in
// it; nothing for fewer than two forms.
std::optional<int> nextAlterForm(const std::vector<int>& forms, int current);

class SheetAlterButton {
 public:
  static constexpr double kSize = 64;
  static constexpr double kTurnMs = 2000;
  static constexpr double kUprightMs = 1000;
  static constexpr const char* kAskKey = "Change %(name)s's Mode?";
  static constexpr const char* kService = "user";
  static constexpr const char* kAction = "setAlterMode";

  SheetAlterButton(SheetContext& sheet, platform::Group& into, platform::Point at, int nextForm);
  SheetAlterButton(const SheetAlterButton&) = delete;
  SheetAlterButton& operator=(const SheetAlterButton&) = delete;

  platform::Image* button() const { return button_.get(); }
  int nextForm() const { return nextForm_; }
  bool turning() const { return !turn_.empty(); }

 private:
  void tapped();
  void answered(bool ok);
  void replied(const std::string& err, const platform::Json& result);
  void startTurning();
  void stopTurning();

  SheetContext& sheet_;
  int nextForm_;
  bool busy_ = false;  // asked or sent: further taps wait for the answer
  platform::Ref<platform::Image> button_;
  platform::TweenHandle turn_;
  ui::Touchable touch_;
};

}  // namespace vostrel::overlays
