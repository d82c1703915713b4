/*
 * Draws a unit as a stack of pictures and turns touches on it into calls on its host. render()
 * builds the parts and comes first, since the other methods work through the pointers it sets. The
 * looks (normal, hidden, illusion, knocked out) then change filters, blend modes and default
 * colours, while animate() adds blinking, floating and breathing on top. outlineDefault_,
 * imageDefault_ and lightDefaultAlpha_ are the shared resting values: tints and highlights depart
 * from them and return to them.
 */
#include "battle/view/unit_token.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "fx/effects.hpp"
#include "platform/easing.hpp"
#include "platform/log.hpp"
#include "ui/animations.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;

constexpr double kShadowAlpha = 0.5;
constexpr double kShadowAnchorX = 0.52;
constexpr double kShadowAnchorY = 0.98;
constexpr double kSpriteAnchorY = 0.9;
constexpr double kTouchWidth = 15;
constexpr double kTouchAlpha = 0.5;
constexpr double kMinHeight = 0.5, kMaxHeight = 0.7;
constexpr double kTouchShare = 0.8;
constexpr double kIconSize = 16;
constexpr double kIconX = -10;
constexpr double kIconYShare = 0.8;
constexpr double kIconAlpha = 0.75;
constexpr double kIconFillAlpha = 0.8;
constexpr double kIconPulseMs = 2000;
constexpr double kIconPulseX = 1.1, kIconPulseY = 0.9;
constexpr double kDragStep = 30;
constexpr double kDarkLight = 0.3;

constexpr int kAuraSheet = 41;
constexpr double kAuraYScale = 0.8;
constexpr double kAuraAnchorY = 0.78;
constexpr double kAuraFrontAlpha = 0.33;
constexpr std::array<double, 2> kAuraSpeeds{0.9, 1.05};

// Each round tweens from startRotation; showRotation is what a sparkle is given when a round shows
// it.
struct SparkleKind {
  double size, startRotation, showRotation, ms;
};
constexpr std::array<SparkleKind, 3> kSparkles{{
    {32, 0, 120, 300},
    {24, 60, -60, 300},
    {16, 120, 0, 200},
}};
constexpr double kSparkleAlpha = 0.5;
constexpr double kSparkleStartScale = 0.1;
constexpr double kSparkleChance = 0.95;  // a draw above it shows the sparkle this round
constexpr double kSparkleMinX = -15, kSparkleMaxX = 15, kSparkleMinY = -25, kSparkleMaxY = 5;

constexpr double kWoodCut = 0.8;
constexpr double kHiddenOutlineAlpha = 0.3;
constexpr double kIllusionAlpha = 0.7;
constexpr double kIllusionBlur = 0.1, kIllusionBlurTo = 0.05;
constexpr double kIllusionBlurMs = 2000;
constexpr double kIllusionOutlineAlpha = 0.1;
constexpr double kIllusionUnitAlpha = 0.66;
// The most a phase grows in one animate() call. With uniform() drawing from 0 to 1, half a sine
// wave takes at least 32 calls and about 63 on average.
constexpr double kPhaseStep = 0.1;
constexpr double kBlinkFloor = 0.2;
constexpr double kImmaterialFloor = 0.3;
constexpr double kFlyingShadowY = 10;
// A breath: in over 300 ms + 300 ms x the HP ratio, out over 500 ms + 200 ms x the ratio, each
// with up to 200 ms more drawn; the quad's left foot sinks and its right foot spreads.
constexpr double kBreathInMs = 300, kBreathInPerHp = 300;
constexpr double kBreathOutMs = 500, kBreathOutPerHp = 200;
constexpr long kBreathJitterMs = 200;
constexpr platform::QuadCorners kBreathIn{
    .topLeft = {0, 0}, .bottomLeft = {-2, 2}, .bottomRight = {3, 0}, .topRight = {0, 0}};

}  // namespace

