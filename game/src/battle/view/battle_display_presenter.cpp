/*
 * Builds the battle's layers and drives what appears on them: the board, the unit tokens, the
 * input shield, flashes and bubbles. Token operations look a unit up by id and prefer its
 * UnitWalker for placing and moving; without one they move the drawn token directly. Completions
 * pass through owner_, mostly by way of after(), so they are timed apart from the tweens and still
 * arrive when there is no token to animate. The destructor starts with cancelAll(), which stops
 * running work before the board and layers are taken down.
 */
#include "battle/view/battle_display_presenter.hpp"

#include <initializer_list>
#include <utility>

#include "battle/view/screen_looks.hpp"
#include "battle/view/unit_callouts.hpp"
#include "battle/view/weather_layer.hpp"
#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "platform/easing.hpp"
#include "ui/bubble_text.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

constexpr double kBubbleRise = 40;
constexpr double kHoleShrinkX = 0.5, kHoleShrinkY = 0.4, kHoleDrop = 10;

}  // namespace

// The argument is moved into uses_ first, so everything after it must read uses_ and not the
// parameter. turnView_ keeps a lambda that captures this, which ties it to the presenter's
// address.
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
  // The four layers are remembered by reference and not by plain pointer, so the destructor can
  // tell which of them still exist.
  for (platform::DisplayObject* layer : std::initializer_list<platform::DisplayObject*>{
           layers_.backdrop, layers_.view, layers_.overlay, layers_.cover}) {
    shownLayers_.emplace_back(layer);
  }
}

BattleDisplayPresenter::~BattleDisplayPresenter() {
  // Must come first: the cancel hooks and tweens act on views that the lines below take apart.
  cancelAll();
  gridView_.reset();
  if (background_) background_->clear();
  background_.reset();
  // The scene's group may be gone before its screen lets the presenter go, and its layers with
  // it: only those still shown are taken off.
  for (const platform::Ref<platform::DisplayObject>& layer : shownLayers_) {
    if (platform::DisplayObject* shown = layer.get()) shown->removeSelf();
  }
}

// Stops what is under way without completing it, and can run more than once, as handles are taken
// out before they are cancelled. The camera tweens go first, then effects and banner, then
// everything owner_ holds, and the HUD last.
void BattleDisplayPresenter::cancelAll() {
  platform::Tweens& tweens = uses_.effects.runtime().tweens();
  for (platform::TweenHandle handle : std::exchange(cameraTweens_, {})) tweens.cancel(handle);
  for (platform::TweenHandle handle : std::exchange(stripTweens_, {})) tweens.cancel(handle);
  if (!shakeTween_.empty()) tweens.cancel(std::exchange(shakeTween_, {}));
  if (fx::PostEffect* tv = tvEffect_.get()) fx::endPostEffect(*tv);
  if (fx::PostEffect* zoom = zoomEffect_.get()) fx::endPostEffect(*zoom);
  // The banner is removed rather than closed, and its completion slot is then emptied, so a reward
  // still waiting to close does not carry the script on.
  if (fx::PhaseBanner* banner = rewardBanner_.get()) banner->removeSelf();
  *rewardClosed_ = {};
  owner_.cancelAll();
  dropHud();
}

// The order of the calls sets what is drawn over what, as later children of a group lie above
// earlier ones. The background comes first because the weather layer is obtained from it.
void BattleDisplayPresenter::attachBoard(int backgroundId, GridModel& grid, bool dark) {
  assets::AssetManager& assets = uses_.effects.assets();
  const platform::Bounds visible = uses_.effects.screen();
  // Without particles a plain Background is built directly; newBackground() needs the particle
  // system and the action layer as well. The rest of the method treats both alike and checks for a
  // weather layer each time.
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
  // Tokens are raised over everything in the action layer, and the weather's middle view is then
  // raised over them. Swapping the two would put the tokens above that weather.
  layers_.tokens->toFront();
  if (WeatherLayer* weather = background_->getWeather()) weather->getMiddleView().toFront();
  background_->drawForeground(*layers_.front);
  // Inserted after the foreground is drawn into the same group, which is what puts the screen
  // weather on top of it.
  if (WeatherLayer* weather = background_->getWeather()) layers_.front->insert(weather->getScreenView());
  // Comes last, when the weather layer is in place: a look handed to restartWeather() before there
  // was a board takes effect here.
  applyWeather();
}

