/*
 * Builds the two bundles of the spec export, one of tables and one of missions, and writes them
 * together. Every table and mission is encoded and hashed with MD5; the hashes are joined in
 * visiting order and hashed again to give the bundle's set hash. Reordering the tables or the walk
 * therefore changes the set hash even when no content changed. A message from any step ends the
 * export before anything is written.
 */
#include "data/export/spec_export.hpp"

#include <algorithm>
#include <ctime>
#include <map>
#include <ostream>
#include <vector>

#include "core/defines.hpp"
#include "data/data_file.hpp"
#include "data/export/sorted_listing.hpp"
#include "data/export/staged_output.hpp"
#include "data/load_picks.hpp"
#include "data/spec_names.hpp"
#include "platform/crypto.hpp"
#include "platform/files.hpp"

namespace vostrel::data::exporting {
namespace {

namespace fs = std::filesystem;
using platform::Json;

constexpr std::string_view kMissionsFolder = "missions";
constexpr std::string_view kMissionPrefix = "missions.";
constexpr std::string_view kDataExtension = ".json";
constexpr std::string_view kHashMember = "hash";

// Encodes through the JSON encoder so that the quotes and escapes are right in the hand-built
// bundles.
std::string jsonString(std::string_view text) {
  return platform::encodeJson(Json(std::string(text)));
}

// A non-empty object or list: the form the check asks to carry a charId.
bool isNonEmptyTable(const Json& value) {
  return (value.is_object() || value.is_array()) && !value.empty();
}

// Only a non-empty table can fail: a missing leader, {} or a plain number passes, while {"level":
// 3} and any non-empty list lack a charId.
bool lacksCharId(const Json& mission, std::string_view member) {
  const auto it = mission.find(member);
  if (it == mission.end() || !isNonEmptyTable(*it)) return false;
  return !it->is_object() || !it->contains("charId");
}

bool needsWaves(const Json& objective) {
  if (!objective.is_object()) return false;
  const auto type = objective.find("type");
  if (type == objective.end() || !type->is_number()) return false;
  // Read as a double, so a type written 3 or 3.0 compares alike.
  const double kind = type->get<double>();
  return kind == C::MISSION::RUSH || kind == C::MISSION::SURVIVAL;
}

// State shared by the whole mission walk. buildSpecBundles fills it by position, so the order of
// the members matters.
struct Walk {
  fs::path root;
  std::ostream& console;
  Json missions = Json::object();
  std::string joinedHashes;
  Random picks;  // the load-time choices of the files, seeded from the clock
};

// "missions.beta.12" for spec/missions/beta/12.json; nothing when a segment is no sid (the
// key becomes the client's storage name), the catalogue lists excepted.
std::optional<std::string> missionKey(const fs::path& relative) {
  std::string dotted;
  bool everySegmentSid = true;
  const auto add = [&](const std::string& segment) {
    if (!dotted.empty()) dotted += '.';
    dotted += segment;
    // A dot inside a segment is refused because the key could no longer be told from a nested
    // path: "a.b.json" and "a/b.json" would both give "missions.a.b".
    everySegmentSid = everySegmentSid && spec::isSid(segment) &&
                      segment.find('.') == std::string::npos;
  };
  for (const fs::path& part : relative.parent_path()) add(part.string());
  add(relative.stem().string());
  // Compares the whole dotted path without the "missions." prefix, so a list is excepted only at
  // its exact place.
  const bool catalogueList = std::find(spec::kCatalogueLists.begin(), spec::kCatalogueLists.end(),
                                       dotted) != spec::kCatalogueLists.end();
  if (!catalogueList && !everySegmentSid) return std::nullopt;
  return std::string(kMissionPrefix) + dotted;
}

// Takes one file through naming, reading, load-time picks, hashing and checking, then stores it
// under its key. Any file below the missions folder that is no .json stops the export.
std::optional<std::string> readMission(Walk& walk, const fs::path& file) {
  const std::string shown = fs::relative(file, walk.root).generic_string();
  if (!shown.ends_with(kDataExtension)) return shown + " is no .json file";
  const fs::path below = fs::relative(file, walk.root / spec::kRoot / kMissionsFolder);
  const std::optional<std::string> key = missionKey(below);
  if (!key) return shown + ": its folders and name must be mission sid segments";

  auto text = platform::readSmallFile(file, platform::kJsonMaxBytes);
  if (const auto* error = std::get_if<platform::FileError>(&text)) return error->message;
  auto decoded = readDataFile(std::get<std::string>(text));
  if (const auto* error = std::get_if<DataFileError>(&decoded)) {
    return shown + ":" + std::to_string(error->line) + ":" + std::to_string(error->column) + ": " +
           error->message;
  }
  Json mission = std::move(std::get<Json>(decoded));
  if (!mission.is_object() && !mission.is_array()) return shown + " holds no mission";
  // The exported copy carries the choices made as the tool loads the file.
  makeLoadPicks(mission, walk.picks);

  // The hash is taken after the picks and before the "hash" member is added, so it covers the
  // exported content without itself. Since the picks are seeded from the clock, a file with
  // choices may hash differently from run to run.
  const std::string hash = platform::md5Hex(platform::encodeJson(mission, true));
  walk.joinedHashes += hash;
  walk.console << "loading mission:\t" << *key << "\n";
  // Comes after the console line, so the last mission printed is the one that was refused.
  if (auto stop = checkMission(*key, mission)) return stop;
  // A list cannot take a member; its hash still joins the set hash.
  if (mission.is_object()) mission[std::string(kHashMember)] = hash;
  walk.missions[*key] = std::move(mission);
  return std::nullopt;
}

// Files and folders are visited mixed, in the name order of listSorted, which fixes the order in
// which hashes are joined and picks are drawn.
std::optional<std::string> walkFolder(Walk& walk, const fs::path& folder) {
  auto listed = listSorted(folder);
  if (auto* error = std::get_if<std::string>(&listed)) return *error;
  for (const Entry& entry : std::get<std::vector<Entry>>(listed)) {
    auto stop = entry.kind == EntryKind::File ? readMission(walk, entry.path)
                                              : walkFolder(walk, entry.path);
    if (stop) return stop;
  }
  return std::nullopt;
}

// The object is put together by hand so that the hashes come first and the tables keep the order
// given. Each table's text goes in as it was hashed; encoding it anew could break the match with
// its hash.
std::string specsText(const std::vector<std::pair<std::string_view, std::string>>& tables,
                      const Json& hashTable, const std::string& setHash) {
  std::string out = "{\n  " + jsonString("hash") + ":" + jsonString(setHash) + ",\n  " +
                    jsonString("hashTable") + ":" + platform::encodeJson(hashTable) + "\n  ";
  for (const auto& [name, text] : tables) out += ",\n" + jsonString(name) + ":" + text;
  return out + "}";
}

}  // namespace

// The key serves only to name the mission in the messages. A mission that is a list passes
// unchecked, and missing objectives are allowed.
std::optional<std::string> checkMission(const std::string& key, const Json& mission) {
  if (!mission.is_object()) return std::nullopt;
  if (lacksCharId(mission, "leader")) return key + " bad leader data";
  if (lacksCharId(mission, "guest")) return key + " bad guest data";
  const auto objectives = mission.find("objectives");
  if (objectives == mission.end()) return std::nullopt;
  // An empty list has no first objective to read the type of.
  if ((objectives->is_array() || objectives->is_object()) && objectives->empty())
    return key + " empty objectives";
  // Only the first objective is examined, and waves need only be present, whatever the value.
  // front() relies on the empty list having been refused above.
  if (objectives->is_array() && needsWaves(objectives->front()) &&
      !objectives->front().contains("waves"))
    return "Must set waves with RUSH and SURVIVAL";
  return std::nullopt;
}

std::variant<SpecBundles, std::string> buildSpecBundles(const fs::path& root,
                                                        std::ostream& console) {
  const platform::Folders folders = platform::Folders::underRoot(root, root);
  std::vector<std::pair<std::string_view, std::string>> tables;
  Json hashTable = Json::object();
  std::string joined;
  // The order of kExportTables sets both the order of the joined hashes and the order of the
  // tables in the bundle.
  for (std::string_view name : kExportTables) {
    auto loaded = spec::loadShipped(folders, name);
    if (auto* error = std::get_if<spec::LoadError>(&loaded)) return error->message;
    // Encoded once, and the same text is hashed, printed and stored, so hash and bundle cannot
    // drift apart.
    std::string text = platform::encodeJson(std::get<Json>(loaded), true);
    const std::string hash = platform::md5Hex(text);
    console << name << "\t" << hash << "\t" << text << "\n";
    hashTable[std::string(name)] = hash;
    joined += hash;
    tables.emplace_back(name, std::move(text));
  }
  SpecBundles bundles;
  bundles.specs = specsText(tables, hashTable, platform::md5Hex(joined));

  // One generator serves all missions, so the picks of a file also depend on how many draws the
  // files before it made.
  Walk walk{root, console, Json::object(), {}, Random(seedFromTime(std::time(nullptr)))};
  if (auto stop = walkFolder(walk, root / spec::kRoot / kMissionsFolder)) return *stop;
  bundles.missions = "{\n  " + jsonString("hash") + ":" + jsonString(platform::md5Hex(walk.joinedHashes)) +
                     ",\n  " + jsonString("missions") + ":" +
                     platform::encodeJson(walk.missions, true) + "}";
  return bundles;
}

std::optional<std::string> exportSpecs(const fs::path& root, const fs::path& out,
                                       std::ostream& console) {
  std::error_code error;
  // Checked first, so a wrong output folder is reported before any table is loaded.
  if (!fs::is_directory(out, error)) return "output folder " + out.string() + " does not exist";
  auto built = buildSpecBundles(root, console);
  if (auto* stop = std::get_if<std::string>(&built)) return *stop;
  auto& bundles = std::get<SpecBundles>(built);
  // Both files are handed over in one call, once both bundles are complete, so a bad mission
  // leaves the specs file unwritten too.
  return writeOutputs(out, {{std::string(kSpecsFile), std::move(bundles.specs)},
                            {std::string(kMissionsFile), std::move(bundles.missions)}});
}

}  // namespace vostrel::data::exporting
