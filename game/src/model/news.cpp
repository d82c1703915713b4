/*
 * Keeps the ticker text and the day the news page was last shown, and carries both through
 * saveField and restore.
 */
#include "model/news.hpp"

namespace vostrel {
namespace {

constexpr double kFirstDay = 1;
constexpr double kLastDay = 366;

}  // namespace

int News::today() const { return clock_.getTimeAsTable().yearDay; }

void News::didSeeNews() { topLast_ = today(); }

// With no day stored the comparison is unequal to any day, so a new game needs the news.
bool News::needSeeNews() const { return topLast_ != today(); }

void News::restore(const platform::Json& state) {
  const platform::Json& ticker = savedField(state, SaveField::News);
  ticker_ = ticker.is_string() ? ticker.get<std::string>() : std::string();
  const platform::Json& last = savedField(state, SaveField::NewsTopLast);
  topLast_.reset();
  if (last.is_number()) {
    // Anything but a day of the year counts as never seen (NaN fails both tests).
    const double day = last.get<double>();
    // The range is tested before the cast: 0 and 400 are dropped, 45 is kept.
    if (day >= kFirstDay && day <= kLastDay) topLast_ = static_cast<int>(day);
  }
}

bool News::ownsField(SaveField field) const {
  return field == SaveField::News || field == SaveField::NewsTopLast;
}

platform::Json News::saveField(SaveField field) const {
  if (field == SaveField::News) return ticker_;
  if (field == SaveField::NewsTopLast && topLast_) return *topLast_;
  // A day never set is saved as null, which restore reads as never seen.
  return platform::Json();
}

}  // namespace vostrel
