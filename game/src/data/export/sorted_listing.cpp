/*
 * Lists a single folder level, sorting its entries by name; the first entry it cannot accept ends
 * the listing with a message, never a partial list.
 */
#include "data/export/sorted_listing.hpp"

#include <algorithm>
#include <system_error>

namespace vostrel::data::exporting {

std::variant<std::vector<Entry>, std::string> listSorted(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return "cannot list " + folder.string() + ": " + error.message();
  std::vector<Entry> entries;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    // Hidden names are skipped before their kind is looked at, so a hidden link does not stop the
    // listing.
    if (name.starts_with(".")) continue;
    // Asks about the entry itself; status would follow a link and the test below would never see
    // one.
    const fs::file_status status = entry.symlink_status(error);
    if (error) return "cannot read " + entry.path().string() + ": " + error.message();
    if (fs::is_symlink(status)) return entry.path().string() + " is a link, not followed";
    if (fs::is_regular_file(status)) entries.push_back({entry.path(), name, EntryKind::File});
    else if (fs::is_directory(status)) entries.push_back({entry.path(), name, EntryKind::Folder});
    else return entry.path().string() + " is neither a file nor a folder";
  }
  // Plain byte order: "B" comes before "a", and "10" before "9".
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace vostrel::data::exporting
