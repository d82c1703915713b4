#pragma once
// The spec export: the tables the server may replace and every mission file, as the two
// bundles the game server hands out with a sync reply, specs.json and missions.json, each
// carrying MD5 hashes so that the game asks only for what changed.
#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/json.hpp"

namespace vostrel::data::exporting {

// In this order their hashes are joined into the set hash.
inline constexpr std::array<std::string_view, 19> kExportTables{
    "achievements", "agencyRank", "ai",       "arcs",       "characterEarnings",
    "characters",   "events",     "items",    "lang",       "leaderboards",
    "locations",    "missions",   "missionShop", "outbreaks", "shops",
    "skillCashCost", "skills",    "storyEvents", "xpTable"};

inline constexpr std::string_view kSpecsFile = "specs.json";
inline constexpr std::string_view kMissionsFile = "missions.json";

struct SpecBundles {
  std::string specs;
  std::string missions;
};

// Why a mission file stops the export ("missions.beta.3 bad leader data"), or nothing. A list
// (a catalogue list) is no mission and passes.
std::optional<std::string> checkMission(const std::string& key, const platform::Json& mission);

// Both bundles from the tree below `root` (the folder holding spec/), or the message that
// stopped the export. Prints the table and "loading mission:" lines to `console`.
std::variant<SpecBundles, std::string> buildSpecBundles(const std::filesystem::path& root,
                                                        std::ostream& console);

// Builds both bundles and only then puts both into `out`; on a stop neither file changes.
std::optional<std::string> exportSpecs(const std::filesystem::path& root,
                                       const std::filesystem::path& out, std::ostream& console);

}  // namespace vostrel::data::exporting
