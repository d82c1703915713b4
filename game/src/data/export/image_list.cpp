/*
 * Writes images.json from the pictures found below assets/. exportImageList checks the version
 * argument and the output folder, walks the tree, compares the version with the list already
 * there, and writes only when all of that has passed. One Walk is handed down the recursion and
 * collects the paths in visiting order. Failures travel up as an optional message, where an empty
 * optional means go on. Progress is printed during the walk, so console lines can precede a
 * refusal.
 */
#include "data/export/image_list.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <system_error>
#include <vector>

#include "data/export/sorted_listing.hpp"
#include "data/export/staged_output.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"

namespace vostrel::data::exporting {
namespace {

namespace fs = std::filesystem;
using platform::Json;

constexpr std::string_view kAssets = "assets";
constexpr std::array<std::string_view, 2> kImageEndings{".png", ".jpg"};
constexpr std::string_view kRule = "****************************************";
// The depth of entries directly inside assets/; the ignored folder names apply at this depth
// alone.
constexpr int kTopDepth = 1;
constexpr char kControlLimit = 0x20;
constexpr char kDelete = 0x7f;

// The comparison is case-sensitive: "a.png" counts, "a.PNG" does not.
bool isImage(std::string_view name) {
  return std::any_of(kImageEndings.begin(), kImageEndings.end(),
                     [&](std::string_view ending) { return name.ends_with(ending); });
}

bool isIgnored(std::string_view name) {
  return std::find(kIgnoredImageFolders.begin(), kIgnoredImageFolders.end(), name) !=
         kIgnoredImageFolders.end();
}

// The client stores a download under its path with every "/" as "+", so a "+" could make two
// images one file; ".." and "\" would leave the documents folder.
bool isSafeImagePath(std::string_view path) {
  if (path.find('+') != std::string_view::npos || path.find("..") != std::string_view::npos ||
      path.find('\\') != std::string_view::npos)
    return false;
  // Bytes of non-ASCII letters are negative where char is signed; the test for c >= 0 keeps them
  // from being taken for control characters.
  return std::none_of(path.begin(), path.end(), [](char c) {
    return (c >= 0 && c < kControlLimit) || c == kDelete;
  });
}

struct Walk {
  fs::path assets;
  std::ostream& console;
  Json images = Json::array();
};

std::optional<std::string> walkFolder(Walk& walk, const fs::path& folder, int depth) {
  auto listed = listSorted(folder);
  if (auto* error = std::get_if<std::string>(&listed)) return *error;
  for (const Entry& entry : std::get<std::vector<Entry>>(listed)) {
    if (entry.kind == EntryKind::File) {
      // Other files are passed over before the path check, so a name like "notes+1.txt" does not
      // stop the export.
      if (!isImage(entry.name)) continue;
      const std::string path = fs::relative(entry.path, walk.assets).generic_string();
      // One unsafe image path ends the whole export instead of being left out of the list.
      if (!isSafeImagePath(path)) return entry.path.string() + ": unsafe image path";
      walk.console << "adding path:\t" << path << "\n";
      walk.images.push_back(path);
      continue;
    }
    if (depth == kTopDepth && isIgnored(entry.name)) {
      walk.console << "*** SKIP\t" << entry.name << "\t***\n";
      continue;
    }
    walk.console << "*** DIRECTORY\t" << entry.name << "\t***\n";
    if (auto stop = walkFolder(walk, entry.path, depth + 1)) return stop;
  }
  return std::nullopt;
}

// Three outcomes: a version to compare with, a message that stops the export, or neither when
// there is nothing to compare with.
struct Previous {
  std::optional<double> version;  // nothing: no list yet, or an empty one
  std::optional<std::string> stop;
};

Previous readPrevious(const fs::path& file) {
  std::error_code error;
  // symlink_status looks at the entry itself, so a link whose target is gone is not mistaken for a
  // missing list.
  if (!fs::exists(fs::symlink_status(file, error))) return {};
  auto text = platform::readSmallFile(file, platform::kJsonMaxBytes);
  if (const auto* failed = std::get_if<platform::FileError>(&text)) return {{}, failed->message};
  auto decoded = platform::decodeJson(std::get<std::string>(text));
  if (const auto* failed = std::get_if<platform::JsonError>(&decoded)) {
    return {{}, file.string() + ":" + std::to_string(failed->line) + ":" +
                    std::to_string(failed->column) + ": " + failed->message};
  }
  const Json& list = std::get<Json>(decoded);
  if (!list.is_array()) return {{}, file.string() + " is no list"};
  if (list.empty()) return {};
  const Json& last = list.back();
  // The order of the tests matters: the const operator[] is undefined for a missing key, so
  // contains has to come first.
  if (!last.is_object() || !last.contains("version") || !last["version"].is_number())
    return {{}, file.string() + ": its last entry has no numeric version"};
  return {last["version"].get<double>(), std::nullopt};
}

}  // namespace

std::optional<double> parseVersion(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "3.7b" is caught by stop != end. It
  // also accepts "inf" and "nan", which isfinite turns away.
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string versionText(double version) {
  std::array<char, 64> buffer{};
  // The shortest form of a double takes at most 24 characters, so the buffer suffices and the
  // result needs no error check.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), version);
  return std::string(buffer.data(), result.ptr);
}

std::optional<std::string> exportImageList(const fs::path& root, const fs::path& out,
                                           const std::optional<std::string>& argument,
                                           std::ostream& console) {
  const std::optional<double> version = argument ? parseVersion(*argument) : std::nullopt;
  // A missing argument and an unreadable one both end here; the missing one is shown as "nil".
  if (!version) return "version is not a valid number: " + argument.value_or("nil");
  std::error_code error;
  if (!fs::is_directory(out, error)) return "output folder " + out.string() + " does not exist";

  Walk walk{root / kAssets, console, Json::array()};
  if (auto stop = walkFolder(walk, walk.assets, kTopDepth)) return stop;

  const Previous previous = readPrevious(out / kImagesFile);
  if (previous.stop) return previous.stop;
  // Versions compare as numbers and an equal one is refused. After 3.7, "3.10" is refused too,
  // because it reads as 3.1.
  if (previous.version && !(*previous.version < *version)) {
    return "New Version " + versionText(*version) + " is not newer than " +
           versionText(*previous.version);
  }
  // File names come from the disk as raw bytes and may not be valid JSON text, so this is asked
  // before encoding.
  if (auto reason = platform::unencodableReason(walk.images))
    return "image paths cannot be written: " + *reason;
  const std::string list = "[{\"version\":" + versionText(*version) +
                           ", \"images\":" + platform::encodeJson(walk.images) + "}]";
  // The last step that can fail; the summary below is printed only once the list is written.
  if (auto stop = writeOutputs(out, {{std::string(kImagesFile), list}})) return stop;

  console << "image count:\t" << walk.images.size() << "\n" << kRule << "\n";
  console << "version:\t" << (previous.version ? versionText(*previous.version) : "none")
          << "\t->\t" << versionText(*version) << "\n" << kRule << "\n";
  return std::nullopt;
}

}  // namespace vostrel::data::exporting
