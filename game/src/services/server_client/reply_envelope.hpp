#pragma once
// Reading the server's reply envelope (its field names and body rules are the protocol's).
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/net/http_types.hpp"

namespace vostrel::pelkora {

// The reply as a JSON object when it is an answer: a whole reply with status 200 and a body
// that decodes to an object. Anything else counts as a failed exchange.
std::optional<platform::Json> answerOf(const platform::HttpReply& reply);

// The "url" of a failed exchange's JSON body, when it has one.
std::optional<std::string> forwardOf(std::string_view body);

}  // namespace vostrel::pelkora
