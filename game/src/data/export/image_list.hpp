#pragma once
// The image list of the update download: every PNG and JPEG below assets/, under one new
// version, as images.json. The game fetches every listed image once its last download is
// older than that version.
#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel::data::exporting {

inline constexpr std::string_view kImagesFile = "images.json";

// Folders directly inside assets/ that the download leaves out; deeper ones are walked.
inline constexpr std::array<std::string_view, 12> kIgnoredImageFolders{
    "characters_notyet", "flags", "fx",   "fx_ld", "icons",   "logo",
    "masks",             "menu",  "NewsPaperClippings", "shop", "story", "weather"};

// The argument read whole as a finite decimal number ("3.7", "1e2"), or nothing.
std::optional<double> parseVersion(std::string_view text);
// The shortest text that reads back as `version`: 3.7 -> "3.7", 100 -> "100".
std::string versionText(double version);

// Lists the images below `root`/assets and, when the version is newer than the last one of the
// list already in `out`, replaces that list with one entry. Nothing on success, else the
// message that stopped it, with the list unchanged. `argument` is nothing when none was given.
std::optional<std::string> exportImageList(const std::filesystem::path& root,
                                           const std::filesystem::path& out,
                                           const std::optional<std::string>& argument,
                                           std::ostream& console);

}  // namespace vostrel::data::exporting
