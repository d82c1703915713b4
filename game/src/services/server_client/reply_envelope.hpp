#pragma once
// Reading the server's reply envelope.
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"
#include "platform/net/http_types.hpp"

namespace vostrel::pelkora {

// The reply as a JSON object when it is an answer: a whole reply with status 200 and a body
// that decodes to an object. Anything else counts as a failed exchange.
std::optional<platform::Json> answerOf(const platform::HttpReply& reply);

// A field counts as set unless it is missing, null or false.
bool isSet(const platform::Json& reply, std::string_view key);

// The "url" of a failed exchange's JSON body, when it has one.
std::optional<std::string> forwardOf(std::string_view body);

}  // namespace vostrel::pelkora
