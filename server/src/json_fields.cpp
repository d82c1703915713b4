/*
 * Both lookups return references, either into the caller's record, valid only while that member
 * stays in place, or to the function's own static constant on a miss.
 */
#include "json_fields.hpp"

namespace vostrel::server {

using platform::Json;

const Json& fieldOf(const Json& record, std::string_view key) {
  static const Json kNone;
  if (!record.is_object()) return kNone;
  const auto it = record.find(key);
  return it == record.end() ? kNone : *it;
}

const Json& memberOf(const Json& record, std::string_view key) {
  static const Json kAbsent = Json::object();
  if (!record.is_object()) return kAbsent;
  const auto it = record.find(key);
  return it == record.end() || !it->is_object() ? kAbsent : *it;
}

}  // namespace vostrel::server
