/*
 * Builds the shipment screen's pictures in their starting state and returns pointers to the parts
 * that are animated later. Each builder adds its own group to the view, so one built later lies in
 * front of the earlier ones. The view holds the objects; the returned pointers are plain and must
 * not be used once their objects are removed.
 */
#include "overlays/shipment/shipment_looks.hpp"

#include <string>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/banner_strip.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::overlays::shipment {
namespace {

using assets::AssetClass;

constexpr const char* kOddsText =
    "* H.Q. rank, and protector rankings improve odds for better shipments.";
constexpr double kOddsBarHeight = 30;
constexpr double kOddsFontSize = 11;
constexpr double kBarAlpha = 0.6;

constexpr const char* kCarPicture = "bonus_arrive";
constexpr double kCarWidth = 220;
constexpr double kCarHeight = 140;

constexpr double kLabelBarWidth = 380;
constexpr double kLabelBarHeight = 30;
// 75 + 30 = 105 below the centre. The bar is 30 high and so spans 90 to 120, leaving a gap of 15
// under the band's edge at 75.
constexpr double kLabelBelowCentre = kBandHeight / 2 + kLabelBarHeight;
constexpr double kLabelFontSize = 14;

constexpr double kShadowAlpha = 0.6;
constexpr double kShadowDrop = 6;  // the darkened copy lies this far lower and to the right

// The transparency is in the fill colour, not in the parent group, so text added beside the bar
// stays fully opaque.
platform::Rect& darkBar(platform::Group& parent, double width, double height) {
  auto& bar = parent.add<platform::Rect>(width, height);
  bar.setFillColor(hexColor(colors::black, kBarAlpha));
  return bar;
}

}  // namespace

platform::Group& buildOddsNote(const LookUses& uses) {
  auto& note = uses.view.add<platform::Group>();
  note.x = uses.screen.centre().x;
  // Positions are centres: half the height, 15, brings the bar's top edge to the top of the
  // screen.
  note.y = uses.screen.yMin + kOddsBarHeight / 2;
  // Hiding the group hides bar and text together, so one tween can fade in both.
  note.alpha = 0;
  darkBar(note, uses.screen.width(), kOddsBarHeight);
  auto& text = note.add<platform::Text>(platform::TextOptions{
      .text = L(kOddsText),
      .font = std::string(fonts().text),
      .fontSize = kOddsFontSize,
      .align = platform::TextAlign::Center});
  text.setFillColor(hexColor(colors::white));
  return note;
}

Delivery buildDelivery(const LookUses& uses) {
  Delivery made;
  auto& group = uses.view.add<platform::Group>();
  group.x = uses.screen.centre().x;
  group.y = uses.screen.centre().y;
  group.alpha = 0;
  made.group = &group;

  auto& band = group.add<platform::Rect>(uses.screen.width(), kBandHeight);
  band.setFillColor(hexColor(colors::black));
  // Called after the band and before the car, so that the car is drawn over the strip.
  fx::banner(uses.effects, uses.ui, group, kBandHeight);
  made.car = &uses.assets.newImageRect(group, AssetClass::Menu, kCarPicture, kCarWidth, kCarHeight);
  // Same picture, size and place as the car at rest. The entrance moves and scales only the car,
  // so the two match once it has arrived.
  made.glow =
      &uses.assets.newImageRect(group, AssetClass::Menu, kCarPicture, kCarWidth, kCarHeight);
  made.glow->blendMode = platform::BlendMode::Add;
  made.glow->alpha = 0;

  auto& labelBar = group.add<platform::Group>();
  labelBar.y = kLabelBelowCentre;
  // Hidden apart from the group's alpha, so the group's fade-in does not reveal it early.
  labelBar.isVisible = false;
  darkBar(labelBar, kLabelBarWidth, kLabelBarHeight);
  auto& label = labelBar.add<platform::Text>(platform::TextOptions{
      .text = "",
      .font = std::string(fonts().text),
      .fontSize = kLabelFontSize,
      .align = platform::TextAlign::Center});
  label.setFillColor(hexColor(colors::yellowDark));
  made.labelBar = &labelBar;
  made.label = &label;
  return made;
}

Suitcase buildSuitcase(const LookUses& uses) {
  Suitcase made;
  // Unlike the delivery this group starts visible, so it shows as soon as it is built.
  auto& group = uses.view.add<platform::Group>();
  group.x = uses.screen.centre().x;
  group.y = uses.screen.centre().y;
  made.group = &group;
  // Added first to lie under the picture. Both share the group, so zooming and bobbing move them
  // as one.
  auto& shadow = uses.assets.newImageRect(group, AssetClass::Items, kSuitcaseItem, kSuitcaseSize,
                                          kSuitcaseSize);
  shadow.x = kShadowDrop;
  shadow.y = kShadowDrop;
  shadow.setFillColor(hexColor(colors::black));
  shadow.alpha = kShadowAlpha;
  made.picture = &uses.assets.newImageRect(group, AssetClass::Items, kSuitcaseItem,
                                           kSuitcaseSize, kSuitcaseSize);
  return made;
}

}  // namespace vostrel::overlays::shipment
