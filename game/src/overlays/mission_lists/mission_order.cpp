/*
 * Filters an arc's missions and regroups them in one backward pass over the list.
 */
#include "overlays/mission_lists/mission_order.hpp"

#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Only null and false count as unset; a 0 or an empty string counts as set.
bool isSet(const Json& value) { return !value.is_null() && value != false; }

}  // namespace

bool isMissionListed(const Json& mission) {
  const Json& ally = util::member(mission, "ally");
  return !isSet(ally) || isSet(util::member(ally, "location"));
}

Json orderMissions(const Json& missions) {
  Json fresh = Json::array();
  Json cleared = Json::array();
  if (!missions.is_array()) return fresh;
  // Going backwards restores catalogue order: from D (new), C, B (new), A the result is B, D, A,
  // C.
  for (auto it = missions.rbegin(); it != missions.rend(); ++it) {
    if (!isMissionListed(*it)) continue;
    (isSet(util::member(*it, "new")) ? fresh : cleared).push_back(*it);
  }
  for (Json& mission : cleared) fresh.push_back(std::move(mission));
  return fresh;
}

Json missionRowsOf(const Json& record) {
  return orderMissions(util::member(util::member(record, "arc"), "missions"));
}

}  // namespace vostrel::overlays
