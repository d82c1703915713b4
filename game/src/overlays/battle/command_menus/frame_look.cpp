// Skeleton: the pictures are being built.
#include "overlays/battle/command_menus/frame_look.hpp"

#include "overlays/battle/command_menus/command_menu_frame.hpp"

namespace vostrel::overlays {

void FrameLook::buildBackdrop() {}
void FrameLook::buildSupportStrip() {}
void FrameLook::buildBottomRay() {}
void FrameLook::buildBanner() {}
void FrameLook::buildTargetPortrait() {}
void FrameLook::buildHeroPortrait() {}
void FrameLook::buildTopRay() {}
void FrameLook::buildBoostPanel() {}
void FrameLook::fillBoosts(const std::map<int, int>*) {}
void FrameLook::buildHeader() {}
void FrameLook::buildHelpStrip(const std::string&) {}
void FrameLook::clear() {}
std::string FrameLook::boostNumber(int) const { return {}; }

}  // namespace vostrel::overlays
