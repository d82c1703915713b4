/*
 * Turns developer switches into typed options for teams, missions and the first mission. Each
 * public reader first checks for a developer build and returns empty defaults otherwise, so the
 * helpers run only behind that gate. They treat a switch that is off as absent without a word,
 * while one that is on with an unusable value is logged and left out.
 */
#include "app/dev_options.hpp"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/log.hpp"
#include "util/util_format.hpp"

namespace vostrel::app {
namespace {

using platform::Json;

void warnShape(std::string_view name, const Json& value) {
  platform::print("WARN", "dev", std::string(name) + " is not of its shape, left out: " +
                                     value.dump());
}

bool isWhole(const Json& value) {
  // The type test comes first, so a string never reaches the conversion. A fraction of zero
  // passes: 3 and 3.0 are whole, 2.5 is not.
  return value.is_number() && std::floor(value.get<double>()) == value.get<double>();
}

std::optional<int> wholeSwitch(const BuildInfo& info, std::string_view name) {
  if (!info.devOn(name)) return std::nullopt;
  const Json& value = info.switches[name];
  if (isWhole(value)) return value.get<int>();
  warnShape(name, value);
  return std::nullopt;
}

std::optional<std::vector<int>> listSwitch(const BuildInfo& info, std::string_view name) {
  if (!info.devOn(name)) return std::nullopt;
  const Json& value = info.switches[name];
  if (!value.is_array()) {
    warnShape(name, value);
    return std::nullopt;
  }
  std::vector<int> list;
  for (const Json& element : value) {
    // One bad element drops the whole list: [1, 2.5, 3] gives nothing rather than [1, 3], so
    // positions never shift.
    if (!isWhole(element)) {
      warnShape(name, value);
      return std::nullopt;
    }
    list.push_back(element.get<int>());
  }
  return list;
}

}  // namespace

DevTeamOptions devTeamOptions(const BuildInfo& info) {
  if (!info.dev()) return {};
  return {.teamLevel = wholeSwitch(info, "devTeamLevel"),
          .skillLevels = listSwitch(info, "devTeamSkillLevel"),
          .team = listSwitch(info, "devTeam"),
          .ghostTeam = listSwitch(info, "devGhostTeam")};
}

MissionUses missionUsesOf(const BuildInfo& info) {
  if (!info.dev()) return {};
  return {.devBuild = true, .devFakeRoulette = info.devOn("devFakeLoginBonus")};
}

std::string devMissionOf(const BuildInfo& info) {
  if (!info.dev() || !info.isSimulator() || info.devOn("devCleanStart")) return {};
  if (!info.devOn("devMission")) return {};
  const Json& value = info.switches["devMission"];
  if (value.is_string()) return value.get<std::string>();
  if (isWhole(value)) return util::numberText(value.get<double>());
  warnShape("devMission", value);
  return {};
}

}  // namespace vostrel::app
