#include "battle/view/battle_display_presenter.hpp"

#include <utility>

#include "battle/view/display_presenter.hpp"
#include "battle/view/screen_looks.hpp"
#include "battle/view/unit_callouts.hpp"
#include "battle/view/weather_layer.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "fx/cash_popup.hpp"
#include "fx/reward_popups.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

constexpr double kBoostIconSize = 25;
constexpr double kBoostFontSize = 12;
constexpr double kBoostColumn = 45;
constexpr double kBoostRow = 27;
constexpr double kBoostMargin = 4;
constexpr double kGreyAlpha = 0.5;
constexpr double kHelpFontSize = 11;
constexpr double kHelpBottomGap = 10;
constexpr double kHelpTextInset = 10;
constexpr double kBubbleRise = 40;
constexpr double kHoleShrinkX = 0.5, kHoleShrinkY = 0.4, kHoleDrop = 10;
constexpr int kBoostPopEaseAbove = 1;  // a swell past 1 springs, a return settles
// The boost bar's counters by kind, in two rows: attack and defense, then speed and health.
constexpr std::array<std::pair<int, int>, 4> kCounterPlace{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr std::array<const char*, 4> kKindNames{"attack", "defense", "health", "speed"};
constexpr const char* kBoostTip = "These are your boost bonuses at this current position";

}  // namespace

BattleDisplayPresenter::BattleDisplayPresenter(BattleDisplayUses uses)
    : uses_(std::move(uses)),
      layers_(buildBattleLayers(uses_.parent, uses_.effects.screen())),
      turnView_{.effects = uses_.effects,
                .ui = uses_.ui,
                .cosmetic = uses_.cosmetic,
                .layer = *layers_.overlay,
                .base = *layers_.view,
                .owner = owner_,
                .zoomIn = uses_.zoomIn,
                .zoomOut = uses_.zoomOut,
                .tokenOf = [this](int unitId) { return token(unitId); },
                .isDark = uses_.isDark} {
  buildBoostBar();
  buildShield();
}

BattleDisplayPresenter::~BattleDisplayPresenter() {
  cancelAll();
  gridView_.reset();
  if (background_) background_->clear();
  background_.reset();
  for (platform::Group* layer : {layers_.backdrop, layers_.view, layers_.overlay}) layer->removeSelf();
  layers_.cover->removeSelf();
}

void BattleDisplayPresenter::cancelAll() {
  platform::Tweens& tweens = uses_.effects.runtime().tweens();
  for (platform::TweenHandle handle : std::exchange(cameraTweens_, {})) tweens.cancel(handle);
  for (platform::TweenHandle handle : std::exchange(stripTweens_, {})) tweens.cancel(handle);
  if (!shakeTween_.empty()) tweens.cancel(std::exchange(shakeTween_, {}));
  if (fx::PostEffect* tv = tvEffect_.get()) fx::endPostEffect(*tv);
  if (fx::PostEffect* zoom = zoomEffect_.get()) fx::endPostEffect(*zoom);
  if (fx::PhaseBanner* banner = rewardBanner_.get()) banner->removeSelf();
  *rewardClosed_ = {};
  owner_.cancelAll();
}

void BattleDisplayPresenter::attachBoard(int backgroundId, GridModel& grid, bool dark) {
  assets::AssetManager& assets = uses_.effects.assets();
  const platform::Bounds visible = uses_.effects.screen();
  if (uses_.particles) {
    background_ = newBackground({.assets = assets,
                                 .tweens = uses_.effects.runtime().tweens(),
                                 .particles = *uses_.particles,
                                 .visible = visible},
                                *layers_.action, backgroundId, dark);
  } else {
    background_ = std::make_unique<Background>(assets, visible, backgroundId, dark);
  }
  background_->drawBackground(*layers_.field);
  background_->attachLayer(*layers_.behind);
  gridView_ = std::make_unique<GridView>(grid, assets, uses_.effects.runtime().tweens(), *layers_.grid);
  if (WeatherLayer* weather = background_->getWeather()) {
    // Floor under the tokens, middle over them, screen over the foreground.
    layers_.action->insert(2, weather->getFloorView());
    layers_.action->insert(weather->getMiddleView());
  }
  layers_.tokens->toFront();
  if (WeatherLayer* weather = background_->getWeather()) weather->getMiddleView().toFront();
  background_->drawForeground(*layers_.front);
  if (WeatherLayer* weather = background_->getWeather()) layers_.front->insert(weather->getScreenView());
  applyWeather();
}

