#pragma once
// What a test may look at: the requests as they arrived, and the analytics uploads and device
// registrations the server took in. Both keep only the latest entries.
#include <string>
#include <utility>
#include <vector>

namespace vostrel::server {

inline constexpr std::size_t kInspectionKept = 1024;

struct ReceivedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> query;  // unescaped; empty when it did not parse
  std::string body;
};

struct SidePost {
  std::string path;  // "/analytics/api/1.0/add" or a registerDevice path
  std::string body;
};

}  // namespace vostrel::server
