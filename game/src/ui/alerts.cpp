// alert and alertNative.
#include <utility>

#include "core/i18n.hpp"
#include "ui/dialog_open.hpp"

namespace vostrel::ui {

ToolTipWindow* Dialogs::alert(const Message& message, std::function<void(bool)> onClick) {
  return alert(message, L("OK"), std::move(onClick));
}

// Returns null when the text goes to the native alert, so callers can't count on a window. onClick
// receives false on either route.
ToolTipWindow* Dialogs::alert(const Message& message, std::string buttonLabel,
                              std::function<void(bool)> onClick) {
  const std::string text = messageText(message, true, services_.developerMode);
  // size() counts bytes, so text in UTF-8 with accented letters reaches the limit with fewer
  // characters. A text of exactly the limit is still drawn.
  if (text.size() > kLongestDrawnAlert) {
    alertNative(text, [onClick = std::move(onClick)] {
      if (onClick) onClick(false);
    });
    return nullptr;
  }

  std::shared_ptr<Open> dialog = open(kAlertShield, text, 50, -20);
  ToolTipWindow& window = *dialog->window;
  label(window.content(), buttonLabel, 300, 0, dialog->messageHeight / 2 + 10);

  // Shared by the tap and the key trap. The lifetime test comes first, so finish isn't reached
  // once the Dialogs has gone, and onClick runs only when finish returns true.
  const std::function<void()> answer = [this, alive = lifetime_.watch(), dialog, onClick] {
    if (!alive.alive() || !finish(*dialog)) return;
    if (onClick) onClick(false);
  };
  // A tap anywhere on the panel closes it; taps beside it fall on the shield.
  Touchable press =
      touchable(services_, window, [answer](const platform::TouchEvent&) -> TouchAnswer {
        answer();
        return std::nullopt;
      });
  // One key press can reach answer twice, through the release and directly; finish's result
  // decides each time whether onClick runs.
  trap(*dialog, services_.keys.trapBackAndConfirmButton([press, answer]() mutable {
    // As a finger lifting from the panel would; with the panel gone, the answer all the same.
    press.release(keyRelease());
    answer();
  }));
  return &window;
}

void Dialogs::alertNative(const Message& message, std::function<void()> onClick) {
  // Taken before the alert shows. The callback keeps the number so that it releases this very
  // hold.
  const std::uint64_t hold = holdShield(kAlertShield);
  services_.alerts.show(platform::device::AlertRequest{.title = messageText(message, true, services_.developerMode),
                                                       .message = "",
                                                       .buttons = {L("OK")},
                                                       .textField = std::nullopt},
                        [this, alive = lifetime_.watch(), hold,
                         onClick = std::move(onClick)](const platform::device::AlertResult&) {
                          // Only the shield depends on the Dialogs still being there; onClick runs
                          // even when it has gone, unlike in the drawn alert.
                          if (alive.alive()) releaseShield(kAlertShield, hold);
                          if (onClick) onClick();
                        });
}

}  // namespace vostrel::ui
