#pragma once
// An agent of another agency as the ally screens show it: the portrait cut to the round mask
// "mask2" over the agent's boost icon, drawn additively.
#include "assets/asset_manager.hpp"
#include "data/character_record.hpp"
#include "platform/display/group.hpp"

namespace vostrel::overlays {

inline constexpr const char* kPortraitMask = "mask2";

// A group centred on the portrait, added on top of `parent`.
platform::Group& agentPortrait(platform::Group& parent, assets::AssetManager& assets,
                               const CharacterRecord& agent, double size);

}  // namespace vostrel::overlays