bool takesTouch(const TouchGuards& g) {
  if (!g.touchable || !g.onCell || !g.hitTestable) return false;
  if (g.actingUnitMoving) return false;
  // While another unit acts, this one takes touches only inside that unit's zone; the acting unit
  // itself passes without the zone test.
  return !(g.actingUnitIsOther && !g.withinActingZone);
}

DragStep dragStep(double initialX, double initialY, double x, double y) {
  // The difference is start minus current, so its sign is turned: from 100 to 135 it is -35,
  // beyond one step of 30, and the result is +1. A move of exactly 30 gives 0. However far the
  // finger went, one call steps at most one cell on each axis.
  auto step = [](double d) { return d / kDragStep > 1 ? -1 : (d / kDragStep < -1 ? 1 : 0); };
  return {step(initialX - x), step(initialY - y)};
}

double touchAreaHeight(double heightStat, double scale) {
  const double h = std::clamp(heightStat, kMinHeight, kMaxHeight);
  // The mean of the full token width and the width times the clamped stat. At scale 1, a stat of 1
  // is clamped to 0.7 and gives 0.85 x 0.8 = 0.68 of kTokenWidth; a stat of 0.2 is raised to 0.5
  // and gives 0.6.
  return (kTokenWidth * h + kTokenWidth) / 2 * scale * kTouchShare;
}

bool TouchArea::hitLocal(platform::Point p) const {
  const platform::Bounds box = localBounds();
  // An empty box is turned away here, before the division by its height below.
  if (p.y < box.yMin || p.y > box.yMax || box.height() <= 0) return false;
  const double down = (p.y - box.yMin) / box.height();  // 0 at the top, 1 at the bottom
  // The area widens toward the feet: nothing is added at the top, half of kWiden on either side at
  // mid-height and all of it at the bottom.
  const double reach = kWiden * down;
  return p.x >= box.xMin - reach && p.x <= box.xMax + reach;
}

UnitToken::UnitToken(const UnitTokenContext& context, UnitLooks looks)
    : context_(context), looks_(std::move(looks)) {}

platform::Image& UnitToken::tokenImage(platform::Group& parent, assets::AssetClass cls) {
  return context_.assets.newImage(parent, cls, looks_.visualId, kTokenWidth, kTokenHeight);
}

platform::Image& UnitToken::needIcon(const char* iconName, double touchHeight) {
  auto& icon = context_.assets.newImage(*this, assets::AssetClass::Icons, iconName, kIconSize, kIconSize);
  icon.x = kIconX;
  icon.y = -kIconYShare * touchHeight;
  icon.alpha = kIconAlpha;
  icon.setFillColor(hexColor(colors::red, kIconFillAlpha));
  // Hidden until animate() finds that the unit needs it; the pulse runs all the while.
  icon.isVisible = false;
  ui::makeRepeater(context_.tweens, icon, {{Property::XScale, kIconPulseX}, {Property::YScale, kIconPulseY}},
                   {.time = kIconPulseMs, .easing = platform::easing::continuousLoop});
  return icon;
}

