#pragma once
// What the checks of one file may look up in the others: the tables that shipped and decoded
// (null when one did not), the mission files and the catalogue.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/lint/lint.hpp"
#include "platform/json.hpp"

namespace vostrel::data::lint {

struct DataSet {
  explicit DataSet(const LintOptions& lintOptions) : options(lintOptions) {}

  const LintOptions& options;
  const platform::Json* characters = nullptr;  // characters.json
  const platform::Json* ai = nullptr;          // ai.json
  const platform::Json* items = nullptr;       // items.json
  const platform::Json* arcs = nullptr;        // arcs.json
  const platform::Json* skills = nullptr;      // skills.json
  std::set<std::string> missionSids;           // of every mission file
  // The catalogue lists that shipped and decoded: their file and their rows.
  std::vector<std::pair<std::string, const platform::Json*>> catalogue;

  bool hasRow(const platform::Json* table, long long id) const;
  bool isMusic(std::string_view id) const;
};

}  // namespace vostrel::data::lint
