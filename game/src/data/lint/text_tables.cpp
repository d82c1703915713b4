// The text tables: flat maps from text key to text, whose keys must survive the server's
// copies and the item colours; and the rows the English table owes the data and the screens.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/defines.hpp"
#include "data/lint/table_checks.hpp"
#include "data/lint/values.hpp"
#include "data/spec_names.hpp"
#include "util/util_tables.hpp"

namespace vostrel::data::lint {

void checkTextTable(const Json& table, FileFindings& out) {
  if (!table.is_object()) {
    out.error("", "expected an object of text key to text");
    return;
  }
  for (const auto& [key, text] : table.items()) {
    const std::string at = show(Json(key));
    if (!text.is_string()) out.error(at, "expected a text");
    // A stored server copy turns such a key into a number, and the lookup of its text fails.
    if (util::numericKey(key)) out.error(at, "a text key that reads as a number");
    // Item templates look rarity colour names up and take the answer as a palette name.
    for (std::string_view colour : C::ITEMS::RARITY::kColor)
      if (key == colour) out.error(at, "a text key that names a rarity colour");
  }
}

}  // namespace vostrel::data::lint

namespace vostrel::data::lint {
namespace {

constexpr std::string_view kEnglishHead = "lang/en.json";
constexpr std::string_view kEnglishSections = "lang/en/";
constexpr std::string_view kMissionFolder = "missions/";
// Fields of mission files and catalogue entries that hold text keys; a "text" may be a list
// of pages.
constexpr std::array<std::string_view, 4> kScriptTextFields{"text", "message", "alert", "hint"};

// The text keys each file asks for, by file, in key order.
using AskedKeys = std::map<std::string, std::set<std::string>>;

void ask(AskedKeys& asked, const std::string& file, const Json& key) {
  if (key.is_string() && !key.get_ref<const std::string&>().empty())
    asked[file].insert(key.get<std::string>());
}

bool isTextField(std::string_view field) {
  return std::ranges::find(kScriptTextFields, field) != kScriptTextFields.end();
}

// Story entries, triggers, choices and hints, wherever they nest.
void askScriptTexts(const Json& value, const std::string& file, AskedKeys& asked) {
  if (value.is_array()) {
    for (const Json& entry : value) askScriptTexts(entry, file, asked);
    return;
  }
  if (!value.is_object()) return;
  for (const auto& [field, inner] : value.items()) {
    if (isTextField(field) && inner.is_array()) {
      for (const Json& page : inner) ask(asked, file, page);
    } else if (isTextField(field)) {
      ask(asked, file, inner);
    } else {
      askScriptTexts(inner, file, asked);
    }
  }
}

void askRowFields(const Json& rows, std::initializer_list<std::string_view> fields,
                  const std::string& file, AskedKeys& asked) {
  if (!rows.is_array()) return;
  for (const Json& row : rows) {
    if (!row.is_object()) continue;
    for (std::string_view field : fields)
      if (const auto found = row.find(std::string(field)); found != row.end())
        ask(asked, file, *found);
  }
}

// A table's row ids as key text: the keys of an object, the `id` of a list's rows.
std::vector<std::string> rowIds(const Json& table) {
  std::vector<std::string> ids;
  if (table.is_object()) {
    for (const auto& [id, row] : table.items()) ids.push_back(id);
  } else if (table.is_array()) {
    for (const Json& row : table)
      if (row.is_object() && row.contains("id") && row.at("id").is_number_integer())
        ids.push_back(std::to_string(row.at("id").get<long long>()));
  }
  return ids;
}

void askPerRow(const Json& table, std::initializer_list<std::string_view> prefixes,
               const std::string& file, AskedKeys& asked) {
  for (const std::string& id : rowIds(table))
    for (std::string_view prefix : prefixes) ask(asked, file, Json(std::string(prefix) + id));
}

bool isCatalogueList(std::string_view path) {
  for (std::string_view list : spec::kCatalogueLists)
    if (path == *spec::modulePath("missions." + std::string(list), "") + ".json") return true;
  return false;
}

AskedKeys askedKeys(const std::map<std::string, Json>& decoded) {
  AskedKeys asked;
  for (const auto& [file, table] : decoded) {
    if (isCatalogueList(file)) askRowFields(table, {"name", "hint"}, file, asked);
    else if (file.starts_with(kMissionFolder)) askScriptTexts(table, file, asked);
    else if (file == "arcs.json" || file == "missionShop.json")
      askRowFields(table, {"name", "hint"}, file, asked);
    else if (file == "characters.json") askPerRow(table, {"Name:", "FullName:"}, file, asked);
    else if (file == "items.json")
      askPerRow(table, {"ItemName:", "ItemDescription:"}, file, asked);
    else if (file == "skills.json")
      askPerRow(table, {"SkillName:", "SkillDescription:"}, file, asked);
    else if (file == "achievements.json")
      askPerRow(table, {"AchievementName:", "AchievementDescription:"}, file, asked);
    else if (file == "dailyChallenges.json")
      askPerRow(table, {"DailyChallengeName:", "DailyChallengeDescription:"}, file, asked);
  }
  return asked;
}

Json englishTable(const std::map<std::string, Json>& decoded) {
  std::vector<Json> sections;
  for (std::string_view section : spec::kEnglishSections) {
    const auto found =
        decoded.find(std::string(kEnglishSections) + std::string(section) + ".json");
    if (found != decoded.end()) sections.push_back(found->second);
  }
  return spec::mergeSections(decoded.at(std::string(kEnglishHead)), sections);
}

}  // namespace

void checkTextKeys(const std::map<std::string, Json>& decoded, const LintOptions& options,
                   Findings& out) {
  if (!decoded.contains(std::string(kEnglishHead))) return;
  const Json english = englishTable(decoded);
  AskedKeys asked = askedKeys(decoded);
  for (const std::string& key : options.requiredTextKeys)
    ask(asked, options.requiredTextKeysFile, Json(key));
  for (const auto& [file, keys] : asked)
    for (const std::string& key : keys)
      if (!english.contains(key))
        out.error(file, "text key " + show(Json(key)) + " has no row in the English table");
}

}  // namespace vostrel::data::lint
