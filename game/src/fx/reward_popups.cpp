/*
 * Builds the item, icon and top-secret pop-ups from the same steps. open shows the shield, makes
 * the run and its group and stores what happens at the end; the caller then adds the shade and the
 * picture and starts the entrance. The tween that settles the picture calls onMid and hands over
 * to waitThenClose, and the close finally calls the stored onClosed. PopupOptions is passed along
 * by reference and its callbacks are moved out on the way, so each can be taken once.
 */
#include "fx/reward_popups.hpp"

#include <string>
#include <utility>

#include "fx/flashes.hpp"
#include "fx/popup_frame.hpp"
#include "platform/easing.hpp"

namespace vostrel::fx {
namespace {

using detail::Run;
using platform::Property;

constexpr double kShadeSize = 300;
constexpr double kWideShadeWidth = 600;
constexpr double kShadeFadeMs = 150;
constexpr double kItemSize = 100;
constexpr double kIconSize = 128;
constexpr double kStampSize = 256;
constexpr double kStampRise = 10;  // the stamp sits this far above the centre
constexpr double kEntranceMs = 300;
constexpr double kItemStartScale = 0.5;
constexpr double kIconRise = 200;
constexpr double kIconAlpha = 0.5;
constexpr double kSettledIconAlpha = 0.8;
constexpr double kTurnMs = 2000;
// A timed item or icon pop-up lasts 300 entering + 500 holding + 300 + 150 closing = 1250 ms.
constexpr double kHoldMs = 500;
// The same sum for the stamp is 300 + 2000 + 300 + 150 = 2750 ms.
constexpr double kStampHoldMs = 2000;

// How the three pop-ups on the content origin differ.
struct Kind {
  std::string shield;
  // When false, the shield alone holds touches until the wait for a tap begins.
  bool swallowTouches;      // an icon pop-up holds every touch while it is up
  bool hideShieldAtTapEnd;  // hide the shield again at the end after a tap (already
                            // hidden when the wait began)
  double holdMs;
};

// Moves onComplete out of `options` but leaves onMid and the plain values for the later steps.
Run open(Effects& effects, ui::Ui& ui, const Kind& kind, PopupOptions& options) {
  ui.showShield(nullptr, {.name = kind.shield});
  auto run = std::make_shared<detail::PopupRun>(effects, ui);
  platform::Group& group = effects.runtime().stage().add<platform::Group>();
  run->group = group;
  run->swallowTouches = kind.swallowTouches;
  detail::addTouchCatcher(run, 0, 0);
  // Holds no run: the run holds this.
  run->onClosed = [&ui, groupRef = run->group, shield = kind.shield,
                   hideAtEnd = !options.touch || kind.hideShieldAtTapEnd,
                   onComplete = std::move(options.onComplete)] {
    if (hideAtEnd) ui.hideShield({.name = shield});
    if (platform::Group* g = groupRef.get()) g->removeSelf();
    // Comes last, so the callback finds the shield dealt with and the group removed, and may open
    // the next pop-up.
    if (onComplete) onComplete();
  };
  return run;
}

void playOpeningCue(ui::Ui& ui) {
  ui.services().audio.playBoostTouch();
}

// When the settling tween ends: onMid, then the wait.
platform::TweenCallback onSettled(const Run& run, const Kind& kind, PopupOptions& options) {
  return [run, touch = options.touch, holdMs = kind.holdMs, shield = kind.shield,
          onMid = std::move(options.onMid)](platform::DisplayObject&) {
    if (onMid) onMid();
    detail::waitThenClose(run, touch, holdMs,
                          [run, shield] { run->ui.hideShield({.name = shield}); });
  };
}

// The icon over its blurred glow, both additive, for the icon and top-secret pop-ups.
struct Glowing {
  platform::Image& glow;
  platform::Image& icon;
};
// The glow is added first and so lies under the icon. Both start at alpha 0.5, and without an
// iconColor the icon keeps its own colours. Storing them in the run lets the close grow and fade
// the two together.
Glowing addGlowingIcon(const Run& run, const assets::AssetId& id, double size,
                       platform::Color glowColor, std::optional<platform::Color> iconColor,
                       platform::Point at) {
  assets::AssetManager& assets = run->effects.assets();
  platform::Image& glow = assets.newImage(*run->group, assets::AssetClass::Icons, id, size, size);
  glow.setFillColor(glowColor);
  glow.setFilter(platform::Filter(platform::FilterKind::Blur));
  platform::Image& icon = assets.newImage(*run->group, assets::AssetClass::Icons, id, size, size);
  if (iconColor) icon.setFillColor(*iconColor);
  for (platform::Image* image : {&glow, &icon}) {
    image->blendMode = platform::BlendMode::Add;
    image->alpha = kIconAlpha;
    image->x = at.x;
    image->y = at.y;
  }
  run->picture = icon;
  run->glow = glow;
  return {glow, icon};
}

// The turn outlasts the 300 ms entrance and runs on through the hold. The timed stamp starts
// closing at 2300 ms, after its turn has ended; a timed icon starts at 800 ms, while still
// turning.
void turnTo(platform::Tweens& tweens, const Glowing& parts, std::optional<double> rotation) {
  if (!rotation) return;
  for (platform::Image* image : {&parts.glow, &parts.icon}) {
    tweens.to(*image, {{Property::Rotation, *rotation}}, {.time = kTurnMs});
  }
}

// The shade at the centre, the part the close fades last.
platform::Image& addCentredShade(const Run& run, double width, platform::Point at) {
  platform::Image& shade = detail::addShade(run, width, kShadeSize, kShadeFadeMs);
  shade.x = at.x;
  shade.y = at.y;
  // The close reaches onClosed through the fade of this part, so each pop-up needs it set before
  // it settles.
  run->fading = shade;
  return shade;
}

// The icon pop-ups come to rest as their icon brightens, turning meanwhile when asked to.
platform::Group& settleIcon(ui::Ui& ui, const Run& run, const Kind& kind, PopupOptions& options,
                            const Glowing& parts) {
  platform::Tweens& tweens = run->effects.runtime().tweens();
  turnTo(tweens, parts, options.rotation);
  playOpeningCue(ui);
  // Only the icon brightens, from 0.5 to 0.8; the glow stays at 0.5. The end of this tween counts
  // as settled, so no tap is awaited during the first 300 ms.
  tweens.to(parts.icon, {{Property::Alpha, kSettledIconAlpha}},
            {.time = kEntranceMs,
             .easing = platform::easing::outBounce,
             .onComplete = onSettled(run, kind, options)});
  return *run->group;
}

}  // namespace

platform::Group& gainItem(Effects& effects, ui::Ui& ui, PopupOptions options) {
  // Shares the default shield and lets the shield do the blocking during the entrance.
  const Kind kind{std::string(ui::kDefaultShield), false, true, kHoldMs};
  const Run run = open(effects, ui, kind, options);
  platform::Tweens& tweens = effects.runtime().tweens();
  const platform::Point at = effects.centre();

  addCentredShade(run, kShadeSize, at);
  platform::Image& item = effects.assets().newImage(*run->group, assets::AssetClass::Items,
                                                    options.image, kItemSize, kItemSize);
  if (options.color) item.setFillColor(hexColor(*options.color));
  item.x = at.x;
  item.y = at.y;
  // No glow is set for an item, and the close then skips that part.
  run->picture = item;

  // Grows from half size to the size set by newImage, 50 to 100 units.
  tweens.from(item, {{Property::XScale, kItemStartScale}, {Property::YScale, kItemStartScale}},
              {.time = kEntranceMs, .easing = platform::easing::outCirc});
  playOpeningCue(ui);
  // Nothing here lowers the item's alpha beforehand, so this tween serves above all as the 300 ms
  // clock that calls onSettled, alongside the growth.
  tweens.to(item, {{Property::Alpha, 1}},
            {.time = kEntranceMs,
             .easing = platform::easing::outBounce,
             .onComplete = onSettled(run, kind, options)});
  return *run->group;
}

platform::Group& gainIcon(Effects& effects, ui::Ui& ui, PopupOptions options) {
  // A fresh shield name keeps this pop-up from lifting a shield that another one still needs.
  const Kind kind{newShieldName(ui), true, false, kHoldMs};
  const Run run = open(effects, ui, kind, options);
  platform::Tweens& tweens = effects.runtime().tweens();
  const platform::Point at = effects.centre();

  addCentredShade(run, kShadeSize, at);
  const Glowing parts = addGlowingIcon(
      run, options.icon, kIconSize,
      options.color ? hexColor(*options.color) : platform::Color::white(), std::nullopt, at);

  // Both parts start 200 units lower and arrive together, so the glow stays behind the icon.
  for (platform::Image* image : {&parts.glow, &parts.icon}) {
    tweens.from(*image, {{Property::Y, at.y + kIconRise}},
                {.time = kEntranceMs, .easing = platform::easing::outCirc});
  }
  return settleIcon(ui, run, kind, options, parts);
}

platform::Group& topSecret(Effects& effects, ui::Ui& ui, PopupOptions options) {
  const Kind kind{newShieldName(ui), true, false, kStampHoldMs};
  const Run run = open(effects, ui, kind, options);
  const platform::Point at = effects.centre();

  addCentredShade(run, kWideShadeWidth, at);
  // The stamp does not move in: it stands 10 units above the shade's centre from the start and
  // only brightens, and turns if a rotation is given. Its colours are fixed, so options.color has
  // no effect here.
  const Glowing parts =
      addGlowingIcon(run, "top-secret-square", kStampSize, hexColor(colors::yellowDark),
                     hexColor(colors::white), {at.x, at.y - kStampRise});
  return settleIcon(ui, run, kind, options, parts);
}

}  // namespace vostrel::fx
