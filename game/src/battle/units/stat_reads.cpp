#include "battle/units/stat_reads.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace vostrel::battle {

namespace {
constexpr std::string_view kBonusSuffix = "Bonus";
constexpr std::size_t kShortKey = 48;  // every stat name fits; a longer one is built on the heap
}  // namespace

const platform::Json* storedStat(const platform::Json& stats, std::string_view key) {
  const auto it = stats.find(key);
  if (it == stats.end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return nullptr;
  return &*it;
}

// Read on every stat read, so the name is put together on the stack.
const platform::Json* storedBonus(const platform::Json& stats, std::string_view key) {
  if (key.size() + kBonusSuffix.size() > kShortKey) {
    return storedStat(stats, std::string(key).append(kBonusSuffix));
  }
  std::array<char, kShortKey> name{};
  std::memcpy(name.data(), key.data(), key.size());
  std::memcpy(name.data() + key.size(), kBonusSuffix.data(), kBonusSuffix.size());
  return storedStat(stats, std::string_view(name.data(), key.size() + kBonusSuffix.size()));
}

double statNumber(const platform::Json& stats, const StatusMap& statuses, std::string_view key,
                  double fallback) {
  const StatusTerms terms = statusTerms(statuses, key);
  const platform::Json* item = storedBonus(stats, key);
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
