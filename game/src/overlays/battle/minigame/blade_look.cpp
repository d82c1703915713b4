// The blades as the play moves them: pictures that only copy the play's drift and spin, and
// the look of a hit.
#include "overlays/battle/minigame/blade_look.hpp"

#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "fx/flashes.hpp"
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
constexpr double kHitSheetScale = 0.7;
constexpr long kLastDegree = 359;

}  // namespace

void BladeLook::build() {
  groups_.clear();
  const MinigamePlay* play = overlay_.play();
  if (!play) return;
  const FieldBlades& blades = play->blades();
  platform::Group& layer = overlay_.field().bladeLayer();
  for (std::size_t i = 0; i < blades.size(); ++i) {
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
    group->x = at.x;
    group->y = at.y;
    group->rotation = blades.rotation(i);
  }
}

void BladeLook::hit(const BladeHit& hit) {
  if (hit.index < groups_.size()) {
    if (platform::Group* group = groups_[hit.index].get()) {
      ui::makeRepeater(overlay_.runtime().tweens(), *group,
                       {{Property::XScale, kHitPulseScale}, {Property::YScale, kHitPulseScale}},
                       {.time = kHitPulseMs, .easing = platform::easing::inCubic});
    }
  }
  fx::fadeInOut(overlay_.effects(), overlay_.ui(),
                {.color = colors::red, .preTime = kFlashInMs, .postTime = kFlashOutMs,
                 .ignoreTouch = false});

  platform::Sprite& spark = overlay_.effects().spriteSheet(overlay_.field().markLayer(), kHitSheet,
                                                           {.loop = 1, .cleanUp = true});
  spark.x = hit.spark.x;
  spark.y = hit.spark.y;
  spark.xScale = spark.yScale = kHitSheetScale;
  spark.rotation = static_cast<double>(overlay_.random().integer(0, kLastDegree));
  spark.blendMode = platform::BlendMode::Add;
  spark.setFillColor(hexColor(colors::red));
  spark.play();
}

}  // namespace vostrel::overlays
