#pragma once
// Helpers for the game's plain records, which are JSON values: the data that travels to the
// server, into save files and out of the game-data tables.
//
// Conventions the game's data was written with: lists count from 1, an absent value is not
// false, and tables keyed by numeric ids decode from JSON with text keys, which
// keysToNumbers() brings to one canonical text per number ("0x1F" and "31.0" become "31") so
// that id lookups find them.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json.hpp"
#include "util/util_format.hpp"

namespace vostrel::util {

using platform::Json;

// Raised where two registrations claim one key ("DUPE KEY:" and the key).
struct DuplicateKey : std::logic_error {
  explicit DuplicateKey(const std::string& key) : std::logic_error("DUPE KEY:" + key) {}
};

// Null, a value that is neither an object, an array nor a text (numbers and booleans too),
// an empty object or array, or an empty text.
bool isEmpty(const Json& value);

// The record's value under a key, or null when the record is no object or lacks the key: a
// reference that stays valid as long as the record does.
const Json& member(const Json& record, std::string_view key);

// The plain-data copy: false and null give null; anything else is copied whole.
Json toData(const Json& value);

// The canonical key text of a number ("31" for 31, "2.5" for 2.5), or nothing when the key
// does not read as a number.
std::optional<std::string> numericKey(std::string_view key);
std::string idKey(double id);  // the key under which an id is stored
// Object keys that read as numbers become their canonical text, in objects nested in objects;
// objects inside arrays are left as they are. When two keys read as the same number, the
// later wins.
Json keysToNumbers(const Json& value);

// Every key of `query` has an equal value in `test`, one level deep.
bool isKeyMatch(const Json& test, const Json& query);

// Copies every key of each source into the target in turn; later sources win.
void extend(Json& target, const Json& source);
// The same, refusing a key the target already holds (DuplicateKey).
void extendNoDupes(Json& target, const Json& source);
// Adds the defaults the target lacks (absent or null), one level deep.
void complete(Json& target, const Json& defaults);

namespace detail {
template <class Key>
std::string keyText(const Key& key) {
  if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
    return std::string(std::string_view(key));
  } else {
    return numberText(static_cast<double>(key));
  }
}
}  // namespace detail

// The setter of one registration: while `key` is free in `registry` (a map or unordered map),
// a function that stores its argument there; when it is taken, a function that raises
// DuplicateKey when called and stores nothing. Skill families register `noDupes(t, id)(skill)`.
template <class Registry>
std::function<void(typename Registry::mapped_type)> noDupes(Registry& registry,
                                                            typename Registry::key_type key) {
  using Value = typename Registry::mapped_type;
  if (registry.contains(key)) {
    return [text = detail::keyText(key)](Value) { throw DuplicateKey(text); };
  }
  return [&registry, key = std::move(key)](Value value) {
    registry.insert_or_assign(key, std::move(value));
  };
}

// Keys in `registry` may be claimed once: a second claim raises DuplicateKey.
template <class Registry>
void registerOnce(Registry& registry, typename Registry::key_type key,
                  typename Registry::mapped_type value) {
  noDupes(registry, std::move(key))(std::move(value));
}

// A table that refuses reads of keys it lacks, so a misspelt name fails at once.
class ReadOnlyTable {
 public:
  explicit ReadOnlyTable(Json value) : value_(std::move(value)) {}
  // The value under `key`; throws "Non-existing property (key) on read-only table".
  const Json& operator[](std::string_view key) const;
  // The value under `key`, or nothing; never throws.
  const Json* getSafe(std::string_view key) const;
  const Json& data() const { return value_; }

 private:
  Json value_;
};

}  // namespace vostrel::util
