/*
 * Keeps one JSON record whole and reads it defensively: update does not look at the fields inside,
 * so test and getHash check type at each read and fall back when a field is missing or of another
 * type.
 */
#include "core/ab_test.hpp"

namespace vostrel {

using platform::Json;

Json AbTest::defaultSettings() { return Json{{"hash", ""}, {"tests", Json::object()}}; }

AbTest::AbTest() : settings_(defaultSettings()) {}

void AbTest::update(const Json& record) {
  const bool empty = record.is_null() || (record.is_object() && record.empty());
  // An array, number or text also resets, so settings_ stays an object.
  settings_ = empty || !record.is_object() ? defaultSettings() : record;
}

Json AbTest::test(std::string_view name, const Json& fallback) const {
  const auto tests = settings_.find("tests");
  if (tests == settings_.end() || !tests->is_object()) return fallback;
  const auto value = tests->find(std::string(name));
  return value == tests->end() ? fallback : *value;
}

std::string AbTest::getHash() const {
  const auto hash = settings_.find("hash");
  return hash != settings_.end() && hash->is_string() ? hash->get<std::string>() : "";
}

}  // namespace vostrel
