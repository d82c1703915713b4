/*
 * Runs the roulette from its opening to its single answer. Creation lays the fixed looks and an
 * empty layer, entry fills that layer with icons, and each frame copies the strip's places onto
 * them. A tap on an icon stops the slide and starts its growth; only the end of that growth
 * records the pick, and the next touch then fades it and answers. The flags for sliding, tutorial,
 * recorded pick and answer decide which touches count at each stage.
 */
#include "overlays/battle/boost_roulette/boost_roulette_overlay.hpp"

#include <cmath>
#include <utility>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "fx/arrow.hpp"
#include "overlays/battle/boost_icon_name.hpp"
#include "overlays/battle/boost_roulette/roulette_looks.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

// Answered when no battle runs: no boost.
constexpr int kNoBoost = 0;

constexpr const char* kTutorialText = "missionBoostRoulette:10";
constexpr double kArrowAboveCentre = 70;

// The strip's layer starts at the left edge, this far below the centre, turned like the banner.
constexpr double kStripBelowCentre = 75;
constexpr double kStripTurnDegrees = -15;
constexpr double kIconSize = 80;

// The icons left behind by a pick fade to grey and shrink a little.
constexpr double kDimmedAlpha = 0.5;
constexpr double kDimmedScale = 0.9;
constexpr double kDimMs = 150;
// The picked one grows and turns level with the screen; closing grows it further as it fades.
constexpr double kPickedScale = 2;
// Cancels the layer's turn: -15 + 15 = 0 on the screen.
constexpr double kPickedTurnDegrees = 15;
constexpr double kClosingScale = 2.6;
constexpr double kFullTurnDegrees = 360;

constexpr const char* kBadPickCue = "playBoostFail";
constexpr const char* kGoodPickCue = "playBoostExcellent";

}  // namespace

// The base is built before the members, so it reads the collector before uses is moved from.
BoostRouletteOverlay::BoostRouletteOverlay(BoostRouletteUses uses)
    : FullScreenOverlay(
          nav::FullScreenOptions{.collector = uses.context.collector, .heavyEffects = true}),
      uses_(std::move(uses)) {}

BoostRouletteOverlay::~BoostRouletteOverlay() = default;

void BoostRouletteOverlay::createScene(const platform::SceneParams&) {
  Game* opener = game();
  // Leaving here keeps created_ false, so the exit does not touch music that was never muffled.
  if (!opener || !overlayParams()) return;
  // Set before the battle is looked for, so a refused opening also gets its music back on exit.
  created_ = true;
  audio().muffleMusic();
  std::unique_ptr<MissionView> running = openBattleView(
      *opener, uses_.view,
      battle::PictureContext{.assets = uses_.context.assets, .tweens = runtime().tweens(),
                             .cosmetic = uses_.context.random});
  start_ = startBattleOverlay(*opener, kBoostRouletteName, std::move(running), {}, kNoBoost);
  // With start_ empty, entry builds no strip and frames do nothing.
  if (!start_) {
    answered_ = true;  // the refusal has answered
    return;
  }
  buildRouletteLooks({.view = view(),
                      .assets = uses_.context.assets,
                      .tweens = runtime().tweens(),
                      .random = random(),
                      .screen = runtime().screenBounds()});
  // Added after the looks and before the tutorial, which fixes its depth between them although the
  // icons come only on entry.
  stripHolder_ = view().add<platform::Group>();
  if (opener->doOnceTutorial(kRouletteTutorial)) showTutorial();
}

void BoostRouletteOverlay::showTutorial() {
  tutorialUp_ = true;
  // In the view, over the strip, so no icon hears a touch while it stands.
  ui().showShield(&view(), {.name = kRouletteShield});
  const platform::Point centre = runtime().screenBounds().centre();
  fx::arrow(uses_.context.effects, view(), centre.x, centre.y - kArrowAboveCentre, kTutorialText,
            {.onComplete = [this] {
              ui().hideShield({.name = kRouletteShield});
              tutorialUp_ = false;
            }});
}

void BoostRouletteOverlay::enterScene(const platform::SceneParams&) {
  // Without a battle there is nothing to build, and a strip already built is not built twice.
  if (!start_ || strip_) return;
  buildStrip();
}

void BoostRouletteOverlay::buildStrip() {
  const platform::Bounds screen = runtime().screenBounds();
  auto& layer = stripHolder_->add<platform::Group>();
  layer.x = screen.xMin;
  layer.y = screen.centre().y + kStripBelowCentre;
  layer.rotation = kStripTurnDegrees;
  // The strip draws its shuffle, offsets and turns first, and the icons' flickers then draw from
  // the same random. Changing this order changes what a given seed shows.
  strip_.emplace(rouletteKinds(*start_->view), random());
  for (std::size_t index = 0; index < strip_->icons().size(); ++index) {
    const int kind = strip_->icons()[index].kind;
    auto& icon = uses_.context.assets.newImageRect(layer, AssetClass::Icons, boostIconName(kind),
                                                   kIconSize, kIconSize);
    icon.blendMode = platform::BlendMode::Add;
    ui::makeNeon(runtime().tweens(), icon, random());
    // Passed on: the screen hears the touch too, and does nothing with it before a pick counts.
    icon.touch.add(
        [this, index](const platform::TouchEvent& event) {
          if (event.phase == platform::TouchPhase::Began) pick(index);
          return false;
        },
        watch());
    icons_.emplace_back(icon);
  }
  // Puts the new pictures in their places before the first frame slides them.
  placeIcons();
  sliding_ = true;
}

