/*
 * Lays out a row of touchable icons on a dark bar with a cash strip above it, and recolours them
 * as they are pressed, released or switched from outside. The constructor builds the display
 * objects in the view's group, and addControl ties a touch area to its tap and press handlers,
 * which ask the shared enabled callback when a touch comes in. The class keeps plain pointers to
 * those objects for the setters and for part(). The listeners hold `this`, so the controls they
 * are stored in must not outlive the bar. The radar's glow and sweep are built hidden and wait for
 * activateRadar().
 */
#include "scenes/home_map/icon_bar.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "platform/filters/filter.hpp"
#include "scenes/home_map/home_pulse.hpp"

namespace vostrel::scenes::home {
namespace {

using assets::AssetClass;
using platform::BlendMode;
using platform::Property;
namespace KINDS = C::BOOSTS::KINDS;

constexpr double kRestAlpha = 0.8;
constexpr double kClosedAlpha = 0.5;
constexpr double kOpenShopAlpha = 0.7;

constexpr double kGrungeHeight = 64;
constexpr double kCashStripHeight = 20;
// Half of both heights, so the strip's lower edge meets the bar's upper edge: -(64 + 20) / 2 =
// -42, and the strip spans -52 to -32.
constexpr double kCashStripY = -(kGrungeHeight + kCashStripHeight) / 2;
constexpr double kCashFromMiddle = 202;
constexpr double kWideCashFromMiddle = 182;  // plus the screen origin's x, on wider screens
constexpr double kCashIconSize = 20;
constexpr double kCashIconAlpha = 0.8;
constexpr double kCashIconLeft = 14;  // of the cash group's centre
constexpr double kCashLabelLeft = 2;
constexpr double kCashLabelSize = 14;

constexpr double kBoostSize = 24;
// The columns are 24 apart, the icon size, and the rows 2 x 12 = 24, so the four icons fill a 48
// by 48 block.
constexpr double kBoostRightX = -200;
constexpr double kBoostLeftX = -224;
constexpr double kBoostRowGap = 12;  // from the bar's middle to each row
constexpr double kBoostOffAlpha = 0.5;

constexpr double kMarketX = -140, kMarketSize = 50;
constexpr double kChallengesX = -80, kChallengesSize = 52;
constexpr double kRadarX = 0, kRadarSize = 80;
constexpr double kBaseX = 80, kBaseSize = 50;
constexpr double kMailX = 140, kMailSize = 50;
constexpr double kSettingsX = 200, kSettingsSize = 45;

constexpr double kRadarMaskScale = 0.16;
constexpr double kRadarShadowAlpha = 0.5;
constexpr double kRadarShadowDrop = 5;
constexpr double kGlowSize = 120;
constexpr double kGlowFromScale = 0.1;
constexpr double kGlowMs = 2000;
constexpr double kSweepSize = 100;
constexpr double kSweepMaskScale = 0.64;
constexpr double kSweepTurn = 359;
constexpr double kSweepMs = 4000;

constexpr double kBadgePulseMs = 1000;

}  // namespace

// An index here is also the index into `places` and boosts_, so reordering the kinds moves the
// icons while setBoost still finds the right one.
const std::array<int, IconBar::kBoosts> IconBar::kBoostOrder{KINDS::ATTACK, KINDS::DEFENSE,
                                                             KINDS::SPEED, KINDS::HEALTH};

IconBar::IconBar(IconBarUses uses, platform::Group& view, const platform::Bounds& screen,
                 IconBarTaps taps)
    : uses_(std::move(uses)) {
  // `uses` has been moved from by now, so the body has to read uses_.
  assets::AssetManager& assets = uses_.ui.services().assets;
  group_ = &view.add<platform::Group>();
  group_->name = "iconBar";
  group_->x = screen.centre().x;
  // With yMax at 480 the centre starts at 480 - 35 + 96 = 541. The cash strip reaches 52 above the
  // centre, to 489, so it too starts below the screen's edge. A taller bar needs a larger
  // kHiddenBelow.
  group_->y = restY(screen) + kHiddenBelow;
  assets.newImageRect(*group_, AssetClass::Base, "grungeBar2", screen.width(), kGrungeHeight);
  auto& strip = assets.newImageRect(*group_, AssetClass::Menu, "hbarBlack", screen.width(), kCashStripHeight);
  strip.y = kCashStripY;
  buildCash(screen);
  // buildBoosts takes only its own handler out of `taps`; the others must still be there for the
  // controls built below.
  buildBoosts(taps);

  market_ = &icon(*group_, "market", kMarketSize, kMarketX);
  // restMarket works through market_, so the pointer has to be set first. It runs again on release
  // and asks shopOpen anew, so the resting look follows the shop's state at that moment.
  restMarket();
  addControl("market", *market_, std::move(taps.market), [this](bool pressed) {
    if (pressed) {
      market_->setFillColor(hexColor(colors::yellowDark));
    } else {
      restMarket();
    }
  });

  challenges_ = &icon(*group_, "missions", kChallengesSize, kChallengesX);
  // Captures only `this`, so the copy kept by the press handler stays usable after the constructor
  // returns. The shut state sets the resting look alone; the tap handler does not consult it.
  auto restChallenges = [this] {
    if (uses_.challengesShut) {
      challenges_->setFillColor(hexColor(colors::purple));
      challenges_->alpha = kClosedAlpha;
    } else {
      restIcon(*challenges_);
    }
  };
  restChallenges();
  addControl("challenges", *challenges_, std::move(taps.challenges),
             [this, restChallenges](bool pressed) {
               if (pressed) {
                 challenges_->setFillColor(hexColor(colors::yellowDark));
               } else {
                 restChallenges();
               }
             });

  buildRadar(std::move(taps.radar));

  // The elements of a braced list are const, so `auto` by value makes a copy whose onTap can then
  // be moved on.
  for (auto [name, id, size, x, onTap] :
       {std::tuple{"base", "base", kBaseSize, kBaseX, std::move(taps.base)},
        std::tuple{"settings", "gears", kSettingsSize, kSettingsX, std::move(taps.settings)}}) {
    platform::Image& image = icon(*group_, id, size, x);
    restIcon(image);
    // `image` names the display object itself, not a loop variable, so capturing it by reference
    // still holds after this pass of the loop.
    addControl(name, image, std::move(onTap), [this, &image](bool pressed) {
      if (pressed) {
        image.setFillColor(hexColor(colors::yellowDark));
      } else {
        restIcon(image);
      }
    });
  }
  buildMail(std::move(taps.mail));
}

IconBar::~IconBar() {
  // The handlers captured `this`; a touch arriving after destruction would otherwise call into a
  // dead object.
  for (Control& control : controls_) control.touch.removeTouchListener();
}

platform::Image& IconBar::icon(platform::Group& parent, std::string_view id, double size, double x) {
  auto& image = uses_.ui.services().assets.newImageRect(parent, AssetClass::Icons, std::string(id),
                                                        size, size);
  image.x = x;
  // The picture's id doubles as the object's name, which part() relies on to find the boosts.
  image.name = std::string(id);
  return image;
}

void IconBar::addControl(const std::string& name, platform::DisplayObject& object,
                         std::function<void()> onTap, std::function<void(bool pressed)> onPress) {
  Control control{.name = name, .object = &object, .touch = {}};
  control.touch = ui::touchable(
      uses_.ui.services(), object,
      ui::TouchableOptions{
          .onClick = [this, onTap = std::move(onTap)](const platform::TouchEvent&) -> ui::TouchAnswer {
            // The tap is answered with true even when it is ignored. `enabled` is asked here as
            // well as at the press, since it may change while the finger is down.
            if (uses_.enabled() && onTap) onTap();
            return true;
          },
          .onFocus = [this, onPress = std::move(onPress)](const platform::TouchEvent&,
                                                          bool began) -> ui::TouchAnswer {
            // Only the start of a press is blocked. The end goes through even if `enabled` has
            // turned false meanwhile, so a lit icon returns to its resting look.
            if (began && !uses_.enabled()) return true;  // ignored, without a sound
            if (onPress) onPress(began);
            return std::nullopt;
          }});
  // The handlers refer to the bar and not to this Control, so it may be moved here and again when
  // the vector grows.
  controls_.push_back(std::move(control));
}

void IconBar::restIcon(platform::Image& image) const {
  image.setFillColor(platform::Color::white());
  image.alpha = kRestAlpha;
}

void IconBar::restMarket() const {
  // The open look comes first, then the closed one overrides colour and alpha. An empty shopOpen
  // counts as open.
  restIcon(*market_);
  if (uses_.shopOpen && !uses_.shopOpen()) {
    market_->setFillColor(hexColor(colors::purple));
    market_->alpha = kClosedAlpha;
  }
}

void IconBar::setCash(const std::string& text) { cash_->setText(text); }

void IconBar::showShopOpen() {
  market_->setFillColor(platform::Color::white());
  market_->alpha = kOpenShopAlpha;
  market_->blendMode = BlendMode::Screen;
}

void IconBar::buildCash(const platform::Bounds& screen) {
  auto& cash = group_->add<platform::Group>();
  cash.name = "cashGroup";
  // An xMin of -44 gives -182 - 44 = -226, so the group moves outwards with the wider screen; with
  // xMin at 0 it stays at -202.
  cash.x = screen.xMin < 0 ? -kWideCashFromMiddle + screen.xMin : -kCashFromMiddle;
  cash.y = kCashStripY;
  auto& cashIcon = uses_.ui.services().assets.newImageRect(cash, AssetClass::Icons, "cash",
                                                           kCashIconSize, kCashIconSize);
  cashIcon.x = -kCashIconLeft;
  cashIcon.alpha = kCashIconAlpha;
  cash_ = &cash.add<platform::Text>(platform::TextOptions{
      .text = "", .font = std::string(fonts().calculator), .fontSize = kCashLabelSize});
  cash_->name = "cash";
  // Anchored at its left end, so a longer amount grows to the right and away from the icon. The
  // icon spans -24 to -4 and the text starts at -2.
  cash_->anchorX = 0;
  cash_->x = -kCashLabelLeft;
  cash_->setFillColor(hexColor(colors::white, kRestAlpha));
}

void IconBar::buildBoosts(IconBarTaps& taps) {
  auto& block = group_->add<platform::Group>();
  const std::array<platform::Point, kBoosts> places{{{kBoostRightX, -kBoostRowGap},
                                                     {kBoostLeftX, -kBoostRowGap},
                                                     {kBoostRightX, kBoostRowGap},
                                                     {kBoostLeftX, kBoostRowGap}}};
  // One touch area over the block, so that the gaps between the icons answer too.
  auto& area = block.add<platform::Rect>(kBoostRightX - kBoostLeftX + kBoostSize, 2 * kBoostRowGap + kBoostSize);
  // Midway between the columns: (-200 - 224) / 2 = -212, with a width of -200 + 224 + 24 = 48.
  area.x = (kBoostRightX + kBoostLeftX) / 2;
  area.alpha = 0;
  area.isHitTestable = true;
  for (std::size_t k = 0; k < kBoostOrder.size(); ++k) {
    const std::string id = "boost-" + std::string(C::BOOSTS::NAMES(kBoostOrder[k]));
    platform::Image& image = icon(block, id, kBoostSize, places[k].x);
    image.y = places[k].y;
    boosts_[k] = &image;
  }
  // No press handler: a press leaves the icons' colours as setBoost last set them.
  addControl("boosts", area, std::move(taps.boosts), {});
}

// Both branches set colour, alpha and filter, so calls may repeat or alternate in any order. A
// kind outside kBoostOrder changes nothing.
void IconBar::setBoost(int kind, bool running) {
  for (std::size_t k = 0; k < kBoostOrder.size(); ++k) {
    if (kBoostOrder[k] != kind) continue;
    platform::Image& image = *boosts_[k];
    if (running) {
      image.setFillColor(platform::Color::white());
      image.alpha = 1;
      image.clearFilter();
    } else {
      image.setFillColor(hexColor(colors::grey));
      image.alpha = kBoostOffAlpha;
      image.setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", 1));
    }
  }
}

void IconBar::buildRadar(std::function<void()> onTap) {
  assets::AssetManager& assets = uses_.ui.services().assets;
  radar_ = &group_->add<platform::Group>();
  radar_->name = "radarGroup";
  radar_->x = kRadarX;
  radar_->setMask(assets.newMask(AssetClass::Menu, "radar_mask"));
  radar_->maskScaleX = radar_->maskScaleY = kRadarMaskScale;
  auto& shadow = assets.newImageRect(*radar_, AssetClass::Menu, "radar", kRadarSize, kRadarSize);
  shadow.y = kRadarShadowDrop;
  shadow.setFillColor(hexColor(colors::black));
  shadow.alpha = kRadarShadowAlpha;
  auto& radar = assets.newImageRect(*radar_, AssetClass::Menu, "radar", kRadarSize, kRadarSize);
  radar.name = "radar";
  radarGlow_ = &assets.newImageRect(*radar_, AssetClass::Menu, "radarGlow", kGlowSize, kGlowSize);
  radarGlow_->name = "radarGlow";
  radarGlow_->isVisible = false;
  radarSweep_ = &assets.newImageRect(*radar_, AssetClass::Menu, "radarSwipe", kSweepSize, kSweepSize);
  radarSweep_->name = "radarSweep";
  radarSweep_->setFillColor(hexColor(colors::yellow));
  radarSweep_->setMask(assets.newMask(AssetClass::Masks, "circle"));
  radarSweep_->maskScaleX = radarSweep_->maskScaleY = kSweepMaskScale;
  radarSweep_->isVisible = false;
  // The touch area is the 80-point radar picture, not the group, so the larger glow and sweep do
  // not widen it. part("radar") returns this picture too.
  addControl("radar", radar, std::move(onTap), {});
}

void IconBar::activateRadar() {
  // A second call would reset the glow's scale and start further tweens on the same two objects.
  if (radarActive_) return;
  radarActive_ = true;
  radarGlow_->isVisible = true;
  radarSweep_->isVisible = true;
  // The glow grows from 120 x 0.1 = 12 points to its full 120 while it fades out.
  radarGlow_->xScale = radarGlow_->yScale = kGlowFromScale;
  uses_.screen.tweenTo(*radarGlow_,
                       {{Property::XScale, 1}, {Property::YScale, 1}, {Property::Alpha, 0}},
                       {.time = kGlowMs, .easing = platform::easing::outQuart, .iterations = 0});
  uses_.screen.tweenTo(*radarSweep_, {{Property::Rotation, kSweepTurn}},
                       {.time = kSweepMs, .iterations = 0});
}

void IconBar::buildMail(std::function<void()> onTap) {
  platform::Image& mail = icon(*group_, "mail", kMailSize, kMailX);
  restIcon(mail);
  if (uses_.mailBadge) {
    // A second copy of the mail picture at the same place. It gets its own name, and the touch
    // stays on the icon beneath, so removing the badge leaves the control intact.
    mailBadge_ = &icon(*group_, "mail", kMailSize, kMailX);
    mailBadge_->name = "mailBadge";
    mailBadge_->setFillColor(hexColor(colors::yellowDark));
    pulse(uses_.screen, *mailBadge_, kBadgePulseMs);
  }
  addControl(
      "mail", mail,
      [this, onTap = std::move(onTap)] {
        // addControl calls this only while the bar is enabled, so an ignored tap keeps the badge.
        // The badge goes before onTap runs, and also when onTap is empty; the wrapper itself is
        // never empty, hence the check of its own.
        removeMailBadge();
        if (onTap) onTap();
      },
      [this, &mail](bool pressed) {
        if (pressed) {
          mail.setFillColor(hexColor(colors::yellowDark));
        } else {
          restIcon(mail);
        }
      });
}

void IconBar::removeMailBadge() {
  // The badge may never have been made or may already be off the screen. Clearing the pointer
  // makes repeated calls harmless and lets part() answer null.
  if (mailBadge_ && !mailBadge_->removed()) mailBadge_->removeSelf();
  mailBadge_ = nullptr;
}

platform::DisplayObject* IconBar::part(std::string_view name) const {
  // Controls are searched first, so "mail" gives the icon that takes the touch and not the badge.
  for (const Control& control : controls_) {
    if (control.name == name) return control.object;
  }
  if (name == "cash") return cash_;
  if (name == "mailBadge") return mailBadge_;
  if (name == "radarGlow") return radarGlow_;
  if (name == "radarSweep") return radarSweep_;
  for (platform::Image* boost : boosts_) {
    if (boost->name == name) return boost;
  }
  return nullptr;
}

}  // namespace vostrel::scenes::home