void BattleDisplayPresenter::addToken(int unitId, platform::DisplayObject& token) {
  tokens_[unitId] = platform::Ref<platform::DisplayObject>(token);
}

platform::DisplayObject* BattleDisplayPresenter::token(int unitId) const {
  if (uses_.tokenOf) return uses_.tokenOf(unitId);
  const auto it = tokens_.find(unitId);
  return it == tokens_.end() ? nullptr : it->second.get();
}

std::optional<platform::Point> BattleDisplayPresenter::cellPlace(const platform::DisplayObject& token,
                                                                 int i, int j) const {
  if (!gridView_) return std::nullopt;
  const std::optional<platform::Point> centre = gridView_->cellCentre(i, j);
  if (!centre || !token.parent()) return std::nullopt;
  return token.parent()->contentToLocal(*centre);
}

void BattleDisplayPresenter::after(double ms, Completion done) {
  afterMs(turnView_, ms, owner_.guard(std::move(done)));
}

// --- the layers and the shield

void BattleDisplayPresenter::setViewShown(bool shown) { layers_.view->isVisible = shown; }
void BattleDisplayPresenter::setCoverShown(bool shown) { layers_.cover->isVisible = shown; }

void BattleDisplayPresenter::setBackgroundColor(std::uint32_t rgb) {
  layers_.backdropFill->setFillColor(platform::Color::hex(rgb));
}

void BattleDisplayPresenter::buildShield() {
  platform::Rect& shield = *layers_.shield;
  shield.isHitTestable = true;
  const auto swallow = [this](const char* kind, long long id) {
    if (!shieldCatching_) return false;
    platform::log("INFO", std::string(kind) + " shield " + std::to_string(id));
    return true;
  };
  shield.touch.add([swallow](const platform::TouchEvent& event) { return swallow("touch", event.id); });
  shield.tap.add([swallow](const platform::TapEvent&) { return swallow("tap", 0); });
}

void BattleDisplayPresenter::setShieldCatching(bool catching) {
  shieldCatching_ = catching;
  layers_.shield->isHitTestable = catching;
}

void BattleDisplayPresenter::flash(std::uint32_t rgb, int inMs, int outMs, Completion done) {
  flashScreen({.effects = &uses_.effects, .ui = &uses_.ui, .timers = uses_.effects.runtime().timers()},
              {.color = rgb, .inMs = static_cast<double>(inMs), .outMs = static_cast<double>(outMs)},
              owner_.guard(std::move(done)));
}

// --- tokens

void BattleDisplayPresenter::placeTokens(const platform::Json&, Completion placed) {
  // The units draw their own tokens as they are made; the layer is ready on the next frame.
  after(0, std::move(placed));
}

void BattleDisplayPresenter::setTokenLayerShown(bool shown) { layers_.tokens->isVisible = shown; }

void BattleDisplayPresenter::showToken(const TokenShown& shown, Completion done) {
  if (platform::DisplayObject* drawn = token(shown.id)) {
    drawn->isVisible = true;
    drawn->alpha = 0;
    uses_.effects.runtime().tweens().to(*drawn, {{Property::Alpha, 1}}, {.time = kTokenFadeInMs});
    if (shown.arrival) {
      flash(shown.playerSide ? colors::cyan : colors::white, 0, static_cast<int>(kTokenFadeInMs), {});
    }
  }
  after(kTokenFadeInMs, std::move(done));
}

void BattleDisplayPresenter::fadeOutToken(int id, int ms, Completion done) {
  if (platform::DisplayObject* drawn = token(id)) {
    uses_.effects.runtime().tweens().to(*drawn, {{Property::Alpha, 0}}, {.time = static_cast<double>(ms)});
  }
  after(ms, std::move(done));
}

void BattleDisplayPresenter::setTokenLook(int unitId, double alpha, double scale) {
  if (platform::DisplayObject* drawn = token(unitId)) {
    drawn->alpha = alpha;
    drawn->xScale = drawn->yScale = scale;
  }
}

