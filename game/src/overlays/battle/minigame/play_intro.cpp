// The intro's chain of banners and pictures. Every step runs on the overlay's own timers and
// tweens, which end at its exit, so nothing of it (and never the start of play) comes after.
#include "overlays/battle/minigame/play_intro.hpp"

#include <string>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/minigame/field_marks.hpp"
#include "overlays/battle/minigame/minigame_overlay.hpp"
#include "platform/easing.hpp"
#include "platform/runtime.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using assets::AssetClass;
using platform::Property;

constexpr const char* kBannerBack = "phaseBannerBack";
// A banner's scale while shut: before it opens and when it has closed.
constexpr double kShutScale = 0.01;
constexpr double kOpenWideMs = 50;
constexpr double kOpenTallMs = 100;
constexpr double kOpenHeightShare = 2;  // of the content height

constexpr double kPictureAboveCentre = 50;
constexpr double kPictureAside = 100;
constexpr double kPictureRise = 50;  // they come in from this far lower
constexpr double kPictureInMs = 600;
constexpr double kPictureStayMs = 750;
constexpr double kPictureOutMs = 500;
constexpr double kPictureLeaveUp = 70;
constexpr double kPictureLeaveAside = 150;

constexpr double kHelpBelowCentre = 120;
constexpr double kHelpHeight = 40;
constexpr double kHelpSize = 18;
// Shown without the text lookup.
constexpr const char* kHelpText = "Drag Finger to Connect Boosts for Attack";
constexpr double kHelpFadeAfterMs = 300;
constexpr double kHelpFadeMs = 250;

constexpr const char* kReadyBanner = "phaseBannerReady";
constexpr const char* kGoBanner = "phaseBannerGo";
constexpr double kSignalWidth = 450;
constexpr double kSignalHeight = 180;
constexpr double kFlashUpMs = 50;
constexpr double kReadyHoldMs = 700;
constexpr double kReadyFadeMs = 300;
// Counted from opened(), like Ready's own times: Ready is full size at 50 ms, starts to fade at
// 750 and is gone at 1050. Go starts at 700 and is full size at 750, just as Ready begins to fade.
constexpr double kGoAfterReadyMs = 700;
constexpr double kCloseAfterMs = 500;
constexpr double kCloseMs = 50;

constexpr const char* kTutorialKey = "missionMiniGame:10";

}  // namespace

// Each step starts the next from a completion callback or a timer: 50 + 100 ms to open the banner,
// 700 until Go starts, 50 for its flash, 500 of waiting and 50 to close, so `go` runs after 1450
// ms. A change to one of these times moves the start of play.
void PlayIntro::run(std::function<void()> go) {
  go_ = std::move(go);
  overlay_.audio().playCutinIn();
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  auto& back = overlay_.assets().newImageRect(overlay_.field().introLayer(), AssetClass::Base,
                                              kBannerBack, screen.width(),
                                              kOpenHeightShare * screen.height());
  back.x = screen.centre().x;
  back.y = screen.centre().y;
  // Shut on both axes: the X tween first draws it out to a flat line across the screen, then the Y
  // tween opens it upward and downward.
  back.xScale = back.yScale = kShutScale;
  back_ = back;
  overlay_.tweenTo(
      back, {{Property::XScale, 1}},
      {.time = kOpenWideMs, .easing = platform::easing::inQuad,
       .onComplete = [this](platform::DisplayObject& widened) {
         // Started from the first tween's completion, since one tween of both scales would grow
         // them together and lose the flat line.
         overlay_.tweenTo(widened, {{Property::YScale, 1}},
                          {.time = kOpenTallMs, .easing = platform::easing::inQuad,
                           .onComplete = [this](platform::DisplayObject&) { opened(); }});
       }});
}

void PlayIntro::opened() {
  crossPicture(overlay_.target(), true);
  crossPicture(overlay_.hero(), false);
  showHelp();
  flashUp(kReadyBanner, [this](platform::DisplayObject& ready) {
    overlay_.tweenTo(ready, {{Property::Alpha, 0}},
                     {.time = kReadyFadeMs, .delay = kReadyHoldMs, .cleanUp = true});
  });
  // This timer runs beside Ready's tweens and doesn't wait for them, which is how the two banners
  // overlap.
  overlay_.startTimer(kGoAfterReadyMs, [this](const platform::TimerEvent&) {
    flashUp(kGoBanner, [this](platform::DisplayObject& goBanner) { goShown(goBanner); });
  });
}

