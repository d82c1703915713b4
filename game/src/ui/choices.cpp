// confirm, confirmNative and select.
#include <utility>

#include "core/i18n.hpp"
#include "util/patches_assert.hpp"
#include "ui/dialog_open.hpp"

namespace vostrel::ui {

namespace {
constexpr double kRowGap = 30;     // between the labels of a list
constexpr double kRowHeight = 50;  // the panel grows by this per option past the first
}  // namespace

// Left and right come back as 1 and 2, so only the right answer, OK, turns into true; Cancel and
// the back key give false.
ToolTipWindow& Dialogs::confirm(const Message& message, std::function<void(bool)> onClick) {
  return twoChoices(kConfirmShield, messageText(message, false, false), L("Cancel"), L("OK"),
                    [onClick = std::move(onClick)](int chosen) {
                      if (onClick) onClick(chosen == 2);
                    });
}

// The panel is 50 taller than its message, and the text sits 20 above the middle to leave room for
// the answers. A message 40 high gives a panel of 90 with both labels at y 30, 75 to either side
// of the centre.
ToolTipWindow& Dialogs::twoChoices(std::string_view shield, const std::string& text,
                                   const std::string& left, const std::string& right,
                                   std::function<void(int)> onChoice) {
  std::shared_ptr<Open> dialog = open(shield, text, kRowHeight, -20);
  ToolTipWindow& window = *dialog->window;
  const double y = dialog->messageHeight / 2 + 10;
  label(window.content(), left, 150, -75, y);
  label(window.content(), right, 150, 75, y);

  // Makes the click for one answer. Taps and keys each get their own, but all share the same
  // dialog, so whichever comes first wins and the rest find it answered.
  const auto answer = [this, alive = lifetime_.watch(), dialog, onChoice](int chosen) {
    return std::function<void()>([this, alive, dialog, onChoice, chosen] {
      // The lifetime must be asked first, because finish() works on this object's members.
      if (!alive.alive() || !finish(*dialog)) return;
      if (onChoice) onChoice(chosen);
    });
  };
  // The left area lies inside the content it measures, so both see the same box.
  Touchable leftArea = halfArea(*dialog, true, answer(1));
  Touchable rightArea = halfArea(*dialog, false, answer(2));
  // A key answers as a finger lifting from its answer would; with the panel gone, all the same.
  const auto key = [](Touchable area, std::function<void()> click) {
    // Should release() already have run the area's own click, the second click() stops in
    // finish(), so the choice is still reported once.
    return [area, click]() mutable {
      area.release(keyRelease());
      click();
    };
  };
  // The trap ids are kept with the dialog, since finish() gives back only what is listed there.
  trap(*dialog, services_.keys.trapBackButton(key(leftArea, answer(1))));
  trap(*dialog, services_.keys.trapConfirmButton(key(rightArea, answer(2))));
  return window;
}

void Dialogs::confirmNative(const Message& message, std::function<void(bool)> onClick) {
  // No window is passed, so this hold counts as open until the alert's result releases it by
  // number.
  const std::uint64_t hold = holdShield(kConfirmShield);
  services_.alerts.show(platform::device::AlertRequest{.title = messageText(message, false, false),
                                                       .message = "",
                                                       .buttons = {L("CANCEL"), L("OK")},
                                                       .textField = std::nullopt},
                        [this, alive = lifetime_.watch(), hold, onClick = std::move(onClick)](
                            const platform::device::AlertResult& result) {
                          if (alive.alive()) releaseShield(kConfirmShield, hold);
                          // Buttons are counted from 1 in the order given above, so 2 is OK. A
                          // result with another action than a click counts as false.
                          const bool ok = result.action == platform::device::AlertAction::Clicked &&
                                          result.index == 2;
                          if (onClick) onClick(ok);
                        });
}

ToolTipWindow* Dialogs::select(const Message& message, const std::vector<std::string>& options,
                               std::function<void(int)> onClick) {
  assertThat(!options.empty(), "select() needs at least one option");
  // The alert's own true or false is dropped: however it is answered, the choice reported is 1.
  if (options.size() == 1) {
    alert(message, options[0], [onClick = std::move(onClick)](bool) {
      if (onClick) onClick(1);
    });
    return nullptr;
  }
  const std::string text = messageText(message, false, false);
  if (options.size() == 2) {
    return &twoChoices(kSelectShield, text, options[0], options[1], std::move(onClick));
  }

  // Converted to double before the sums below, as negating an unsigned count would wrap round to a
  // huge number.
  const double n = static_cast<double>(options.size());
  // Three options add 100 to the height and put the message at y -45. With a message 40 high the
  // panel is 140, and the labels stand at -10, 20 and 50.
  std::shared_ptr<Open> dialog =
      open(kSelectShield, text, (n - 1) * kRowHeight, -(n - 1) * kRowHeight / 2 + 5);
  ToolTipWindow& window = *dialog->window;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    platform::Text& option = label(window.content(), options[i], 300, 0,
                                   dialog->messageHeight / 2 + (position - 2) * kRowGap);
    touchable(services_, option,
              [this, alive = lifetime_.watch(), dialog, onClick,
               position](const platform::TouchEvent&) -> TouchAnswer {
                // The dialog is finished before the callback runs, so onClick may open the next
                // one without meeting this one's traps or hold.
                if (!alive.alive() || !finish(*dialog)) return std::nullopt;
                if (onClick) onClick(position);
                return std::nullopt;
              });
  }
  // The keys are swallowed: neither picks an option, nor may they close the overlay beneath.
  trap(*dialog, services_.keys.trapBackAndConfirmButton([] {}));
  return &window;
}

}  // namespace vostrel::ui
