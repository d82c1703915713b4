// Reading a data root from disk for the validator.
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/lint/lint.hpp"

namespace vostrel::data::lint {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDataExtension = ".json";

bool hidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

}  // namespace

// The walk uses the error_code overloads, so a root that cannot be opened does not throw: the loop
// is never entered and the tree comes back with the root listed as unreadable.
DataTree readTree(const fs::path& root) {
  DataTree tree;
  std::error_code error;
  fs::recursive_directory_iterator walk(root, fs::directory_options::none, error);
  for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
    const fs::directory_entry& found = *walk;
    // Lexically: resolving would name a link by its target.
    const std::string path = found.path().lexically_relative(root).generic_string();
    if (hidden(found.path())) {
      // Without this the walk would still go down into a hidden folder and collect its files.
      if (found.is_directory(error)) walk.disable_recursion_pending();
      continue;
    }
    // Must come before the regular-file test, which follows links and would take a link to a file
    // for the file.
    if (found.is_symlink(error)) {
      tree.links.push_back(path);
      continue;
    }
    if (!found.is_regular_file(error) || found.path().extension() != kDataExtension) continue;
    std::ifstream file(found.path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // The test is on the file and not on the text stream, as inserting an empty buffer fails the
    // latter; an empty file is thus kept as an empty text.
    if (!file) tree.unreadable.push_back(path);
    else tree.files.emplace(path, text.str());
  }
  if (error) tree.unreadable.push_back(root.generic_string());
  return tree;
}

}  // namespace vostrel::data::lint
