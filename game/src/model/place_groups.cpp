/*
 * Finds the groups that list a place's types by scanning the whole table once per type, and gives
 * an empty result for data of the wrong shape.
 */
#include "model/place_groups.hpp"

#include <algorithm>

#include "util/util_tables.hpp"

namespace vostrel {
namespace {

void sortUnique(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end());
  // unique only drops equal neighbours, so the sort must come first: b, a, b becomes a, b, b and
  // then a, b.
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

}  // namespace

std::vector<std::string> getLocationGroups(const platform::Json& locations, std::string_view type) {
  std::vector<std::string> groups;
  if (!locations.is_object()) return groups;
  for (const auto& [group, types] : locations.items()) {
    if (!types.is_array()) continue;
    for (const platform::Json& listed : types)
      if (listed.is_string() && listed.get_ref<const std::string&>() == type)
        groups.push_back(group);
  }
  return groups;
}

LocationInfo getLocationInfo(const platform::Json& locations, const platform::Json& place) {
  LocationInfo info;
  const platform::Json& types = util::member(place, "types");
  if (!types.is_array()) return info;
  for (const platform::Json& type : types) {
    if (!type.is_string()) continue;
    info.types.push_back(type.get<std::string>());
    // A group that lists two of the place's types comes in twice here; sortUnique takes the repeat
    // out below.
    for (std::string& group : getLocationGroups(locations, info.types.back()))
      info.groups.push_back(std::move(group));
  }
  sortUnique(info.groups);
  sortUnique(info.types);
  return info;
}

}  // namespace vostrel
