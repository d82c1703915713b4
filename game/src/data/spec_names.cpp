/*
 * Maps table names to shipped JSON files and reads them, assembling the tables that have no single
 * file of their own. loadShipped is the way in: it sends "missions" to loadCatalogue, answers
 * "lang" by calling itself for the English table, and takes other names through modulePath and
 * readTable. Failures come back as LoadError values, and readTable keeps an absent file apart from
 * one that does not decode, since some callers may go on without the file. isKnownName judges a
 * name without reading any table.
 */
#include "data/spec_names.hpp"

#include <sstream>
#include <vector>

#include "data/data_file.hpp"
#include "platform/log.hpp"
#include "util/concat_array.hpp"

namespace vostrel::spec {
namespace {

using platform::Json;

// Both members empty means the file is absent; readTable never fills both. Callers test `error`
// first, then `table`.
struct Read {
  std::optional<Json> table;  // nothing: no such file
  std::optional<LoadError> error;
};

Read readTable(const platform::Folders& folders, const std::string& file,
               platform::Folder folder, std::string_view name) {
  const std::optional<std::string> text = folders.read(file, folder);
  if (!text) return {};
  auto decoded = data::readDataFile(*text);
  if (const auto* error = std::get_if<data::DataFileError>(&decoded)) {
    std::ostringstream message;
    message << "module 'spec." << name << "' does not decode: " << file << ":" << error->line
            << ":" << error->column << ": " << error->message;
    return {std::nullopt, LoadError{message.str()}};
  }
  return {std::move(std::get<Json>(decoded)), std::nullopt};
}

LoadError notFound(std::string_view name) {
  return LoadError{"module 'spec." + std::string(name) + "' not found"};
}

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return isLower(c) || (c >= 'A' && c <= 'Z'); }

// "en", "ja", "pt-BR", "zh_Hant"
bool isLanguageCode(std::string_view code) {
  // Counts the leading lower-case letters: "pt-BR" stops at 2 and goes on, "english" reaches 7 and
  // is refused.
  std::size_t i = 0;
  while (i < code.size() && isLower(code[i])) ++i;
  if (i < 2 || i > 3) return false;
  if (i == code.size()) return true;
  if (code[i] != '-' && code[i] != '_') return false;
  const std::string_view region = code.substr(i + 1);
  // "en-" leaves an empty region and fails here; "zh-Hant-TW" leaves "Hant-TW", which has a
  // fitting length but fails below on its second "-".
  if (region.size() < 2 || region.size() > 8) return false;
  for (const char c : region)
    if (!isLetter(c) && !isDigit(c)) return false;
  return true;
}

// A plain table name: a letter, then letters, digits and "_".
bool isPlainName(std::string_view name) {
  // The empty test comes first because front() on an empty view is undefined.
  if (name.empty() || !isLetter(name.front())) return false;
  for (const char c : name)
    if (!isLetter(c) && !isDigit(c) && c != '_') return false;
  return true;
}

constexpr std::string_view kLanguagePrefix = "lang.";
constexpr std::string_view kMissionPrefix = "missions.";
constexpr std::string_view kCatalogue = "missions";
constexpr std::string_view kLanguages = "lang";
constexpr std::string_view kEnglish = "en";

// Every catalogue list joined; a list that is missing, or is no list, fails the catalogue.
std::variant<Json, LoadError> loadCatalogue(const platform::Folders& folders,
                                            std::string_view root, platform::Folder folder) {
  std::vector<Json> lists;
  for (std::string_view list : kCatalogueLists) {
    const std::string name = std::string(kMissionPrefix) + std::string(list);
    // The result is dereferenced unchecked, so each entry of kCatalogueLists must have no empty
    // segment.
    const std::string path = *modulePath(name, root);
    Read read = readTable(folders, path + ".json", folder, name);
    if (read.error) return *read.error;
    if (!read.table) return notFound(name);
    if (!read.table->is_array())
      return LoadError{"module 'spec." + name + "' is no list: " + path + ".json"};
    lists.push_back(std::move(*read.table));
  }
  const Json none = Json::array();
  // The indices spell out the seven entries of kCatalogueLists. A list added there must be added
  // here too, or it is read and checked but never joined; one taken away would leave an index past
  // the end.
  return util::concatArray({&none, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
                            &lists[5], &lists[6], &none});
}

}  // namespace

