#pragma once
// The credits' last look: the game's logo in four layers rises from below the screen to its
// centre, then turns, swells and fades as the music stops and the scene leaves.
#include <functional>

#include "assets/asset_manager.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"

namespace vostrel::scenes::credits {

inline constexpr double kLogoStartsDown = 1.5;  // screen heights below the top
inline constexpr double kLogoRiseMs = 7000;
inline constexpr double kLogoZoomAtMs = 7500;
inline constexpr double kLogoZoomMs = 400;
inline constexpr double kLogoZoomTurn = -20;
inline constexpr double kLogoZoomScale = 5;
inline constexpr double kLogoZoomAlpha = 0.8;
inline constexpr double kLogoCutInAtMs = 7500;
inline constexpr double kLogoLeaveAtMs = 7510;

// The two steps the logo hands back to its scene, on the scene's timers (so neither runs once
// the visit has ended); the scene still decides whether it stands.
struct LogoSteps {
  std::function<void()> cutIn;  // at kLogoCutInAtMs
  std::function<void()> leave;  // at kLogoLeaveAtMs
};

// Adds the logo on top of `parent` and starts its sequence; times count from now.
platform::Group& showLogo(nav::SceneScreen& screen, assets::AssetManager& assets,
                          platform::Group& parent, const platform::Bounds& bounds, LogoSteps steps);

}  // namespace vostrel::scenes::credits
