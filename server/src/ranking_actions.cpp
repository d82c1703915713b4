// Points are kept per UTC day in stats.ranking {year, yday, points}: a new day starts again
// from the points sent. Points must be a finite number of at least 0, and so must the day's
// sum: one past the largest double would be stored as infinite, which JSON cannot carry, so
// such a request is bad input rather than a refusal.
#include "ranking_actions.hpp"

#include <cmath>
#include <optional>

#include "json_fields.hpp"
#include "protocol/earnings.hpp"
#include "record_parts.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

std::optional<double> pointsOf(const Json& payload) {
  const auto points = payload.find("points");
  if (points == payload.end() || !points->is_number()) return std::nullopt;
  const double value = points->get<double>();
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::optional<Json> addPoints(ActionContext& c) {
  const std::optional<double> points = pointsOf(c.payload);
  if (!points) return std::nullopt;
  const protocol::DayStamp today = protocol::stampAt(c.now);
  Json& stats = objectAt(c.player, "stats");
  const Json& kept = fieldOf(stats, "ranking");
  double total = *points;
  if (fieldOf(kept, "year") == today.year && fieldOf(kept, "yday") == today.yday &&
      fieldOf(kept, "points").is_number()) {
    total += kept["points"].get<double>();
  }
  if (!std::isfinite(total)) {
    c.badInput = "the day's ranking points would pass the largest number";
    return std::nullopt;
  }
  stats["ranking"] = Json{{"year", today.year}, {"yday", today.yday}, {"points", total}};
  return Json(true);
}

std::optional<Json> answered(ActionContext&) { return Json(true); }

}  // namespace

void addRankingActions(ActionTable& table) {
  table.add("ranking", "add", addPoints);
  table.add("ranking", "today", answered);
  table.add("ranking", "last", answered);
  table.add("ranking", "collectRewards", answered);
}

}  // namespace vostrel::server