void UnitToken::render(UnitTouchHost* host, const TokenLighting& lighting) {
  host_ = host;
  const auto outlineClass = looks_.charId > kFirstObjectCharId ? assets::AssetClass::Characters
                                                               : assets::AssetClass::CharacterOutlines;
  // Later children are drawn over earlier ones, so the shadow is added first, then the sprite
  // group with outline, picture and light from back to front.
  shadow_ = &tokenImage(*this, outlineClass);
  shadow_->setFillColor(hexColor(colors::black, kShadowAlpha));
  shadow_->setHeight(kTokenHeight / 2);
  shadow_->anchorX = kShadowAnchorX;
  shadow_->anchorY = kShadowAnchorY;
  shadow_->blendMode = platform::BlendMode::Multiply;
  shadow_->setFilter(platform::Filter(platform::FilterKind::Blur));

  sprite_ = &add<platform::Group>();
  outline_ = &tokenImage(*sprite_, outlineClass);
  image_ = &tokenImage(*sprite_, assets::AssetClass::CharacterTokens);
  light_ = &tokenImage(*sprite_, assets::AssetClass::CharacterTokens);
  for (platform::Image* part : {outline_, image_, light_}) part->anchorY = kSpriteAnchorY;
  light_->blendMode = platform::BlendMode::Screen;
  // Needs image_ and outline_ to exist, since it may set a filter or switch to the hidden look. It
  // also works out lightDefaultAlpha_, which is read just below.
  updateLighting(lighting);
  fillOutline();
  light_->alpha = lightDefaultAlpha_;

  const double touchHeight = touchAreaHeight(looks_.height, looks_.scale);
  touchArea_ = &add<TouchArea>(kTouchWidth, touchHeight);
  touchArea_->anchorY = kSpriteAnchorY;
  touchArea_->alpha = kTouchAlpha;
  touchArea_->isVisible = false;
  // The area is not drawn, so it has to be marked as hit-testable to receive touches;
  // UnitOnGrid::touchGuards() reads the same flag.
  touchArea_->isHitTestable = true;
  assistIcon_ = &needIcon("assist2", touchHeight);
  focusIcon_ = &needIcon("focus2", touchHeight);

  if (looks_.isBoss) addAura();
  if (looks_.charId > kFirstObjectCharId && looks_.holdsSomething) addSparkles();
  if (context_.debugDrawing) addDebugDrawing();

  // The listeners hold a bare this, so each is tied to the token's lifetime.
  touchArea_->tap.add([this](const platform::TapEvent& e) { return onTap(e); }, lifetime().watch());
  touchArea_->touch.add([this](const platform::TouchEvent& e) { return onTouch(e); },
                        lifetime().watch());
}

void UnitToken::addAura() {
  if (!context_.effects) return;
  // Two behind the picture, right above the shadow, and the same two faint in front of it.
  for (bool front : {false, true}) {
    for (std::size_t k = 0; k < kAuraSpeeds.size(); ++k) {
      auto& aura = context_.effects->spriteSheet(*this, kAuraSheet,
                                                 {.speed = kAuraSpeeds[k], .loops = 0});
      aura.yScale = kAuraYScale;
      if (k == 1) aura.xScale = -1;
      aura.anchorY = kAuraAnchorY;
      aura.blendMode = platform::BlendMode::Screen;
      aura.setFillColor(hexColor(colors::purple));
      if (front) {
        aura.alpha = kAuraFrontAlpha;
      } else {
        // Inserting at the sprite's index pushes the sprite up by one, so the index is looked up
        // anew for each aura. Auras of the front pair stay on top, where they were added.
        insert(indexOf(*sprite_), aura);
      }
      aura.play();
      aura_.push_back(&aura);
    }
  }
}

void UnitToken::addSparkles() {
  for (const SparkleKind& kind : kSparkles) {
    auto& sparkle = context_.assets.newImage(*this, assets::AssetClass::Fx, "sparkle", kind.size, kind.size);
    sparkle.blendMode = platform::BlendMode::Add;
    sparkle.alpha = kSparkleAlpha;
    sparkle.isVisible = false;
    Random& random = context_.cosmetic;
    const double showRotation = kind.showRotation;
    // The tween repeats without end and each repeat draws anew whether the sparkle shows. With a
    // chance of 0.95 that is about one round in 20, so a 300 ms sparkle appears every 6 seconds on
    // average.
    context_.tweens.from(
        sparkle,
        {{Property::Alpha, 0}, {Property::XScale, kSparkleStartScale},
         {Property::YScale, kSparkleStartScale}, {Property::Rotation, kind.startRotation}},
        {.time = kind.ms,
         .iterations = 0,
         .onRepeat =
             [&random, showRotation](platform::DisplayObject& s) {
               s.isVisible = random.uniform() > kSparkleChance;
               if (!s.isVisible) return;
               s.x = kSparkleMinX + random.uniform() * (kSparkleMaxX - kSparkleMinX);
               s.y = kSparkleMinY + random.uniform() * (kSparkleMaxY - kSparkleMinY);
               s.xScale = s.yScale = random.uniform();
               s.rotation = showRotation;
             }});
    sparkles_.push_back(&sparkle);
  }
}

