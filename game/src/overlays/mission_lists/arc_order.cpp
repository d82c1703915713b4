/*
 * Turns the raw arc list into the rows to show, with plain functions that keep no state and take
 * the time as an argument. listedArcs sorts through orderArcs and then filters with isArcListed,
 * so the order survives the filter. Malformed entries are dropped and missing timeframe ends count
 * as open, without an error.
 */
#include "overlays/mission_lists/arc_order.hpp"

#include "core/i18n.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kHourMs = 3'600'000;
constexpr const char* kLeftText = "%(timeleft)s left";
constexpr const char* kDaysText = " days";
constexpr const char* kHoursText = " hours";
constexpr const char* kMinutesText = " minutes";

// Absent and null read as false, numbers by whether they are zero, and other non-boolean values as
// true: 0 is false, 1 is true, and so is the string "false".
bool flag(const Json& record, const char* key) {
  const auto found = record.find(key);
  if (found == record.end() || found->is_null()) return false;
  if (found->is_boolean()) return found->get<bool>();
  if (found->is_number()) return found->get<double>() != 0;
  return true;
}

// The timeframe's end `key` ("min" or "max"), when the arc gives one as a number.
std::optional<std::int64_t> timeframeEnd(const Json& arc, const char* key) {
  const auto frame = arc.find("timeframe");
  if (frame == arc.end() || !frame->is_object()) return std::nullopt;
  const auto end = frame->find(key);
  if (end == frame->end() || !end->is_number()) return std::nullopt;
  return end->get<std::int64_t>();
}

bool leadsTheList(const Json& arc) { return flag(arc, "hasNew") && !flag(arc, "isDev"); }

// The minutes field of "h:mm:ss".
std::string minutesField(std::int64_t ms) {
  // 330,000 ms gives "0:05:30": the colons are at 1 and 4, so two characters from position 2 are
  // taken, "05". The leading zero stays.
  const std::string clock = util::formatTime(static_cast<double>(ms));
  const std::size_t first = clock.find(':');
  const std::size_t second = clock.find(':', first + 1);
  return clock.substr(first + 1, second - first - 1);
}

}  // namespace

Json orderArcs(const Json& arcs) {
  Json ordered = Json::array();
  if (!arcs.is_array()) return ordered;
  // Two backward passes keep the reversal inside both groups. With A and C new, B plain and D new
  // but a developer arc, the list A, B, C, D becomes C, A, D, B.
  for (const bool leading : {true, false}) {
    for (auto it = arcs.rbegin(); it != arcs.rend(); ++it) {
      if (it->is_object() && leadsTheList(*it) == leading) ordered.push_back(*it);
    }
  }
  return ordered;
}

bool isArcListed(const Json& arc, std::string_view kind, std::int64_t now) {
  if (!arc.is_object()) return false;
  const auto arcKind = arc.find("kind");
  if (arcKind == arc.end() || !arcKind->is_string() || arcKind->get<std::string>() != kind)
    return false;
  if (flag(arc, "isHidden")) return false;
  const std::optional<std::int64_t> min = timeframeEnd(arc, "min");
  const std::optional<std::int64_t> max = timeframeEnd(arc, "max");
  // Both ends are inclusive: with min 100 and max 200 the arc is listed at 100 and at 200, but not
  // at 201.
  return (!min || *min <= now) && (!max || *max >= now);
}

Json listedArcs(const Json& arcs, std::string_view kind, std::int64_t now) {
  Json listed = Json::array();
  for (const Json& arc : orderArcs(arcs)) {
    if (isArcListed(arc, kind, now)) listed.push_back(arc);
  }
  return listed;
}

TimeLeft timeLeftText(std::int64_t leftMs) {
  TimeLeft left;
  std::string amount;
  // The largest unit that fits wins and the rest is cut off: 90,000,000 ms (25 hours) gives "1
  // days left", and one millisecond under a day gives "23 hours left".
  if (leftMs >= kDayMs) {
    left.unit = TimeLeftUnit::Days;
    amount = std::to_string(leftMs / kDayMs) + L(kDaysText);
  } else if (leftMs >= kHourMs) {
    left.unit = TimeLeftUnit::Hours;
    amount = std::to_string(leftMs / kHourMs) + L(kHoursText);
  } else {
    left.unit = TimeLeftUnit::Minutes;
    amount = minutesField(leftMs) + L(kMinutesText);
  }
  left.text = L(kLeftText, {{"timeleft", amount}});
  return left;
}

std::optional<TimeLeft> arcTimeLeft(const Json& arc, std::int64_t now) {
  const std::optional<std::int64_t> max = timeframeEnd(arc, "max");
  if (!max) return std::nullopt;
  // For an arc that passed isArcListed with the same now, max is at least now, so the difference
  // is not negative.
  return timeLeftText(*max - now);
}

}  // namespace vostrel::overlays
