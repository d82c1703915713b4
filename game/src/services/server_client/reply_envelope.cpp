#include "services/server_client/reply_envelope.hpp"

#include <string>

#include "platform/log.hpp"

namespace vostrel::pelkora {

namespace {

std::optional<platform::Json> bodyJson(std::string_view body) {
  if (body.empty()) return std::nullopt;
  auto decoded = platform::decodeJson(body);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded); error && error->overLimit)
    platform::print("WARN", "pelkora", "server reply refused: " + error->message);
  auto* json = std::get_if<platform::Json>(&decoded);
  if (!json || !json->is_object()) return std::nullopt;
  return std::move(*json);
}

}  // namespace

std::optional<platform::Json> answerOf(const platform::HttpReply& reply) {
  if (reply.isError || reply.status != 200) return std::nullopt;
  return bodyJson(reply.body);
}

bool isSet(const platform::Json& reply, std::string_view key) {
  const auto it = reply.find(key);
  return it != reply.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}

std::optional<std::string> forwardOf(std::string_view body) {
  const auto json = bodyJson(body);
  if (!json) return std::nullopt;
  const auto url = json->find("url");
  if (url == json->end() || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace vostrel::pelkora