void UnitToken::addDebugDrawing() {
  touchArea_->isVisible = true;
  touchArea_->setFillColor(hexColor(looks_.playerSide ? colors::yellowDark : colors::purple));
  const std::array<std::pair<platform::DisplayObject*, std::uint32_t>, 4> strokes{{
      {shadow_, colors::greyMid}, {image_, colors::white}, {outline_, colors::yellow},
      {light_, colors::green}}};
  for (auto [part, colour] : strokes) {
    part->strokeWidth = 1;
    part->setStrokeColor(hexColor(colour));
  }
}

void UnitToken::fillOutline() {
  if (outline_) outline_->setFillColor(hexColor(outlineDefault_));
  if (image_) image_->setFillColor(hexColor(imageDefault_));
}

void UnitToken::tintOutline(std::uint32_t rgb) {
  if (!outline_) return;
  // Only the colour changes. The alpha stays that of the current look, so the outline of a hidden
  // unit remains faint when tinted.
  outline_->setFillColor(hexColor(rgb, outlineDefault_.alpha));
}

void UnitToken::restoreOutline() {
  if (outline_) outline_->setFillColor(hexColor(outlineDefault_));
}

void UnitToken::updateLighting(const TokenLighting& l) {
  // A full moon outdoors spares the unit the night filter, as fire resistance does.
  const bool moonlit = l.battleRunning && !l.interior && l.fullMoon;
  lighting_.reset();
  lightDefaultAlpha_ = 0;
  if (!moonlit && !l.fireResistant && l.battleRunning && l.dark) {
    lighting_ = l.night;
    lightDefaultAlpha_ = kDarkLight;
  }
  // The hidden and illusion looks put their own filter on the picture or clear it, so the lighting
  // leaves it alone while one of them is on.
  if (image_ && look_ == TokenLook::Normal) {
    if (lighting_) image_->setFilter(*lighting_);
    else image_->clearFilter();
  }
  // Comes last because it sets look_ to Hidden, which renderNormal() checks on return.
  if (l.hidden) renderHidden();
}

void UnitToken::dropIllusion() {
  // The blur tween has no end of its own, so it is cancelled before another look takes over the
  // outline's filter.
  if (!illusionBlur_.empty()) context_.tweens.cancel(illusionBlur_);
  illusionBlur_ = {};
}

void UnitToken::renderNormal(const TokenLighting& lighting) {
  dropIllusion();
  // Set before updateLighting(), which touches the picture's filter only in the normal look;
  // otherwise the filter of the previous look would stay.
  look_ = TokenLook::Normal;
  updateLighting(lighting);
  if (look_ != TokenLook::Normal) return;  // still hidden
  image_->blendMode = platform::BlendMode::Normal;
  image_->alpha = 1;
  imageDefault_ = colors::white;
  outline_->clearFilter();
  outline_->blendMode = platform::BlendMode::Normal;
  outlineDefault_ = colors::black;
  fillOutline();
}

void UnitToken::renderHidden() { renderInvisible(); }

void UnitToken::renderInvisible() {
  dropIllusion();
  // Set even before render() has built the pictures, so that lighting does not treat the unit as
  // normal.
  look_ = TokenLook::Hidden;
  if (!image_) return;
  image_->setFilter(platform::Filter(platform::FilterKind::WoodCut).with("intensity", kWoodCut));
  image_->blendMode = platform::BlendMode::Normal;
  image_->alpha = 1;
  imageDefault_ = colors::white;
  outline_->clearFilter();
  outline_->blendMode = platform::BlendMode::Screen;
  outlineDefault_ = ColorValue(colors::grey, kHiddenOutlineAlpha);
  fillOutline();
}

