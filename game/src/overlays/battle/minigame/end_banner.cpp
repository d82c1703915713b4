// The end banner: the shade and strip open at once, and one sequence grows the end's picture,
// swells Excellent's, and leaves it flickering. The sequence is tied to the overlay's visit, so
// nothing of it runs after the exit.
#include "overlays/battle/minigame/end_banner.hpp"

#include "core/colors.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr double kAboveCentre = 33;

// The "filter" picture and its black layer open from a small square.
constexpr const char* kFilter = "filter";
constexpr double kShutSide = 3;
constexpr double kShadeAlpha = 0.5;
constexpr double kShadeWideMs = 50;
constexpr double kShadeTallMs = 100;
// A screen 320 high gives a shade 480 high, which overshoots the top and bottom edges although its
// centre lies above the middle.
constexpr double kShadeHeightShare = 1.5;  // of the content height

constexpr const char* kBannerBack = "phaseBannerBack";
constexpr double kBackHeight = 135;
// The strip opens from 50 to 100 ms, so it is done just as the filter and shade reach their full
// height.
constexpr double kBackAfterMs = 50;
constexpr double kBackOpenMs = 50;

// The end's picture grows sideways from a line this wide.
constexpr double kLineWidth = 1;
constexpr double kGrowAfterMs = 50;
constexpr double kGrowMs = 50;
constexpr double kPictureWidth = 338, kPictureHeight = 135;

constexpr double kExcellentWidth = 380, kExcellentHeight = 170;
// Twice the resting width but only one and a half times the resting height.
constexpr double kSwellWidth = 760, kSwellHeight = 255;
constexpr double kSwellShift = 10;  // to the right, while it swells
// Excellent's timeline: grown at 100 ms, swollen at 250, back to its resting size at 650, and only
// then flickering. The other ends flicker from 100 ms.
constexpr double kSwellMs = 150;
constexpr double kShrinkAfterMs = 50;
constexpr double kShrinkMs = 350;

}  // namespace

EndLook endLook(const PlayEnded& ended) {
  // The miss is tested before the reason, so time running out with a miss gets the failed banner
  // and not "phaseBannerTimesUp".
  if (ended.miss) return {.picture = "phaseBannerFailed", .cue = "playFail", .failure = true};
  switch (ended.reason) {
    case EndReason::Quit: return {.picture = "phaseBannerDone", .cue = "playCancel"};
    case EndReason::TimesUp: return {.picture = "phaseBannerTimesUp", .cue = "playCancel"};
    case EndReason::Excellent: return {.picture = "phaseBannerExcellent", .cue = "playBoostGreat"};
    case EndReason::Failure: break;
  }
  return {.picture = "phaseBannerFailed", .cue = "playFail", .failure = true};
}

void EndBanner::show(const PlayEnded& ended) {
  const EndLook look = endLook(ended);
  // Needs both tests: an Excellent reason with a miss has the failure look, and must neither swell
  // nor come to the front.
  excellent_ = !look.failure && ended.reason == EndReason::Excellent;
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  const double x = screen.centre().x;
  const double y = screen.centre().y - kAboveCentre;
  platform::Group& group = overlay_.view().add<platform::Group>();
  group_ = group;

  // Returns the object it placed so that calls can be chained, but only as a DisplayObject. The
  // end's picture is therefore made first and placed apart, to keep its Image type for picture_.
  const auto place = [x, y](platform::DisplayObject& object) -> platform::DisplayObject& {
    object.x = x;
    object.y = y;
    return object;
  };
  // Creation order is drawing order within the group: filter, shade, strip, then the end's picture
  // on top.
  auto& filter = place(overlay_.assets().newImageRect(group, AssetClass::Base, kFilter, kShutSide,
                                                      kShutSide));
  auto& shade = place(group.add<platform::Rect>(kShutSide, kShutSide));
  shade.setFillColor(platform::Color::black());
  shade.alpha = kShadeAlpha;
  auto& back = place(overlay_.assets().newImageRect(group, AssetClass::Base, kBannerBack,
                                                    kShutSide, kShutSide));

  const double height = excellent_ ? kExcellentHeight : kPictureHeight;
  // The height is final from the start, so the first growth step has only the width to change.
  auto& picture = overlay_.assets().newImageRect(group, AssetClass::Base, look.picture,
                                                 kLineWidth, height);
  place(picture);
  picture.blendMode = platform::BlendMode::Add;
  if (look.failure) picture.setFillColor(hexColor(colors::red));
  picture_ = picture;

  // Replaces the sequence of any earlier show.
  steps_.emplace(overlay_.watch());
  platform::Tweens& tweens = overlay_.runtime().tweens();
  // The screen bounds are copied because they are a local of show(), while the captured references
  // name display objects and not locals.
  steps_->then(platform::callStep([this, &filter, &shade, &back, screen] {
    for (platform::DisplayObject* opening : {&filter, &shade}) {
      overlay_.tweenTo(*opening, {{Property::Width, screen.width()}},
                       {.time = kShadeWideMs, .easing = platform::easing::inQuad});
      overlay_.tweenTo(*opening, {{Property::Height, kShadeHeightShare * screen.height()}},
                       {.time = kShadeTallMs, .easing = platform::easing::inQuad});
    }
    overlay_.tweenTo(back, {{Property::Width, screen.width()}, {Property::Height, kBackHeight}},
                     {.time = kBackOpenMs, .delay = kBackAfterMs});
  }));
  const double width = excellent_ ? kExcellentWidth : kPictureWidth;
  steps_->then(platform::tweenStep(tweens, picture, {{Property::Width, width}},
                                   {.time = kGrowMs, .delay = kGrowAfterMs}));
  if (excellent_) {
    // These two steps follow the growth one after the other, since both change the same width and
    // height. The second sets no X, so the picture keeps the shift of the first.
    steps_->then(platform::tweenStep(
        tweens, picture,
        {{Property::Width, kSwellWidth}, {Property::Height, kSwellHeight},
         {Property::X, x + kSwellShift}},
        {.time = kSwellMs, .easing = platform::easing::outBack}));
    steps_->then(platform::tweenStep(
        tweens, picture, {{Property::Width, kExcellentWidth}, {Property::Height, kExcellentHeight}},
        {.time = kShrinkMs, .delay = kShrinkAfterMs, .easing = platform::easing::outBack}));
  }
  steps_->then(platform::callStep([this, &tweens] {
    // The picture is looked up again when this step runs, and if it has gone by then nothing
    // flickers.
    if (platform::Image* shown = picture_.get()) ui::makeNeon(tweens, *shown, overlay_.random());
  }));
  steps_->start();

  // The greying and the sound come at once and don't wait for the banner to open.
  if (look.failure) overlay_.spheres().greyAll();
  overlay_.audio().play(look.cue);
}

void EndBanner::toFront() {
  // Only the picture moves, out of the banner's group and into the view; the filter, shade and
  // strip stay behind with the group.
  if (platform::Image* shown = picture_.get(); shown && excellent_) overlay_.view().insert(*shown);
}

}  // namespace vostrel::overlays
