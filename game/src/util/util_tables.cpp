/*
 * Reads, normalizes and merges JSON records, accepting values of the wrong kind: a lookup in a
 * non-object finds nothing, and a merge skips a non-object source and turns a non-object target
 * into an empty object. numericKey gives keys that read as numbers one text, and keysToNumbers
 * applies it through nested objects. idKey writes ids with the same formatter, so an id finds its
 * entry in a converted table. Merges change the target in place and replace nested objects whole.
 */
#include "util/util_tables.hpp"

#include <cmath>
#include <map>
#include <vector>

#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace vostrel::util {

const Json& member(const Json& record, std::string_view key) {
  // Static, so the reference returned for a miss outlives the call.
  static const Json kAbsent;
  if (!record.is_object()) return kAbsent;
  const auto it = record.find(key);
  return it == record.end() ? kAbsent : *it;
}

bool isEmpty(const Json& value) {
  if (value.is_object() || value.is_array()) return value.empty();
  if (value.is_string()) return value.get_ref<const std::string&>().empty();
  return true;
}

Json toData(const Json& value) {
  if (value.is_null() || (value.is_boolean() && !value.get<bool>())) return nullptr;
  return value;
}

std::optional<std::string> numericKey(std::string_view key) {
  const auto n = xstring::toNumber(key);
  if (!n) return std::nullopt;
  return numberText(*n);
}

std::string idKey(double id) { return numberText(id); }

// Without recursion, arrays included: a table from the server may nest as deep as the decoder
// lets it, and a table built in code deeper still.
Json keysToNumbers(const Json& value) {
  if (!value.is_object()) return value;
  struct Pending {
    const Json* from;
    Json* to;          // a node of the copy: object nodes and array slots stay where they are
    bool convertKeys;  // false inside arrays, which are taken over as they are
  };
  Json out;
  std::vector<Pending> pending{{&value, &out, true}};
  while (!pending.empty()) {
    // Taken by value: copy() below pushes onto the same vector, which may reallocate and would
    // leave a reference dangling.
    const Pending next = pending.back();
    pending.pop_back();
    const auto copy = [&](const Json& from, Json& to) {
      if (from.is_structured()) {
        // Once false, the flag stays false for everything beneath, so an object inside an array
        // keeps its keys at any depth.
        pending.push_back({&from, &to, next.convertKeys && from.is_object()});
      } else {
        to = from;
      }
    };
    if (next.from->is_array()) {
      *next.to = Json::array();
      auto& items = next.to->get_ref<Json::array_t&>();
      // Sized in full before any slot's address is pushed, since growing the array later would
      // move its elements.
      items.resize(next.from->size());
      for (std::size_t i = 0; i < items.size(); ++i) copy((*next.from)[i], items[i]);
      continue;
    }
    *next.to = Json::object();
    if (!next.convertKeys) {
      for (const auto& [key, v] : next.from->items()) copy(v, (*next.to)[key]);
      continue;
    }
    // The last of the keys that read as one number wins, so each slot is filled once.
    std::map<std::string, const Json*> winners;
    // With "0x1F" and "31" in one object, both arrive here as "31", and the one items() yields
    // later replaces the pointer.
    for (const auto& [key, v] : next.from->items()) winners[numericKey(key).value_or(key)] = &v;
    for (const auto& [key, v] : winners) copy(*v, (*next.to)[key]);
  }
  return out;
}

bool isKeyMatch(const Json& test, const Json& query) {
  if (!query.is_object()) return false;
  for (const auto& [key, v] : query.items()) {
    if (!test.is_object()) return false;
    auto it = test.find(key);
    // A null in the query needs a null that is present; an absent key does not match it. An empty
    // query matches anything.
    if (it == test.end() || *it != v) return false;
  }
  return true;
}

void extend(Json& target, const Json& source) {
  if (!source.is_object()) return;
  if (!target.is_object()) target = Json::object();
  for (const auto& [key, v] : source.items()) target[key] = v;
}

void extendNoDupes(Json& target, const Json& source) {
  if (!source.is_object()) return;
  if (!target.is_object()) target = Json::object();
  for (const auto& [key, v] : source.items()) {
    // A key held with null counts as free. Keys copied before the clash stay in the target when
    // this throws.
    if (auto it = target.find(key); it != target.end() && !it->is_null()) throw DuplicateKey(key);
    target[key] = v;
  }
}

void complete(Json& target, const Json& defaults) {
  if (!defaults.is_object()) return;
  if (!target.is_object()) target = Json::object();
  for (const auto& [key, v] : defaults.items()) {
    // Only null counts as lacking: false, 0 and empty text are kept.
    if (auto it = target.find(key); it == target.end() || it->is_null()) target[key] = v;
  }
}

const Json& ReadOnlyTable::operator[](std::string_view key) const {
  // A key present with null is returned like any other value.
  if (const Json* v = getSafe(key)) return *v;
  throw std::out_of_range("Non-existing property (" + std::string(key) + ") on read-only table");
}

const Json* ReadOnlyTable::getSafe(std::string_view key) const {
  if (!value_.is_object()) return nullptr;
  auto it = value_.find(key);
  return it == value_.end() ? nullptr : &*it;
}

}  // namespace vostrel::util
