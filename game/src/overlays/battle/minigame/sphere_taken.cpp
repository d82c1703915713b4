// What a taken sphere shows: the burst at it, its icon in the order strip, its "+" score, and
// the sphere settling (still, its kind shown, its tint fading).
#include <string>

#include "core/color_transition.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/minigame/field_marks.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "overlays/battle/minigame/sphere_look.hpp"
#include "platform/display/sprite.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr int kBurstSheet = 47;

// The strip's first row; its left icon's centre sits kStripLeft in from the screen's edge.
constexpr double kStripLeft = 12;
constexpr double kStripAboveBottom = 24;
constexpr std::size_t kStripRow = 10;  // icons a row; later ones go on the second row
constexpr double kStripIconSize = 20;
constexpr double kStripRowGap = 16;
constexpr double kStripRise = 4;  // once a second row is needed
constexpr double kStripFadeMs = 100;

constexpr double kScoreSize = 20;
constexpr double kWhiteBlinkMs = 300;
constexpr double kKindBlinkMs = 700;

constexpr double kPopScale = 3;
constexpr double kPopMs = 300;
constexpr double kTakenScale = 1.4;
constexpr double kGrowMs = 200;
constexpr double kTintFrom = 1, kTintTo = 0.3;
constexpr double kTintMs = 500;

platform::Color effectColour(int kind) { return hexColor(colors::get(C::BOOSTS::COLOR(kind))); }

}  // namespace

void SphereLook::taken(const SphereTaken& taken) {
  playOneShot(overlay_, overlay_.field().markLayer(), kBurstSheet, effectColour(taken.kind),
              taken.at);

  stripIcon(taken);
  showScore(taken);
  if (taken.index < shown_.size()) settle(shown_[taken.index], taken.kind);
}

void SphereLook::stripIcon(const SphereTaken& taken) {
  if (!stripGroup_) {
    auto& strip = overlay_.field().markLayer().add<platform::Group>();
    strip.x = kStripLeft;
    strip.y = overlay_.runtime().screenBounds().yMax - kStripAboveBottom;
    stripGroup_ = strip;
  }
  platform::Group& strip = *stripGroup_;
  const std::size_t n = taken.order;
  if (n == kStripRow) strip.y -= kStripRise;
  auto& icon = overlay_.assets().newImageRect(strip, AssetClass::Icons, boostIconName(taken.kind),
                                              kStripIconSize, kStripIconSize);
  icon.x = static_cast<double>(n % kStripRow) * kStripIconSize;
  // From the 21st on they are drawn over the second row.
  icon.y = n >= kStripRow ? kStripRowGap : 0;
  icon.alpha = 0;
  overlay_.runtime().tweens().to(icon, {{Property::Alpha, 1}}, {.time = kStripFadeMs});
  strip_.emplace_back(icon);
}

void SphereLook::showScore(const SphereTaken& taken) {
  platform::Group& marks = overlay_.field().markLayer();
  platform::Tweens& tweens = overlay_.runtime().tweens();
  const std::string words = "+" + std::to_string(taken.score);
  const auto copy = [&](platform::Color colour) -> platform::Text& {
    auto& text = marks.add<platform::Text>(
        platform::TextOptions{.text = words, .font = std::string(fonts().calculator),
                              .fontSize = kScoreSize, .align = platform::TextAlign::Center});
    text.x = taken.at.x;
    text.y = taken.at.y;
    text.setFillColor(colour);
    scores_.emplace_back(text);
    return text;
  };
  copy(platform::Color::black()).blendMode = platform::BlendMode::Multiply;
  ui::blinker(tweens, copy(platform::Color::white()), kWhiteBlinkMs);
  ui::blinker(tweens, copy(effectColour(taken.kind)), kKindBlinkMs);
}

void SphereLook::settle(const SphereShown& shown, int kind) {
  platform::Tweens& tweens = overlay_.runtime().tweens();
  // The pulse and an intoxicated hero's sway stop with the rest.
  const auto stop = [&tweens](platform::DisplayObject* object) {
    if (object) tweens.cancel(*object);
  };
  stop(shown.group.get());
  stop(shown.sway.get());
  stop(shown.sphere.get());
  stop(shown.mark.get());
  stop(shown.blind.get());
  if (platform::Image* cover = shown.blind.get()) cover->removeSelf();
  if (platform::Image* mark = shown.mark.get()) {
    mark->isVisible = true;
    mark->alpha = 1;
    mark->xScale = mark->yScale = kPopScale;
    tweens.to(*mark, {{Property::XScale, 1}, {Property::YScale, 1}}, {.time = kPopMs});
    tweens.to(*mark, {{Property::XScale, kTakenScale}, {Property::YScale, kTakenScale}},
              {.time = kGrowMs, .delay = kPopMs});
  }
  if (platform::Image* sphere = shown.sphere.get()) {
    transitionFillColor(overlay_.runtime().timers(), *sphere, ColorValue(sphereColour(kind), kTintFrom),
                        ColorValue(sphereColour(kind), kTintTo), kTintMs);
  }
}

}  // namespace vostrel::overlays
