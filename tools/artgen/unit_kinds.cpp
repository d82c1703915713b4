/*
 * Joins the character table and the English names into the list of unit kinds. The overload for a
 * folder reads both files and hands their texts to the other one, which checks each record in
 * turn. A record that fails a check adds one problem and is left out, while the rest go on, so one
 * run names every bad kind.
 */
#include "unit_kinds.hpp"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace artgen {
namespace looks = vostrel::assets::looks;
namespace {

std::string readFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.push_back(file.string() + ": cannot read");
    // An empty file gives the same empty text, so callers must look at `problems` to tell a
    // failure.
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool parse(const std::string& text, std::string_view what, nlohmann::json& into,
           std::vector<std::string>& problems) {
  // With `false` the parser does not throw on bad text but returns a discarded value, which the
  // next line catches.
  into = nlohmann::json::parse(text, nullptr, false);
  if (into.is_discarded() || !into.is_object()) {
    problems.push_back(std::string(what) + ": not a JSON object");
    return false;
  }
  return true;
}

}  // namespace

UnitKinds readUnitKinds(const std::string& characters, const std::string& names) {
  UnitKinds out;
  nlohmann::json table, texts;
  if (!parse(characters, "character table", table, out.problems) ||
      !parse(names, "names", texts, out.problems)) {
    return out;
  }
  for (const auto& [key, record] : table.items()) {
    UnitKind unit;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), unit.kind);
    const std::string where = "kind " + key;
    // The whole key must be used up: "12a" parses as 12 but stops at the "a" and is refused, as is
    // a number too large for the field.
    if (error != std::errc() || end != key.data() + key.size()) {
      out.problems.push_back(where + ": the key is no number");
      continue;
    }
    if (!record.is_object() || !record.contains("team") || !record["team"].is_number_integer()) {
      out.problems.push_back(where + ": no team");
      continue;
    }
    unit.team = record["team"].get<int>();
    const auto family = looks::unitFamily(unit.kind);
    if (!family) {
      out.problems.push_back(where + ": no family in the look table");
      continue;
    }
    unit.family = *family;
    // The side depends on the family as well as the team, so the family has to be found first.
    const auto side = looks::sideOf(unit.team, unit.family);
    if (!side) {
      out.problems.push_back(where + ": team " + std::to_string(unit.team) + " has no side");
      continue;
    }
    unit.side = *side;
    unit.mirroredInBattle = looks::mirroredInBattle(unit.team);
    const auto name = texts.find("Name:" + key);
    if (name == texts.end() || !name->is_string() || name->get<std::string>().empty()) {
      out.problems.push_back(where + ": no name \"Name:" + key + "\"");
      continue;
    }
    unit.name = name->get<std::string>();
    out.kinds.push_back(std::move(unit));
  }
  return out;
}

UnitKinds readUnitKinds(const std::filesystem::path& dataFolder) {
  UnitKinds failed;
  const std::string characters = readFile(dataFolder / "characters.json", failed.problems);
  const std::string names = readFile(dataFolder / "lang" / "en" / "names.json", failed.problems);
  // Checked after both reads, so two unreadable files are reported together.
  if (!failed.problems.empty()) return failed;
  return readUnitKinds(characters, names);
}

}  // namespace artgen
