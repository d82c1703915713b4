#include "battle/units/stat_reads.hpp"

#include <cmath>
#include <string>

namespace vostrel::battle {

StatusTerms statusTerms(const StatusMap& statuses, std::string_view key) {
  StatusTerms terms;
  std::string factorKey;
  factorKey.reserve(key.size() + 6);
  factorKey.append(key).append("Factor");
  statuses.forEach([&](StatusKey, const StatusMap::Record& record) {
    if (const auto it = record.find(key); it != record.end() && it->is_number()) {
      terms.bonus += it->get<double>();
    }
    if (const auto it = record.find(factorKey); it != record.end() && it->is_number()) {
      terms.factor *= it->get<double>();
    }
  });
  return terms;
}

const platform::Json* storedStat(const platform::Json& stats, std::string_view key) {
  const auto it = stats.find(key);
  if (it == stats.end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return nullptr;
  return &*it;
}

double statNumber(const platform::Json& stats, const StatusMap& statuses, std::string_view key,
                  double fallback) {
  const StatusTerms terms = statusTerms(statuses, key);
  const platform::Json* item = storedStat(stats, std::string(key) + "Bonus");
  if (item && item->is_string()) return 0;  // the value is the bonus's text
  double raw = fallback;
  if (const platform::Json* stored = storedStat(stats, key)) {
    if (!stored->is_number()) return 0;
    raw = stored->get<double>();
  }
  const double itemBonus = item && item->is_number() ? item->get<double>() : 0.0;
  return std::ceil((raw + itemBonus + terms.bonus) * terms.factor);
}

}  // namespace vostrel::battle