void BattleDisplayPresenter::placeTokenOnGrid(int unitId, int i, int j) {
  platform::DisplayObject* drawn = token(unitId);
  if (!drawn) return;
  if (const std::optional<platform::Point> at = cellPlace(*drawn, i, j)) {
    drawn->x = at->x;
    drawn->y = at->y;
  }
}

void BattleDisplayPresenter::fadeToken(int unitId, double alpha, int ms, int delayMs, CameraEase ease,
                                       Completion done) {
  if (platform::DisplayObject* drawn = token(unitId)) {
    uses_.effects.runtime().tweens().to(*drawn, {{Property::Alpha, alpha}},
                                        {.time = static_cast<double>(ms),
                                         .delay = static_cast<double>(delayMs),
                                         .easing = cameraEasing(ease)});
  }
  after(ms + delayMs, std::move(done));
}

void BattleDisplayPresenter::slideToken(int unitId, int i, int j, bool teleport, Completion done) {
  platform::DisplayObject* drawn = token(unitId);
  const std::optional<platform::Point> at = drawn ? cellPlace(*drawn, i, j) : std::nullopt;
  if (!at) return after(0, std::move(done));
  if (teleport) {
    drawn->x = at->x;
    drawn->y = at->y;
    flash(colors::white, 0, static_cast<int>(kSlideMs), {});
  } else {
    uses_.effects.runtime().tweens().to(*drawn, {{Property::X, at->x}, {Property::Y, at->y}},
                                        {.time = kSlideMs, .easing = easing::outQuad});
  }
  after(teleport ? 0 : kSlideMs, std::move(done));
}

void BattleDisplayPresenter::fallIntoHole(int unitId, const std::string& message, Completion done) {
  if (platform::DisplayObject* drawn = token(unitId)) {
    bubbleText(unitId, message);
    platform::Tweens& tweens = uses_.effects.runtime().tweens();
    tweens.to(*drawn, {{Property::XScale, kHoleShrinkX}, {Property::YScale, kHoleShrinkY},
                       {Property::Y, drawn->y + kHoleDrop}},
              {.time = kHoleShrinkMs});
    tweens.to(*drawn, {{Property::Alpha, 0}},
              {.time = kHoleFadeMs, .delay = kHoleShrinkMs, .easing = easing::outBounce});
  }
  after(kHoleShrinkMs + kHoleFadeMs, [this, unitId, done] {
    if (platform::DisplayObject* drawn = token(unitId)) drawn->isVisible = false;
    done();
  });
}

void BattleDisplayPresenter::bubbleText(int unitId, const std::string& text) {
  platform::DisplayObject* drawn = token(unitId);
  if (!drawn || text.empty()) return;
  const platform::Point at = layers_.overlay->contentToLocal(drawn->localToContent({0, 0}));
  ui::BubbleText& bubble = owner_.keep(ui::bubbleText(*layers_.overlay, text));
  bubble.x = at.x;
  bubble.y = at.y - kBubbleRise;
  uses_.effects.runtime().tweens().to(bubble, {{Property::Alpha, 0}},
                                      {.time = kHelpLineFadeMs, .delay = kBubbleStayMs, .cleanUp = true});
}

void BattleDisplayPresenter::talkBubble(int, const std::string& textKey, Completion done) {
  const CalloutContext callouts{.ui = uses_.ui.services(),
                                .cosmetic = uses_.cosmetic,
                                .layer = *layers_.overlay,
                                .screen = uses_.effects.screen()};
  renderTalkBubble(callouts, L(textKey), owner_.guard(std::move(done)));
}

// --- the HUD

void BattleDisplayPresenter::fadeHud(bool shown, int ms, Completion done) {
  uses_.effects.runtime().tweens().to(*layers_.hud, {{Property::Alpha, shown ? 1.0 : 0.0}},
                                      {.time = static_cast<double>(ms),
                                       .easing = shown ? easing::outQuad : easing::inQuad});
  after(ms, std::move(done));
}

