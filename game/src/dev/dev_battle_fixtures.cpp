/*
 * Lists, checks and loads the test battles kept as files in one resource folder. Both the check
 * and the load compare the name with a fresh listing, so loading does not depend on an earlier
 * check. A refusal comes back as text, and an empty text means success.
 */
#include "dev/dev_battle_fixtures.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace vostrel::dev {
namespace {

namespace fs = std::filesystem;

fs::path folderOf(const fs::path& resources) { return resources / kDevBattleFolder; }

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

}  // namespace

std::vector<std::string> devBattleNames(const fs::path& resources) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing folder sets ec and ends the loop before its first pass, which gives an empty list.
  for (fs::directory_iterator it(folderOf(resources), ec), end; !ec && it != end;
       it.increment(ec)) {
    const fs::path& file = it->path();
    if (it->is_regular_file(ec) && file.extension() == kDevBattleExtension) {
      names.push_back(file.stem().string());
    }
  }
  std::ranges::sort(names);
  return names;
}

std::string checkDevBattle(const fs::path& resources, std::string_view name, bool releaseBuild) {
  if (releaseBuild) return "--battle is for developer builds only";
  const std::vector<std::string> names = devBattleNames(resources);
  if (std::ranges::find(names, name) != names.end()) return {};
  return "--battle: no test battle \"" + std::string(name) + "\"; known: " + joined(names);
}

DevBattleFile loadDevBattle(const fs::path& resources, std::string_view name) {
  DevBattleFile file;
  const std::vector<std::string> names = devBattleNames(resources);
  const auto listed = std::ranges::find(names, name);
  if (listed == names.end()) {
    file.error = "no test battle \"" + std::string(name) + "\"";
    return file;
  }
  // Built from the listed name: one like "../x" was refused above, since no file's stem equals it.
  const fs::path path = folderOf(resources) / (*listed + std::string(kDevBattleExtension));
  std::ifstream in(path);
  // With exceptions off, an unopened file and malformed text both give a discarded value, refused
  // below like a wrong shape such as [] or {"state": 3}.
  const platform::Json read = platform::Json::parse(in, nullptr, false);
  if (read.is_discarded() || !read.is_object() || !read.contains("state") ||
      !read.at("state").is_object()) {
    file.error = path.string() + " holds no {\"state\": mission state}";
    return file;
  }
  file.state = read.at("state");
  return file;
}

}  // namespace vostrel::dev
