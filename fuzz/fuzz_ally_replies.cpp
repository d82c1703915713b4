// What the ally screens read from outside: another agency's public record (a profile the
// server sends, or one entry of the allies list), the text of a scanned QR code, and an id
// handed in a record (`allyId`).
//
// The first byte picks the reader (0: a record, 1: the allies list, 2: a scanned code, 3: a
// handed id); the rest is the code's text as it is, or JSON text (unfolded, see
// fuzz_support.hpp).
//
// Nothing throws. A record always has a location with a place in it; an H.Q. position is a
// number. The ghost team holds at most four agents, each a stored record, and the flagship has
// at least the experience of every one of them. The friendly match names the record's id. A
// scanned id is the digits after an "id=" of the code; an id read as an agent's has 5 to 15
// digits and is the number they spell.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_support.hpp"
#include "overlays/allies/agent_ids.hpp"
#include "overlays/allies/ally_records.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace overlays = vostrel::overlays;

constexpr int kReaders = 4;

bool onlyDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void record(const Json& given) {
  const Json player = overlays::withKnownLocation(given);
  check(player.is_object(), "a record is a record");
  const Json& location = player["location"];
  check(location.is_object() && !location.empty(), "a record has a place");
  if (overlays::hasHqPosition(player)) check(location["lat"].is_number(), "a position is a number");
  for (const char* field : {"code", "city", "region", "country"}) {
    (void)overlays::locationText(player, field);
  }

  const std::vector<overlays::GhostMember> team = overlays::ghostTeamOf(player);
  check(team.size() <= overlays::kGhostTeamShown, "at most four agents stand in the ghost team");
  const std::optional<vostrel::CharacterBase> flagship = overlays::flagshipOf(player);
  for (const overlays::GhostMember& member : team) {
    check(member.stored.is_object(), "a ghost agent is a stored record");
    check(flagship.has_value(), "an agency with a ghost team has a flagship");
    check(flagship->xp >= member.base.xp, "the flagship has the most experience");
  }

  const std::int64_t id = overlays::playerIdOf(player);
  const Json query = overlays::friendlyMatchStageQuery(player);
  const Json entry = overlays::friendlyMatchEntry(player, "pvp1");
  check(query["ghostId"] == Json(id) && entry["ghostId"] == Json(id),
        "the friendly match is against the record's agency");
  check(entry["name"].is_string(), "the friendly match has a name");
}

void alliesList(const Json& allies) {
  // The Command Center takes whatever the list holds, one entry after another.
  for (const Json& ally : allies) record(ally);
}

void agentIdOf(const std::string& text) {
  const overlays::AgentIdReading reading = overlays::readAgentId(text);
  if (reading.kind == overlays::AgentIdKind::Invalid) return;
  check(onlyDigits(text) && text.size() <= overlays::kAgentIdMaxDigits, "an id is digits");
  check(reading.id > 0, "an id is above 0");
  const std::string spelt = std::to_string(reading.id);
  check(text.ends_with(spelt) && text.find_first_not_of('0') == text.size() - spelt.size(),
        "an id is the number its digits spell");
  const bool agent = spelt.size() >= overlays::kAgentIdMinDigits;
  check(agent == (reading.kind == overlays::AgentIdKind::Agent), "an agent's id has five digits");
}

void scanned(std::string_view code) {
  const std::optional<std::string> id = overlays::scannedAgentId(code);
  if (!id) return;
  check(onlyDigits(*id), "a scanned id is digits");
  check(code.find("id=" + *id) != std::string_view::npos, "a scanned id follows an id marker");
  agentIdOf(*id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::setLogEnabled(false);
  vostrel::fuzz::Input input(data, size);
  const int reader = input.byte() % kReaders;
  if (reader == 2) {
    const std::string_view code = input.rest();
    scanned(code);
    agentIdOf(std::string(code));
    return 0;
  }
  const auto decoded = platform::decodeJson(vostrel::fuzz::unfold(input.rest()));
  if (!std::holds_alternative<Json>(decoded)) return 0;
  const Json& json = std::get<Json>(decoded);
  switch (reader) {
    case 0: record(json); break;
    case 1: alliesList(json); break;
    default: agentIdOf(overlays::agentIdText(json)); break;
  }
  return 0;
}