void BattleDisplayPresenter::buildBoostBar() {
  const platform::Bounds screen = uses_.effects.screen();
  platform::Group& bar = layers_.hud->add<platform::Group>();
  bar.x = screen.xMin + kBoostMargin + kBoostIconSize / 2;
  bar.y = screen.yMin + kBoostMargin + kBoostIconSize / 2;
  for (std::size_t k = 0; k < boostCounters_.size(); ++k) {
    const auto [column, row] = kCounterPlace[k];
    platform::Image& icon = uses_.effects.assets().newImage(
        bar, assets::AssetClass::Icons, std::string("boost-") + kKindNames[k], kBoostIconSize, kBoostIconSize);
    icon.x = column * kBoostColumn;
    icon.y = row * kBoostRow;
    platform::Text& text = bar.add<platform::Text>(platform::TextOptions{
        .text = "0", .font = std::string(fonts().calculator), .fontSize = kBoostFontSize});
    text.anchorX = 0;
    text.x = icon.x + kBoostIconSize / 2;
    text.y = icon.y;
    boostCounters_[k] = {&icon, &text};
  }
  // Held down, the bar explains itself.
  constexpr double kTipWidth = 150, kTipHeight = 75, kTipX = 150, kTipY = 50;
  platform::Rect& pad = bar.add<platform::Rect>(kBoostColumn + kBoostIconSize, kBoostRow + kBoostIconSize);
  pad.x = kBoostColumn / 2;
  pad.y = kBoostRow / 2;
  pad.isVisible = false;
  pad.isHitTestable = true;
  pad.touch.add([this, tip = std::make_shared<platform::Ref<ui::ToolTipWindow>>()](const platform::TouchEvent& event) {
    if (event.phase == platform::TouchPhase::Began && !tip->get()) {
      const ui::ToolTip shown =
          uses_.ui.showToolTip({.width = kTipWidth, .height = kTipHeight, .x = kTipX, .y = kTipY});
      shown.content.add<platform::Text>(platform::TextOptions{
          .text = L(kBoostTip), .font = std::string(fonts().calculator), .fontSize = kBoostFontSize,
          .width = kTipWidth - 2 * kBoostMargin, .align = platform::TextAlign::Center});
      *tip = platform::Ref<ui::ToolTipWindow>(shown.window);
    } else if (event.phase == platform::TouchPhase::Ended || event.phase == platform::TouchPhase::Cancelled) {
      if (ui::ToolTipWindow* window = tip->get()) window->close();
      tip->reset();
    }
    return true;
  });
}

void BattleDisplayPresenter::setBoostCounter(int kind, const BoostCounterLook& look) {
  if (kind < C::BOOSTS::KINDS::ATTACK || kind > C::BOOSTS::KINDS::MAX) return;
  const BoostCounter& counter = boostCounters_[static_cast<std::size_t>(kind - 1)];
  counter.text->setText(look.text);
  counter.icon->setFillColor(look.grey ? hexColor(colors::grey) : platform::Color::white());
  counter.icon->alpha = look.grey ? kGreyAlpha : 1;
}

void BattleDisplayPresenter::scaleBoostIcon(int kind, double scale, int ms, Completion done) {
  if (kind >= C::BOOSTS::KINDS::ATTACK && kind <= C::BOOSTS::KINDS::MAX) {
    platform::Image& icon = *boostCounters_[static_cast<std::size_t>(kind - 1)].icon;
    uses_.effects.runtime().tweens().to(
        icon, {{Property::XScale, scale}, {Property::YScale, scale}},
        {.time = static_cast<double>(ms),
         .easing = scale > kBoostPopEaseAbove ? platform::Easing(easing::outElastic)
                                              : platform::Easing(easing::outCirc)});
  }
  after(ms, std::move(done));
}

void BattleDisplayPresenter::showHelpLine(const std::string& text, Completion done) {
  const platform::Bounds screen = uses_.effects.screen();
  platform::Group& line = layers_.hud->add<platform::Group>();
  line.x = screen.centre().x;
  line.y = screen.yMax - kHelpBottomGap - kHelpLineHeight / 2;
  platform::Image& back = uses_.effects.assets().newImage(line, assets::AssetClass::Base, "phaseBannerBack",
                                                          screen.width(), kHelpLineHeight);
  back.alpha = kHelpLineAlpha;
  platform::Text& label = line.add<platform::Text>(platform::TextOptions{
      .text = text, .font = std::string(fonts().text), .fontSize = kHelpFontSize});
  label.setWrapWidth(uses_.effects.runtime().screenBounds().width() - kHelpTextInset);
  label.setAlign(platform::TextAlign::Left);
  line.alpha = 0;
  uses_.effects.runtime().tweens().to(line, {{Property::Alpha, 1}}, {.time = kHelpLineFadeMs});
  helpLine_ = line;
  after(kHelpLineFadeMs, std::move(done));
}

