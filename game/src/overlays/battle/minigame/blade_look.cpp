// The blades as the play moves them: pictures that only copy the play's drift and spin, and
// the look of a hit.
#include "overlays/battle/minigame/blade_look.hpp"

#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "fx/flashes.hpp"
#include "overlays/battle/minigame/field_marks.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr const char* kBladePicture = "blades";

constexpr double kHitPulseScale = 2;
constexpr double kHitPulseMs = 400;
constexpr double kFlashInMs = 100;
constexpr double kFlashOutMs = 300;
constexpr int kHitSheet = 31;

}  // namespace

// Groups are added in blade order, so index i in groups_ is blade i of the play, and both frame()
// and hit() rely on that. With no play the list is left empty.
void BladeLook::build() {
  groups_.clear();
  const MinigamePlay* play = overlay_.play();
  if (!play) return;
  const FieldBlades& blades = play->blades();
  platform::Group& layer = overlay_.field().bladeLayer();
  for (std::size_t i = 0; i < blades.size(); ++i) {
    // The picture's side is the full size and the hit radius 0.4 of it: a blade of size 75 is
    // drawn 75 wide with a hit circle 60 across.
    const double size = blades.spec(i).size;
    auto& group = layer.add<platform::Group>();
    auto& picture = overlay_.assets().newImageRect(group, assets::AssetClass::Icons, kBladePicture,
                                                   size, size);
    picture.blendMode = platform::BlendMode::Add;
    // The hit circle: the play tests against its radius; it is never drawn.
    auto& circle = group.add<platform::Circle>(blades.radius(i));
    circle.isVisible = false;
    groups_.emplace_back(group);
  }
  // Places the new groups at once, so they don't wait at the layer's origin for the next frame.
  frame();
}

void BladeLook::frame() {
  const MinigamePlay* play = overlay_.play();
  if (!play) return;
  const FieldBlades& blades = play->blades();
  for (std::size_t i = 0; i < groups_.size() && i < blades.size(); ++i) {
    platform::Group* group = groups_[i].get();
    if (!group) continue;
    const FieldPoint at = blades.place(i);
    // Only place and rotation are written here, so the scale stays free for the pulse that hit()
    // starts.
    group->x = at.x;
    group->y = at.y;
    group->rotation = blades.rotation(i);
  }
}

void BladeLook::hit(const BladeHit& hit) {
  // A missing group costs only the pulse; the flash and the effect below still show.
  if (hit.index < groups_.size()) {
    if (platform::Group* group = groups_[hit.index].get()) {
      // The pulse scales the group alone. The play's radius comes from the blade's spec, so a
      // swollen blade hits no wider.
      ui::makeRepeater(overlay_.runtime().tweens(), *group,
                       {{Property::XScale, kHitPulseScale}, {Property::YScale, kHitPulseScale}},
                       {.time = kHitPulseMs, .easing = platform::easing::inCubic});
    }
  }
  fx::fadeInOut(overlay_.effects(), overlay_.ui(),
                {.color = colors::red, .preTime = kFlashInMs, .postTime = kFlashOutMs,
                 .ignoreTouch = false});

  playOneShot(overlay_, overlay_.field().markLayer(), kHitSheet, hexColor(colors::red), hit.spark);
}

}  // namespace vostrel::overlays
