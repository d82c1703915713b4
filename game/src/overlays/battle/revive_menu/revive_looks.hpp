#pragma once
// The revive menu's pictures, bottom to top: the dark cover, the banner band with the
// knocked-out unit's grey picture sliding in, the "KO" zooming in over it and the two rays,
// the title at the top left and the help strip along the bottom. The buttons and the boost
// badge are the overlay's, built between them.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "nav/scene_screen.hpp"
#include "overlays/battle/overlay_unit.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"

namespace vostrel::overlays {

struct ReviveLookUses {
  nav::SceneScreen& screen;  // the opening slides are its own and end at its exit
  platform::Group& view;
  assets::AssetManager& assets;
  platform::Tweens& tweens;  // the endless neon flicker
  Random& random;            // the flicker's draws; outlives the view's animations
  platform::Bounds bounds;   // the visible screen
};

// How long the banner grows, and the picture and the "KO" take to come in.
inline constexpr double kReviveBannerGrowMs = 250;
inline constexpr double kReviveSlideMs = 800;
// The banner's centre, from the top of the content area.
inline constexpr double kReviveBannerY = 130;

struct ReviveBanner {
  platform::Ref<platform::Group> band;      // grows from 1 % of its height
  platform::Ref<platform::Group> portrait;  // the target's picture, grey
  platform::Ref<platform::Text> ko;
};

// The black cover at half opacity: the menu's background.
platform::Group& buildReviveBackdrop(const ReviveLookUses& uses);
ReviveBanner buildReviveBanner(const ReviveLookUses& uses, const OverlayUnit& target);
// The small Revive icon on its shadow and the fixed title "Revive" beside it.
void buildReviveTitle(const ReviveLookUses& uses);
// The strip along the bottom edge with its fixed line; the line is answered.
platform::Text& buildReviveHelp(const ReviveLookUses& uses);

// The fixed line of the help strip (not looked up).
inline constexpr const char* kReviveHelpLine = "* Revive character and gain extra mission boost";

}  // namespace vostrel::overlays
