// What the V-Radar map reads of a "location" "get" reply: its `list` of places and their
// `position`s turned into encounters, the order they are shown in, the first and next one
// briefed, each brief and pin, and what going into an outbreak records.
//
// The first byte picks the encounters: 0 makes them as the game does (a fixed set of shops,
// outbreaks and PvP stages at a fixed hour, so that the place's own fields reach the brief);
// 1 takes every place as its own encounter, so that a reply's fields reach the reading of
// any. The rest is JSON text (unfolded, see fuzz_support.hpp).
//
// Nothing throws. A reply whose list is no list is a failed search. Every encounter has a
// two-number position and the reply's turf, the list runs from the least danger up, the first
// brief is one of the list and the next target one that can be targeted. A brief of a kind has
// a colour of the table; going into an encounter records where it is.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/colors.hpp"
#include "core/random.hpp"
#include "fuzz_support.hpp"
#include "model/encounters.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"
#include "util/util_tables.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace overlays = vostrel::overlays;

constexpr int kReaders = 2;

Json tableOf(std::string_view name) {
  static const Json kShops =
      Json::parse(R"([{"id":1,"sid":"gpsShop1"},{"id":2,"sid":"gpsShop2"}])");
  static const Json kOutbreaks = Json::parse(
      R"([{"id":1,"sid":"m1","rate":100,"norma":-100,"name":"Blackout","danger":3},
          {"isPvP":true,"sid":"pvp","name":"Rival"}])");
  static const Json kPvPStages = Json::parse(R"([{"sid":"pvp1"},{"sid":"pvp2"}])");
  if (name == "shops") return kShops;
  if (name == "outbreaks") return kOutbreaks;
  if (name == "missions.pvp") return kPvPStages;
  return Json();
}

vostrel::Encounters& gameEncounters() {
  static vostrel::Random random(1);
  static vostrel::Encounters encounters(vostrel::EncountersUses{
      .table = tableOf,
      .localNow = [] { return vostrel::CalendarTime{.hour = 13, .yearDay = 200}; },
      .agencyRank = [] { return 1; },
      .filterGraph = [](const Json& entries) { return entries; },
      .extend = [](const Json& entry) -> vostrel::MissionResult { return entry; },
      .localize = [](const std::string& key) { return key; },
      .random = random});
  return encounters;
}

overlays::PlaceStatus statusFor(int reader) {
  if (reader == 0) return [](Json& place) { return gameEncounters().getLocationStatus(place); };
  return [](Json& place) -> std::optional<Json> { return place; };
}

// As the map briefs an encounter: a rival is named first.
void brief(Json encounter) {
  const overlays::EncounterKind kind = overlays::encounterKind(encounter);
  if (kind == overlays::EncounterKind::Rival) {
    if (const std::optional<std::string> stage = gameEncounters().getPvPStage(encounter)) {
      encounter["sid"] = *stage;
    }
    encounter["name"] = overlays::rivalText(encounter);
  }
  const overlays::BriefLook look = overlays::briefLook(encounter);
  if (kind != overlays::EncounterKind::None) {
    check(!look.colour.empty(), "a brief has a colour");
    (void)vostrel::colors::get(look.colour);
  }
  const Json location = overlays::missionLocation(encounter);
  const auto at = overlays::encounterPoint(encounter);
  check(location["lat"] == Json(at->lat) && location["lng"] == Json(at->lng),
        "going in records where it is");
}

void searched(const Json& reply, int reader) {
  const std::optional<std::vector<Json>> found = overlays::encountersOf(reply, statusFor(reader));
  check(found.has_value() == vostrel::util::member(reply, "list").is_array(),
        "only a list that is no list fails the search");
  if (!found) return;
  const std::vector<Json>& list = *found;
  const Json& turf = vostrel::util::member(reply, "turf");
  for (std::size_t k = 0; k < list.size(); ++k) {
    check(overlays::encounterPoint(list[k]).has_value(), "an encounter has a position");
    check(list[k]["turfInfo"] == turf, "an encounter carries the reply's turf");
    if (k > 0) {
      check(overlays::encounterDanger(list[k - 1]) <= overlays::encounterDanger(list[k]),
            "the list runs from the least danger up");
    }
  }
  const std::optional<std::size_t> first = overlays::firstBriefed(list);
  check(first.has_value() == !list.empty() && (!first || *first < list.size()),
        "the first brief is one of the list");
  std::optional<std::size_t> current = first;
  for (std::size_t step = 0; step <= list.size(); ++step) {
    current = overlays::nextTarget(list, current);
    if (!current) break;
    check(*current < list.size() && overlays::isTargetable(list[*current]),
          "the next target can be targeted");
  }
  for (const Json& encounter : list) brief(encounter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const int reader = input.byte() % kReaders;
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  searched(std::get<Json>(decoded), reader);
  return 0;
}
