#pragma once
// The battle's full-screen looks through the toolkit: the colour flashes and the item pop-up.
// Each completion keeps to the look's own time on the battle's timers and comes once, also when
// the look was swept off the screen before its end; headless (no effects or toolkit) nothing
// shows and only the time is kept.
#include <functional>
#include <string>

#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "platform/timer.hpp"
#include "ui/ui.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

// The item pop-up grows in, holds and closes by itself this long after it opens.
inline constexpr double kItemPopupMs = 1250;

struct ScreenStage {
  fx::Effects* effects = nullptr;
  ui::Ui* ui = nullptr;
  platform::Timers& timers;
  // The completions go quiet once this owner ends (the presenter that asked).
  platform::Watch owner{};
};

struct ScreenFlash {
  ColorValue color{};  // white
  double delayMs = 0;  // from the call to the start of the fade-in
  double inMs = 0, outMs = 0;
  std::function<void()> onStart{};  // as the fade-in starts (its sound)
};

// A flash fading in and out over the whole screen; done when it has faded out, delayMs + inMs
// + outMs from the call.
void flashScreen(const ScreenStage& stage, ScreenFlash flash, Completion done);

// The item's picture (class "items") over a shade on the default shield; done once the pop-up
// has closed and is gone, about kItemPopupMs from the call.
void popItem(const ScreenStage& stage, int itemImageId, Completion done);

}  // namespace vostrel::battle