void BoostRouletteOverlay::placeIcons() {
  for (std::size_t index = 0; index < icons_.size(); ++index) {
    platform::Image* icon = icons_[index].get();
    // A picture that has gone is skipped but keeps its entry, so the later indexes still match the
    // strip.
    if (!icon) continue;
    const RouletteIcon& at = strip_->icons()[index];
    icon->x = at.x;
    icon->y = at.y;
    icon->rotation = at.rotation;
  }
}

void BoostRouletteOverlay::enterFrame(const platform::FrameEvent&) {
  if (!sliding_ || !strip_) return;
  strip_->slide();
  placeIcons();
}

void BoostRouletteOverlay::pick(std::size_t index) {
  // Touches on icons are ignored under the tutorial and after the first pick.
  if (!sliding_ || tutorialUp_) return;
  platform::Image* picked = icons_.at(index).get();
  if (!picked) return;
  sliding_ = false;  // the slide stops and no second icon can be picked
  for (const platform::Ref<platform::Image>& other : icons_) {
    if (other.get() && other.get() != picked) dim(*other);
  }
  const int kind = strip_->icons().at(index).kind;
  picked->toFront();
  // The slide has turned it round many times: the same look, but the turn to level is short.
  picked->rotation = std::remainder(picked->rotation, kFullTurnDegrees);
  tweenTo(*picked,
          {{Property::XScale, kPickedScale},
           {Property::YScale, kPickedScale},
           {Property::Rotation, kPickedTurnDegrees}},
          {.time = kRoulettePickGrowMs,
           .easing = platform::easing::outBounce,
           .onComplete = [this, kind](platform::DisplayObject& grown) {
             // Recorded only when the growth ends, so the touch that picked, or an impatient
             // second one, cannot close the overlay.
             recorded_ = Pick{.icon = platform::Ref<platform::Image>(
                                  static_cast<platform::Image&>(grown)),
                              .kind = kind};
           }});
  audio().play(kind == C::BOOSTS::KINDS::BAD ? kBadPickCue : kGoodPickCue);
}

void BoostRouletteOverlay::dim(platform::Image& other) {
  // Must come before the new tween below, or it would cancel the shrink as well.
  runtime().tweens().cancel(other);  // its flicker
  other.setFillColor(hexColor(colors::grey));
  other.alpha = kDimmedAlpha;
  other.blendMode = platform::BlendMode::Multiply;
  tweenTo(other, {{Property::XScale, kDimmedScale}, {Property::YScale, kDimmedScale}},
          {.time = kDimMs});
}

void BoostRouletteOverlay::touch(const platform::TouchEvent& event) {
  // The touch may land anywhere the screen hears it, not just on the icon.
  if (event.phase == platform::TouchPhase::Began && recorded_) close();
}

void BoostRouletteOverlay::close() {
  // Callers must have checked that a pick is recorded. Taking it out here means that further
  // touches during the fade find none and cannot start a second close.
  const Pick taken = *std::exchange(recorded_, std::nullopt);
  platform::Image* icon = taken.icon.get();
  // With the picture gone there is no fade to wait for, so the answer goes out at once.
  if (!icon) return answer(taken.kind);
  runtime().tweens().cancel(*icon);  // its flicker would fight the fade
  tweenTo(*icon,
          {{Property::XScale, kClosingScale},
           {Property::YScale, kClosingScale},
           {Property::Alpha, 0}},
          {.time = kRouletteCloseMs,
           .easing = platform::easing::outBounce,
           .onComplete = [this, kind = taken.kind](platform::DisplayObject&) { answer(kind); }});
}

void BoostRouletteOverlay::answer(int kind) {
  Game* opener = game();
  // Keeps the answer single: a refusal sets the same flag without passing through here.
  if (!opener || answered_) return;
  answered_ = true;
  opener->fadeOverlay(OverlayResult{.values = platform::Json::array({kind}), .context = {}});
}

void BoostRouletteOverlay::exitScene() {
  // If the exit comes while the arrow is up, the shield is taken down here, as otherwise only the
  // arrow's completion would do it.
  if (tutorialUp_) ui().hideShield({.name = kRouletteShield, .time = 0});
  tutorialUp_ = false;
  // Pairs with the muffling in createScene; clearing the flag keeps a second exit from undoing it
  // twice.
  if (created_) audio().unmuffleMusic();
  created_ = false;
  sliding_ = false;
  recorded_.reset();
}

void registerBoostRoulette(nav::ScreenRegistry& screens, const BoostRouletteUses& uses) {
  // The maker holds its own copy of uses and gives a copy to each overlay it makes.
  screens.add(kBoostRouletteName, nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<BoostRouletteOverlay>(uses); });
}

}  // namespace vostrel::overlays
