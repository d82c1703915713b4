/*
 * Animates skill points flying from the pool to a pip, and the fade-in of a new pip.
 * flySkillPoints starts a timer that launches one icon per tick through launchPoint, and each icon
 * reports its burst through the flight's callbacks. Late steps test the owner's watch first, so no
 * callback or cue runs after the owner has ended.
 */
#include "overlays/character/skill_point_flight.hpp"

#include <memory>

#include "core/colors.hpp"
#include "platform/easing.hpp"
#include "ui/animations.hpp"

namespace vostrel::overlays {
namespace {

using platform::Property;

constexpr const char* kSkillIcon = "skill";
constexpr const char* kNewPipCue = "playBoostPerfect";
constexpr double kSwollenScale = 3;
constexpr double kBurstScale = 5;
constexpr double kBurstTurn = 90;

// One point from the pool to the pip: the move (sideways in-out cubic, up or down in-circle),
// the swell and shrink on the way, and the burst at the end, after which it is removed.
void launchPoint(const PointFlight& flight, int n) {
  platform::Image& point = flight.assets.newImageRect(flight.layer, assets::AssetClass::Icons,
                                                      kSkillIcon, flight.iconSize, flight.iconSize);
  point.setFillColor(hexColor(colors::yellow));
  point.x = flight.from.x;
  point.y = flight.from.y;
  platform::Tweens& tweens = flight.tweens;
  // Sideways and vertical movement need tweens of their own, as one tween has one easing; the
  // difference between the two bends the path.
  tweens.to(point, {{Property::X, flight.to.x}},
            {.time = kPointFlightMs, .easing = platform::easing::inOutCubic});
  tweens.to(point, {{Property::Y, flight.to.y}},
            {.time = kPointFlightMs, .easing = platform::easing::inCirc});
  tweens.to(point, {{Property::XScale, kSwollenScale}, {Property::YScale, kSwollenScale}},
            {.time = kPointSwellMs});
  // Waits out the swell and takes the rest of the flight, so the icon is back at its own size as
  // it lands.
  tweens.to(point, {{Property::XScale, 1}, {Property::YScale, 1}},
            {.time = kPointFlightMs - kPointSwellMs, .delay = kPointSwellMs});
  // Each point takes equally long, so the last one launched is also the last to burst.
  const bool last = n == flight.points;
  tweens.to(point,
            {{Property::Alpha, 0},
             {Property::XScale, kBurstScale},
             {Property::YScale, kBurstScale},
             {Property::Rotation, point.rotation + kBurstTurn}},
            {.time = kPointBurstMs,
             .delay = kPointFlightMs,
             .onComplete =
                 [onBurst = flight.onBurst, onLast = flight.onLast, last,
                  owner = flight.owner](platform::DisplayObject&) {
                   // The callbacks and the watch are captured as copies, so the end of the burst
                   // doesn't lean on the flight. On the last point onBurst runs before onLast.
                   if (!owner.alive()) return;
                   if (onBurst) onBurst();
                   if (last && onLast) onLast();
                 },
             .cleanUp = true});
}

}  // namespace

void flySkillPoints(const PointFlight& flight) {
  // With nothing to fly, onLast runs at once, inside this call, so what the caller hangs on it
  // still happens.
  if (flight.points < 1) {
    if (flight.onLast) flight.onLast();
    return;
  }
  // The listener outlives this call; the layer and services are the sheet's, watched by owner.
  auto kept = std::make_shared<PointFlight>(flight);
  const platform::Ref<platform::Group> layer(flight.layer);
  flight.timers.start(
      kPointIntervalMs,
      [kept, layer](const platform::TimerEvent& event) {
        // A rebuild takes the layer away even while the sheet stays.
        if (!kept->owner.alive() || !layer) return;
        if (kept->onLaunch) kept->onLaunch(event.count);
        launchPoint(*kept, event.count);
      },
      flight.points, flight.owner);
}

platform::Image& revealNewPip(platform::Group& layer, platform::Point at, double iconSize,
                              assets::AssetManager& assets, platform::Tweens& tweens,
                              dorvex::Audio& audio, Random& random, platform::Watch owner) {
  platform::Image& pip =
      assets.newImageRect(layer, assets::AssetClass::Icons, kSkillIcon, iconSize, iconSize);
  pip.setFillColor(hexColor(colors::yellow));
  pip.x = at.x;
  pip.y = at.y;
  pip.alpha = 0;
  // The callback holds tweens, audio and random by reference, so they have to live as long as the
  // owner; the watch is tested before they are used.
  tweens.to(pip, {{Property::Alpha, 1}},
            {.time = kNewPipFadeMs,
             .delay = kNewPipDelayMs,
             .onComplete =
                 [&tweens, &audio, &random, owner](platform::DisplayObject& shown) {
                   if (!owner.alive()) return;
                   audio.play(kNewPipCue);
                   ui::makeNeon(tweens, shown, random);
                 }});
  return pip;
}

}  // namespace vostrel::overlays
