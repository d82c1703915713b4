#pragma once
// The unit kinds the generator draws, read from the shipped tables: each kind's team from the
// character table, its name from the English names, its family and side from the look table.
// A kind the look table has no family for, a team the game does not have or a kind without a
// name is a problem: the build stops rather than ship a picture it cannot make.
#include <filesystem>
#include <string>
#include <vector>

#include "assets/placeholder_looks.hpp"

namespace artgen {

struct UnitKind {
  int kind = 0;
  int team = 0;
  std::string name;
  vostrel::assets::looks::Family family{};
  vostrel::assets::looks::Side side{};
  bool mirroredInBattle = false;  // by the team, as the battle draws the token
};

struct UnitKinds {
  std::vector<UnitKind> kinds;
  std::vector<std::string> problems;
};

// `characters`: the text of the character table; `names`: the text of the English names.
UnitKinds readUnitKinds(const std::string& characters, const std::string& names);
// The same from the files under the data folder ("characters.json", "lang/en/names.json").
UnitKinds readUnitKinds(const std::filesystem::path& dataFolder);

}  // namespace artgen
