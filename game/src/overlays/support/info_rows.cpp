#include "overlays/support/info_rows.hpp"

#include <cmath>

#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

// A record without a day counts as day 1 collected, as the streak rule reads it.
constexpr int kDayWithoutRecord = 1;
// Far beyond any streak; a day past it is a broken record and counts as none.
constexpr double kLongestStreak = 100000;

}  // namespace

std::vector<InfoRow> infoRows(bool fromMission) {
  std::vector<InfoRow> rows;
  for (const InfoRow& row : kInfoRows) {
    if (!fromMission || row.inBattle) rows.push_back(row);
  }
  return rows;
}

int calendarDayAfter(const std::optional<platform::Json>& loginBonusRecord) {
  int collected = kDayWithoutRecord;
  if (loginBonusRecord) {
    const platform::Json& day = util::member(*loginBonusRecord, "accumulation");
    if (day.is_number()) {
      const double read = day.get<double>();
      if (read >= 0 && read <= kLongestStreak) collected = static_cast<int>(std::trunc(read));
    }
  }
  return collected + 1;
}

}  // namespace vostrel::overlays
