#pragma once
// A list the player sorts. Its sort row, in list slot 1, reads "Sort by " and the current key's
// text and steps through the screen's cycle of keys at each tap (after the last the first
// again); the rows then glide to their sorted places below it, the row at place p (from 1) to
// list slot p + 1. The screen gives the cycle, one sort record per row and the order of two
// records under a key. That order may answer that two records cannot be compared: the sort is
// then logged as a warning and the rows keep the order they have.
//
// The list knows nothing of what the rows show: a record is whatever Json the screen's order
// reads (a field per key, usually, plus what its ties need).
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "overlays/frame/base.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

inline constexpr const char* kSortRowPrefix = "Sort by ";
inline constexpr const char* kSortIcon = "sort";
inline constexpr const char* kSortIssueText = "sort issue";
inline constexpr const char* kSortIssueTag = "WARN";
inline constexpr double kSortGlideMs = 150;     // for place 0; each place adds the step
inline constexpr double kSortGlideStepMs = 5;

// How record a stands to record b under `key`: less puts a first. Unordered means the two
// cannot be compared (a missing value, a number against a text); the sort then fails.
using SortCompare = std::function<std::partial_ordering(
    const platform::Json& a, const platform::Json& b, const std::string& key)>;

// Two sort values: numbers by value, texts by their bytes, anything else unordered.
std::partial_ordering compareSortValues(const platform::Json& a, const platform::Json& b);

// Ascending on the field `key` of the records, then on each tie field in turn; a field missing
// from either record is unordered.
SortCompare byKeyThen(std::vector<std::string> tieFields);

// The places of `records` sorted under `key`: element i is the index in `records` of the
// record that goes to place i + 1. Stable (equal records keep their order). Nothing when two
// records cannot be compared or the order throws.
std::optional<std::vector<std::size_t>> sortedOrder(const std::vector<platform::Json>& records,
                                                    const std::string& key,
                                                    const SortCompare& compare);

// The key a cycle starts from: `key` itself when it is one of `keys`, else the first.
std::string keyInCycle(const std::vector<std::string>& keys, const std::string& key);
// The key after `key` in the cycle; after the last the first, and a key outside the cycle
// counts as the first.
std::string nextKeyInCycle(const std::vector<std::string>& keys, const std::string& key);
// "Sort by " and the key's text (the key itself when the text table has none).
std::string sortRowLabel(const std::string& key);

// Milliseconds of the glide to place p.
constexpr double sortGlideMs(std::size_t place) {
  return kSortGlideMs + kSortGlideStepMs * static_cast<double>(place);
}

struct SortedListSpec {
  std::vector<std::string> keys;  // the cycle, in stepping order; not empty
  std::string key;                // the starting key; one outside the cycle counts as the first
  SortCompare compare{};          // empty: byKeyThen({})
  // After each sort, once the rows have set off (also after a failed one): a screen with a
  // row of its own below the list moves it here, with glide().
  std::function<void()> onSorted{};
};

class SortedList {
 public:
  // Builds the sort row at list slot 1 of the overlay's list (the frame must be built); a tap
  // on it runs sort(true). Throws std::invalid_argument for an empty cycle.
  SortedList(Overlay& overlay, SortedListSpec spec);
  SortedList(const SortedList&) = delete;
  SortedList& operator=(const SortedList&) = delete;

  // Takes a row the screen built in the list, with its sort record. Rows keep the order they
  // were added in until sorted.
  void add(platform::Group& row, platform::Json record);

  // Optionally steps the key (renewing the sort row's label), then orders the rows and sends
  // each gliding to its place. A failed order is logged and moves nothing.
  void sort(bool doStep);

  const std::string& key() const { return key_; }
  const std::vector<std::string>& keys() const { return spec_.keys; }
  std::size_t size() const { return rows_.size(); }
  // The rows and their records in the list's current order; a row gone from the display is
  // null.
  std::vector<platform::Group*> rows() const;
  std::vector<platform::Json> records() const;

  platform::Group* sortRow() const { return sortRow_.get(); }
  platform::Text* sortLabel() const { return sortLabel_.get(); }

  // Where a row of the list stands at list slot `slot` (its group's y).
  double rowY(double slot) const;
  // Sends `row` gliding to place p (list slot p + 1), brought to the front, as sort() moves
  // its own rows.
  void glide(platform::DisplayObject& row, std::size_t place);

 private:
  struct Row {
    platform::Ref<platform::Group> group;
    platform::Json record;
  };

  void buildSortRow();

  Overlay& overlay_;
  SortedListSpec spec_;
  std::string key_;
  std::vector<Row> rows_;
  platform::Ref<platform::Group> sortRow_;
  platform::Ref<platform::Text> sortLabel_;
  double rowShiftY_ = 0;  // a row's y less its slot's centre, as the frame places rows
};

}  // namespace vostrel::overlays
