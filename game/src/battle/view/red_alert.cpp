/*
 * Builds the whole alert in one group during the call, then leaves the rest to tweens and timers:
 * the flashes, the retreat of band, stripes and camera, and a teardown that stops the alarm and
 * calls `done`. The later steps reach the display objects through Refs, as the group may be swept
 * away before they run. The timers capture the context by reference, so it has to outlive them.
 */
#include "battle/view/red_alert.hpp"

#include <array>
#include <memory>
#include <utility>

#include "battle/view/scroll_band.hpp"
#include "core/colors.hpp"
#include "fx/flashes.hpp"
#include "fx/warning_stripe.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/shapes.hpp"
#include "platform/easing.hpp"

namespace vostrel::battle {
namespace {

using platform::Property;
namespace easing = platform::easing;

constexpr double kEdgeBandHeight = 100;
constexpr double kEdgeBandAlpha = 0.8;
// In degrees. The top stripe lies almost upside down and swings 2 degrees through the half turn as
// it leaves; the bottom one swings 4.
constexpr double kTopStripeTurn = 181, kTopStripeAway = 179;
constexpr double kBottomStripeTurn = -3, kBottomStripeAway = 1;
constexpr double kStripeAwayRise = 64;
constexpr double kStripeAwayMs = 500;
constexpr double kSquashMs = 300;
constexpr double kSquashTo = 0.1;
constexpr double kDriftMs = 5000;
// The last flash starts at 2800 and fades for 300 + 500 ms, so it ends at 3600, just after the
// retreat has begun at 3500.
constexpr std::array<double, 3> kFlashesAtMs{400, 1600, 2800};
constexpr double kFlashInMs = 300, kFlashOutMs = 500;

// A darkening band along one edge, fading from black at the edge to clear.
void edgeBand(platform::Group& group, const platform::Bounds& screen, bool top) {
  platform::Rect& band = group.add<platform::Rect>(screen.width(), kEdgeBandHeight);
  band.x = screen.centre().x;
  // The rectangle is placed by its centre: with yMin at 0 the top band sits at 50 and covers 0 to
  // 100.
  band.y = top ? screen.yMin + kEdgeBandHeight / 2 : screen.yMax - kEdgeBandHeight / 2;
  const platform::Color dark = platform::Color::black();
  const platform::Color clear = platform::Color::clear();
  band.setFill(platform::LinearGradient{.from = top ? dark : clear, .to = top ? clear : dark});
  band.alpha = kEdgeBandAlpha;
}

fx::WarningScrollBar& stripe(const TurnViewContext& context, platform::Group& group, double y,
                             double turn) {
  fx::WarningScrollBar& bar = fx::warningScrollBar(context.effects, context.cosmetic);
  group.insert(bar);
  bar.x = context.effects.screen().centre().x;
  bar.y = y;
  bar.rotation = turn;
  return bar;
}

}  // namespace

void playRedAlert(const TurnViewContext& context, std::optional<Cell> target,
                  const std::string& message, Completion done) {
  platform::Tweens& tweens = context.effects.runtime().tweens();
  const platform::Bounds screen = context.effects.screen();
  platform::Group& group = context.owner.keep(context.layer.add<platform::Group>());
  // Starts clear, so the bands, stripes and text added below come up together with the group's own
  // fade-in.
  group.alpha = 0;
  edgeBand(group, screen, true);
  edgeBand(group, screen, false);
  fx::WarningScrollBar& top = stripe(context, group, screen.yMin + kEdgeBandHeight, kTopStripeTurn);
  fx::WarningScrollBar& bottom = stripe(context, group, screen.yMax - kEdgeBandHeight, kBottomStripeTurn);

  dorvex::Audio& audio = context.ui.services().audio;
  const platform::Channel alarm = audio.play(kAlarmCue, {.loops = -1});
  // The alarm loops without end, so an alert cancelled halfway needs this handler to silence it.
  const int stopAlarm = context.owner.onCancel([&audio, alarm] { audio.stop(alarm); });

  ScrollBand& band = renderScrollText(group, context.effects.assets(), tweens, message, colors::red);
  band.x = screen.centre().x;
  band.y = screen.centre().y;
  band.anchorX = 0.8;
  // One drift takes 5000 ms against the alert's 4100, so the band is removed before the drift
  // first repeats.
  tweens.to(band, {{Property::AnchorX, 0}}, {.time = kDriftMs, .iterations = 0});

  // Either camera hook may be unset. Zooming in also needs a target, while the zoom out is called
  // with or without one.
  if (target && context.zoomIn) context.zoomIn(target, {});
  for (const double at : kFlashesAtMs) {
    afterMs(context, at, [&context] {
      fx::fadeInOut(context.effects, context.ui,
                    {.color = colors::redDark, .preTime = kFlashInMs, .postTime = kFlashOutMs});
    });
  }

  tweens.to(group, {{Property::Alpha, 1}}, {.time = kAlertFadeInMs});
  platform::Ref<platform::Group> shown = group;
  platform::Ref<fx::WarningScrollBar> topRef = top, bottomRef = bottom;
  platform::Ref<ScrollBand> bandRef = band;
  // Runs at 500 + 3000 = 3500 ms. Each part is looked up again, and one that is gone is passed
  // over without holding up the others.
  afterMs(context, kAlertFadeInMs + kAlertHoldMs, [&context, &tweens, shown, topRef, bottomRef, bandRef] {
    if (ScrollBand* squashing = bandRef.get()) {
      tweens.to(*squashing, {{Property::YScale, kSquashTo}, {Property::Alpha, 0}}, {.time = kSquashMs});
    }
    if (fx::WarningScrollBar* up = topRef.get()) {
      tweens.to(*up, {{Property::Rotation, kTopStripeAway}, {Property::Y, up->y - kStripeAwayRise}, {Property::Alpha, 0}},
                {.time = kStripeAwayMs, .easing = easing::inQuad});
    }
    if (fx::WarningScrollBar* down = bottomRef.get()) {
      tweens.to(*down, {{Property::Rotation, kBottomStripeAway}, {Property::Y, down->y + kStripeAwayRise}, {Property::Alpha, 0}},
                {.time = kStripeAwayMs, .easing = easing::inQuad});
    }
    if (context.zoomOut) context.zoomOut({});
    if (platform::Group* fading = shown.get()) {
      // Waits 300 ms and fades for 300, which ends at 4100 together with the teardown timer. By
      // then the band's squash (3800) and the stripes' retreat (4000) are over.
      tweens.to(*fading, {{Property::Alpha, 0}}, {.time = kAlertFadeOutMs, .delay = kAlertFadeOutDelayMs});
    }
  });
  afterMs(context, kAlertMs, [&context, &audio, alarm, stopAlarm, shown, topRef, bottomRef, done] {
    // Clean-up comes before the group's removal, while the Refs can still reach the stripes.
    if (fx::WarningScrollBar* up = topRef.get()) up->cleanUp();
    if (fx::WarningScrollBar* down = bottomRef.get()) down->cleanUp();
    if (platform::Group* fading = shown.get()) fading->removeSelf();
    // Once the alert ends normally the cancel handler is dropped, so a later cancel does not stop
    // this channel a second time.
    context.owner.forget(stopAlarm);
    audio.stop(alarm);
    done();
  });
}

}  // namespace vostrel::battle