void UnitToken::renderIllusion() {
  // Also ends the blur of an earlier call, so two endless tweens never work on the same outline.
  dropIllusion();
  look_ = TokenLook::Illusion;
  if (!image_) return;
  image_->clearFilter();
  image_->blendMode = platform::BlendMode::Multiply;
  image_->alpha = kIllusionAlpha;
  outline_->blendMode = platform::BlendMode::Normal;
  outline_->setFilter(platform::Filter(platform::FilterKind::ZoomBlur).with("intensity", kIllusionBlur));
  platform::Image* outline = outline_;
  // The accessors look the filter up on each step, because another look can clear it while the
  // tween exists. The blur moves between 0.1 and 0.05.
  illusionBlur_ = context_.tweens.toValues(
      *outline_,
      {{.get = [outline] { return outline->filter() ? outline->filter()->at("intensity") : 0.0; },
        .set = [outline](double v) { if (outline->filter()) outline->filter()->set("intensity", v); },
        .target = kIllusionBlurTo}},
      {.time = kIllusionBlurMs, .easing = platform::easing::inOutSine, .iterations = 0});
  outlineDefault_ = ColorValue(colors::white, kIllusionOutlineAlpha);
  fillOutline();
}

double animatedTouchHeight(int charId, double heightStat, double scale) {
  const double h = std::clamp(heightStat, kMinHeight, kMaxHeight);
  // Objects skip the averaging with the full width: at scale 1 a clamped stat of 0.7 gives 0.56 of
  // kTokenWidth, against 0.68 for other units.
  double height = charId > kFirstObjectCharId ? kTokenWidth * h * scale * kTouchShare
                                              : touchAreaHeight(heightStat, scale);
  // Takes back part of the enlargement: a scale of 1.2 counts as 1.2 x 0.8 = 0.96, and 1.5 as
  // 0.75.
  if (scale > 1) height *= 2 - scale;
  return height;
}

void UnitToken::setActive(bool active, TokenSide side) {
  active_ = active;
  if (active) {
    if (outline_) {
      const std::uint32_t rgb = side == TokenSide::Player  ? colors::green
                                : side == TokenSide::Enemy ? colors::purple
                                                           : colors::white;
      tintOutline(rgb);
    }
    // Computed from the default, not from the current alpha, so activating twice does not brighten
    // the token twice.
    if (light_) light_->alpha = lightDefaultAlpha_ + kActiveLight;
    return;
  }
  restoreOutline();
  if (light_) light_->alpha = lightDefaultAlpha_;
}

void UnitToken::animate(const AnimateState& state) {
  // Nothing below runs for a knocked-out unit: icons and colours stay as they were, and no new
  // breath starts.
  if (state.knockedOut) return;
  if (assistIcon_ && focusIcon_) {
    focusIcon_->isVisible = state.playerSide && state.needsFocus;
    // Focus goes before assist, so the two icons, which share one place, never show together.
    assistIcon_->isVisible = state.playerSide && !state.needsFocus && state.needsAssist;
  }
  if (touchArea_) touchArea_->setHeight(animatedTouchHeight(looks_.charId, looks_.height, looks_.scale));
  if (!sprite_) return;
  Random& random = context_.cosmetic;
  auto advance = [&random](std::optional<double>& phase) {
    // An empty phase starts at 0 and is advanced from the next call on, so an effect begins at the
    // low point of its sine.
    phase = phase ? *phase + random.uniform() * kPhaseStep : 0.0;
    return *phase;
  };
  if (state.illusion) alpha = kIllusionUnitAlpha;
  if (state.weak) {
    const double blink = std::abs(std::sin(advance(blinker_))) + kBlinkFloor;
    platform::Color red = hexColor(colors::red, imageDefault_.alpha.value_or(1));
    // Green and blue run from 0.2 up to 1.2, capped at 1, so the picture swings from strong red to
    // white and rests there briefly.
    red.g = red.b = std::min(1.0, blink);
    image_->setFillColor(red);
  } else {
    blinker_.reset();
    image_->setFillColor(hexColor(imageDefault_));
  }
  // Swings between 0.3 and 0.8. Set after the illusion's alpha, so it wins when both hold.
  if (state.immaterial) alpha = std::abs(std::sin(advance(immaterialBlinker_)) / 2) + kImmaterialFloor;
  if (state.flying) {
    const double phase = advance(flyOffset_);
    // One phase drives both: the sprite moves by up to 0.5 while its shadow moves between 10 and
    // 11.
    sprite_->y = std::abs(std::sin(phase) / 2);
    shadow_->y = kFlyingShadowY + std::abs(std::sin(phase));
  }
  if (state.still) return;
  // One breath at a time: the flag drops when a breath ends, and the next call starts another with
  // the HP ratio of that moment.
  if (!breathing_) breathe(state.hpRatio);
}

