#pragma once
// A token's lunge: it darts half-way toward a point and springs back, overshooting both ways,
// as a hit or a pull lands. The completion keeps to the lunge's time on the battle's timers.
#include "battle/view/unit_token.hpp"
#include "platform/display/object.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

inline constexpr double kLungeOutMs = 64, kLungeBackMs = 150;

// Moves the token half-way from where it stands toward `toward` (in its parent's coordinates)
// and back; done once it is back, at kLungeOutMs + kLungeBackMs, the token then standing where
// it started. A glide that takes the token over meanwhile keeps it; a token that leaves the
// display first still completes, at the same time.
void lungeToken(platform::Tweens& tweens, platform::Timers& timers, UnitToken& token,
                platform::Point toward, Completion done);

}  // namespace vostrel::battle
