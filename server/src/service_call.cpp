/*
 * Turns the path, query and body of a request into a ServiceCall, or into a text saying what is
 * wrong with it. servicePath splits the path first, and readServiceCall takes the result, checks
 * the version, then the query's fields, then the body, and stops at the first failure. Signature,
 * cnonce and challenge are only carried along here, not verified.
 */
#include "service_call.hpp"

#include <charconv>
#include <cmath>

#include "protocol/envelope.hpp"
#include "protocol/signing.hpp"
#include "protocol/wire.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

std::optional<std::string> field(const protocol::QueryFields& fields, std::string_view name) {
  const auto it = fields.find(name);
  if (it == fields.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<ServicePath> servicePath(std::string_view path) {
  if (!path.starts_with(protocol::path::kServicePrefix)) return std::nullopt;
  std::string_view rest = path.substr(protocol::path::kServicePrefix.size());
  ServicePath parts;
  std::string* into[] = {&parts.version, &parts.service, &parts.action};
  for (std::size_t i = 0; i < std::size(into); ++i) {
    const std::size_t slash = rest.find('/');
    const bool last = i + 1 == std::size(into);
    // The first two parts need a slash after them and the third must have none, so exactly three
    // parts pass: "1/a" fails at its second part, "1/a/b/c" at its third.
    if (last != (slash == std::string_view::npos)) return std::nullopt;
    const std::string_view part = rest.substr(0, slash);
    if (part.empty()) return std::nullopt;
    *into[i] = std::string(part);
    rest = last ? std::string_view{} : rest.substr(slash + 1);
  }
  return parts;
}

std::optional<std::string> accountPath(std::string_view path) {
  using protocol::path::kAccountPrefix;
  using protocol::path::kAccountSuffix;
  if (!path.starts_with(kAccountPrefix) || !path.ends_with(kAccountSuffix)) return std::nullopt;
  // Prefix and suffix could overlap in a short path; this check keeps the length computed below
  // from wrapping around and demands at least one character of version.
  if (path.size() <= kAccountPrefix.size() + kAccountSuffix.size()) return std::nullopt;
  const std::string_view version = path.substr(
      kAccountPrefix.size(), path.size() - kAccountPrefix.size() - kAccountSuffix.size());
  if (version.find('/') != std::string_view::npos) return std::nullopt;
  return std::string(version);
}

std::optional<double> versionNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that doesn't fit, so "1.5x" is caught by the end not
  // being reached. The finite check is needed because from_chars also reads "inf" and "nan".
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::variant<Json, std::string> payloadOf(std::string_view body) {
  if (body.empty()) return Json::object();
  auto decoded = platform::decodeJson(body);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    return "the body is not JSON: " + error->message;
  }
  Json& json = std::get<Json>(decoded);
  // An empty list counts as a payload without fields, like an empty body; a list with entries is
  // refused below.
  if (json.is_array() && json.empty()) return Json::object();
  if (!json.is_object()) return std::string("the body is not a JSON object");
  return std::move(json);
}

std::variant<ServiceCall, std::string> readServiceCall(ServicePath path, std::string_view query,
                                                       std::string_view body) {
  if (!versionNumber(path.version)) return std::string("the version is not a number");
  auto parsed = protocol::parseQuery(query);
  if (const auto* error = std::get_if<std::string>(&parsed)) return *error;
  // This refers into `parsed`, which has to live until the last field is read.
  const auto& fields = std::get<protocol::QueryFields>(parsed);

  ServiceCall call;
  call.path = std::move(path);
  const auto id = field(fields, protocol::query::kId);
  const auto accountId = id ? protocol::wholeNumberText(*id) : std::nullopt;
  if (!accountId || *accountId < 0) return std::string("no account id");
  call.accountId = *accountId;

  call.requestId = field(fields, protocol::query::kRequestId).value_or("");
  if (!protocol::isRequestId(call.requestId)) return std::string("no request id of the client's shape");

  call.timeText = field(fields, protocol::query::kClientTime).value_or("");
  const auto clientTime = protocol::wholeNumberText(call.timeText);
  if (!clientTime) return std::string("no client time");
  call.clientTime = *clientTime;

  // These three may be absent and then stay empty optionals, unlike the fields above, whose
  // absence ends the call with an error.
  call.signature = field(fields, protocol::query::kSignature);
  call.cnonce = field(fields, protocol::query::kCnonce);
  call.challenge = field(fields, protocol::query::kChallenge);

  auto payload = payloadOf(body);
  if (const auto* error = std::get_if<std::string>(&payload)) return *error;
  call.payload = std::get<Json>(std::move(payload));
  return call;
}

}  // namespace vostrel::server