void PlayIntro::crossPicture(const OverlayUnit& unit, bool isTarget) {
  const platform::Point centre = overlay_.runtime().screenBounds().centre();
  platform::Group& picture = unit.renderFullCloseup(overlay_.field().introLayer());
  // The target rests right of the centre and the hero left, and each leaves across the middle.
  // With the centre at x 240, the target stops at 340 and leaves toward 190, while the hero stops
  // at 140 and leaves toward 290.
  const double side = isTarget ? 1 : -1;
  const double restY = centre.y - kPictureAboveCentre;
  picture.x = centre.x;
  // The rise equals the height of the resting place above the centre, both 50, so a picture starts
  // exactly at the centre and ends its way out 120 above it.
  picture.y = restY + kPictureRise;
  picture.alpha = 0;
  // Negated rather than set to -1, so a scale the picture already has keeps its size.
  if (isTarget) picture.xScale = -picture.xScale;  // mirrored
  // The hero leaves to the right and the target to the left, a neutral one straight up.
  const double leaveBy = isTarget ? (unit.isNeutral() ? 0 : -kPictureLeaveAside) : kPictureLeaveAside;
  const double restX = centre.x + side * kPictureAside;
  overlay_.tweenTo(
      picture, {{Property::X, restX}, {Property::Y, restY}, {Property::Alpha, 1}},
      {.time = kPictureInMs, .easing = platform::easing::outCirc,
       .onComplete = [this, restX, restY, leaveBy](platform::DisplayObject& arrived) {
         // The places are captured by value because crossPicture() has returned by now. Coming in,
         // staying and leaving take 600 + 750 + 500 = 1850 ms from opened(), but `go` runs about
         // 1300 ms after it, so the pictures are still leaving when play starts.
         overlay_.tweenTo(arrived,
                          {{Property::X, restX + leaveBy},
                           {Property::Y, restY - kPictureLeaveUp},
                           {Property::Alpha, 0}},
                          {.time = kPictureOutMs, .delay = kPictureStayMs,
                           .easing = platform::easing::inCirc, .cleanUp = true});
       }});
}

void PlayIntro::showHelp() {
  const platform::Bounds screen = overlay_.runtime().screenBounds();
  auto& band = overlay_.field().introLayer().add<platform::Group>();
  band.x = screen.centre().x;
  band.y = screen.centre().y + kHelpBelowCentre;
  // Added at the group's own origin, as is the text, so placing or fading the group carries both.
  overlay_.assets().newImageRect(band, AssetClass::Base, kBannerBack, screen.width(), kHelpHeight);
  auto& line = band.add<platform::Text>(platform::TextOptions{
      .text = kHelpText, .font = std::string(fonts().calculator), .fontSize = kHelpSize,
      .align = platform::TextAlign::Center});
  line.setFillColor(hexColor(colors::yellowDark));
  // Kept for goShown(), which fades the band, and removeHelp(), which takes it away.
  help_ = band;
}

// Both banners arrive the same way; how each one leaves is up to `onUp`, which is handed the
// banner.
void PlayIntro::flashUp(const char* picture, platform::TweenCallback onUp) {
  const platform::Point centre = overlay_.runtime().screenBounds().centre();
  auto& banner = overlay_.assets().newImageRect(overlay_.field().introLayer(), AssetClass::Base,
                                                picture, kSignalWidth, kSignalHeight);
  banner.x = centre.x;
  banner.y = centre.y;
  banner.blendMode = platform::BlendMode::Add;
  banner.xScale = banner.yScale = kShutScale;
  overlay_.tweenTo(banner, {{Property::XScale, 1}, {Property::YScale, 1}},
                   {.time = kFlashUpMs, .onComplete = std::move(onUp)});
}

void PlayIntro::goShown(platform::DisplayObject& goBanner) {
  if (overlay_.setup().noClock) tutorial_ = blinkingLine(overlay_, overlay_.field().introLayer(), L(kTutorialKey));
  if (platform::DisplayObject* back = back_.get()) {
    // The same delay and length as the Go banner's closing below, so both flatten together; change
    // them as a pair.
    overlay_.tweenTo(*back, {{Property::YScale, kShutScale}},
                     {.time = kCloseMs, .delay = kCloseAfterMs, .cleanUp = true});
  }
  if (platform::Group* band = help_.get()) {
    // The fade ends 300 + 250 = 550 ms from here, the moment the Go banner has closed. It asks for
    // no cleanUp, so the faded band stays in the layer until removeHelp().
    overlay_.tweenTo(*band, {{Property::Alpha, 0}},
                     {.time = kHelpFadeMs, .delay = kHelpFadeAfterMs});
  }
  overlay_.tweenTo(goBanner, {{Property::YScale, kShutScale}},
                   {.time = kCloseMs, .delay = kCloseAfterMs,
                    .onComplete = [this](platform::DisplayObject&) {
                      // go_ is emptied before the call, so it can't run a second time, and an
                      // empty callback is passed over.
                      if (std::function<void()> go = std::exchange(go_, {})) go();
                    },
                    .cleanUp = true});
}

void PlayIntro::removeHelp() {
  // The reference is tested first, so a call before the band exists, or a second call, does
  // nothing.
  if (platform::Group* band = help_.get()) band->removeSelf();
  help_.reset();
}

}  // namespace vostrel::overlays
