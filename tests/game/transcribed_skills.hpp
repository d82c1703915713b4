#pragma once
// The skill and item tables as the design text gives them, transcribed by `mdtables skills`
// into tests/data/skill_tables/: the expectations the skill rows are checked against. Members
// of the constant groups are kept as names there; these read them back as the game's values.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "skill_names.hpp"

namespace vostrel::testing::skill_tables {

inline platform::Json load(std::string_view name) {
  const std::string file =
      std::string(VOSTREL_TEST_DATA_DIR) + "/skill_tables/" + std::string(name) + ".json";
  const std::optional<std::string> text = platform::readFile(file);
  if (!text) ADD_FAILURE() << "cannot read " << file;
  auto decoded = platform::decodeJson(text.value_or("null"));
  if (std::holds_alternative<platform::JsonError>(decoded)) ADD_FAILURE() << file << " is no JSON";
  return std::holds_alternative<platform::Json>(decoded) ? std::get<platform::Json>(decoded)
                                                         : platform::Json::array();
}

// Each read once: the row tests ask for them case by case.
inline const platform::Json& monsterRows() {
  static const platform::Json rows = load("monster_attack_skills");
  return rows;
}
inline const platform::Json& heroRows() {
  static const platform::Json rows = load("hero_attack_skills");
  return rows;
}
inline const platform::Json& items() {
  static const platform::Json tables = load("items");
  return tables;
}
inline const platform::Json& itemSkills() {
  static const platform::Json tables = load("item_skills");
  return tables;
}

// The row of that offset, following a row that names another entry to that entry's row.
inline const platform::Json& monsterRow(int offset) {
  for (const platform::Json& row : monsterRows()) {
    if (row["offset"] != offset) continue;
    if (row.contains("sameAs")) return monsterRow(row["sameAs"].get<int>());
    return row;
  }
  ADD_FAILURE() << "no monster skill row " << offset;
  static const platform::Json none = platform::Json::object();
  return none;
}

inline int value(std::optional<int> member, std::string_view name) {
  if (!member) ADD_FAILURE() << "no such member: " << name;
  return member.value_or(-1);
}
inline int target(const platform::Json& row) {
  const std::string name = row.value("target", "");
  return value(mdtables::names::effectTarget(name), name);
}
inline int filter(const platform::Json& row) {
  const std::string name = row.value("filter", "");
  return value(mdtables::names::effectFilter(name), name);
}
inline int reach(const platform::Json& row) {
  const std::string name = row.value("reach", "");
  return value(mdtables::names::effectReach(name), name);
}
// The self condition; NONE where the row gives none.
inline int selfCondition(const platform::Json& row) {
  const std::string name = row.value("self", "NONE");
  return value(mdtables::names::condition(name), name);
}
inline std::string damageKind(std::string_view name) {
  const std::optional<std::string_view> kind = mdtables::names::damageKind(name);
  if (!kind) ADD_FAILURE() << "no damage kind " << name;
  return std::string(kind.value_or("?"));
}

}  // namespace vostrel::testing::skill_tables
