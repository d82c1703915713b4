#pragma once
// The counter game's particles: the four particle types and the six emitters. The four cut-in
// emitters sit in the cut-in frame and run from creation; "COUNTER" and "FLARE" are made with
// them but run only in the duel. All six go when the overlay closes.
#include <array>
#include <string_view>

#include "assets/asset_manager.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/particles/particles.hpp"

namespace vostrel::overlays {

inline constexpr std::array<std::string_view, 4> kCutinEmitters = {"Cutin1", "Cutin2", "Cutin3",
                                                                    "Cutin4"};
inline constexpr std::string_view kCounterEmitter = "COUNTER";
inline constexpr std::string_view kFlareEmitter = "FLARE";
// The particle types; the duel changes the start colour of "Counter".
inline constexpr std::string_view kArcsType = "Arcs";
inline constexpr std::string_view kFlashType = "Flash";
inline constexpr std::string_view kCounterType = "Counter";
inline constexpr std::string_view kFlareType = "Flare";

// Defines "Arcs", "Flash", "Counter" and "Flare" (a second call changes them in place).
// `screen`: the visible area, letterbox margins included.
void defineCounterParticles(platform::Particles& particles, assets::AssetManager& assets,
                            const platform::Bounds& screen);

// Makes the six emitters, the cut-in four in `cutinFrame` and started, the duel's two in
// `duelLayer`, idle.
void createCounterEmitters(platform::Particles& particles, platform::Group& cutinFrame,
                           platform::Group& duelLayer);
// The duel's bar: the cut-in four move into `bar` at x `centreX`, two along each of its
// edges, taking their living particles along; "FLARE" and "COUNTER" move to (centreX, barY),
// stretched twice vertically, and start.
void placeDuelEmitters(platform::Particles& particles, platform::Group& bar, double centreX,
                       double barY);
// "FLARE" and "COUNTER" follow the meeting point to x `x` of the bar.
void moveDuelEmitters(platform::Particles& particles, double x);
// The "Counter" particles born from now on take `colour`.
void setCounterColour(platform::Particles& particles, platform::Color colour);

// Deletes the six with their particles.
void removeCounterEmitters(platform::Particles& particles);

}  // namespace vostrel::overlays
