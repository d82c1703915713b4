#pragma once
// The skill points carried from the pool into a skill's new pip once a rank purchase is
// confirmed: one point every 100 ms, as many as the rank costs, each flying to the pip while it
// swells and shrinks, then bursting. The new pip itself fades in as the first point arrives.
//
// The timer runs under the sheet's owner and the points are display objects of `layer`: once
// the sheet has gone nothing more fires, flies or calls back.
#include <functional>

#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"
#include "services/audio.hpp"

namespace vostrel::overlays {

inline constexpr double kPointIntervalMs = 100;
inline constexpr double kPointFlightMs = 600;
inline constexpr double kPointSwellMs = 200;
inline constexpr double kPointBurstMs = 200;
inline constexpr double kNewPipDelayMs = kPointFlightMs;
inline constexpr double kNewPipFadeMs = 100;

struct PointFlight {
  platform::Group& layer;  // the points fly in it, above what it holds
  platform::Point from;    // the pool, in the layer's coordinates
  platform::Point to;      // the new pip
  double iconSize = 16;
  int points = 1;          // the rank's price in skill points
  platform::Timers& timers;
  platform::Watch owner;   // the sheet: its end cancels the timer
  platform::Tweens& tweens;
  assets::AssetManager& assets;
  std::function<void(int n)> onLaunch{};  // the n-th point (from 1) leaves the pool
  std::function<void()> onBurst{};        // a point has burst
  std::function<void()> onLast{};         // the last point has burst
};

// Starts the timer; the first point leaves kPointIntervalMs from now.
void flySkillPoints(const PointFlight& flight);

// The pip of the new rank, yellow and invisible, fading in after kNewPipDelayMs; once it shows,
// the boost cue plays and the pip flickers. Nothing more happens once `owner` has ended.
platform::Image& revealNewPip(platform::Group& layer, platform::Point at, double iconSize,
                              assets::AssetManager& assets, platform::Tweens& tweens,
                              dorvex::Audio& audio, Random& random, platform::Watch owner);

}  // namespace vostrel::overlays
