#pragma once
// A developer option of headless runs: a dialog (drawn or the device's) left open this long is
// answered with its last button, as the enter key answers it, and the answer is logged. So a
// run from the command line gets past the first start's advice; without the option a dialog
// waits for a player as it always does.
#include <functional>

#include "platform/device/alerts.hpp"
#include "dev/standing_watch.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "ui/dialog_panel.hpp"

namespace vostrel::dev {

class DialogAnswerer {
 public:
  static constexpr double kOpenForMs = 2000;

  DialogAnswerer(platform::Runtime& runtime, const ui::Dialogs& dialogs,
                 const platform::device::Alerts& alerts);
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  int answered() const { return answered_; }

 private:
  void onFrame(double nowMs);

  platform::Runtime& runtime_;
  const ui::Dialogs& dialogs_;
  const platform::device::Alerts& alerts_;
  StandingWatch open_{kOpenForMs};
  int answered_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dev