std::string languageTable(std::string_view code) { return "lang." + std::string(code); }

bool isSid(std::string_view sid) {
  // True at the start and after each dot, while the segment still lacks its first character. That
  // one flag refuses a leading "-", a double dot, and, at the final return, an empty sid or a
  // trailing dot.
  bool segmentStart = true;
  for (const char c : sid) {
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
    } else if (isLower(c) || isDigit(c) || c == '_' || (c == '-' && !segmentStart)) {
      segmentStart = false;
    } else {
      return false;
    }
  }
  return !segmentStart;
}

bool isKnownName(const platform::Folders& folders, std::string_view name, std::string_view root,
                 platform::Folder folder) {
  // These two pass as plain names as well, but they are assembled, so they must be accepted before
  // the test for a file of that name.
  if (name == kCatalogue || name == kLanguages) return true;
  // Language and mission names are judged by their form alone, with no look for a file, so the
  // server can supply a language or mission that does not ship. Only plain names need a shipped
  // file.
  if (name.starts_with(kLanguagePrefix)) return isLanguageCode(name.substr(kLanguagePrefix.size()));
  if (name.starts_with(kMissionPrefix)) return isSid(name.substr(kMissionPrefix.size()));
  if (!isPlainName(name)) return false;
  const std::optional<std::string> path = modulePath(name, root);
  return path && folders.exists(*path + ".json", folder);
}

std::optional<std::string> modulePath(std::string_view name, std::string_view root) {
  std::string path(root);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = name.find('.', start);
    const std::string_view segment = name.substr(start, dot == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : dot - start);
    // For "a." the second round starts at the end of the name, where substr still gives an empty
    // view, so the trailing dot is refused here.
    if (segment.empty()) return std::nullopt;
    // An empty root gives "lang/en", without a leading slash.
    if (!path.empty()) path += '/';
    path += segment;
    if (dot == std::string_view::npos) return path;
    start = dot + 1;
  }
}

Json mergeSections(Json head, const std::vector<Json>& sections) {
  // A head that is a list or a plain value is dropped, because entries can only be set by id on an
  // object.
  if (!head.is_object()) head = Json::object();
  for (const Json& section : sections) {
    if (!section.is_object()) continue;
    // Adds or overwrites: head {"a":1} with section {"a":2,"b":3} gives {"a":2,"b":3}.
    for (const auto& [id, text] : section.items()) head[id] = text;
  }
  return head;
}

std::variant<Json, LoadError> loadShipped(const platform::Folders& folders, std::string_view name,
                                          std::string_view root, platform::Folder folder) {
  if (name == kCatalogue) return loadCatalogue(folders, root, folder);
  if (name == kLanguages) {
    // Recurses once only, as "lang.en" matches neither of the assembled names tested above.
    auto english = loadShipped(folders, languageTable(kEnglish), root, folder);
    if (auto* error = std::get_if<LoadError>(&english)) return std::move(*error);
    return Json{{std::string(kEnglish), std::move(std::get<Json>(english))}};
  }
  const std::optional<std::string> path = modulePath(name, root);
  if (!path) return notFound(name);
  Read head = readTable(folders, *path + ".json", folder, name);
  if (head.error) return *head.error;
  // Other names need their one file. For "lang.en" an absent head is no failure yet, since the
  // sections may still supply the texts.
  if (name != "lang.en") {
    if (!head.table) return notFound(name);
    return std::move(*head.table);
  }

  std::vector<Json> sections;
  for (std::string_view section : kEnglishSections) {
    const std::string file = *path + "/" + std::string(section) + ".json";
    Read read = readTable(folders, file, folder, name);
    // A section that is present but does not decode fails the whole table, unlike an absent one.
    if (read.error) return *read.error;
    if (!read.table) {
      platform::print("WARN", "spec", "missing English section", section);
      continue;
    }
    sections.push_back(std::move(*read.table));
  }
  if (!head.table && sections.empty()) return notFound(name);
  return mergeSections(head.table ? std::move(*head.table) : Json::object(), sections);
}

}  // namespace vostrel::spec
