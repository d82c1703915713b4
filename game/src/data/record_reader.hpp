#pragma once
// Reading game-data tables into typed rule records. Every typed table follows one pattern:
//
//  - The rule record is a plain struct (CharacterTemplate), one per row, read once from the
//    table's JSON; live instances (a character, a unit) are built from it and refer to it, and
//    never change it. A table type (CharacterTemplates) owns the rows and answers lookups.
//  - `Table::load(const Json&)` gives the table, or the first DataError, which names the table,
//    the row's id and the field: "characters 12: height: expected a number". Loading neither
//    throws nor logs; the caller decides what a refused table means.
//  - A row is read through one RecordReader, one call per field with the field's type, its
//    fallback (or `require` when the row must give it) and its bounds. The first failure sticks
//    and later reads give their fallbacks, so a loader reads straight through and looks at
//    error() once (readKeyedRows does that for tables keyed by id; readList for plain lists).
//  - An absent field and a null one are the same. Keys no loader reads are allowed: the server
//    may send fields a later build reads.
//  - The JSON comes from SpecMaster::get (spec_tables.hpp). A typed table is a snapshot: load
//    it again when the game data in use changes (an update of that table, the next setStorage).
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/json.hpp"
#include "data/data_error.hpp"

namespace vostrel::data {

// The range a number must lie in; the default admits every finite number.
struct Bounds {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool lowExcluded = false;

  static constexpr Bounds atLeast(double low) { return {low}; }
  static constexpr Bounds above(double low) { return {low, Bounds{}.high, true}; }
  static constexpr Bounds between(double low, double high) { return {low, high}; }

  bool admits(double value) const;
  // " from 0 to 6", " of at least 0", " above 0", or "" for every number.
  std::string describe() const;
};

// How a JSON value becomes a field of type T: `from` gives the value or nothing, `expected`
// what the message says was expected ("a whole number from 0 to 6").
template <class T, class = void>
struct FieldType;

template <>
struct FieldType<bool> {
  static std::optional<bool> from(const platform::Json& value, const Bounds&) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
  }
  static std::string expected(const Bounds&, bool many = false) {
    return many ? "booleans" : "a boolean";
  }
};

template <>
struct FieldType<double> {
  static std::optional<double> from(const platform::Json& value, const Bounds& bounds) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || !bounds.admits(number)) return std::nullopt;
    return number;
  }
  static std::string expected(const Bounds& bounds, bool many = false) {
    return (many ? "numbers" : "a number") + bounds.describe();
  }
};

template <class T>
struct FieldType<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::optional<T> from(const platform::Json& value, const Bounds& bounds) {
    if (!value.is_number()) return std::nullopt;
    if (value.is_number_integer()) {
      // Compared as the widest integers, so no big id is rounded into range.
      if (value.is_number_unsigned()) {
        const auto whole = value.get<unsigned long long>();
        if (whole > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
          return std::nullopt;
      } else {
        const auto whole = value.get<long long>();
        if (whole < static_cast<long long>(std::numeric_limits<T>::min()) ||
            whole > static_cast<long long>(std::numeric_limits<T>::max()))
          return std::nullopt;
      }
      const T whole = value.get<T>();
      if (!bounds.admits(static_cast<double>(whole))) return std::nullopt;
      return whole;
    }
    // 3.0 is a whole number; data written by other tools often has it.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number != std::floor(number)) return std::nullopt;
    if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
        number > static_cast<double>(std::numeric_limits<T>::max()) || !bounds.admits(number))
      return std::nullopt;
    return static_cast<T>(number);
  }
  static std::string expected(const Bounds& bounds, bool many = false) {
    return (many ? "whole numbers" : "a whole number") + bounds.describe();
  }
};

template <>
struct FieldType<std::string> {
  static std::optional<std::string> from(const platform::Json& value, const Bounds&) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
  }
  static std::string expected(const Bounds&, bool many = false) {
    return many ? "texts" : "a text";
  }
};

