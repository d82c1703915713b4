/*
 * Builds the menu's buttons, passes the start of each touch to the attached rules and carries out
 * what the rules ask for as tweens. The column's fades share one completion and one counter: a new
 * fade first ends the completion it replaces, and the last button to finish calls the current one.
 * Display objects are held by Refs and looked up at each use, so a part that is gone is skipped.
 * drawMenu joins the display and the rules, which refer to each other.
 */
#include "battle/view/side_menu_view.hpp"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "platform/display/shapes.hpp"

namespace vostrel::battle {

namespace {

using platform::Property;

constexpr double kIconAlpha = 0.8;
constexpr double kLitAlpha = 0.6;
constexpr double kGreyAlpha = 0.3;
constexpr double kButtonTouch = 45;
constexpr double kButtonIcon = 42;
constexpr double kSettingsIcon = 45;
constexpr double kLookSize = 50;
constexpr double kLookLeft = 30, kLookDown = 30;
constexpr double kColumnLeft = 24;
constexpr double kMissionTypeLeft = 70, kMissionTypeDown = 25, kMissionTypeSize = 50;
constexpr double kCounterGap = 30;
constexpr double kCounterSize = 16;
constexpr double kWiggleMs = 1000;
constexpr double kWiggleDegrees = 5;
constexpr double kWiggleScale = 0.1;

// `down` is the button's resting distance below the top of the visible screen, which it reaches at
// the end of a fade-in.
struct ColumnPlace {
  MenuButton button;
  double down;
};
// The developer button is listed although it exists only in developer builds; the loops over this
// table skip a place that has no button.
constexpr ColumnPlace kColumn[] = {{MenuButton::Eye, 75},
                                   {MenuButton::Settings, 112},
                                   {MenuButton::Exit, 165},
                                   {MenuButton::Developer, 250}};

void tint(platform::Image& icon, std::uint32_t color, double alpha) {
  icon.setFillColor(platform::Color::hex(color, alpha));
}

}  // namespace

SideMenuDisplay::SideMenuDisplay(assets::AssetManager& assets, platform::Tweens& tweens,
                                 platform::Group& group, const SideMenuLook& look)
    : assets_(assets), tweens_(tweens), group_(group), look_(look) {
  addButton(MenuButton::Look, "look", kLookSize, kLookSize, kLookLeft, kLookDown);
  lookIcon_ = icons_[MenuButton::Look];
  if (platform::Image* icon = lookIcon_.get()) icon->blendMode = platform::BlendMode::Screen;
  setLookFocusing(false);

  // The column's buttons get no height here, since fadeColumnIn sets it before they can be seen.
  // The eye's touch size of 0 leaves it without a hit rectangle.
  addButton(MenuButton::Eye, "gps-eye", kButtonIcon, 0, kColumnLeft, 0);
  addButton(MenuButton::Settings, "gears", kSettingsIcon, kButtonTouch, kColumnLeft, 0);
  addButton(MenuButton::Exit, "exit", kButtonIcon, kButtonTouch, kColumnLeft, 0);
  if (look_.developerBuild) {
    addButton(MenuButton::Developer, "y-button", kButtonIcon, kButtonTouch, kColumnLeft, 0);
  }
  for (const ColumnPlace& place : kColumn) {
    // The column stays clear until the first fadeColumnIn.
    if (platform::Group* b = button(place.button)) b->alpha = 0;
  }
  if (platform::Image* gears = icons_[MenuButton::Settings].get()) {
    tint(*gears, colors::purple, kIconAlpha);
  }

  platform::Group& type = group_.add<platform::Group>();
  type.x = look_.visible.xMax - kMissionTypeLeft;
  type.y = look_.visible.yMin + kMissionTypeDown;
  platform::Image& picture =
      assets_.newImage(type, assets::AssetClass::Portraits, std::to_string(look_.missionTypePicture),
                       kMissionTypeSize, kMissionTypeSize);
  tint(picture, colors::purple, 1);
  type.touch.add([this](const platform::TouchEvent& e) {
    // Only the start of a touch counts, so one press reaches the rules once. Until attach() has
    // run there are no rules and the press does nothing.
    if (e.phase == platform::TouchPhase::Began && menu_) menu_->touch(MenuButton::MissionType);
    return true;
  });
  buttons_[MenuButton::MissionType] = platform::Ref<platform::Group>(&type);

  platform::Text& counter = group_.add<platform::Text>(platform::TextOptions{
      .text = "", .font = std::string(fonts().calculator), .fontSize = kCounterSize,
      .align = platform::TextAlign::Right});
  counter.x = type.x - kCounterGap;
  counter.y = type.y;
  // Anchored at its right end, so a longer text grows to the left, away from the icon. With xMax
  // at 480 the icon is at 410 and the text ends at 380.
  counter.anchorX = 1;
  counter.setFillColor(platform::Color::hex(colors::yellow));
  counter_ = platform::Ref<platform::Text>(&counter);
}

SideMenuDisplay::~SideMenuDisplay() {
  // A fade still running must not reach this display once it is gone.
  for (const auto& entry : buttons_) {
    // Only the buttons' fades call back into this display. The wiggle's setter captures just the
    // icon, so it needs no cancelling here.
    if (platform::Group* b = entry.second.get()) tweens_.cancel(*b);
  }
}

platform::Group& SideMenuDisplay::addButton(MenuButton which, const char* icon, double iconSize,
                                            double touchSize, double left, double down) {
  platform::Group& b = group_.add<platform::Group>();
  // `left` is measured inwards from the right edge: 30 with xMax at 480 gives x = 450.
  b.x = look_.visible.xMax - left;
  b.y = look_.visible.yMin + down;
  b.name = icon;
  if (touchSize > 0) {
    platform::Rect& area = b.add<platform::Rect>(touchSize, touchSize);
    area.isVisible = false;
    area.isHitTestable = true;
  }
  platform::Image& image = assets_.newImage(b, assets::AssetClass::Icons, icon, iconSize, iconSize);
  icons_[which] = platform::Ref<platform::Image>(&image);
  b.touch.add([this, which](const platform::TouchEvent& e) {
    if (e.phase == platform::TouchPhase::Began && menu_) menu_->touch(which);
    return true;
  });
  buttons_[which] = platform::Ref<platform::Group>(&b);
  return b;
}

platform::Group* SideMenuDisplay::button(MenuButton which) const {
  const auto found = buttons_.find(which);
  return found == buttons_.end() ? nullptr : found->second.get();
}

void SideMenuDisplay::lightColumnIcon(MenuButton which, bool exitLit) {
  // Checks first, because operator[] would add an empty entry for a button that was never made.
  platform::Image* icon = icons_.contains(which) ? icons_[which].get() : nullptr;
  if (!icon) return;
  // Only the exit icon has an unlit look, faint white without the additive blend; the other icons
  // are lit whatever `exitLit` says.
  if (which == MenuButton::Exit && !exitLit) {
    icon->blendMode = platform::BlendMode::Normal;
    tint(*icon, colors::white, kGreyAlpha);
    return;
  }
  icon->blendMode = platform::BlendMode::Add;
  tint(*icon, colors::yellow, kLitAlpha);
}

void SideMenuDisplay::fadeColumnIn(bool exitLit, Completion shown) {
  // Stores the new completion and calls the one it replaces, so whoever waits on an overtaken fade
  // is told before its tweens are cancelled below.
  std::exchange(fading_, std::move(shown))();
  fadesLeft_ = 0;
  const double lookY = look_.visible.yMin + kLookDown;
  for (const ColumnPlace& place : kColumn) {
    platform::Group* b = button(place.button);
    if (!b) continue;
    tweens_.cancel(*b);
    lightColumnIcon(place.button, exitLit);
    // Each button starts at the look button's height and spreads down from there: with yMin at 0
    // the exit moves from 30 to 165.
    b->y = lookY;
    ++fadesLeft_;
    tweens_.to(*b, {{Property::Alpha, 1}, {Property::Y, look_.visible.yMin + place.down}},
               {.time = SideMenu::kFadeMs, .onComplete = [this](auto&) { fadeEnded(); }});
  }
  // With no button left to fade, no tween would ever end the fade, so it completes here.
  if (fadesLeft_ == 0) std::exchange(fading_, nullptr)();
}

void SideMenuDisplay::fadeColumnOut(Completion hidden) {
  std::exchange(fading_, std::move(hidden))();
  fadesLeft_ = 0;
  for (const ColumnPlace& place : kColumn) {
    platform::Group* b = button(place.button);
    if (!b) continue;
    tweens_.cancel(*b);
    ++fadesLeft_;
    // Only the alpha changes, so a column caught in the middle of fading in vanishes from wherever
    // it has got to.
    tweens_.to(*b, {{Property::Alpha, 0}},
               {.time = SideMenu::kFadeMs, .onComplete = [this](auto&) { fadeEnded(); }});
  }
  if (fadesLeft_ == 0) std::exchange(fading_, nullptr)();
}

void SideMenuDisplay::fadeEnded() {
  // Every button's tween reports here and the last one completes the fade: three buttons count 3,
  // 2, 1, 0. The completion is taken out before it is called, so it may start another fade that
  // stores its own.
  if (fadesLeft_ > 0 && --fadesLeft_ == 0) std::exchange(fading_, nullptr)();
}

void SideMenuDisplay::setLookFocusing(bool focusing) {
  if (platform::Image* icon = lookIcon_.get()) {
    tint(*icon, focusing ? colors::yellow : colors::purple, kIconAlpha);
  }
}

void SideMenuDisplay::wiggle() {
  platform::Image* icon = lookIcon_.get();
  if (!icon) return;
  // One cosine period per cycle: the rotation swings through ±5°, the scale through 1.1 to 0.9.
  // The track's setter only runs while the icon lives: the tween drops with its owner.
  platform::Image* rocked = icon;
  // The tweened value runs from 0 to 1 each second. At 0.25 the icon is turned 5° at scale 1, at
  // 0.5 it is upright at 0.9, and at 1 it is back where 0 began, so the repeat shows no jump.
  tweens_.toValues(*icon,
                   {{.get = [] { return 0.0; },
                     .set =
                         [rocked](double t) {
                           const double angle = 2 * std::numbers::pi * t;
                           rocked->rotation = kWiggleDegrees * std::sin(angle);
                           rocked->xScale = rocked->yScale = 1 + kWiggleScale * std::cos(angle);
                         },
                     .target = 1}},
                   {.time = kWiggleMs, .iterations = 0});
}

void SideMenuDisplay::stopWiggle() {
  platform::Image* icon = lookIcon_.get();
  if (!icon) return;
  // Cancelled before the reset, as a running wiggle would overwrite the upright pose on its next
  // step.
  tweens_.cancel(*icon);
  icon->xScale = icon->yScale = 1;
  icon->rotation = 0;
}

void SideMenuDisplay::setWaveCounter(const std::string& text, bool visible) {
  if (platform::Text* counter = counter_.get()) {
    counter->setText(text);
    counter->isVisible = visible;
  }
}

SideMenuHud drawMenu(assets::AssetManager& assets, platform::Tweens& tweens,
                     platform::Group& hudLayer, SideMenuHost& host, const SideMenuLook& look) {
  SideMenuHud hud;
  hud.view = &hudLayer.add<platform::Group>();
  hud.view->name = "menu";
  // The rules need the display to exist, and the display needs the rules attached before
  // updateMenu or any touch. Both are on the heap, so their links to each other hold when the hud
  // is moved.
  hud.display = std::make_unique<SideMenuDisplay>(assets, tweens, *hud.view, look);
  hud.control = std::make_unique<SideMenu>(*hud.display, host);
  hud.display->attach(*hud.control);
  hud.control->updateMenu();
  return hud;
}

}  // namespace vostrel::battle
