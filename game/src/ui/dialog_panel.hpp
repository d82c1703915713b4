#pragma once
// The dialogs that ask the player something: alert, confirm and select, drawn on the dialog
// panel over a named shield, and the device's own alerts for alertNative and confirmNative
// (and for alerts too long to draw). Each reports the player's choice once, through the
// callback given last.
//
// While a drawn dialog is open it traps the back and enter keys, so that they answer it rather than close the overlay beneath. Two dialogs of one kind share
// their shield by name; closing one leaves the shield and the keys to the other while it is
// still open: a dialog takes away only its own key traps, and the last open dialog of a
// shield hides it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/game_keys.hpp"
#include "platform/json.hpp"
#include "ui/shields.hpp"
#include "ui/tooltip.hpp"
#include "ui/touchable.hpp"

namespace vostrel::ui {

inline constexpr std::string_view kAlertShield = "message_shield_alert";
inline constexpr std::string_view kConfirmShield = "message_shield_confirm";
inline constexpr std::string_view kSelectShield = "message_shield_select";

// Longer messages, counted in bytes, go to the device's alert.
inline constexpr std::size_t kLongestDrawnAlert = 200;

// A message of any kind: texts as they are, anything else as its text form (null is "nil");
// alerts show records and lists as the developer dump, empty outside developer builds.
using Message = platform::Json;
std::string messageText(const Message& message, bool dumpRecords, bool developerMode);

class Dialogs {
 public:
  Dialogs(const Services& services, Shields& shields) : services_(services), shields_(shields) {}
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  // onClick(false) when the player closes it. Null when the device's alert took it.
  ToolTipWindow* alert(const Message& message, std::function<void(bool)> onClick = {});
  ToolTipWindow* alert(const Message& message, std::string buttonLabel,
                       std::function<void(bool)> onClick = {});
  void alertNative(const Message& message, std::function<void()> onClick = {});
  // onClick(true) for OK (enter), onClick(false) for Cancel (back).
  ToolTipWindow& confirm(const Message& message, std::function<void(bool)> onClick = {});
  // onClick(true) only when the device's alert closed through its second button, OK.
  void confirmNative(const Message& message, std::function<void(bool)> onClick = {});
  // onClick(position of the choice, from 1). One option is an alert with that label (null
  // returned); two are laid out as confirm is (back the first, enter the second); three or
  // more are a list, and both keys are swallowed while it is open. No options at all is a
  // programming error.
  ToolTipWindow* select(const Message& message, const std::vector<std::string>& options,
                        std::function<void(int)> onClick = {});

  // Whether a dialog is waiting for its answer.
  bool anyOpen() const;

 private:
  struct Open;  // one open drawn dialog
  std::shared_ptr<Open> open(std::string_view shieldName, const std::string& text,
                             double extraHeight, double messageY);
  // Closes the dialog for its first answer: true then, false once it has answered. The answer
  // counts even when its window has already left the display.
  bool finish(Open& dialog);
  void trap(Open& dialog, TrapId id);
  std::uint64_t holdShield(std::string_view name, platform::Watch window = {});
  void releaseShield(std::string_view name, std::uint64_t hold);
  platform::Text& label(platform::Group& content, const std::string& text, double width, double x,
                        double y);
  Touchable halfArea(Open& dialog, bool left, std::function<void()> click);
  // Two answers side by side, reported as 1 (left, the back key) and 2 (right, enter).
  ToolTipWindow& twoChoices(std::string_view shield, const std::string& text,
                            const std::string& left, const std::string& right,
                            std::function<void(int)> onChoice);

  const Services& services_;
  Shields& shields_;
  // Who holds each dialog shield: the open dialogs, by a number of their own. A drawn dialog
  // whose window left the display without an answer holds nothing any more.
  struct Hold {
    std::uint64_t id;
    platform::Watch window;  // empty for a device alert, which holds until it answers
  };
  std::map<std::string, std::vector<Hold>, std::less<>> holds_;
  std::uint64_t lastHold_ = 0;
  platform::Lifetime lifetime_;  // answers that come after this object has gone do nothing
};

}  // namespace vostrel::ui
