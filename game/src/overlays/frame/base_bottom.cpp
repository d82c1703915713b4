// The window's bottom: the drawers, the cash box, the left box and the agency
// sections' rank button with its one-time hint.
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "fx/arrow.hpp"
#include "core/i18n.hpp"
#include "overlays/frame/base.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr double kBoxWidth = 100;
constexpr double kBoxHeight = 18;
constexpr double kBoxRadius = 6;
constexpr double kBlinkMs = 1500;
constexpr double kDrawerHeight = 100;
// The key holds no section name, so the sections share this one hint.
constexpr const char* kRankUpHint = "agency:rankup:03";

// The language is read at each call, so a heading built after a language change gets the matching
// font.
std::string headingFont() {
  return std::string(i18n::texts().getLanguage() == "ja" ? fonts().text : fonts().calculator);
}

platform::Text& addText(platform::Group& into, platform::TextOptions options, double x, double y,
                        platform::Color colour) {
  auto& text = into.add<platform::Text>(std::move(options));
  text.x = x;
  text.y = y;
  text.setFillColor(colour);
  return text;
}

platform::RoundedRect& roundedBox(platform::Group& into, double x, double y) {
  auto& box = into.add<platform::RoundedRect>(kBoxWidth, kBoxHeight, kBoxRadius);
  box.x = x;
  box.y = y;
  return box;
}

// The dark box behind the cash and the left text.
void textBox(platform::Group& into, double x, double y) {
  auto& box = roundedBox(into, x, y);
  box.setFillColor(hexColor(colors::black, 0.6));
  box.strokeWidth = 1;
  box.setStrokeColor(hexColor(colors::purple, 0.8));
}

}  // namespace

// Builds the drawer's parts in two places: the panel and the content go under the frame, while the
// ray and the badge go on the window above it. The Drawer then moves them all through the
// references given to attach.
Drawer& Overlay::bottomExtra(double extraHeight, bool isReveal) {
  assets::AssetManager& assets = context_.assets;
  const double cx = originX, b = originY + kHeight / 2, r = originX + kWidth / 2;

  // The holder groups the panel and the content so that a touch on either reaches the one listener
  // attach adds. The content is added after the panel and so is drawn over it.
  auto& holder = underFrame->add<platform::Group>();
  auto& back =
      assets.newImageRect(holder, assets::AssetClass::Menu, "bg", kWidth, Drawer::kStartHeight);
  // Anchored at its bottom edge, so the panel grows upward when the drawer animates its height.
  back.anchorY = 1;
  back.x = cx;
  back.y = b;
  back.setFillColor(hexColor(colors::purplePanel, 0.9));
  auto& drawer = holder.add<Drawer>(runtime(), random(), b, extraHeight);
  // The content starts invisible; reveal fades it in once the panel has opened.
  drawer.alpha = 0;

  // On top of the whole window, borders and bars included.
  auto& ray =
      assets.newImageRect(*window_, assets::AssetClass::Base, "phaseBannerRay2", kWidth, 20);
  ray.blendMode = platform::BlendMode::Add;
  ray.x = cx;
  // 45 here and 47 for the badge below are the closed positions that Drawer::hide slides back to
  // (kRayRestY and kBadgeRestY in base_drawer.cpp), so change them together.
  ray.y = b - 45;
  ray.alpha = 0;
  ui::makeNeon(runtime().tweens(), ray, random());

  auto& badge = window_->add<platform::Group>();
  badge.x = r - 15;
  badge.y = b - 47;
  badge.add<platform::Circle>(9).setFillColor(hexColor(colors::greyMid));
  auto& icon = assets.newImageRect(badge, assets::AssetClass::Icons, "info", 20, 20);
  icon.setFillColor(hexColor(colors::yellow, 0.8));
  icon.blendMode = platform::BlendMode::Add;
  // Equals kIconRestAlpha, the value hide fades the icon to.
  icon.alpha = 0.3;
  ui::makeNeon(runtime().tweens(), icon, random());

  // Must come before reveal or hide, which skip the parts they have no reference to.
  drawer.attach(
      {.back = &back, .holder = &holder, .ray = &ray, .badge = &badge, .badgeIcon = &icon});
  if (isReveal) {
    // The overlay may leave before the delay is over, so the timer is tied to the drawer's
    // lifetime and its callback checks the reference again.
    platform::Ref<Drawer> later(drawer);
    runtime().timers().start(
        Drawer::kRevealDelayMs,
        [later](const platform::TimerEvent&) {
          if (Drawer* d = later.get()) d->reveal();
        },
        1, drawer.lifetime().watch());
  } else {
    // Settles the panel from its start height to the closed one. Taps are ignored until that move
    // ends.
    drawer.hide();
  }
  return drawer;
}

