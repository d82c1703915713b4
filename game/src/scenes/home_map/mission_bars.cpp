/*
 * Builds three wide strips one above another, whose panels, globes and labels wait to alternating
 * sides and then slide into place. The constructor matches looks, tap handlers and bars by index,
 * and build() leaves each strip in its waiting state. open() tweens from that state to rest on the
 * screen it is given, and a flag lets it run once. The touch handlers hold `this` and the address
 * of their Bar, so the bars live in a fixed array inside an object that cannot be copied.
 */
#include "scenes/home_map/mission_bars.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "scenes/home_map/home_pulse.hpp"
#include "scenes/home_map/texture_band.hpp"

namespace vostrel::scenes::home {
namespace {

using assets::AssetClass;
using platform::BlendMode;
using platform::Property;

constexpr double kSoftPanelAlpha = 0.5;
constexpr double kGlobeSize = 258;
constexpr double kGlobeFromEnd = 70;  // the globes' centre from the bar's far end
constexpr double kGlobePulseMs = 3000;

// The panels start at once and arrive at 300 ms; the contents follow from 200 to 500 ms, and the
// labels fade in from 300 to 1300 ms.
constexpr double kSlideDelayMs = 200;
constexpr double kSlideMs = 300;
constexpr double kLabelDelayMs = 300;
constexpr double kLabelFadeMs = 1000;

// Which way a bar's contents wait before they slide in.
enum class From { Left = -1, Right = 1 };

}  // namespace

struct MissionBars::Look {
  // Bar keeps this view after the Look is gone, so it must point at text that lasts, such as a
  // literal.
  std::string_view name;
  double dx, dy;  // the bar's centre from the screen's
  From from;
  std::string text;
  std::uint32_t restColour;  // the label's, when not pressed
};

MissionBars::MissionBars(ui::Ui& ui, platform::Group& view, const platform::Bounds& screen,
                         std::function<bool()> enabled, MissionBarTaps taps)
    : enabled_(std::move(enabled)) {
  auto& group = view.add<platform::Group>();
  group.name = "missionBars";
  group.rotation = kTurn;
  group.y = kLowered;
  // The order must match onTaps below. The centres lie 65 apart and the strips are 54 high, which
  // leaves 11 between neighbours.
  const std::array<Look, kBars> looks{{
      {"story", 0, -60, From::Right, L("Assignments"), colors::yellow},
      {"duviDaru", -2, 5, From::Left, L("Duvi Daru"), colors::yellow},
      {"coop", -5, 70, From::Right, L("CO-OP Play"), colors::purpleWhite},
  }};
  std::array<std::function<void()>, kBars> onTaps{std::move(taps.story), std::move(taps.duviDaru),
                                                  std::move(taps.coop)};
  for (std::size_t k = 0; k < looks.size(); ++k) {
    build(ui, group, screen, looks[k], bars_[k], std::move(onTaps[k]));
  }
}

MissionBars::~MissionBars() {
  for (Bar& bar : bars_) bar.touch.removeTouchListener();
}

void MissionBars::build(ui::Ui& ui, platform::Group& group, const platform::Bounds& screen,
                        const Look& look, Bar& bar, std::function<void()> onTap) {
  assets::AssetManager& assets = ui.services().assets;
  // The overhang adds 5 at each end, which makes up for the largest sideways shift, the -5 of
  // "coop". A larger dx needs a larger kOverhang.
  const double width = screen.width() + kOverhang;
  // The enum's values are used as a sign: -1 puts the waiting parts to the left, 1 to the right.
  const double side = static_cast<double>(look.from);
  bar.name = look.name;
  auto& strip = group.add<platform::Group>();
  strip.x = screen.centre().x + look.dx;
  strip.y = screen.centre().y + look.dy;

  // The panels' picture waits a strip's width to the side, out of sight, until open().
  auto panel = [&](double alpha) -> platform::Image& {
    auto& image = assets.newImageRect(strip, AssetClass::Menu, "purpleBar2", width, kHeight);
    image.blendMode = BlendMode::Screen;
    image.alpha = alpha;
    image.x = side * width;
    return image;
  };
  bar.softPanel = &panel(kSoftPanelAlpha);
  bar.softPanel->setFilter(platform::Filter(platform::FilterKind::Blur));
  bar.sharpPanel = &panel(1);

  bar.content = &strip.add<platform::Group>();
  bar.restX = 0;
  bar.content->x = side * kAside;
  // The area is a child of the content, so it slides in together with the label and globes.
  bar.area = &bar.content->add<platform::Rect>(width, kHeight);
  bar.area->name = std::string(look.name);
  bar.area->alpha = 0;
  bar.area->isHitTestable = true;

  // The globes sit at the end opposite the side the contents come from. On a screen 320 wide the
  // strip is 330, so a bar from the right gets -(165 - 70) = -95.
  const double globeX = -side * (width / 2 - kGlobeFromEnd);
  auto globe = [&](std::uint32_t colour) -> platform::Image& {
    auto& image = assets.newImageRect(*bar.content, AssetClass::Icons, "world", kGlobeSize, kGlobeSize);
    // The band is cut once, from the first globe that has a texture, and shared by the later ones.
    // It keeps 54 / 258, about a fifth, of the picture's height.
    if (!globe_ && image.texture()) globe_ = middleBand(*image.texture(), kHeight / kGlobeSize);
    if (globe_) {
      image.setTexture(globe_);
      // Without the new height the band would be stretched over the full 258 points.
      image.setHeight(kHeight);
    }
    image.x = globeX;
    image.blendMode = BlendMode::Screen;
    image.setFillColor(hexColor(colour));
    return image;
  };
  // The grey globe stays steady; the dark yellow one at the same place is the one open() sets
  // pulsing.
  globe(colors::grey);
  bar.glowingGlobe = &globe(colors::yellowDark);

  bar.label = &bar.content->add<platform::Text>(platform::TextOptions{
      .text = look.text, .font = std::string(fonts().calculator), .fontSize = kLabelSize,
      .align = platform::TextAlign::Center});
  // This colour holds until the first release; from then on the handler below sets releasedColour.
  bar.label->setFillColor(hexColor(look.restColour));
  bar.label->alpha = 0;

  // The CO-OP label rests grey once it has been pressed.
  const std::uint32_t releasedColour = look.name == "coop" ? colors::grey : colors::yellow;
  bar.touch = ui::touchable(
      ui.services(), *bar.area,
      ui::TouchableOptions{
          .onClick = [this, onTap = std::move(onTap)](const platform::TouchEvent&) -> ui::TouchAnswer {
            if (enabled_() && onTap) onTap();
            return true;
          },
          .onFocus = [this, &bar, releasedColour](const platform::TouchEvent&,
                                                   bool began) -> ui::TouchAnswer {
            // Only the start of a press is refused. Its end still restores the label's colour and
            // the panel's blend mode if `enabled` turned false in between.
            if (began && !enabled_()) return true;  // ignored, without a sound
            bar.label->setFillColor(hexColor(began ? colors::yellowDark : releasedColour));
            bar.sharpPanel->blendMode = began ? BlendMode::Add : BlendMode::Screen;
            return std::nullopt;
          }});
}

void MissionBars::open(nav::SceneScreen& screen) {
  // A second call would start the slides, fades and pulses again on the same objects.
  if (opened_) return;
  opened_ = true;
  for (Bar& bar : bars_) {
    screen.tweenTo(*bar.content, {{Property::X, bar.restX}},
                   {.time = kSlideMs, .delay = kSlideDelayMs, .easing = platform::easing::inOutSine});
    screen.tweenTo(*bar.label, {{Property::Alpha, 1}}, {.time = kLabelFadeMs, .delay = kLabelDelayMs});
    for (platform::Image* panel : {bar.softPanel, bar.sharpPanel}) {
      screen.tweenTo(*panel, {{Property::X, 0}}, {.time = kSlideMs, .easing = platform::easing::inOutSine});
    }
    pulse(screen, *bar.glowingGlobe, kGlobePulseMs);
  }
}

// Names are compared exactly, case included; touchArea and label pass a miss on as null.
const MissionBars::Bar* MissionBars::find(std::string_view name) const {
  for (const Bar& bar : bars_) {
    if (bar.name == name) return &bar;
  }
  return nullptr;
}

platform::DisplayObject* MissionBars::touchArea(std::string_view name) const {
  const Bar* bar = find(name);
  return bar ? bar->area : nullptr;
}

platform::Text* MissionBars::label(std::string_view name) const {
  const Bar* bar = find(name);
  return bar ? bar->label : nullptr;
}

}  // namespace vostrel::scenes::home
