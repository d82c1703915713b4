/*
 * Builds a group of two equally sized images around one centre; the boost icon goes in first so
 * that the masked portrait lies over it.
 */
#include "overlays/allies/agent_portrait.hpp"

#include <string>

#include "core/defines_core.hpp"
#include "platform/display/image.hpp"

namespace vostrel::overlays {

platform::Group& agentPortrait(platform::Group& parent, assets::AssetManager& assets,
                               const CharacterRecord& agent, double size) {
  auto& group = parent.add<platform::Group>();
  // An agent without a boost takes the icon named after NONE, so there is a name to load either
  // way.
  const std::string boost =
      "boost-" + std::string(C::BOOSTS::NAMES(agent.boost.value_or(C::BOOSTS::KINDS::NONE)));
  auto& icon = assets.newImageRect(group, assets::AssetClass::Icons, boost, size, size);
  icon.blendMode = platform::BlendMode::Add;
  auto& portrait =
      assets.newImageRect(group, assets::AssetClass::Portraits, agent.visualId, size, size);
  portrait.setMask(assets.newMask(assets::AssetClass::Masks, kPortraitMask));
  return group;
}

}  // namespace vostrel::overlays