void Overlay::displayCash() {
  const double r = originX + kWidth / 2, b = originY + kHeight / 2;
  platform::Group& w = *window_;
  // The box is 100 wide around r - 60, so it spans r - 110 to r - 10. The label, 120 wide around r
  // - 105, ends its right-aligned text at r - 45, just short of the icon, which begins at r - 40.
  textBox(w, r - 60, b - 20);
  auto& label = addText(w,
                        {.text = util::formatCash(static_cast<double>(context_.game.getCash())),
                         .font = std::string(fonts().calculator),
                         .fontSize = 10,
                         .width = 120,
                         .align = platform::TextAlign::Right},
                        r - 105, b - 18, hexColor(colors::white));
  ui::makeNeon(runtime().tweens(), label, random());
  auto& icon = context_.assets.newImageRect(w, assets::AssetClass::Icons, "cash", 20, 20);
  icon.x = r - 30;
  icon.y = b - 20;
  ui::makeNeon(runtime().tweens(), icon, random());
  // The label belongs to the window; this is only a handle for updateCash, and clearFrame drops it
  // when the overlay leaves.
  currentCashLabel = &label;
}

void Overlay::updateCash() {
  if (currentCashLabel) currentCashLabel->setText(util::formatCash(static_cast<double>(context_.game.getCash())));
}

void Overlay::leftBox(platform::Group& into) {
  textBox(into, originX - kWidth / 2 + 60, originY + kHeight / 2 - 20);
}

// The text is 120 wide around l + 80 and so begins at l + 20, which is 10 inside the box drawn by
// leftBox from l + 10.
platform::Text& Overlay::leftText(platform::Group& into, const std::string& text) {
  const double l = originX - kWidth / 2, b = originY + kHeight / 2;
  return addText(into,
                 {.text = text,
                  .font = std::string(fonts().calculator),
                  .fontSize = 12,
                  .width = 120,
                  .height = 12,
                  .align = platform::TextAlign::Left},
                 l + 80, b - 18, hexColor(colors::white));
}

void Overlay::displayLeft(const std::string& text) {
  leftBox(*window_);
  ui::makeNeon(runtime().tweens(), leftText(*window_, text), random());
}

platform::Group& Overlay::displayLeftClickArea(const std::string& text, bool isBlinking,
                                               std::function<void()> callback) {
  const double l = originX - kWidth / 2, b = originY + kHeight / 2;
  platform::Tweens& tweens = runtime().tweens();
  auto& group = window_->add<platform::Group>();
  // An undrawn rectangle that takes the touches. At 110 x 45 it is larger than the visible 100 x
  // 18 box, which makes the button easier to hit.
  auto& area = group.add<platform::Rect>(110, 45);
  area.x = l + 60;
  area.y = b - 20;
  area.isVisible = false;
  area.isHitTestable = true;
  leftBox(group);
  ui::makeNeon(tweens, leftText(group, text), random());
  // The same text a second time, exactly over the flickering one. When blinking, this copy turns
  // yellow and fades, so the white copy beneath shows through in turn.
  platform::Text& upper = leftText(group, text);

  if (isBlinking) {
    // Shared by the text, the glowing plus and the ring, so that they pulse with one period.
    const platform::TweenOptions swing{.time = kBlinkMs,
                                       .easing = platform::easing::continuousLoop};
    upper.setFillColor(hexColor(colors::yellowDark));
    ui::makeRepeater(tweens, upper, {{Property::Alpha, 0}}, swing);

    assets::AssetManager& assets = context_.assets;
    auto& plus = assets.newImageRect(group, assets::AssetClass::Icons, "add", 24, 24);
    plus.x = l + 100;
    plus.y = b - 20;
    ui::makeNeon(tweens, plus, random());
    ui::makeRepeater(tweens, plus, {{Property::XScale, 1.1}, {Property::YScale, 1.1}},
                     {.time = kBlinkMs});
    // A second plus over the first: it grows a little further, to 1.15 against 1.1, while fading
    // out, which gives the glow around the steady one.
    auto& glowingPlus = assets.newImageRect(group, assets::AssetClass::Icons, "add", 24, 24);
    glowingPlus.x = l + 100;
    glowingPlus.y = b - 20;
    glowingPlus.setFillColor(hexColor(colors::yellowDark));
    ui::makeRepeater(tweens, glowingPlus,
                     {{Property::XScale, 1.15}, {Property::YScale, 1.15}, {Property::Alpha, 0}},
                     swing);

    auto& ring = roundedBox(group, l + 60, b - 20);
    // A fully transparent fill leaves only the outline, so the ring does not darken the text under
    // it.
    ring.setFillColor(hexColor(colors::black, 0.0));
    ring.strokeWidth = 2;
    ring.setStrokeColor(hexColor(colors::yellow, 0.8));
    ui::makeRepeater(tweens, ring, {{Property::Alpha, 0}}, swing);
  }

  // Only the end of a touch runs the callback, and an empty callback is allowed. Each phase
  // returns true, so the button claims the whole touch.
  group.touch.add([callback = std::move(callback)](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Ended && callback) callback();
    return true;
  });
  return group;
}

