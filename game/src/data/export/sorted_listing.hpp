#pragma once
// One folder's entries for the export tools: sorted by name, so that one tree gives the same
// outputs on every machine, without hidden entries (names beginning with "."), and without
// following links.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace vostrel::data::exporting {

enum class EntryKind { File, Folder };

struct Entry {
  std::filesystem::path path;
  std::string name;
  EntryKind kind;
};

// The entries, or why the folder cannot be listed; a link or an entry that is neither a
// regular file nor a folder is refused, naming its path.
std::variant<std::vector<Entry>, std::string> listSorted(const std::filesystem::path& folder);

}  // namespace vostrel::data::exporting
