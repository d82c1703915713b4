#include "core/settings.hpp"

#include <cctype>
#include <sstream>
#include <variant>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

// Merges one file's pairs. A file that is missing is skipped; one that is no regular file or
// is too large is reported and skipped. The decoder's syntax messages can quote the text they
// stopped at, which may be a secret, so a broken file is reported by its position alone.
void readInto(const std::filesystem::path& file,
              std::map<std::string, std::string, std::less<>>& values) {
  auto read = platform::readSmallFile(file, kSettingsFileMaxBytes);
  if (const auto* error = std::get_if<platform::FileError>(&read)) {
    if (!error->missing) platform::print("WARN", "settings", error->message);
    return;
  }
  auto decoded = platform::decodeJson(std::get<std::string>(read));
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    std::ostringstream where;
    where << file.string() << " does not decode at line " << error->line << ", column "
          << error->column;
    if (error->overLimit) where << ": " << error->message;
    platform::print("WARN", "settings", where.str());
    return;
  }
  const platform::Json& json = std::get<platform::Json>(decoded);
  if (!json.is_object()) {
    platform::print("WARN", "settings", file.string() + " is not an object of texts");
    return;
  }
  for (const auto& [name, value] : json.items()) {
    if (!value.is_string()) {
      platform::print("WARN", "settings", file.string() + ": " + name + " is not a text");
      continue;
    }
    values[name] = value.get<std::string>();
  }
  platform::print("SYSTEM", "settings", file.string());
}

}  // namespace

std::string settingEnvName(std::string_view name) {
  const auto lower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
  const auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
  std::string out = "VOSTREL_";
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '.') {
      out += '_';
      continue;
    }
    // A hump starts a word: "appId" is APP_ID, and an acronym ends before its last capital
    // when a lower-case letter follows ("iOSAppId" is I_OS_APP_ID).
    if (i > 0 && upper(c)) {
      const char before = name[i - 1];
      const bool acronymEnd = upper(before) && i + 1 < name.size() && lower(name[i + 1]);
      if (lower(before) || std::isdigit(static_cast<unsigned char>(before)) || acronymEnd) {
        out += '_';
      }
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

SettingsSources defaultSettingsSources(const std::filesystem::path& resourceDir,
                                       bool developerBuild, platform::device::EnvLookup env) {
  SettingsSources sources;
  if (developerBuild) sources.files.push_back(resourceDir / "config" / "dev-settings.json");
  sources.files.push_back(resourceDir / "config" / "settings.json");
  if (env) {
    if (auto file = env("VOSTREL_SETTINGS_FILE"); file && !file->empty()) {
      sources.files.emplace_back(*file);
    }
  }
  sources.env = std::move(env);
  return sources;
}

Settings Settings::load(const SettingsSources& sources) {
  Settings settings;
  for (const auto& file : sources.files) readInto(file, settings.fileValues_);
  settings.env_ = sources.env;
  return settings;
}

bool Settings::has(std::string_view name) const {
  if (env_ && env_(settingEnvName(name))) return true;
  return fileValues_.contains(name);
}

std::string Settings::text(std::string_view name) const {
  if (env_) {
    if (auto value = env_(settingEnvName(name))) return *value;
  }
  if (auto it = fileValues_.find(name); it != fileValues_.end()) return it->second;
  platform::print("WARN", "settings", "not set:", name);
  return {};
}

}  // namespace vostrel
