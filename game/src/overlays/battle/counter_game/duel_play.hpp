#pragma once
// The tap duel's play, with nothing of the display: the push ratio the player's taps raise and
// the computer's ticks lower, the zone it last reached and what that makes of the block, the
// bar's swell, and the clock. The tap duel times it and draws what each push reports.
#include <optional>

#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr int kDuelStartRatio = 50;
inline constexpr int kPlayerPushRate = 3;
inline constexpr int kComputerPushRate = 2;
inline constexpr double kDuelClockMs = 5000;

enum class DuelZone { Player, Normal, Enemy };

// What one push changed.
struct DuelPush {
  int ratio = kDuelStartRatio;
  double barScale = 1;  // the bar's vertical scale about its centre line
  // A new zone was reached: the alarm loop changes to its cue.
  std::optional<DuelZone> alarm{};
  // The block changed with a look: the speed lines take the zone's colour and its flashes play.
  std::optional<DuelZone> flash{};
  bool ends = false;  // the ratio reached 100 or 0
};

class DuelPlay {
 public:
  // The cut-in frame has folded: ratio 50, the block at 0.5, the hero's danger read.
  void fold(int danger);
  // Taps and the computer's ticks count from now until the end.
  void startPushing();
  // The computer's period: 1000 / (1 + 2 x danger) ms.
  double computerPeriodMs() const;
  // The computer's ticks due within `ms` of pushing, one due right at its end included.
  int computerTicksIn(double ms) const;

  // A tap (+3) or a computer tick (-2), with the update that follows; nothing while not pushing.
  std::optional<DuelPush> playerPush() { return push(kPlayerPushRate); }
  std::optional<DuelPush> computerPush() { return push(-kComputerPushRate); }
  // The match is over: no push counts after.
  void end() { pushing_ = false; ended_ = true; }

  // One frame of the clock: the time left drops by `deltaMs`, not below 0.
  double tickClock(double deltaMs);
  double remainingMs() const { return remainingMs_; }

  int ratio() const { return ratio_; }
  int danger() const { return danger_; }
  // "counter", 0.9, 0 (or 0.5 before the first push); "counter" until the fold.
  const platform::Json& blockRatio() const { return blockRatio_; }
  int counterRatio() const { return counterRatio_; }
  bool counter() const { return blockRatio_.is_string(); }
  std::optional<DuelZone> lastZone() const { return lastZone_; }
  bool pushing() const { return pushing_; }
  bool ended() const { return ended_; }

 private:
  std::optional<DuelPush> push(int by);
  // Enters `zone` when it is new; the alarm changes with it.
  void enter(DuelZone zone, DuelPush& push);

  int ratio_ = kDuelStartRatio;
  int danger_ = 0;
  int counterRatio_ = 0;
  double wobble_ = 0;
  double remainingMs_ = kDuelClockMs;
  platform::Json blockRatio_ = "counter";
  std::optional<DuelZone> lastZone_{};
  bool pushing_ = false, ended_ = false;
};

}  // namespace vostrel::overlays
