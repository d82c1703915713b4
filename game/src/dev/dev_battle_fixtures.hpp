#pragma once
// The test battles a developer build can open with --battle: one JSON file per battle under
// the resource folder's dev/battles/, named by its file's stem ("survival3"). A file is
// {"state": mission state}, the state as the game's set-up leaves it for the battle scene.
// Only a name the folder lists is opened, so the command line never builds a path.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::dev {

inline constexpr std::string_view kDevBattleFolder = "dev/battles";
inline constexpr std::string_view kDevBattleExtension = ".json";

// The names under `resources`, sorted; none when the folder is missing.
std::vector<std::string> devBattleNames(const std::filesystem::path& resources);

struct DevBattleFile {
  platform::Json state;  // an object when read
  std::string error;     // empty when read
  bool ok() const { return error.empty(); }
};

// Why `name` cannot be opened in this build ("" when it can): a release build opens none, and
// an unknown name is answered with the known ones.
std::string checkDevBattle(const std::filesystem::path& resources, std::string_view name,
                           bool releaseBuild);
DevBattleFile loadDevBattle(const std::filesystem::path& resources, std::string_view name);

}  // namespace vostrel::dev
