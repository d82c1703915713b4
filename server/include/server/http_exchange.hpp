#pragma once
// One HTTP exchange as the game server sees it, apart from any socket: what arrived and what
// goes back. The listener fills the one and sends the other.
#include <string>

namespace vostrel::server {

struct HttpIn {
  std::string method;  // "GET", "POST", ...
  std::string path;    // as written, still escaped
  std::string query;   // as written, without "?"
  std::string body;
};

struct HttpOut {
  int status = 200;
  std::string body{};
  std::string contentType = "application/json";
  std::string location{};  // for a redirect
  // Test switches: wait this long before answering, or drop the connection instead of it.
  int delayMs = 0;
  bool drop = false;
};

}  // namespace vostrel::server
