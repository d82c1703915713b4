// Skeleton: the tool tips are being built.
#include "overlays/battle/command_menus/frame_tool_tip.hpp"

#include "overlays/battle/command_menus/command_menu_frame.hpp"

namespace vostrel::overlays {

ui::Touchable attachToolTip(CommandMenuFrame&, platform::DisplayObject&, FrameTip) { return {}; }

platform::Point besideTouch(const CommandMenuFrame& menu, const platform::TouchEvent& event, double y) {
  constexpr double kBeside = 120;
  const double x = event.x < menu.layout().centre ? event.x + kBeside : event.x - kBeside;
  return {x, y};
}

}  // namespace vostrel::overlays
