#pragma once
// The game-data tables that ship with the app, by name.
//
// A table name is dotted ("achievements", "lang.en", "missions.beta.12"); its shipped file is
// spec/ and the name with every dot as a folder, as JSON: spec/missions/beta/12.json in the
// resource folder. Each holds one object or list of plain values.
//
// Three tables are assembled rather than read from one file:
//  - "lang.en", the English texts: the head entries of spec/lang/en.json, then the seventeen
//    sections of spec/lang/en/ in a fixed order, a later one winning on an equal id (other
//    languages ship as one file);
//  - "lang", every language the export hands out: {"en": the English table};
//  - "missions", the mission catalogue: the seven lists of kCatalogueLists joined in order.
// Shipped files are read as data files (data_file.hpp), so a repeated key refuses the file.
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

// The catalogue lists "missions" joins, in order; each is the table "missions." + the list.
inline constexpr std::array<std::string_view, 7> kCatalogueLists{
    "gps", "events", "daily", "pvp", "story.arcsDev", "story.arcs", "tests"};

// The name of a language's text table: "lang." and the code.
std::string languageTable(std::string_view code);

// A mission sid: dotted segments, each a lower-case letter, digit or "_" followed by any of
// those and "-" ("beta.12", "story.main.1-1"; not "a..b", "-x" or "Beta").
bool isSid(std::string_view sid);

// "lang.en" -> "spec/lang/en"; nothing for a name with an empty segment ("", "a..b", "a.").
std::optional<std::string> modulePath(std::string_view name, std::string_view root = kRoot);

// `head`, then each section's entries in turn, later ones replacing earlier ones.
platform::Json mergeSections(platform::Json head, const std::vector<platform::Json>& sections);

struct LoadError {
  std::string message;  // "module 'spec.name' not found", or why its file does not decode
};

// A name the game serves and stores: a plain name (a letter, then letters, digits and "_")
// whose table ships, "lang" and "missions", "lang." + a language code, "missions." + a sid.
// Names become storage keys, so nothing else is known.
bool isKnownName(const platform::Folders& folders, std::string_view name,
                 std::string_view root = kRoot,
                 platform::Folder folder = platform::Folder::Resource);

// The shipped table of `name`, read from `folder` under `root`. A missing English section is
// logged ("WARN") and skipped: its texts then show their ids. A missing catalogue list fails
// the whole catalogue.
std::variant<platform::Json, LoadError> loadShipped(const platform::Folders& folders,
                                                    std::string_view name,
                                                    std::string_view root = kRoot,
                                                    platform::Folder folder =
                                                        platform::Folder::Resource);

}  // namespace vostrel::spec
