// Skeleton: the controls are being built.
#include "overlays/battle/command_menus/frame_controls.hpp"

#include "overlays/battle/command_menus/command_menu_frame.hpp"

namespace vostrel::overlays {

int FrameControls::countInteractions() { return interactions_ = 0; }
void FrameControls::buildButtonRow() {}
ui::Touchable FrameControls::pressable(platform::DisplayObject&, std::function<void()>) { return {}; }
void FrameControls::warnOfBoardDamage(const battle::BoardDamageForecast&, std::function<void()> ok) {
  ok();
}
void FrameControls::pressBurst(platform::DisplayObject&, double, BurstTint, bool) {}
bool FrameControls::openBar(platform::DisplayObject&, BarContent) { return false; }
void FrameControls::closeBar() {}
void FrameControls::barButtonChosen(platform::DisplayObject&) {}

}  // namespace vostrel::overlays