void BattleDisplayPresenter::fadeOutHelpLine(Completion done) {
  if (platform::Group* line = helpLine_.get()) {
    uses_.effects.runtime().tweens().to(*line, {{Property::Alpha, 0}},
                                        {.time = kHelpLineFadeMs, .cleanUp = true});
    helpLine_.reset();
  }
  after(kHelpLineFadeMs, std::move(done));
}

// --- the reward pop-ups

void BattleDisplayPresenter::openRewardBanner() {
  if (rewardBanner_) return;
  auto closed = rewardClosed_;
  rewardBanner_ = fx::showPhaseBanner(uses_.effects, uses_.ui, *layers_.view,
                                      {.autoClose = false, .noStatic = true, .onComplete = [closed] {
                                         if (*closed) std::exchange(*closed, {})();
                                       }});
}

void BattleDisplayPresenter::closeRewardBanner(Completion closed) {
  fx::PhaseBanner* banner = rewardBanner_.get();
  if (!banner) return after(0, std::move(closed));
  *rewardClosed_ = owner_.guard(std::move(closed));
  rewardBanner_.reset();
  banner->close();
}

void BattleDisplayPresenter::cashGain(double amount, int ms, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  fx::cash(uses_.effects, uses_.ui, {.cash = amount, .time = static_cast<double>(ms), .onComplete = [once] {
                                       if (!once.called()) once();
                                     }});
}

void BattleDisplayPresenter::topSecretStamp(int ms, Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  platform::Group& stamp = fx::topSecret(uses_.effects, uses_.ui, {.onComplete = [once] {
                                           if (!once.called()) once();
                                         }});
  // Asked to close sooner than the stamp's own time: taken away then.
  if (ms > 0 && ms < kStampMs) {
    platform::Ref<platform::Group> shown = stamp;
    after(ms, [shown, once] {
      if (platform::Group* up = shown.get()) up->removeSelf();
      if (!once.called()) once();
    });
  }
}

void BattleDisplayPresenter::gainIcon(const std::string& icon, const std::string& tint, int ms,
                                      Completion closed) {
  Completion once = owner_.guard(std::move(closed));
  std::optional<ColorValue> color;
  if (!tint.empty()) color = namedColor(tint, colors::white);
  platform::Group& popup = fx::gainIcon(uses_.effects, uses_.ui, {.icon = icon, .color = color, .onComplete = [once] {
                                          if (!once.called()) once();
                                        }});
  if (ms > 0 && ms < kItemPopupMs) {
    platform::Ref<platform::Group> shown = popup;
    after(ms, [shown, once] {
      if (platform::Group* up = shown.get()) up->removeSelf();
      if (!once.called()) once();
    });
  }
}

void BattleDisplayPresenter::gainItem(const platform::Json& image, Completion closed) {
  if (!image.is_number_integer()) return after(kItemPopupMs, std::move(closed));
  popItem({.effects = &uses_.effects, .ui = &uses_.ui, .timers = uses_.effects.runtime().timers()},
          image.get<int>(), owner_.guard(std::move(closed)));
}

void BattleDisplayPresenter::gainBooster(Completion closed) { after(kBoosterMs, std::move(closed)); }

// --- story looks, shown by the story's own screens: only their time is kept here

void BattleDisplayPresenter::pointArrow(const ArrowTarget&, const std::string&, Completion tapped) {
  after(0, std::move(tapped));
}
void BattleDisplayPresenter::playTutorial(const platform::Json&, Completion closed) {
  after(0, std::move(closed));
}
void BattleDisplayPresenter::storyBit(const platform::Json&, Completion closed) {
  after(0, std::move(closed));
}

}  // namespace vostrel::battle
