#pragma once
// A unit's knock-out and its leaving the board. The knock-out floats "KO" in red, plays the
// dimension cue, halves the token's alpha and plays effect 67 over it (white in the dark, else
// black); then the fade-out. An object only fades out. The fade-out: a 500 ms pause, then the
// token to transparent over 300 ms, then `done` (800 ms in all). Leaving: the camera on the
// unit, its line in a bubble at the centre (none for an illusion, which waits all the same:
// 1500 ms), then the fade-out.
#include <functional>

#include "battle/view/turn_view_context.hpp"

namespace vostrel::battle {

inline constexpr double kByeByePauseMs = 500;
inline constexpr double kByeByeFadeMs = 300;
inline constexpr double kByeByeMs = kByeByePauseMs + kByeByeFadeMs;
inline constexpr double kRetireTextMs = 1500;  // in, held, out
inline constexpr int kKnockOutEffect = 67;
inline constexpr const char* kKnockOutText = "KO";

// `effectEnded` runs when the knock-out's effect has played (where a civilian's loss counts).
void renderDeath(const TurnViewContext& context, const PresentedUnit& target,
                 std::function<void()> effectEnded, Completion done);
void renderRetire(const TurnViewContext& context, const PresentedUnit& unit, Completion done);
void renderByeBye(const TurnViewContext& context, const PresentedUnit& target, Completion done);

}  // namespace vostrel::battle
