#pragma once
// The game-data tables that ship with the app, by name.
//
// A table name is dotted ("achievements", "lang.en", "missions.beta.12"); its shipped file is
// spec/ and the name with every dot as a folder, as JSON: spec/missions/beta/12.json in the
// resource folder. Each holds one object or list of plain values.
//
// The English text table is assembled: the head entries of spec/lang/en.json, then the
// seventeen sections of spec/lang/en/ in a fixed order, a later one winning on an equal id.
// Other languages ship as one file.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files.hpp"
#include "platform/json.hpp"

namespace vostrel::spec {

inline constexpr std::string_view kRoot = "spec";

inline constexpr std::array<std::string_view, 17> kEnglishSections{
    "names",    "items",     "quotes",        "tips",     "charDescriptions", "abilities",
    "tutorial", "story",     "event",         "beta",     "missionNames",     "keys",
    "achievements", "notifications", "shop", "ui",       "challenges"};

// The name of a language's text table: "lang." and the code.
std::string languageTable(std::string_view code);

// "lang.en" -> "spec/lang/en"; nothing for a name with an empty segment ("", "a..b", "a.").
std::optional<std::string> modulePath(std::string_view name, std::string_view root = kRoot);

// `head`, then each section's entries in turn, later ones replacing earlier ones.
platform::Json mergeSections(platform::Json head, const std::vector<platform::Json>& sections);

struct LoadError {
  std::string message;  // "module 'spec.name' not found", or why its file does not decode
};

// The shipped table of `name`, read from `folder` under `root`. A missing English section is
// logged ("WARN") and skipped: its texts then show their ids.
std::variant<platform::Json, LoadError> loadShipped(const platform::Folders& folders,
                                                    std::string_view name,
                                                    std::string_view root = kRoot,
                                                    platform::Folder folder =
                                                        platform::Folder::Resource);

}  // namespace vostrel::spec
