#include "services/server_client/reply_envelope.hpp"

#include <string>

#include "platform/log.hpp"
#include "protocol/envelope.hpp"

namespace vostrel::pelkora {

namespace {

std::optional<platform::Json> bodyJson(std::string_view body) {
  std::string overLimit;
  auto json = protocol::replyObject(body, &overLimit);
  if (!overLimit.empty()) platform::print("WARN", "pelkora", "server reply refused: " + overLimit);
  return json;
}

}  // namespace

std::optional<platform::Json> answerOf(const platform::HttpReply& reply) {
  if (reply.isError || reply.status != 200) return std::nullopt;
  return bodyJson(reply.body);
}

std::optional<std::string> forwardOf(std::string_view body) {
  const auto json = bodyJson(body);
  if (!json) return std::nullopt;
  const auto url = json->find(protocol::field::kUrl);
  if (url == json->end() || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace vostrel::pelkora
