#pragma once
// The server-synchronised clock: the device's Unix time in whole seconds, moved by one offset
// that the game-server client sets from the server's replies. Whoever needs the server's time
// (the client's requests, the game's own time, notifications, login age, banner names) reads
// this one clock, so there is one per process and it outlives the game object across reboots.
// The offset is never saved: every start begins on the device clock.
#include <cstdint>
#include <functional>

namespace vostrel::pelkora {

using UnixSecondsSource = std::function<std::int64_t()>;

// The device's clock, for the start-up to hand to the one SyncClock.
std::int64_t systemUnixSeconds();

// Calendar fields as the game reads them: month 1-12, weekday 1-7 from Sunday, day of the year
// 1-366.
struct CalendarTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 5;
  int yearDay = 1;
  bool isDst = false;
  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// The server times the clock takes, 2000-01-01 to 2200-01-01 UTC. A reply outside them is
// broken, and adopting it would throw every later time off (or overflow the arithmetic).
inline constexpr std::int64_t kEarliestServerTimeMs = 946684800000;
inline constexpr std::int64_t kLatestServerTimeMs = 7258118400000;

// Whether a server time read from a reply is one the clock takes; false for NaN and infinities.
bool plausibleServerTime(double serverMs);

class SyncClock {
 public:
  explicit SyncClock(UnixSecondsSource deviceSeconds);

  // Device seconds x 1000 minus the offset, in milliseconds: it moves in whole seconds and
  // keeps the server's sub-second part.
  std::int64_t getTime() const;
  // Makes getTime() answer serverMs now; each call replaces the offset. A time that is not
  // plausible leaves the clock as it was and returns false.
  bool setTime(std::int64_t serverMs);
  // The fields of `ms` (default: getTime()) in the device's time zone, milliseconds cut off.
  CalendarTime getTimeAsTable() const { return getTimeAsTable(getTime()); }
  static CalendarTime getTimeAsTable(std::int64_t ms);

  std::int64_t deviceSeconds() const { return deviceSeconds_(); }

 private:
  UnixSecondsSource deviceSeconds_;
  std::int64_t offsetMs_ = 0;
};

}  // namespace vostrel::pelkora
