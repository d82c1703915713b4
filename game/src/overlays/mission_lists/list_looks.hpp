#pragma once
// Looks the mission lists share: labels in the text font, a label's pulsing coloured copy, the
// "New!" badge and the globe behind a list.
#include <cstdint>
#include <string>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

inline constexpr const char* kNewBadgeText = "New!";
inline constexpr double kNewBadgeSize = 12;
inline constexpr double kNewPulseMs = 2000;

// Words in the text font at (x, y) of `parent`, left-aligned and centred vertically.
platform::Text& listLabel(platform::Group& parent, const std::string& words, double size,
                          std::uint32_t colour, double alpha = 1);

// A copy of `label` in `colour` over it that pulses to `toAlpha` and back every `periodMs`,
// for as long as it is shown.
platform::Text& pulsingCopy(platform::Tweens& tweens, const platform::Text& label,
                            std::uint32_t colour, double toAlpha, double periodMs);

// "New!" at (x, y): grey, with a yellowDark copy that fades to nothing and back. The grey one
// is returned.
platform::Text& newBadge(platform::Group& parent, platform::Tweens& tweens, double x, double y);

// An icon drawn black at 30 % in multiply blending behind a list, centred at (x, y).
platform::DisplayObject& shadeBackdrop(platform::Group& parent, assets::AssetManager& assets,
                                       const std::string& icon, double width, double height,
                                       double x, double y);
// The lists' large globe, 250 x 250.
platform::DisplayObject& globeBackdrop(platform::Group& parent, assets::AssetManager& assets,
                                       double x, double y);

}  // namespace vostrel::overlays