namespace {

// Tweens a picture's corners to `to`; the picture owns the tween.
platform::TweenHandle tweenCorners(platform::Tweens& tweens, platform::Image& part,
                                   const platform::QuadCorners& to, platform::TweenOptions options) {
  platform::Image* p = &part;
  // Builds the getter and setter for one coordinate of one corner. They hold a bare pointer to the
  // picture, which works because the tween belongs to that picture.
  auto track = [p](platform::Point platform::QuadCorners::*corner, bool isX, double target) {
    return platform::ValueTrack{
        .get = [p, corner, isX] { return isX ? (p->corners.*corner).x : (p->corners.*corner).y; },
        .set = [p, corner, isX](double v) { (isX ? (p->corners.*corner).x : (p->corners.*corner).y) = v; },
        .target = target};
  };
  using Q = platform::QuadCorners;
  return tweens.toValues(part,
                         {track(&Q::topLeft, true, to.topLeft.x), track(&Q::topLeft, false, to.topLeft.y),
                          track(&Q::bottomLeft, true, to.bottomLeft.x),
                          track(&Q::bottomLeft, false, to.bottomLeft.y),
                          track(&Q::bottomRight, true, to.bottomRight.x),
                          track(&Q::bottomRight, false, to.bottomRight.y),
                          track(&Q::topRight, true, to.topRight.x), track(&Q::topRight, false, to.topRight.y)},
                         std::move(options));
}

}  // namespace

void UnitToken::breathe(double hpRatio) {
  if (!light_ || !image_ || !outline_) return;
  Random& random = context_.cosmetic;
  // At full HP this is 600 ms plus up to 200 drawn; at a ratio of 0.5 it is 450 plus the draw, so
  // a hurt unit breathes faster.
  const double inMs = kBreathInMs + kBreathInPerHp * hpRatio +
                      static_cast<double>(random.integer(0, kBreathJitterMs));
  // Cleared only by the outline's tweens, which time the breath for all three pictures. Each way
  // they can end must clear it or start the breath out; otherwise animate() would never start
  // another breath.
  breathing_ = true;
  platform::Tweens& tweens = context_.tweens;
  tweenCorners(tweens, *light_, kBreathIn, {.time = inMs});
  tweenCorners(tweens, *image_, kBreathIn, {.time = inMs});
  // The callbacks may run when the token is gone, so they reach it through a Ref and check it
  // first.
  platform::Ref<UnitToken> self(*this);
  tweenCorners(tweens, *outline_, kBreathIn, {.time = inMs,
      .onComplete = [self, hpRatio](platform::DisplayObject&) {
        UnitToken* token = self.get();
        if (!token) return;
        const double outMs = kBreathOutMs + kBreathOutPerHp * hpRatio +
                             static_cast<double>(token->context_.cosmetic.integer(0, kBreathJitterMs));
        platform::Tweens& tw = token->context_.tweens;
        // The empty target is a default QuadCorners, which brings the corners back to rest.
        tweenCorners(tw, *token->light_, {}, {.time = outMs});
        tweenCorners(tw, *token->image_, {}, {.time = outMs});
        tweenCorners(tw, *token->outline_, {}, {.time = outMs,
            .onComplete = [self](platform::DisplayObject&) {
              if (UnitToken* t = self.get()) t->breathing_ = false;
            },
            .onCancel = [self](platform::DisplayObject&) {
              if (UnitToken* t = self.get()) t->breathing_ = false;
            }});
      },
      .onCancel = [self](platform::DisplayObject&) {
        if (UnitToken* t = self.get()) t->breathing_ = false;
      }});
}

