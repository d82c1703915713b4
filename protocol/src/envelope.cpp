#include "protocol/envelope.hpp"

#include <utility>
#include <variant>

namespace protocol {

bool isSet(const platform::Json& reply, std::string_view key) {
  const auto it = reply.find(key);
  return it != reply.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

std::optional<platform::Json> replyObject(std::string_view body, std::string* overLimit) {
  if (body.empty()) return std::nullopt;
  auto decoded = platform::decodeJson(body);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded); error && error->overLimit) {
    if (overLimit) *overLimit = error->message;
    return std::nullopt;
  }
  auto* json = std::get_if<platform::Json>(&decoded);
  if (!json || !json->is_object()) return std::nullopt;
  return std::move(*json);
}

}  // namespace protocol
