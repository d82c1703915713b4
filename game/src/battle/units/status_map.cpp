/*
 * Translates status names to keys and back, and keeps a unit's records together with two things
 * worked out from them: the terms of each stat asked for and the lent team. The const reads terms
 * and lentTeam fill those kept values on first use. The changing members call touch before they
 * reach the records, so the next read walks them afresh.
 */
#include "battle/units/status_map.hpp"

#include <charconv>

namespace vostrel::battle {

namespace {
constexpr std::string_view kDeltaPrefix = "Delta_";
constexpr std::string_view kFactorSuffix = "Factor";
}

// Delta and KO are refused here: a Delta means nothing without its number, and statusKeyOf matches
// KO itself before asking.
std::optional<Status> statusByName(std::string_view name) {
  for (std::size_t k = 0; k < kStatusCount; ++k) {
    const auto status = static_cast<Status>(k);
    if (kStatusNames[k] == name && status != Status::Delta && status != Status::KO) {
      return status;
    }
  }
  return std::nullopt;
}

std::string StatusKey::name() const {
  if (status == Status::Delta) return std::string(kDeltaPrefix) + std::to_string(n);
  return std::string(statusName(status));
}

std::optional<StatusKey> statusKeyOf(std::string_view name) {
  if (name.starts_with(kDeltaPrefix)) {
    const std::string_view digits = name.substr(kDeltaPrefix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole tail must be one int: "Delta_3" gives n = 3, while "Delta_", "Delta_3x" and a
    // number too large for int give nothing.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) {
      return std::nullopt;
    }
    return StatusKey{Status::Delta, n};
  }
  if (name == statusName(Status::KO)) return StatusKey{Status::KO};
  if (auto status = statusByName(name)) return StatusKey{*status};
  return std::nullopt;
}

void StatusMap::set(StatusKey key, Record record) {
  touch();
  // A value that is no object becomes an empty one, so the status is still carried and lookups by
  // field name work on every record.
  if (!record.is_object()) record = Record::object();
  records_[key] = std::move(record);
}

const StatusMap::Record* StatusMap::get(StatusKey key) const {
  const auto it = records_.find(key);
  return it == records_.end() ? nullptr : &it->second;
}

bool StatusMap::spendUse(StatusKey key) {
  Record* record = find(key);  // drops the terms
  if (!record) return false;
  const auto uses = record->find("uses");
  if (uses == record->end() || !uses->is_number()) return false;
  *uses = uses->get<double>() - 1;
  // With uses at 2 the first call leaves 1 and returns false, the second leaves 0 and returns
  // true.
  return uses->get<double>() < 1;
}

StatusMap::Record* StatusMap::find(StatusKey key) {
  touch();  // the caller may change the record
  const auto it = records_.find(key);
  return it == records_.end() ? nullptr : &it->second;
}

StatusTerms StatusMap::terms(std::string_view key) const {
  if (records_.empty()) return {};
  for (const auto& [stat, kept] : terms_) {
    if (stat == key) return kept;
  }
  const StatusTerms summed = sumTerms(key);
  terms_.emplace_back(std::string(key), summed);
  return summed;
}

StatusTerms StatusMap::sumTerms(std::string_view key) const {
  StatusTerms terms;
  std::string factorKey;
  factorKey.reserve(key.size() + kFactorSuffix.size());
  factorKey.append(key).append(kFactorSuffix);
  for (const auto& [status, record] : records_) {
    // Records {attack: 5} and {attack: 3, attackFactor: 1.5} give bonus 8 and factor 1.5; fields
    // that are not numbers are passed over.
    if (const auto it = record.find(key); it != record.end() && it->is_number()) {
      terms.bonus += it->get<double>();
    }
    if (const auto it = record.find(factorKey); it != record.end() && it->is_number()) {
      terms.factor *= it->get<double>();
    }
  }
  return terms;
}

std::optional<int> StatusMap::lentTeam() const {
  // The outer optional tells whether the search was made, the inner one its result, so "no team
  // lent" is remembered too.
  if (team_) return *team_;
  std::optional<int> lent;
  for (const auto& [status, record] : records_) {
    if (const auto it = record.find("team"); it != record.end() && it->is_number()) {
      lent = it->get<int>();
      break;
    }
  }
  team_ = lent;
  return lent;
}

std::vector<StatusKey> StatusMap::keys() const {
  std::vector<StatusKey> out;
  out.reserve(records_.size());
  for (const auto& entry : records_) out.push_back(entry.first);
  return out;
}

}  // namespace vostrel::battle