void UnitToken::renderKnockedOut(double ms) {
  dropIllusion();
  if (!image_) return;
  // Starts at 0, with the picture still in full colour, and the tween drains it to 1 over the
  // given time. Should the filter be gone, the getter answers 1, the target itself.
  image_->setFilter(platform::Filter(platform::FilterKind::Desaturate).with("intensity", 0));
  platform::Image* image = image_;
  context_.tweens.toValues(
      *image_,
      {{.get = [image] { return image->filter() ? image->filter()->at("intensity") : 1.0; },
        .set = [image](double v) { if (image->filter()) image->filter()->set("intensity", v); },
        .target = 1}},
      {.time = ms});
}

bool UnitToken::onTap(const platform::TapEvent& event) {
  if (!host_ || !takesTouch(host_->touchGuards())) return false;
  // A repeated tap is answered with true but does nothing, so a double tap acts on the grid only
  // once.
  if (event.numTaps != 1) return true;
  platform::print("BEGAN TAP", std::to_string(looks_.charId));
  GridCell* cell = host_->cell();
  return cell && host_->tapCell(*cell, event.numTaps);
}

bool UnitToken::onTouch(const platform::TouchEvent& event) {
  if (!host_ || !takesTouch(host_->touchGuards())) return false;
  GridCell* cell = host_->cell();
  switch (event.phase) {
    case platform::TouchPhase::Began:
      platform::print("BEGAN TOUCH", std::to_string(looks_.charId));
      host_->focusTouches(touchArea_, event.id);
      host_->touchBegan();
      initialX_ = event.x;
      initialY_ = event.y;
      // How far from its cell's y the finger came down; kept so that later row steps hold the same
      // grip.
      initialYOffset_ = event.y - (cell ? cell->y : 0);
      return true;
    case platform::TouchPhase::Moved: {
      // A move without a recorded start, or for a unit on no cell, cannot be measured, so the
      // touch focus is given back.
      if (!initialX_ || !initialY_ || !cell) {
        host_->focusTouches(nullptr, event.id);
        return true;
      }
      const DragStep step = dragStep(*initialX_, *initialY_, event.x, event.y);
      // Counted from the unit's present cell. Where there is no such cell the start point stays,
      // so the finger can still step elsewhere.
      GridCell* next = host_->cellAt(cell->i + step.di, cell->j + step.dj);
      if (!next) return true;
      if (step.di != 0) initialX_ = next->x;
      // The start point moves along with the step, so the next one needs another 30 units. Touched
      // at 190 on a cell at y 200, the offset is -10; a step to a cell at 240 sets the start to
      // 230, and the next row follows beyond 260.
      if (step.dj != 0) initialY_ = next->y + initialYOffset_;
      host_->touchCell(*next, TouchPhase::Moved);
      return true;
    }
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
      host_->focusTouches(nullptr, event.id);
      // Without a start point, a stray move after the end falls into the first check of the Moved
      // case.
      initialX_.reset();
      initialY_.reset();
      return true;
  }
  return true;
}

}  // namespace vostrel::battle
