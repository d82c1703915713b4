#pragma once
// The cash pop-up: the cash icon over a shade, and below it the player's cash rolling up by
// the amount received, the cash cue ringing while it rolls. It stands on the default shield
// and holds the back and enter keys so that they close nothing beneath it.
#include <functional>
#include <optional>

#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

// The amount added: it has no default, so no caller can leave it out.
struct CashAmount {
  CashAmount(double amount) : value(amount) {}  // NOLINT: `.cash = 500` reads as the amount
  double value;
};

struct CashOptions {
  std::optional<double> init{};  // shown at the start; 0 when not given
  CashAmount cash;
  // ms of the roll, 2000 when not given. The cue rings again at 500, 1000, 1500 and 2000 ms
  // only as far as a time is given and reaches them.
  std::optional<double> time{};
  bool touch = false;                  // after the roll, wait for a tap instead of 500 ms
  std::function<void()> onComplete{};  // after the group is gone, the shield hidden and the
                                       // keys released
};

// A new group on top of the stage with its origin at the centre; callers may move it into a
// group of their own. Timed, it is gone the roll's time plus 950 ms after the call.
platform::Group& cash(Effects& effects, ui::Ui& ui, CashOptions options);

}  // namespace vostrel::fx
