#pragma once
// Reading a service request before anything is looked up: the path's version, service and
// action, the query's identity and signing fields, and the JSON body as the payload.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/json.hpp"

namespace vostrel::server {

struct ServicePath {
  std::string version;  // as text, the way the signature takes it
  std::string service;
  std::string action;
};

// "/api/" version "/" service "/" action, each part non-empty; nothing for another path.
std::optional<ServicePath> servicePath(std::string_view path);
// "/auth/api/" version "/account/new"; the version, or nothing.
std::optional<std::string> accountPath(std::string_view path);

// A version text read as a number ("3.7"); nothing when it is none.
std::optional<double> versionNumber(std::string_view text);

struct ServiceCall {
  ServicePath path;
  std::int64_t accountId = 0;
  std::string requestId;  // $r
  std::string timeText;   // $n as it arrived
  std::int64_t clientTime = 0;
  std::optional<std::string> signature;  // $k
  std::optional<std::string> cnonce;
  std::optional<std::string> challenge;
  platform::Json payload = platform::Json::object();
};

// The call, or why it is malformed (answered 400).
std::variant<ServiceCall, std::string> readServiceCall(ServicePath path, std::string_view query,
                                                       std::string_view body);

// A body as a payload: empty, "{}" and "[]" are the empty object; anything but an object (or an
// empty list) is refused with the reason, and so is a text past the JSON limits.
std::variant<platform::Json, std::string> payloadOf(std::string_view body);

}  // namespace vostrel::server
