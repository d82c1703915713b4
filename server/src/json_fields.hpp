#pragma once
// Reading a stored record's members without making them: a refused action must leave the
// record exactly as it was, so lookups never insert.
#include <string_view>

#include "platform/json.hpp"

namespace vostrel::server {

// The member `key` of `record`; null when the record is no object or has no such member.
const platform::Json& fieldOf(const platform::Json& record, std::string_view key);

// The member `key` when it is an object, else an empty object.
const platform::Json& memberOf(const platform::Json& record, std::string_view key);

// Set and not false, as the client tests a flag.
inline bool truthy(const platform::Json& value) { return !value.is_null() && value != false; }

}  // namespace vostrel::server
