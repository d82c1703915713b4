// The character banner's cut-in portraits, sliding in, and each unit's HP bars and text.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/command_menu_frame.hpp"
#include "overlays/battle/command_menus/frame_look.hpp"
#include "platform/easing.hpp"
#include "platform/log.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kPortraitScale = 0.52;
constexpr double kPortraitAboveBanner = 60;
constexpr double kRestBelowDefault = 15;
constexpr double kSlide = 200;
constexpr double kSlideMs = 800;
// Measured inside the picture, before its scale: 20 becomes 20 x 0.52 = 10.4 on the banner.
constexpr double kSilhouetteShift = 20;
constexpr double kPairOffset = 80;      // the hero left of the centre, the target right
constexpr double kPercentOffset = 182;  // the attack menu's target text
constexpr double kBarLength = 130;
constexpr double kBarsAboveBanner = 26;
constexpr double kBarBackStrokeAlpha = 0.8;
constexpr double kTextAboveBanner = 34;
constexpr double kTextSize = 12;
constexpr double kTextWidth = 125;
constexpr double kPercent = 100;

// Walks nested groups down to the objects that are not groups and sets the fill on those, so a
// portrait built of several layers turns wholly black.
void tintBlack(platform::Group& group) {
  for (std::size_t k = 0; k < group.numChildren(); ++k) {
    platform::DisplayObject& child = group.child(k);
    if (auto* inner = dynamic_cast<platform::Group*>(&child)) {
      tintBlack(*inner);
    } else {
      child.setFillColor(platform::Color::black());
    }
  }
}

// A ratio the bars can show: one that is not a number shows them empty, with a warning.
double shownRatio(const CommandMenuFrame& menu, const OverlayUnit& unit, double ratio, bool& warned) {
  // Catches infinities as well as NaN, either of which percentText could not convert to an int.
  // Finite ratios pass unchanged, even outside 0 to 1.
  if (std::isfinite(ratio)) return ratio;
  // `warned` is shared by the two ratios of one buildBars call, so a unit with both broken logs a
  // single line.
  if (!warned) platform::print("WARN", menu.variant().name, "HP ratio is not a number, unit", unit.id());
  warned = true;
  return 0;
}

// Cuts toward zero instead of rounding: 0.999 gives 99.9 and shows 99%, so a wounded unit does not
// read as full. The longest int has 11 characters, which with the percent sign and the terminator
// fits the 16.
std::string percentText(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", static_cast<int>(std::trunc(kPercent * ratio)));
  return text;
}

}  // namespace

// Draws the unit twice, the black silhouette first so that the true picture lies over it, and
// slides both to the same resting height. `slideFrom` is the starting distance from that height:
// positive starts below it, negative above.
void FrameLook::buildPortrait(const OverlayUnit& unit, double x, bool mirrored, double slideFrom) {
  platform::Group& banner = banner_ ? *banner_ : layer();
  // This gives -60 + 15 = -45. The target, with a slideFrom of 200, starts at 155 and rises to
  // -45; the hero, with -200, starts at -245 and comes down.
  const double rest = -kPortraitAboveBanner + kRestBelowDefault;
  platform::Group* truePicture = nullptr;
  for (const bool silhouette : {true, false}) {
    platform::Group& picture = unit.renderZoomPortrait(banner);
    picture.xScale = mirrored ? -kPortraitScale : kPortraitScale;
    picture.yScale = kPortraitScale;
    picture.x = x;
    picture.y = rest + slideFrom;
    if (silhouette) {
      tintBlack(picture);
      // The children are moved, not the picture, so both pictures keep the same x and the same
      // slide. The shift follows the mirroring too: the silhouette peeks out to the left of the
      // hero and to the right of the mirrored target.
      for (std::size_t k = 0; k < picture.numChildren(); ++k) picture.child(k).x -= kSilhouetteShift;
    }
    menu_.tweenTo(picture, {{Property::Y, rest}},
                  {.time = kSlideMs, .easing = platform::easing::inOutQuad});
    // The silhouette goes first in the loop, so what remains here afterwards is the true picture,
    // the one the refs below keep.
    truePicture = &picture;
  }
  // The focus menu's target is the hero itself.
  if (&unit == &menu_.hero()) {
    heroPortrait_ = platform::Ref<platform::Group>(truePicture);
  } else {
    targetPortrait_ = platform::Ref<platform::Group>(truePicture);
  }
}

