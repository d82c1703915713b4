/*
 * Holds the parts of table reading that do not depend on a field's type: range tests and their
 * wording, the reader's sticky first error, and the parsing of row keys. The templates in the
 * header call these for each field they read.
 */
#include "data/record_reader.hpp"

#include <charconv>

namespace vostrel::data {
namespace {

// Bounds are whole in every table so far; they print without a fraction.
std::string numberText(double value) {
  // The size limit keeps the cast within long long; 6.0 prints as "6", and 0.5 falls through to
  // "0.500000".
  if (value == std::floor(value) && std::abs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  return std::to_string(value);
}

}  // namespace

bool Bounds::admits(double value) const {
  // With low 0, a value of 0 passes unless lowExcluded is set. NaN fails the last comparison and
  // is refused.
  if (lowExcluded ? value <= low : value < low) return false;
  return value <= high;
}

std::string Bounds::describe() const {
  const bool hasLow = std::isfinite(low);
  const bool hasHigh = std::isfinite(high);
  // Other ranges are put together from halves below: above 0 with a high of 6 reads " above 0 and
  // of at most 6".
  if (hasLow && hasHigh && !lowExcluded)
    return " from " + numberText(low) + " to " + numberText(high);
  std::string text;
  if (hasLow) text += (lowExcluded ? " above " : " of at least ") + numberText(low);
  if (hasHigh) text += (hasLow ? " and" : "") + std::string(" of at most ") + numberText(high);
  return text;
}

RecordReader::RecordReader(std::string_view table, std::string id, const platform::Json& row)
    : table_(table), id_(std::move(id)), row_(row) {
  if (!row_.is_object()) fail("", "expected an object");
}

void RecordReader::fail(std::string_view key, std::string message) {
  // Later failures are dropped, so the error names the first field that went wrong.
  if (!error_) error_ = DataError{table_, id_, std::string(key), std::move(message)};
}

const platform::Json* RecordReader::field(std::string_view key) const {
  if (error_ || !row_.is_object()) return nullptr;
  const auto found = row_.find(key);
  if (found == row_.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<int> idFromKey(std::string_view key) {
  if (key.empty() || (key.size() > 1 && key.front() == '0')) return std::nullopt;
  int id = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
  // from_chars reads a minus sign, so "-1" parses and is refused by the sign test; "1.5" is
  // refused because parsing ends at the point.
  if (error != std::errc() || end != key.data() + key.size() || id < 0) return std::nullopt;
  return id;
}

}  // namespace vostrel::data
