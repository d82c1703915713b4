#pragma once
// "infoEffect": what a board effect's info view opens. Until the battle overlays are built it
// is the overlay frame titled with the effect's kind, read from its data's "boardEffect"
// record ({"effectsKind": kind}), and the close button.
#include <array>
#include <string_view>

#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

inline constexpr std::string_view kInfoEffectName = "infoEffect";

// The kind's title by C::BOARD_EFFECTS::KINDS from 1; any other kind is a plain board effect.
inline constexpr std::array<std::string_view, 11> kEffectKindTitles{
    "Boost", "Glow", "Trap", "Rubble", "Hole", "Wall", "Smoke", "Fire", "Trigger", "Decoration", "Water"};
inline constexpr std::string_view kUnknownEffectTitle = "Board Effect";

std::string_view effectKindTitle(int kind);

void registerInfoEffectOverlay(nav::ScreenRegistry& screens, const OverlayContext& context);

}  // namespace vostrel::overlays
