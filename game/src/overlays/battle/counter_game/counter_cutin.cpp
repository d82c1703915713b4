/*
 * Builds the attacker's cut-in and moves it by tweens on two nested groups: the frame carries
 * opening, closing and folding, the portrait inside it carries the slide and the crossing. build()
 * has to come first, since the other methods find their targets through the references it sets.
 * The overlay then calls open(), and cross() once the play is armed. The portrait's content
 * position, read back through the frame's scale and turn, is what drives the marker.
 */
#include "overlays/battle/counter_game/counter_cutin.hpp"

#include <utility>

#include "core/colors.hpp"
#include "overlays/battle/counter_game/counter_game_overlay.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr const char* kCutinPicture = "cutin";
constexpr double kFrameY = 130;
constexpr double kFrameScale = 1.5;
constexpr double kFrameTurn = 5;          // degrees: clockwise in defence, the other way in attack
constexpr double kPictureWidthShare = 1.5;  // of the visible width
constexpr double kPictureHeight = 240;
// Both the height the frame opens from and the one fold() returns it to.
constexpr double kShutScale = 0.01;
constexpr double kOpenMs = 200;
constexpr double kClosedScale = 2;
constexpr double kPortraitY = -5;

// Behind the portrait and in front of it, both white, at double size and slowed.
constexpr int kBehindSheet = 37;
constexpr int kFrontSheet = 36;
// The frame's own scale multiplies this: once open, the sheets show at 2 * 1.5 = 3 times their
// size.
constexpr double kSheetScale = 2;
constexpr double kSheetSpeed = 0.6;

}  // namespace

void CounterCutin::build() {
  CounterGameOverlay& o = overlay_;
  const platform::Bounds screen = o.effects().screen();
  platform::Group& frame = o.view().add<platform::Group>();
  frame_ = frame;
  frame.x = o.runtime().screenBounds().centre().x;
  frame.y = kFrameY;
  // The negative scale mirrors all the frame holds, so one set of local x values serves both
  // modes. Leaving the small turn aside, the portrait's start at -300 lies 450 units left of the
  // frame's centre in attack and 450 right of it in defence.
  frame.xScale = o.defence() ? -kFrameScale : kFrameScale;
  frame.yScale = kShutScale;
  frame.rotation = o.defence() ? kFrameTurn : -kFrameTurn;
  frame.alpha = 0;

  // The frame's scale applies here too: the picture spans 1.5 * 1.5 = 2.25 visible widths, and its
  // 240 units of height become 360 when open.
  platform::Image& picture = o.assets().newImageRect(frame, assets::AssetClass::Fx, kCutinPicture,
                                                     kPictureWidthShare * screen.width(),
                                                     kPictureHeight);
  picture.blendMode = platform::BlendMode::Add;
  if (o.attackerIsEnemy()) picture.setFillColor(hexColor(colors::pink));
  picture_ = picture;

  platform::Group& portrait = frame.add<platform::Group>();
  portrait.x = kPortraitStartX;
  portrait.y = kPortraitY;
  portrait_ = portrait;
  const auto sheet = [&o, &portrait](int number) {
    platform::Sprite& s = o.effects().spriteSheet(portrait, number,
                                                  {.speed = kSheetSpeed, .loop = 1, .cleanUp = true});
    s.xScale = s.yScale = kSheetScale;
    s.play();
  };
  // Later children draw over earlier ones, so the order of these three calls puts the portrait
  // between the sheets.
  sheet(kBehindSheet);
  o.attacker().renderPortrait(portrait);
  sheet(kFrontSheet);
}

// Both tweens start at once; the slide is the longer, so its end marks the end of the intro.
// Before build() this returns without running `slid`, which must not be empty otherwise.
void CounterCutin::open(std::function<void()> slid) {
  if (!frame_ || !portrait_) return;
  overlay_.tweenTo(*frame_, {{Property::YScale, kFrameScale}, {Property::Alpha, 1}},
                   {.time = kOpenMs, .easing = platform::easing::outQuart});
  overlay_.tweenTo(*portrait_, {{Property::X, kPortraitRestX}},
                   {.time = kPortraitSlideMs,
                    .easing = platform::easing::outQuad,
                    .onComplete = [slid = std::move(slid)](platform::DisplayObject&) { slid(); }});
}

void CounterCutin::cross(const CounterCrossing& crossing, std::function<void()> arrived) {
  if (!portrait_) return;
  platform::Easing ease = crossing.ease == CrossingEase::SineIn ? platform::Easing(platform::easing::inSine)
                                                                : platform::Easing(platform::easing::linear);
  // The handle is kept so that stop() can cancel this tween and, with it, `arrived`.
  move_ = overlay_.tweenTo(
      *portrait_, {{Property::X, crossing.toX}},
      {.time = crossing.durationMs,
       .easing = std::move(ease),
       .onComplete = [arrived = std::move(arrived)](platform::DisplayObject&) { arrived(); }});
}

// May be called with no crossing under way: an empty or finished handle is just cleared. The
// portrait keeps the x it had reached.
void CounterCutin::stop() {
  if (!move_.empty() && overlay_.runtime().tweens().running(move_)) {
    overlay_.runtime().tweens().cancel(move_);
  }
  move_ = {};
}

// Reports no end; the overlay runs a timer of the same length beside it.
void CounterCutin::close(double ms) {
  if (!frame_) return;
  overlay_.tweenTo(*frame_, {{Property::YScale, kClosedScale}, {Property::Alpha, 0}},
                   {.time = ms, .easing = platform::easing::outQuart});
}

void CounterCutin::fold(double ms, std::function<void()> folded) {
  if (!frame_) {
    // With no frame to fold, a timer of the same length still runs `folded`, so the caller's
    // sequence goes on.
    overlay_.startTimer(ms, [folded = std::move(folded)](const platform::TimerEvent&) { folded(); });
    return;
  }
  overlay_.tweenTo(*frame_, {{Property::YScale, kShutScale}, {Property::Alpha, 0}},
                   {.time = ms,
                    .easing = platform::easing::outQuart,
                    .onComplete = [folded = std::move(folded)](platform::DisplayObject&) { folded(); }});
}

// Takes the portrait's origin through the frame's mirroring, scale and turn. Before build() it
// gives {0, 0}, which looks like a real place, so check portrait() first.
platform::Point CounterCutin::portraitOnScreen() const {
  return portrait_ ? portrait_->localToContent({0, 0}) : platform::Point{};
}

}  // namespace vostrel::overlays