// Lays the wound bar and then the HP bar on the same spot, with the text above them. `textX` is
// separate from `x` because the percent form of the target's text stands away from its bars.
UnitBars FrameLook::buildBars(const OverlayUnit& unit, double x, bool percent, double textX) {
  platform::Group& banner = banner_ ? *banner_ : layer();
  platform::Tweens& tweens = menu_.runtime().tweens();
  bool warned = false;
  const double hpRatio = shownRatio(menu_, unit, unit.getHpRatio(), warned);
  const double redRatio = shownRatio(menu_, unit, unit.getRedRatio(), warned);
  const std::uint32_t colour = unit.isWeak() ? colors::yellow : colors::green;

  auto& wound = ui::makeBar(banner, menu_.assets(), tweens, kBarLength, redRatio,
                            {.x = x, .y = -kBarsAboveBanner, .xScale = -1,
                             .blendMode = platform::BlendMode::Multiply,
                             .color = ColorValue(colors::red)});
  wound.back().strokeWidth = 1;
  wound.back().setStrokeColor(hexColor(colors::yellow, kBarBackStrokeAlpha));
  auto& hp = ui::makeBar(banner, menu_.assets(), tweens, kBarLength, hpRatio,
                         {.x = x, .y = -kBarsAboveBanner, .xScale = -1,
                          .color = ColorValue(colour)});
  // The HP bar lies on top, so its own back would cover the red bar; the outlined back of the
  // wound bar serves for both.
  hp.back().isVisible = false;

  // The percent form uses the checked ratio, so a broken one shows 0%. The other form reads the
  // points directly and does not depend on the ratio.
  const std::string shown =
      percent ? percentText(hpRatio)
              : L("%(hp)3d / %(max)3d",
                  platform::Json{{"hp", unit.getHp()}, {"max", unit.getHpMax()}});
  auto& text = banner.add<platform::Text>(platform::TextOptions{
      .text = shown, .font = std::string(fonts().calculator), .fontSize = kTextSize,
      .width = kTextWidth, .align = platform::TextAlign::Left});
  text.x = textX;
  text.y = -kTextAboveBanner;
  text.setFillColor(hexColor(colour));
  return {.wound = wound, .hp = hp, .text = text};
}

void FrameLook::buildTargetPortrait() {
  const OverlayUnit& target = menu_.target();
  buildPortrait(target, kPairOffset, true, kSlide);
  const bool percent = menu_.variant().targetHpAsPercent;
  targetBars_ = buildBars(target, kPairOffset, percent, percent ? kPercentOffset : kPairOffset);
  // targetBar_ names the bar that stands for the target in either layout; buildHeroPortrait sets
  // it when the hero is alone.
  targetBar_ = platform::Ref<platform::DisplayObject>(targetBars_.wound.get());
}

void FrameLook::buildHeroPortrait() {
  // A hero alone stands at the centre instead of 80 to its left, and its wound bar doubles as the
  // target's bar.
  const bool alone = menu_.variant().portraits == MenuPortraits::HeroAlone;
  const double x = alone ? 0 : -kPairOffset;
  buildPortrait(menu_.hero(), x, false, -kSlide);
  heroBars_ = buildBars(menu_.hero(), x, false, x);
  if (alone) targetBar_ = platform::Ref<platform::DisplayObject>(heroBars_.wound.get());
}

}  // namespace vostrel::overlays
