/*
 * Gives HTTP methods and errors their text names and looks up headers by name. The results are
 * views: the names point to string literals, while a header value points into the list it was
 * found in and must not outlive it.
 */
#include "platform/net/http_types.hpp"

#include <cstddef>

namespace platform {

namespace {

// Folds only the letters A to Z, whatever the locale; other bytes must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view methodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Head:
      return "HEAD";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Patch:
      return "PATCH";
    case HttpMethod::Delete:
      return "DELETE";
  }
  // Reached only by a value that matches none of the cases.
  return "GET";
}

std::optional<std::string_view> findHeader(const HttpHeaders& headers, std::string_view name) {
  // The first match wins, so later headers of the same name are not seen.
  for (const auto& [key, value] : headers) {
    if (sameIgnoringCase(key, name)) return std::string_view{value};
  }
  return std::nullopt;
}

std::string_view errorName(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "none";
    case HttpError::Timeout:
      return "timeout";
    case HttpError::Cancelled:
      return "cancelled";
    case HttpError::Network:
      return "network";
    case HttpError::Status:
      return "status";
    case HttpError::File:
      return "file";
  }
  return "none";
}

}  // namespace platform
