/*
 * Validates a whole data tree in two passes. lint first decodes the files and builds the DataSet
 * from them, so that a check of one file can look into another whatever their order; then it sends
 * each decoded file to the checks its path selects. Findings gather in one list: unreadable files,
 * the files in path order, links, and last the checks that span files. The DataSet points into the
 * decoded map, which must stay unchanged while the checks run.
 */
#include "data/lint/lint.hpp"

#include <optional>
#include <string>

#include "data/data_file.hpp"
#include "data/lint/data_set.hpp"
#include "data/lint/mission_checks.hpp"
#include "data/lint/table_checks.hpp"
#include "data/spec_names.hpp"

namespace vostrel::data::lint {
namespace {

constexpr std::string_view kMissions = "missions/";
constexpr std::string_view kTexts = "lang/";
constexpr std::string_view kDataExtension = ".json";

std::string catalogueFile(std::string_view list) {
  return *spec::modulePath("missions." + std::string(list), "") + std::string(kDataExtension);
}

bool isCatalogueFile(std::string_view path) {
  for (std::string_view list : spec::kCatalogueLists)
    if (path == catalogueFile(list)) return true;
  return false;
}

// Catalogue lists can share the missions folder, so the prefix alone does not make a mission.
bool isMissionFile(std::string_view path) {
  return path.starts_with(kMissions) && !isCatalogueFile(path);
}

// "missions/story/main/1-1.json" is the mission "story.main.1-1": each folder and the file's
// stem is one segment of its sid, so none may hold a dot.
std::optional<std::string> sidOf(std::string_view path) {
  // The path must begin with "missions/" and end in ".json": both are cut off by length, without a
  // test.
  std::string_view stem = path.substr(kMissions.size());
  stem.remove_suffix(kDataExtension.size());
  std::string sid;
  // Every piece counts, the last one too, which the game's own split leaves out.
  for (std::size_t start = 0; !stem.empty();) {
    // "story/main/1-1" is cut at 5 and 10 into "story", "main" and "1-1"; no slash follows the
    // last piece, so npos takes the rest.
    const std::size_t end = stem.find('/', start);
    const std::string segment(
        stem.substr(start, end == std::string_view::npos ? end : end - start));
    // A dot inside a segment would blur the sid: "a.b/c" and "a/b/c" would both become "a.b.c".
    if (segment.find('.') != std::string::npos || !spec::isSid(segment)) return std::nullopt;
    sid += (sid.empty() ? "" : ".") + segment;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return sid;
}

// The place of a file's top value, where a misshapen one is reported.
DataFileError topValueAt(std::string_view text, std::string message) {
  // Skips the whitespace JSON allows before a value: with a newline and two spaces ahead of it,
  // the value lies one line down at column 3.
  DataFileError at{std::move(message)};
  for (const char c : text) {
    if (c == '\n') {
      ++at.line;
      at.column = 1;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++at.column;
    } else {
      break;
    }
  }
  return at;
}

void checkMission(std::string_view path, const Json& mission, std::string_view text,
                  const DataSet& data, FileFindings& out) {
  // A bad path does not stop the checks of the content; a top value that is no object does, since
  // the rest looks up fields in it.
  if (!sidOf(path)) out.error("", "the path is no mission sid (its segments: [a-z0-9_][a-z0-9_-]*)");
  if (!mission.is_object()) {
    out.error("", topValueAt(text, "a mission file holds an object").what());
    return;
  }
  // The order matters: tokens are checked against the trigger ids, and what the token walk learns
  // feeds the story and trigger checks.
  const std::set<long long> triggers = triggerIds(mission);
  checkMissionFields(mission, data, out);
  const TokenFacts tokens = checkTokens(mission, triggers, data, out);
  checkStoryAndTriggers(mission, triggers, tokens, data, out);
}

// A path that matches no branch, such as skills.json, gets no findings here.
void checkFile(const std::string& path, const Json& value, std::string_view text,
               const DataSet& data, Findings& findings) {
  FileFindings out(findings, path);
  if (isCatalogueFile(path)) checkCatalogueList(value, data, out);
  else if (isMissionFile(path)) checkMission(path, value, text, data, out);
  else if (path.starts_with(kTexts)) checkTextTable(value, out);
  else if (path == "characters.json") checkCharacters(value, data, out);
  else if (path == "items.json") checkItems(value, out);
  else if (path == "ai.json") checkAiProfiles(value, out);
  else if (path == "arcs.json") checkArcs(value, out);
  else if (path == "outbreaks.json") checkOutbreaks(value, data, out);
}

// Null for a missing or undecodable file, which is how the DataSet marks a table the checks must
// do without.
const Json* table(const std::map<std::string, Json>& decoded, const std::string& file) {
  const auto found = decoded.find(file);
  return found == decoded.end() ? nullptr : &found->second;
}

}  // namespace

Findings lint(const DataTree& tree, const LintOptions& options) {
  Findings findings;
  std::map<std::string, Json> decoded;
  std::map<std::string, DataFileError> undecodable;
  for (const auto& [path, text] : tree.files) {
    auto read = readDataFile(text);
    if (auto* error = std::get_if<DataFileError>(&read)) undecodable.emplace(path, *error);
    else decoded.emplace(path, std::move(std::get<Json>(read)));
  }

  DataSet data{options};
  data.characters = table(decoded, "characters.json");
  data.ai = table(decoded, "ai.json");
  data.items = table(decoded, "items.json");
  data.arcs = table(decoded, "arcs.json");
  data.skills = table(decoded, "skills.json");
  // Taken from the paths alone, so a mission file that fails to decode still counts as existing.
  for (const auto& [path, text] : tree.files)
    if (isMissionFile(path))
      if (auto sid = sidOf(path)) data.missionSids.insert(std::move(*sid));
  for (std::string_view list : spec::kCatalogueLists)
    if (const Json* rows = table(decoded, catalogueFile(list)))
      data.catalogue.emplace_back(catalogueFile(list), rows);

  for (const std::string& path : tree.unreadable) findings.error(path, "cannot be read");
  for (const auto& [path, text] : tree.files) {
    // Each file landed in exactly one of the two maps, so at() finds what `undecodable` lacks.
    if (const auto error = undecodable.find(path); error != undecodable.end())
      findings.error(path, error->second.what());
    else checkFile(path, decoded.at(path), text, data, findings);
  }
  for (const std::string& link : tree.links) findings.warning(link, "a link; not followed");
  checkTextKeys(decoded, options, findings);
  checkCompleteness(tree, data, findings);
  return findings;
}

}  // namespace vostrel::data::lint
