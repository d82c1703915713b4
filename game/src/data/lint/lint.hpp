#pragma once
// The game-data validator: every file below a data root (the shipped tables, the English
// texts, the mission files and the catalogue lists) read as a data file and checked by the
// rules the game and the export tools rely on. The tool `speclint` prints what it finds.
//
// Checks that need another table (a charId needs the characters table) run once that table
// ships; `complete` also requires everything a finished data set holds.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/lint/findings.hpp"

namespace vostrel::data::lint {

struct LintOptions {
  bool complete = false;
  // The music ids the audio service plays, "none" included.
  std::vector<std::string> musicIds;
  // Text keys screens and scripts build, which the English table must hold besides those the
  // data names; findings about them name `requiredTextKeysFile`.
  std::vector<std::string> requiredTextKeys;
  std::string requiredTextKeysFile = "required text keys";
};

// The files of a data root as read from disk.
struct DataTree {
  std::map<std::string, std::string> files;  // ".json" files below the root, with "/"
  std::vector<std::string> links;            // links met; they are not followed
  std::vector<std::string> unreadable;       // files that could not be read
};

// Every ".json" file below `root`, hidden entries (a name beginning with ".") left out.
DataTree readTree(const std::filesystem::path& root);

// Findings in file order, then those about the data set as a whole.
Findings lint(const DataTree& tree, const LintOptions& options);

}  // namespace vostrel::data::lint
