/*
 * Turns encounter records in JSON into what a briefing needs: a kind, a danger level, a position,
 * texts and colours. encountersOf takes a server reply, asks the status callback about each placed
 * entry and sorts the results by danger. firstBriefed and nextTarget then pick indexes in such a
 * list, and briefLook and missionLocation work on a single encounter. The functions keep no state
 * between calls, and most tolerate missing fields by giving a default or an empty optional.
 */
#include "overlays/radar/encounter_brief.hpp"

#include <algorithm>
#include <limits>

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "util/util_format.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kPlaceLine = "%(placeName)s";
// The leading spaces put the class text just after "CODE:", which the label is drawn over.
constexpr const char* kRivalClass = "     VS Agency";
constexpr const char* kTraderClass = "     SHOP";
constexpr const char* kOutbreakClass = "     %(color)s";
constexpr const char* kUnknownAgent = "?????";
constexpr const char* kRivalColour = "purpleWhite";
constexpr const char* kTraderColour = "yellowDark";

bool isSet(const Json& value) { return !value.is_null() && value != false; }

std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return util::numberText(value.get<double>());
  return "";
}

}  // namespace

// The order of the tests decides when several flags are set: an encounter with both isPvP and
// isShop is a Rival.
EncounterKind encounterKind(const Json& encounter) {
  if (!encounter.is_object()) return EncounterKind::None;
  if (isSet(util::member(encounter, "isPvP"))) return EncounterKind::Rival;
  if (isSet(util::member(encounter, "isShop"))) return EncounterKind::Trader;
  if (isSet(util::member(encounter, "isInvasion"))) return EncounterKind::Outbreak;
  return EncounterKind::None;
}

int encounterDanger(const Json& encounter) {
  const Json& danger = util::member(encounter, "danger");
  if (!danger.is_number()) return 0;
  // Held first: a double beyond the int range has no defined cast.
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  // The cast cuts fractions towards zero, so 3.7 sorts and shows as 3.
  return static_cast<int>(std::clamp(danger.get<double>(), kLowest, kHighest));
}

// Reads the flags directly rather than through encounterKind, so isPvP plays no part: a record
// with isPvP alone is no target, one that also has isShop is.
bool isTargetable(const Json& encounter) {
  return isSet(util::member(encounter, "isShop")) ||
         isSet(util::member(encounter, "isInvasion"));
}

std::optional<platform::device::GeoPoint> encounterPoint(const Json& record) {
  const Json& position = util::member(record, "position");
  // Demands exactly two numbers, so an array with a third entry is refused as well. The size is
  // checked before the entries are read.
  if (!position.is_array() || position.size() != 2 || !position[0].is_number() ||
      !position[1].is_number()) {
    return std::nullopt;
  }
  return platform::device::GeoPoint{position[0].get<double>(), position[1].get<double>()};
}

std::optional<std::vector<Json>> encountersOf(const Json& reply, const PlaceStatus& status) {
  const Json& list = util::member(reply, "list");
  // A reply without a list gives nullopt, while an empty list gives an empty vector, so a caller
  // can tell a bad reply from a place with no encounters.
  if (!list.is_array()) return std::nullopt;
  const Json& turf = util::member(reply, "turf");
  std::vector<Json> encounters;
  for (const Json& entry : list) {
    if (!encounterPoint(entry)) continue;
    // The callback gets a copy, so the reply stays as it was whatever is done to the record.
    Json place = entry;
    std::optional<Json> encounter = status(place);
    // Entries the callback has no answer for are skipped. Non-objects go too, because setting a
    // key on a string or a number would throw.
    if (!encounter || !encounter->is_object()) continue;
    (*encounter)["turfInfo"] = turf;
    encounters.push_back(std::move(*encounter));
  }
  // Lowest danger first. The stable sort keeps the reply's order among equals: dangers 3, 1, 3
  // become 1, 3, 3 with the two 3s in their former order.
  std::stable_sort(encounters.begin(), encounters.end(), [](const Json& a, const Json& b) {
    return encounterDanger(a) < encounterDanger(b);
  });
  return encounters;
}

std::optional<std::size_t> firstBriefed(const std::vector<Json>& list) {
  if (list.empty()) return std::nullopt;
  const auto invasion = std::find_if(list.begin(), list.end(), [](const Json& e) {
    return isSet(util::member(e, "isInvasion"));
  });
  // Without an invasion the first entry is taken. For shop, rival, invasion the answer is 2; in a
  // list sorted by encountersOf it is the invasion with the lowest danger.
  return invasion == list.end() ? 0 : static_cast<std::size_t>(invasion - list.begin());
}

std::optional<std::size_t> nextTarget(const std::vector<Json>& list,
                                      std::optional<std::size_t> current) {
  // The search starts just after the current index, or at 0 when there is none.
  const std::size_t from = current ? *current + 1 : 0;
  for (std::size_t k = from; k < list.size(); ++k)
    if (isTargetable(list[k])) return k;
  // Wraps round to the start. With targets at 1 and 3 and the current one at 3, the first loop has
  // nothing left and this one gives 1. It can also reach the current index again, so a lone target
  // is its own successor.
  for (std::size_t k = 0; k < list.size(); ++k)
    if (isTargetable(list[k])) return k;
  return std::nullopt;
}

std::string rivalText(const Json& encounter) {
  const Json& name = util::member(encounter, "agentName");
  const Json& ghost = util::member(encounter, "ghost");
  const std::string agent = name.is_string() ? name.get<std::string>() : kUnknownAgent;
  return agent + " - " + textOf(util::member(ghost, "turf")) + " #" +
         textOf(util::member(ghost, "rank"));
}

BriefLook briefLook(const Json& encounter) {
  BriefLook look;
  // Set before the switch, so even an encounter of kind None has its place line; its other fields
  // keep the defaults of BriefLook.
  look.placeLine = L(kPlaceLine, Json{{"placeName", textOf(util::member(encounter, "placeName"))}});
  switch (encounterKind(encounter)) {
    case EncounterKind::Rival:
      look.colour = kRivalColour;
      look.classLabel = L(kRivalClass);
      look.detailLine = rivalText(encounter);
      break;
    case EncounterKind::Trader:
      look.colour = kTraderColour;
      look.classLabel = L(kTraderClass);
      look.detailLine = L(textOf(util::member(encounter, "sid")));
      break;
    case EncounterKind::Outbreak: {
      // Held to the alert table, whose lookup refuses a level it lacks.
      constexpr int kHighestLevel = static_cast<int>(C::ALERT_LEVEL::kText.size()) - 1;
      const int danger = std::clamp(encounterDanger(encounter), 0, kHighestLevel);
      look.colour = std::string(C::ALERT_LEVEL::COLOR(danger));
      look.classLabel = L(kOutbreakClass, Json{{"color", L(C::ALERT_LEVEL::TEXT(danger))}});
      look.detailLine = textOf(util::member(encounter, "name"));
      break;
    }
    case EncounterKind::None:
      break;
  }
  return look;
}

Json missionLocation(const Json& encounter) {
  Json location = Json::object();
  // Without a valid position, lat and lng are left out altogether rather than set to 0, which
  // would be a real place.
  if (const auto at = encounterPoint(encounter)) {
    location["lat"] = at->lat;
    location["lng"] = at->lng;
  }
  location["location"] = util::member(encounter, "name");
  location["city"] = util::member(encounter, "city");
  return location;
}

}  // namespace vostrel::overlays
