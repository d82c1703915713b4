#pragma once
// Which missions of an arc the mission list shows, and in what order.
#include "platform/json.hpp"

namespace vostrel::overlays {

// An allied mission whose ally has no location cannot say where to go: it is not listed.
bool isMissionListed(const platform::Json& mission);

// The listed missions of `missions` (an arc's list, the last catalogue entry first): the new
// ones first, then the others, each group in catalogue order. Anything but a list gives none.
platform::Json orderMissions(const platform::Json& missions);

// The rows of an arc record as the arc list passes it ({arc = {missions = [...]}}); none when
// the record has no arc.
platform::Json missionRowsOf(const platform::Json& record);

}  // namespace vostrel::overlays
