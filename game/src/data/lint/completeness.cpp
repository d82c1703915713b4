// What a finished data set holds: every table the export hands out, all seven catalogue
// lists, an AI profile per type and the spec rows of the heroes' attack skills.
#include <array>

#include "core/defines.hpp"
#include "data/lint/constant_groups.hpp"
#include "data/lint/table_checks.hpp"
#include "data/lint/values.hpp"
#include "data/spec_names.hpp"
#include "util/util_tables.hpp"

namespace vostrel::data::lint {
namespace {

// The tables the export tool writes, in its order; "lang" and "missions" are assembled.
constexpr std::array<std::string_view, 19> kExportTables{
    "achievements", "agencyRank", "ai",       "arcs",      "characterEarnings",
    "characters",   "events",     "items",    "lang",      "leaderboards",
    "locations",    "missions",   "missionShop", "outbreaks", "shops",
    "skillCashCost", "skills",    "storyEvents", "xpTable"};

constexpr int kHeroAttackSkills = 3;  // a hero's first three attack skills

std::string listFile(std::string_view list) {
  return *spec::modulePath("missions." + std::string(list), "") + ".json";
}

bool hasEnglish(const DataTree& tree) {
  if (tree.files.contains("lang/en.json")) return true;
  for (std::string_view section : spec::kEnglishSections)
    if (tree.files.contains("lang/en/" + std::string(section) + ".json")) return true;
  return false;
}

void requireTables(const DataTree& tree, Findings& out) {
  for (std::string_view table : kExportTables) {
    if (table == "missions") continue;  // its lists are required one by one
    if (table == "lang") {
      if (!hasEnglish(tree)) out.error("lang/en.json", "missing: the English texts ship");
      continue;
    }
    const std::string file = std::string(table) + ".json";
    if (!tree.files.contains(file)) out.error(file, "missing: a finished data set ships it");
  }
}

// A table that does not ship is reported as missing already.
void requireRows(const DataSet& data, Findings& out) {
  if (data.ai)
    for (long long type : aiTypes())
      if (!data.hasRow(data.ai, type)) out.error("ai.json", "no row for AI type " + show(type));
  if (data.skills)
    for (int hero : C::CHARACTERS::HEROES::ALL)
      for (int k = 0; k < kHeroAttackSkills; ++k) {
        const long long skill = C::SKILLS::ATTACK + hero + k;
        if (!data.hasRow(data.skills, skill))
          out.error("skills.json", "no row for the hero attack skill " + show(skill));
      }
}

}  // namespace

void checkCompleteness(const DataTree& tree, const DataSet& data, Findings& out) {
  std::size_t shipped = 0;
  for (std::string_view list : spec::kCatalogueLists) shipped += tree.files.contains(listFile(list));
  const bool partial = shipped > 0 && shipped < spec::kCatalogueLists.size();
  if (partial || data.options.complete)
    for (std::string_view list : spec::kCatalogueLists)
      if (!tree.files.contains(listFile(list)))
        out.error(listFile(list), "missing: the catalogue joins all seven lists");
  if (!data.options.complete) return;
  requireTables(tree, out);
  requireRows(data, out);
}

}  // namespace vostrel::data::lint
