#pragma once
// What the dialogs keep of one open drawn dialog (private to the dialog files).
#include <string>
#include <vector>

#include "services/game_keys.hpp"
#include "platform/display/text.hpp"
#include "ui/dialog_panel.hpp"

namespace vostrel::ui {

inline constexpr double kDialogWidth = 320;

// The finger lifting that a trapped key stands in for.
inline platform::TouchEvent keyRelease() {
  return platform::TouchEvent{.phase = platform::TouchPhase::Ended};
}

struct Dialogs::Open {
  std::string shield;
  std::uint64_t hold = 0;
  platform::Ref<ToolTipWindow> window;
  double messageHeight = 0;
  std::vector<TrapId> traps;  // ours, to take back when we close
  bool answered = false;
};

}  // namespace vostrel::ui
