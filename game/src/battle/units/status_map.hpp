#pragma once
// The statuses a unit carries, each a record of options (numbers named like stats add to them,
// "<stat>Factor" multiplies, `team` lends a team, `uses` counts down). Kept in catalogue order,
// then KO, then the Delta_n modifiers by n, so every walk over them, and every sum or product
// taken on the way, comes out the same on every run.
//
// Stat and team reads ask for the statuses' terms of a stat and the team they lend many times
// a turn, so the map keeps what it has found until its next change. Every change goes through
// a non-const member, and each of those drops it; a record changed through a pointer from `find`
// must be changed before the next stat read, or `touch` called after the change.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/status_names.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

struct StatusKey {
  Status status = Status::Amnesia;
  int n = 0;  // the number of a Delta_n; 0 for every other status

  auto operator<=>(const StatusKey&) const = default;
  std::string name() const;
};

// "Sleep" or "Delta_3"; nothing for a name the catalogue lacks.
std::optional<StatusKey> statusKeyOf(std::string_view name);

// What the statuses add to a stat (a number under its name) and multiply it by (a number
// under "<stat>Factor"), summed and multiplied in catalogue order.
struct StatusTerms {
  double bonus = 0;
  double factor = 1;
};

class StatusMap {
 public:
  using Record = platform::Json;  // an object

  void set(StatusKey key, Record record);
  void set(Status status, Record record) { set(StatusKey{status}, std::move(record)); }
  bool has(StatusKey key) const { return records_.contains(key); }
  bool has(Status status) const { return has(StatusKey{status}); }
  const Record* get(StatusKey key) const;
  const Record* get(Status status) const { return get(StatusKey{status}); }
  Record* find(StatusKey key);
  Record* find(Status status) { return find(StatusKey{status}); }
  bool remove(StatusKey key) {
    touch();
    return records_.erase(key) > 0;
  }
  bool remove(Status status) { return remove(StatusKey{status}); }

  // Spends one of the record's `uses`: true when fewer than one is left. The status stays
  // either way (only wear-out or a remove ends it); false without `uses` or without the status.
  bool spendUse(StatusKey key);
  bool spendUse(Status status) { return spendUse(StatusKey{status}); }

  bool empty() const { return records_.empty(); }
  std::size_t size() const { return records_.size(); }
  // Calls visit(StatusKey, const Record&) for each status in order; inline, as stat and team
  // reads walk the map on every query.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (const auto& [key, record] : records_) visit(key, record);
  }
  std::vector<StatusKey> keys() const;
  void clear() {
    touch();
    records_.clear();
  }

  // The terms of the stat `key`, as summed over the records now.
  StatusTerms terms(std::string_view key) const;
  // The team the first record with a number under `team` lends, in order; kept like the terms.
  std::optional<int> lentTeam() const;
  // Drops the terms and team kept: a record lent by `find` was changed after a stat read.
  void touch() {
    terms_.clear();
    team_.reset();
  }

 private:
  StatusTerms sumTerms(std::string_view key) const;

  std::map<StatusKey, Record> records_;
  // The terms summed since the last change, by stat; a handful of stats, so a short list.
  mutable std::vector<std::pair<std::string, StatusTerms>> terms_;
  mutable std::optional<std::optional<int>> team_;  // unset: not looked for since the change
};

}  // namespace vostrel::battle
