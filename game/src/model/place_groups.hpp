#pragma once
// The groups of place types (the `locations` table: group name -> the place types it lists;
// a type may sit in several groups).
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel {

// Each group's name once for every listing of the type in it (a group listing the type twice
// names itself twice), groups in table order.
std::vector<std::string> getLocationGroups(const platform::Json& locations, std::string_view type);

struct LocationInfo {
  std::vector<std::string> groups;  // of all the place's types, sorted, without repeats
  std::vector<std::string> types;   // sorted, without repeats
};
LocationInfo getLocationInfo(const platform::Json& locations, const platform::Json& place);

}  // namespace vostrel
