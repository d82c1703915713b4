#pragma once
// The game clock: the time the game model measures boosts, missions, earnings and the news day
// with. It is the server-synchronised clock, which a developer build may fix or shift. There is
// no fallback to the device's clock: a game without the synchronised clock has no time.
#include <cstdint>
#include <optional>

#include "services/server_client/synctime.hpp"

namespace vostrel {

// The developer switches that move the game clock. The root fills them from the build info in
// developer builds only, so a release build always runs on the synchronised clock.
struct DevClockOptions {
  std::optional<std::int64_t> devTimeMs{};       // a fixed time; wins over the offset
  std::optional<double> devTimeOffsetSeconds{};  // added to the synchronised clock
};

class GameClock {
 public:
  explicit GameClock(const pelkora::SyncClock& clock, DevClockOptions dev = {})
      : clock_(clock), dev_(dev) {}

  // In ms.
  std::int64_t getTime() const;

 private:
  const pelkora::SyncClock& clock_;
  DevClockOptions dev_;
};

}  // namespace vostrel
