/*
 * Turns a JSON value into text by calling itself for nested lists and records, and ends at the
 * plain values. For example, [true, [null]] becomes "{ true, { nil, }, }", and an empty list or
 * record becomes "{ }".
 */
#include "services/server_client/testapp/dump.hpp"

#include "protocol/wire.hpp"

namespace vostrel::pelkora {

std::string dump(const platform::Json& value) {
  if (value.is_array()) {
    std::string out = "{";
    for (const platform::Json& element : value) out += " " + dump(element) + ",";
    return out + " }";
  }
  if (value.is_object()) {
    std::string out = "{";
    for (const auto& [key, entry] : value.items()) out += " [\"" + key + "\"] = " + dump(entry) + ",";
    return out + " }";
  }
  if (value.is_null()) return "nil";
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  // Integers are taken out before the double case, so large ones do not lose digits.
  if (value.is_number_integer()) return protocol::numberText(value.get<std::int64_t>());
  return protocol::numberText(value.get<double>());
}

}  // namespace vostrel::pelkora