void Overlay::showHint(const std::string& section) {
  Game& game = context_.game;
  const std::optional<int> rank = game.getSectionRank(section);
  // No rank, or below no cost for the next one, means there is nothing to point at. A cost equal
  // to the cash counts as affordable: 500 against 500 shows the hint, 501 does not.
  if (!rank) return;
  const std::optional<std::int64_t> cost = game.getAgencyRankCost(*rank + 1);
  // Asked only when affordable, so that an unaffordable rank keeps the hint for later.
  if (!cost || *cost > game.getCash()) return;
  if (!game.doOnceTutorial(kRankUpHint)) return;
  const double l = originX - kWidth / 2, b = originY + kHeight / 2;
  fx::arrow(context_.effects, view(), l + 60, b - 40, "base:10");
}

// Positions inside a drawer are the window's, since neither the holder nor the drawer is moved
// when built. In a drawer 100 high the heading at b - 80 therefore sits 20 below the open panel's
// top edge.
platform::Text& Overlay::drawerHeading(Drawer& drawer, const std::string& key, double x,
                                       platform::TextAlign align) {
  const double b = originY + kHeight / 2;
  return addText(drawer,
                 {.text = L(key),
                  .font = headingFont(),
                  .fontSize = 14,
                  .width = 450,
                  .height = 30,
                  .align = align},
                 x, b - 80, hexColor(colors::yellow));
}

Drawer& Overlay::displayAgencyBenefits(const std::optional<std::string>& benefit1,
                                       const std::optional<std::string>& benefit2, bool isReveal) {
  const double b = originY + kHeight / 2;
  Drawer& drawer = bottomExtra(kDrawerHeight, isReveal);
  drawerHeading(drawer, "Section Rank Benefits:", originX + 10, platform::TextAlign::Left);
  // Each benefit has its own fixed row, so a missing first one leaves its row blank and the second
  // does not move up. Pointers avoid copying the strings.
  const std::pair<const std::optional<std::string>*, double> lines[] = {{&benefit1, b - 65},
                                                                        {&benefit2, b - 55}};
  for (const auto& [benefit, y] : lines) {
    if (!*benefit) continue;
    addText(drawer,
            {.text = "* " + **benefit,
             .font = std::string(fonts().text),
             .fontSize = 12,
             .width = 450,
             .height = 30,
             .align = platform::TextAlign::Left},
            originX + 20, y, hexColor(colors::white, 0.8));
  }
  return drawer;
}

Drawer& Overlay::displayHQ(platform::DisplayObject& group) {
  const double b = originY + kHeight / 2;
  // 160 left of the centre is 65 from the window's left edge. The heading and the group are both
  // centred on this x.
  const double x = originX - 160;
  Drawer& drawer = bottomExtra(kDrawerHeight, false);
  drawerHeading(drawer, "HEAD.QUARTER", x, platform::TextAlign::Center);
  // The group is placed after it joins the drawer, as its position is meant in the drawer's
  // coordinates: 18 below the heading.
  drawer.insert(group);
  group.x = x;
  group.y = b - 62;
  return drawer;
}

}  // namespace vostrel::overlays
