/*
 * Draws the play's spheres, animates them in, finds the ones under a touch and greys them all at a
 * failure. build() makes one SphereShown per sphere in the play's order, so an index means the
 * same sphere here and in the play. Each picture sits in two nested groups, which leaves the place
 * and sway to the groups and the tint, fade and pulse to the images. Hit tests read the groups'
 * current positions and so follow the sway.
 */
#include "overlays/battle/minigame/sphere_look.hpp"

#include <cmath>
#include <string>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/patches_easing.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr const char* kSphereImage = "boost-sphere";
constexpr const char* kBlindImage = "boost-blind-white";
constexpr double kSphereSize = 60;
constexpr double kMarkSize = 50;
constexpr double kSphereTintAlpha = 0.5;
constexpr double kGreyedSphereAlpha = 0.5;

constexpr double kSphereFadeMs = 200;
constexpr double kSphereFromScale = 1.2;
constexpr double kSphereShrinkMs = 300;
constexpr double kMarkFadeMs = 300;
constexpr double kMarkFromScale = 1.5;
constexpr double kMarkShrinkMs = 500;
constexpr double kShrinkAfterMs = 200;
constexpr long kMaxTilt = 10;  // each of the two draws the tilt is the mean of
constexpr double kPulseAlpha = 0.8;
constexpr double kPulseScale = 1.05;
constexpr double kPulseMs = 1000;

constexpr long kMaxSway = 200;
// A draw of 200 gives a fast swing of 20 units in 500 ms and a slow one of 40 units in 1100 ms.
constexpr double kFastSwayShare = 10, kSlowSwayShare = 5;  // of the draw, in units
constexpr double kSwayBaseMs = 300;
constexpr double kSlowSwayStretch = 4;

// The target is the current value plus `by`, so the object must already stand at its resting place
// when this is called.
void swing(platform::DisplayObject& object, Property axis, double by, double timeMs,
           platform::Tweens& tweens) {
  ui::makeRepeater(tweens, object, {{axis, object.property(axis) + by}},
                   {.time = timeMs, .easing = cosSwing});
}

}  // namespace

std::uint32_t SphereLook::sphereColour(int kind) {
  return colors::get(C::BOOSTS::COLORCODES(kind));
}

void SphereLook::build() {
  const MinigamePlay* play = overlay_.play();
  // The shown() test keeps a second call from drawing the spheres twice and shifting the indexes.
  if (!play || shown()) return;
  const bool blind = overlay_.hero().isBlind();
  const bool intoxicated = overlay_.setup().intoxicated;
  platform::Group& layer = overlay_.field().sphereLayer();
  for (const FieldSphere& sphere : play->spheres()) {
    shown_.push_back(show(layer, sphere.at, sphere.spec.id, blind));
    if (intoxicated) swayAround(shown_.back());
  }
}

SphereShown SphereLook::show(platform::Group& layer, FieldPoint at, int kind, bool blind) {
  platform::Tweens& tweens = overlay_.runtime().tweens();
  assets::AssetManager& assets = overlay_.assets();
  Random& random = overlay_.random();

  auto& group = layer.add<platform::Group>();
  group.x = at.x;
  group.y = at.y;
  auto& sway = group.add<platform::Group>();

  auto& sphere = assets.newImageRect(sway, AssetClass::Icons, kSphereImage, kSphereSize, kSphereSize);
  sphere.blendMode = platform::BlendMode::Add;
  // For a blind hero the tint is grey too, as the kind's colour would give away what the cover
  // hides.
  sphere.setFillColor(hexColor(blind ? colors::grey : sphereColour(kind), kSphereTintAlpha));
  sphere.alpha = 0;
  sphere.xScale = sphere.yScale = kSphereFromScale;
  tweens.to(sphere, {{Property::Alpha, 1}}, {.time = kSphereFadeMs});
  // The shrink waits for the fade: the sphere is opaque at 200 ms and at its normal size at 500
  // ms.
  tweens.to(sphere, {{Property::XScale, 1}, {Property::YScale, 1}},
            {.time = kSphereShrinkMs, .delay = kShrinkAfterMs, .easing = platform::easing::inBack});

  const long first = random.integer(-kMaxTilt, kMaxTilt);
  // The mean of two draws favours small tilts while still reaching 10 either way; draws of 7 and
  // -4 give 1.5 degrees.
  const double tilt = static_cast<double>(first + random.integer(-kMaxTilt, kMaxTilt)) / 2;
  const std::string markImage = boostIconName(kind);
  auto& mark = assets.newImageRect(sway, AssetClass::Icons, markImage, kMarkSize, kMarkSize);
  mark.blendMode = platform::BlendMode::Screen;
  mark.rotation = tilt;
  SphereShown shown{.group = group, .sway = sway, .sphere = sphere, .mark = mark};

  platform::Image* face = &mark;  // the icon that shows until the sphere is taken
  if (blind) {
    // The real icon is made now but only hidden, so that settle() can reveal it when the sphere is
    // taken. The cover gets the same tilt.
    mark.isVisible = false;
    auto& cover = assets.newImageRect(sway, AssetClass::Icons, kBlindImage, kMarkSize, kMarkSize);
    cover.blendMode = platform::BlendMode::Screen;
    cover.rotation = tilt;
    cover.setFillColor(hexColor(colors::grey));
    shown.blind = cover;
    face = &cover;
  }
  // From here on only the visible icon is animated; a hidden mark keeps its full alpha and normal
  // scale.
  face->alpha = 0;
  face->xScale = face->yScale = kMarkFromScale;
  tweens.to(*face, {{Property::Alpha, 1}}, {.time = kMarkFadeMs});
  tweens.to(*face, {{Property::XScale, 1}, {Property::YScale, 1}},
            {.time = kMarkShrinkMs,
             .delay = kShrinkAfterMs,
             .easing = platform::easing::inBack,
             .onComplete = [&tweens](platform::DisplayObject& icon) {
               // The pulse starts from the end of the longer tween, 700 ms after the icon appears.
               // Starting it sooner would have two tweens setting the same scale.
               ui::makeRepeater(tweens, icon,
                                {{Property::Alpha, kPulseAlpha},
                                 {Property::XScale, kPulseScale},
                                 {Property::YScale, kPulseScale}},
                                {.time = kPulseMs, .easing = cosSwing});
             }});
  return shown;
}