// Adding an id again replaces its earlier token. The entry is a reference, so a token destroyed
// elsewhere reads as null later.
void BattleDisplayPresenter::addToken(int unitId, platform::DisplayObject& token) {
  tokens_[unitId] = platform::Ref<platform::DisplayObject>(token);
}

// When uses_.tokenOf is set it alone answers, and tokens added through addToken() are not
// consulted. Null is a normal result that callers must handle.
platform::DisplayObject* BattleDisplayPresenter::token(int unitId) const {
  if (uses_.tokenOf) return uses_.tokenOf(unitId);
  const auto it = tokens_.find(unitId);
  return it == tokens_.end() ? nullptr : it->second.get();
}

// The grid gives a cell's centre in content coordinates, while a token's x and y belong to its
// parent, hence the conversion. The result is empty without a grid, for a cell with no centre or
// for a token with no parent.
std::optional<platform::Point> BattleDisplayPresenter::cellPlace(const platform::DisplayObject& token,
                                                                 int i, int j) const {
  if (!gridView_) return std::nullopt;
  const std::optional<platform::Point> centre = gridView_->cellCentre(i, j);
  if (!centre || !token.parent()) return std::nullopt;
  return token.parent()->contentToLocal(*centre);
}

// The common way to complete an operation after a time. The completion is guarded by owner_, so
// callers here pass it on as it is.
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
  // Returning false lets the event go on to what lies beneath; true keeps it here. Touches and
  // taps arrive as separate events, so both listeners are needed to hold back a press.
  const auto swallow = [this](const char* kind, long long id) {
    if (!shieldCatching_) return false;
    platform::log("INFO", std::string(kind) + " shield " + std::to_string(id));
    return true;
  };
  shield.touch.add([swallow](const platform::TouchEvent& event) { return swallow("touch", event.id); });
  shield.tap.add([swallow](const platform::TapEvent&) { return swallow("tap", 0); });
}

// Flag and hit testing change together: the flag decides what the listeners answer, hit testing
// whether they are asked at all.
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

