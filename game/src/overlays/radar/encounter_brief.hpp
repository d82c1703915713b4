#pragma once
// The V-Radar map's encounters as the brief reads them: which kind each is, the order the
// search's list is shown in, which one is briefed first and next, and the texts and colour of
// the brief. Encounters are the Game's records (getLocationStatus) with the map's own fields.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/geo.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

enum class EncounterKind { None, Rival, Trader, Outbreak };

// A rival (`isPvP`) before a trader (`isShop`) before an outbreak (`isInvasion`).
EncounterKind encounterKind(const platform::Json& encounter);
// What the next-target control steps through: traders and anything with `isInvasion`.
bool isTargetable(const platform::Json& encounter);

// Its `danger` cut to a whole number and held within the range of an int; 0 without one.
int encounterDanger(const platform::Json& encounter);

// Its `position` when that is two numbers.
std::optional<platform::device::GeoPoint> encounterPoint(const platform::Json& record);

// The encounters of a search reply, in the list's order, each with the reply's `turf` as
// `turfInfo`, then ordered by `danger` (traders, with 0, first; equal dangers keep their order).
// `status` is the Game's getLocationStatus. Nothing when `list` is not a list (a failed
// search); a place without a two-number position is left out.
using PlaceStatus = std::function<std::optional<platform::Json>(platform::Json& place)>;
std::optional<std::vector<platform::Json>> encountersOf(const platform::Json& reply,
                                                        const PlaceStatus& status);

// The first outbreak or rival of the list, else its first entry; nothing for an empty list.
std::optional<std::size_t> firstBriefed(const std::vector<platform::Json>& list);
// The first targetable encounter after `current`, wrapping round to the list's start.
std::optional<std::size_t> nextTarget(const std::vector<platform::Json>& list,
                                      std::optional<std::size_t> current);

// "agentName - turf #rank", "?????" standing in for a missing agent name.
std::string rivalText(const platform::Json& encounter);

struct BriefLook {
  std::string colour;  // a name of the colour table
  std::string placeLine, classLabel, detailLine;
};
// The brief of an encounter whose rival fields are already set. An outbreak's danger beyond
// the alert levels reads as the nearest level.
BriefLook briefLook(const platform::Json& encounter);

// What going into an outbreak adds: where it is, for the mission's record.
platform::Json missionLocation(const platform::Json& encounter);

}  // namespace vostrel::overlays
