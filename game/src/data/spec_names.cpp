#include "data/spec_names.hpp"

#include <sstream>
#include <vector>

#include "platform/log.hpp"

namespace vostrel::spec {
namespace {

using platform::Json;

struct Read {
  std::optional<Json> table;  // nothing: no such file
  std::optional<LoadError> error;
};

Read readTable(const platform::Folders& folders, const std::string& file,
               platform::Folder folder, std::string_view name) {
  const std::optional<std::string> text = folders.read(file, folder);
  if (!text) return {};
  auto decoded = platform::decodeJson(*text);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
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

}  // namespace

std::string languageTable(std::string_view code) { return "lang." + std::string(code); }

std::optional<std::string> modulePath(std::string_view name, std::string_view root) {
  std::string path(root);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = name.find('.', start);
    const std::string_view segment = name.substr(start, dot == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : dot - start);
    if (segment.empty()) return std::nullopt;
    if (!path.empty()) path += '/';
    path += segment;
    if (dot == std::string_view::npos) return path;
    start = dot + 1;
  }
}

Json mergeSections(Json head, const std::vector<Json>& sections) {
  if (!head.is_object()) head = Json::object();
  for (const Json& section : sections) {
    if (!section.is_object()) continue;
    for (const auto& [id, text] : section.items()) head[id] = text;
  }
  return head;
}

std::variant<Json, LoadError> loadShipped(const platform::Folders& folders, std::string_view name,
                                          std::string_view root, platform::Folder folder) {
  const std::optional<std::string> path = modulePath(name, root);
  if (!path) return notFound(name);
  Read head = readTable(folders, *path + ".json", folder, name);
  if (head.error) return *head.error;
  if (name != "lang.en") {
    if (!head.table) return notFound(name);
    return std::move(*head.table);
  }

  std::vector<Json> sections;
  for (std::string_view section : kEnglishSections) {
    const std::string file = *path + "/" + std::string(section) + ".json";
    Read read = readTable(folders, file, folder, name);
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
