#pragma once
// The reply envelope both sides agree on: the names of its fields, of the query fields every
// service request carries, the paths of the two exchanges, and how a reply body is read.
#include <optional>
#include <string>
#include <string_view>

#include "platform/json.hpp"

namespace protocol {

// Fields of a reply.
namespace field {
inline constexpr std::string_view kR = "r";  // the request's $r, echoed
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kResult = "result";
inline constexpr std::string_view kAuth = "auth";  // {token, expires}
inline constexpr std::string_view kToken = "token";
inline constexpr std::string_view kExpires = "expires";
inline constexpr std::string_view kNonce = "nonce";
inline constexpr std::string_view kTimeFix = "timeFix";
inline constexpr std::string_view kUpdate = "update";
inline constexpr std::string_view kMaintenance = "maintenance";
inline constexpr std::string_view kRetry = "retry";  // read by account creation only
inline constexpr std::string_view kAccount = "account";
inline constexpr std::string_view kFoundAccount = "foundAccount";
inline constexpr std::string_view kUrl = "url";  // in the body of a failure status
}  // namespace field

// Query fields of a service request; the uuid itself never travels.
namespace query {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kRequestId = "$r";
inline constexpr std::string_view kClientTime = "$n";
inline constexpr std::string_view kSignature = "$k";
inline constexpr std::string_view kCnonce = "$cnonce";
inline constexpr std::string_view kChallenge = "$challenge";
}  // namespace query

// POST kAccountPrefix + version + kAccountSuffix; POST kServicePrefix + version + "/" +
// service + "/" + action + "?" + query.
namespace path {
inline constexpr std::string_view kAccountPrefix = "/auth/api/";
inline constexpr std::string_view kAccountSuffix = "/account/new";
inline constexpr std::string_view kServicePrefix = "/api/";
}  // namespace path

// A field counts as set unless it is missing, null or false.
bool isSet(const platform::Json& reply, std::string_view key);

// A body as the JSON object a reply must be; nothing for an empty body, one that does not
// decode or is no object. One refused for the JSON limits also names why in `overLimit`.
std::optional<platform::Json> replyObject(std::string_view body,
                                          std::string* overLimit = nullptr);

}  // namespace protocol
