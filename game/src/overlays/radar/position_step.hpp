#pragma once
// The V-Radar map's count of failed position updates and what each failure leads to: four
// silent retries, then the player is asked, and so on every sixth failure. A fix is good with
// an address that names a city and no error; an update that ends with no position at all (the
// address request failing) counts as a failure too, so it cannot loop with the map locked.
// The count runs for one opening of the map: a good fix does not reset it.
#include <string>

#include "model/game_clock.hpp"
#include "model/local_conditions.hpp"

namespace vostrel::overlays {

class PositionFailures {
 public:
  static constexpr int kCycle = 6;
  static constexpr int kSilentInCycle = 5;  // count % kCycle below this: retry without a word

  enum class Next { RetryQuietly, Ask };

  // Counts one failure.
  Next fail() {
    ++count_;
    return count_ % kCycle < kSilentInCycle ? Next::RetryQuietly : Next::Ask;
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

bool isGoodFix(const GeoAnswer& answer);
// The failure came from the GPS layer or the address request, not from a missing city.
bool hadError(const GeoAnswer& answer);

// The day of the year and the local hour, joined by ":": a search is repeated only when it
// changes (or the position moved).
std::string searchHourStamp(const CalendarTime& local);

}  // namespace vostrel::overlays