// Two swings on each axis: the outer group's fast and small, the inner one's slow and wide.
void SphereLook::swayAround(const SphereShown& shown) {
  platform::Group* fast = shown.group.get();
  platform::Group* slow = shown.sway.get();
  // The groups are weakly held references that can be gone, in which case there is nothing to
  // swing.
  if (!fast || !slow) return;
  platform::Tweens& tweens = overlay_.runtime().tweens();
  Random& random = overlay_.random();
  const auto r1 = static_cast<double>(random.integer(0, kMaxSway));
  const auto r2 = static_cast<double>(random.integer(0, kMaxSway));
  // One draw serves both swings of an axis, so a sphere that sways wide on the outer group also
  // does so on the inner one. The axes have separate draws, which keeps the spheres off a plain
  // diagonal.
  swing(*fast, Property::X, r1 / kFastSwayShare, kSwayBaseMs + r1, tweens);
  swing(*slow, Property::X, r1 / kSlowSwayShare, kSwayBaseMs + kSlowSwayStretch * r1, tweens);
  swing(*fast, Property::Y, r2 / kFastSwayShare, kSwayBaseMs + r2, tweens);
  swing(*slow, Property::Y, r2 / kSlowSwayShare, kSwayBaseMs + kSlowSwayStretch * r2, tweens);
}

std::vector<std::size_t> SphereLook::under(double x, double y) const {
  std::vector<std::size_t> found;
  const MinigamePlay* play = overlay_.play();
  if (!play) return found;
  const std::vector<FieldSphere>& spheres = play->spheres();
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    if (spheres[i].taken) continue;
    const std::optional<FieldPoint> at = placeOf(i);
    // The test is a square of half the picture's size around its present centre, edges excluded:
    // 29 units off on both axes is a hit, 30 on either is not. Overlapping spheres are all
    // returned, in index order.
    if (at && std::abs(x - at->x) < kSphereSize / 2 && std::abs(y - at->y) < kSphereSize / 2) {
      found.push_back(i);
    }
  }
  return found;
}

std::optional<FieldPoint> SphereLook::placeOf(std::size_t index) const {
  if (index >= shown_.size()) return std::nullopt;
  const platform::Group* group = shown_[index].group.get();
  const platform::Group* sway = shown_[index].sway.get();
  // Either group may have been removed while its entry stays in shown_, so the entry alone does
  // not prove there is a picture.
  if (!group || !sway) return std::nullopt;
  // The picture stands at the inner group's origin.
  return FieldPoint{group->x + sway->x, group->y + sway->y};
}

void SphereLook::greyAll() {
  platform::Timers& timers = overlay_.runtime().timers();
  const platform::Color grey = hexColor(colors::greyMid);
  for (const SphereShown& shown : shown_) {
    if (platform::Image* sphere = shown.sphere.get()) {
      // A taken sphere's tint is still fading on its own timer, which would colour it again.
      timers.cancelOwnedBy(sphere->lifetime().watch());
      // Must follow the cancel above, or a later step of the fade would overwrite the grey.
      sphere->setFillColor(grey);
      sphere->alpha = kGreyedSphereAlpha;
    }
    // The icons keep pulsing: their tweens touch neither tint nor colour.
    for (platform::Image* icon : {shown.mark.get(), shown.blind.get()}) {
      // The hidden mark is greyed along with the cover; `blind` is null for a hero who can see.
      if (icon) icon->setFillColor(grey);
    }
  }
}

}  // namespace vostrel::overlays
