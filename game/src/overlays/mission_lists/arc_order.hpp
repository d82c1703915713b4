#pragma once
// Which arcs the arc list shows and in what order, and the time-left text of an arc with an end,
// all worked out from the Game's arc list and one reading of its clock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::overlays {

// Arcs with a new mission that are not developer arcs first, then the rest; each group in the
// reverse of the list's order (the last row of the table first).
platform::Json orderArcs(const platform::Json& arcs);

// Of `kind`, not hidden, and inside its timeframe (either end may be left out).
bool isArcListed(const platform::Json& arc, std::string_view kind, std::int64_t now);

// The listed arcs of `kind`, in the order of orderArcs.
platform::Json listedArcs(const platform::Json& arcs, std::string_view kind, std::int64_t now);

enum class TimeLeftUnit { Days, Hours, Minutes };

struct TimeLeft {
  std::string text;  // "2 hours left"
  TimeLeftUnit unit = TimeLeftUnit::Minutes;
};

// "N days left", "N hours left" or "MM minutes left" for `leftMs` to go. The ending stays
// plural for one day or one hour.
TimeLeft timeLeftText(std::int64_t leftMs);

// The time left of an arc whose timeframe has an end; nothing for an arc without one.
std::optional<TimeLeft> arcTimeLeft(const platform::Json& arc, std::int64_t now);

}  // namespace vostrel::overlays