// A list of exactly N values, each within the bounds: {min, max}, three slot kinds.
template <class T, std::size_t N>
struct FieldType<std::array<T, N>> {
  static std::optional<std::array<T, N>> from(const platform::Json& value,
                                              const Bounds& bounds) {
    if (!value.is_array() || value.size() != N) return std::nullopt;
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
      std::optional<T> element = FieldType<T>::from(value[i], bounds);
      if (!element) return std::nullopt;
      out[i] = std::move(*element);
    }
    return out;
  }
  static std::string expected(const Bounds& bounds, bool = false) {
    return "a list of " + std::to_string(N) + " " + FieldType<T>::expected(bounds, true);
  }
};

// The fields of one row of a table.
class RecordReader {
 public:
  // `row` is borrowed for the reader's life. A row that is no object fails at once.
  RecordReader(std::string_view table, std::string id, const platform::Json& row);

  // The field, or nothing when it is absent or null (or fails).
  template <class T>
  std::optional<T> find(std::string_view key, const Bounds& bounds = {}) {
    const platform::Json* value = field(key);
    if (!value) return std::nullopt;
    std::optional<T> read = FieldType<T>::from(*value, bounds);
    if (!read) fail(key, "expected " + FieldType<T>::expected(bounds));
    return read;
  }
  // The field, or `fallback` when it is absent or null (or fails).
  template <class T>
  T read(std::string_view key, T fallback, const Bounds& bounds = {}) {
    std::optional<T> value = find<T>(key, bounds);
    return value ? std::move(*value) : std::move(fallback);
  }
  // The field, which the row must give; T{} when it does not.
  template <class T>
  T require(std::string_view key, const Bounds& bounds = {}) {
    if (!field(key)) {
      fail(key, "missing");
      return T{};
    }
    return read<T>(key, T{}, bounds);
  }

  // A failure the loader found itself, such as a rule across fields. The first one wins.
  void fail(std::string_view key, std::string message);
  const std::optional<DataError>& error() const { return error_; }
  const std::string& id() const { return id_; }

 private:
  // Null for an absent or null field, and for every field once a read has failed.
  const platform::Json* field(std::string_view key) const;

  std::string table_;
  std::string id_;
  const platform::Json& row_;
  std::optional<DataError> error_;
};

// A row key that is a whole number of at least 0 written plainly ("0", "12"; not "012", "-1",
// "1.5" or " 3"): the keys the game-data access leaves on tables keyed by id.
std::optional<int> idFromKey(std::string_view key);

// Every row of a table keyed by id, read by `readRow(int id, RecordReader&)`, or the first
// failure: a table that is no object, a key that is no id (`idName` says what an id is, e.g.
// "a character id"), or a row that readRow refused.
template <class Row, class ReadRow>
std::variant<std::map<int, Row>, DataError> readKeyedRows(std::string_view table,
                                                         const platform::Json& json,
                                                         std::string_view idName,
                                                         ReadRow readRow) {
  if (!json.is_object())
    return DataError{std::string(table), "", "", "expected an object keyed by " +
                                                     std::string(idName)};
  std::map<int, Row> rows;
  for (const auto& [key, value] : json.items()) {
    const std::optional<int> id = idFromKey(key);
    if (!id)
      return DataError{std::string(table), key, "",
                       "expected " + std::string(idName) + ", a whole number of at least 0"};
    RecordReader reader(table, key, value);
    Row row = readRow(*id, reader);
    if (reader.error()) return *reader.error();
    rows.insert_or_assign(*id, std::move(row));
  }
  return rows;
}

// Every entry of a list table as a T within the bounds; an entry's id in a failure counts from
// 1, as the game's lists do.
template <class T>
std::variant<std::vector<T>, DataError> readList(std::string_view table,
                                                 const platform::Json& json,
                                                 const Bounds& bounds = {}) {
  if (!json.is_array()) return DataError{std::string(table), "", "", "expected a list"};
  std::vector<T> entries;
  entries.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    std::optional<T> entry = FieldType<T>::from(json[i], bounds);
    if (!entry)
      return DataError{std::string(table), std::to_string(i + 1), "",
                       "expected " + FieldType<T>::expected(bounds)};
    entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace vostrel::data
