#pragma once
// The game clock: the time the game model measures boosts, missions, earnings and the news day
// with. It is the server-synchronised clock, which a developer build may fix or shift. There is
// no fallback to the device's clock: a game without the synchronised clock has no time.
//
// Its calendar tables are read in the device's time zone (the process's TZ) or in UTC.
#include <cstdint>
#include <functional>
#include <optional>

#include "services/server_client/synctime.hpp"

namespace vostrel {

// The developer switches that move the game clock. The root fills them from the build info in
// developer builds only, so a release build always runs on the synchronised clock.
struct DevClockOptions {
  std::optional<std::int64_t> devTimeMs{};       // a fixed time; wins over the offset
  std::optional<double> devTimeOffsetSeconds{};  // added to the synchronised clock
};

// Year, month 1-12, day, hour, minute, second, weekday 1-7 from Sunday, day of the year 1-366
// and daylight saving.
using CalendarTime = pelkora::CalendarTime;

class GameClock {
 public:
  // `devNow`, when given, is asked at each reading in place of `dev` (a developer's edit of the
  // switches acts at once).
  explicit GameClock(const pelkora::SyncClock& clock, DevClockOptions dev = {},
                     std::function<DevClockOptions()> devNow = {})
      : clock_(clock), dev_(dev), devNow_(std::move(devNow)) {}

  // In ms.
  std::int64_t getTime() const;
  // The calendar of a time in ms (the game clock now without one), milliseconds cut off.
  CalendarTime getTimeAsTable(std::optional<std::int64_t> ms = std::nullopt) const;
  CalendarTime getUTCTimeAsTable(std::optional<std::int64_t> ms = std::nullopt) const;

 private:
  const pelkora::SyncClock& clock_;
  DevClockOptions dev_;
  std::function<DevClockOptions()> devNow_;
};

}  // namespace vostrel