// The unit is moved to its cell before the fade starts, so it does not appear at its old place
// first.
void BattleDisplayPresenter::showToken(const TokenShown& shown, Completion done) {
  if (UnitWalker* walk = walker(shown.id); walk && shown.cell) {
    walk->place({.i = shown.cell->x, .j = shown.cell->y});
  }
  if (platform::DisplayObject* drawn = token(shown.id)) {
    // fallIntoHole() leaves a token invisible with alpha 0, so both are set here before fading in.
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

// A walker does the placing itself when the unit has one; otherwise the token jumps to the cell's
// centre, or stays put if that has no place.
void BattleDisplayPresenter::placeTokenOnGrid(int unitId, int i, int j) {
  if (UnitWalker* walk = walker(unitId)) return walk->place({.i = i, .j = j});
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
  // The delay is part of the wait: 300 ms after a delay of 200 completes at 500.
  after(ms + delayMs, std::move(done));
}

void BattleDisplayPresenter::slideToken(int unitId, int i, int j, bool teleport, Completion done) {
  if (UnitWalker* walk = walker(unitId)) {
    // The walker receives the guarded completion itself, so after() is not used on this path.
    return walk->setPosition({.i = i, .j = j, .teleport = teleport}, false, owner_.guard(std::move(done)));
  }
  platform::DisplayObject* drawn = token(unitId);
  const std::optional<platform::Point> at = drawn ? cellPlace(*drawn, i, j) : std::nullopt;
  // An empty place also covers a missing token, so drawn is known to be set from here on.
  if (!at) return after(0, std::move(done));
  if (teleport) {
    drawn->x = at->x;
    drawn->y = at->y;
    flash(colors::white, 0, static_cast<int>(kSlideMs), {});
  } else {
    uses_.effects.runtime().tweens().to(*drawn, {{Property::X, at->x}, {Property::Y, at->y}},
                                        {.time = kSlideMs, .easing = easing::outQuad});
  }
  // A teleport completes without waiting for its flash, which plays on for kSlideMs; a slide
  // completes when its time is up.
  after(teleport ? 0 : kSlideMs, std::move(done));
}

void BattleDisplayPresenter::walkToken(const TokenWalk& walk, Completion done) {
  UnitWalker* walking = walker(walk.unitId);
  // Without a walker the path and steps are ignored, and the token slides straight to the goal.
  if (!walking) return slideToken(walk.unitId, walk.goal.x, walk.goal.y, false, std::move(done));
  walking->walk(walk.goal, walk.turnPath, walk.steps, owner_.guard(std::move(done)));
}

void BattleDisplayPresenter::fallIntoHole(int unitId, const std::string& message, Completion done) {
  if (platform::DisplayObject* drawn = token(unitId)) {
    bubbleText(unitId, message);
    platform::Tweens& tweens = uses_.effects.runtime().tweens();
    // The token shrinks unevenly, to 0.5 wide and 0.4 high, while sinking by 10, so a token at y
    // 200 ends at 210. The fade below is delayed by the same time and starts when the shrinking
    // ends.
    tweens.to(*drawn, {{Property::XScale, kHoleShrinkX}, {Property::YScale, kHoleShrinkY},
                       {Property::Y, drawn->y + kHoleDrop}},
              {.time = kHoleShrinkMs});
    tweens.to(*drawn, {{Property::Alpha, 0}},
              {.time = kHoleFadeMs, .delay = kHoleShrinkMs, .easing = easing::outBounce});
  }
  after(kHoleShrinkMs + kHoleFadeMs, [this, unitId, done] {
    // Looked up again, as the token may have been removed while the fall was playing.
    if (platform::DisplayObject* drawn = token(unitId)) drawn->isVisible = false;
    done();
  });
}

void BattleDisplayPresenter::bubbleText(int unitId, const std::string& text) {
  platform::DisplayObject* drawn = token(unitId);
  if (!drawn || text.empty()) return;
  // The bubble belongs to the overlay and not to the token's parent, so the token's origin goes
  // through content coordinates into the overlay's own space. It is read once, and the bubble does
  // not follow a token that moves on.
  const platform::Point at = layers_.overlay->contentToLocal(drawn->localToContent({0, 0}));
  ui::BubbleText& bubble = owner_.keep(ui::bubbleText(*layers_.overlay, text));
  bubble.x = at.x;
  bubble.y = at.y - kBubbleRise;
  // The delay keeps the bubble fully visible for kBubbleStayMs before it fades.
  uses_.effects.runtime().tweens().to(bubble, {{Property::Alpha, 0}},
                                      {.time = kHelpLineFadeMs, .delay = kBubbleStayMs, .cleanUp = true});
}

// The text is a key translated through L(), unlike in bubbleText(), which shows its string as
// given. The callout gets the guarded completion and decides when to call it.
void BattleDisplayPresenter::talkBubble(int, const std::string& textKey, Completion done) {
  const CalloutContext callouts{.ui = uses_.ui.services(),
                                .cosmetic = uses_.cosmetic,
                                .layer = *layers_.overlay,
                                .screen = uses_.effects.screen()};
  renderTalkBubble(callouts, L(textKey), owner_.guard(std::move(done)));
}

}  // namespace vostrel::battle
