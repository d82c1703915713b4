/*
 * Answers a request for an asset with a file from the assets folder inside the data folder. The
 * path loses its prefix, is unescaped, is checked segment by segment, and only then is joined to
 * the folder and read whole into memory. Each refusal gives the same 404, so the answer does not
 * tell a bad path from a missing or oversized file.
 */
#include "asset_files.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/net/url.hpp"

namespace vostrel::server {
namespace {

namespace fs = std::filesystem;

constexpr int kNotFound = 404;
// Far above any picture the game shows; a larger file is not an image of the game's.
constexpr std::uintmax_t kMaxAssetBytes = 16u * 1024u * 1024u;

HttpOut notFound() {
  return HttpOut{.status = kNotFound, .body = "not found", .contentType = "text/plain"};
}

// Segments that are plain names: no "..", ".", empty segment, backslash or control character.
bool plainRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The `<=` gives a path ending in a slash one last, empty segment, so "a/" is refused.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (const char c : segment) {
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    start = end + 1;
  }
  return true;
}

std::string contentTypeOf(std::string_view path) {
  // The match is case-sensitive: a name ending in ".PNG" is sent as plain bytes.
  if (path.ends_with(".png")) return "image/png";
  if (path.ends_with(".jpg") || path.ends_with(".jpeg")) return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

HttpOut assetFile(const fs::path& dataFolder, std::string_view requestPath) {
  if (dataFolder.empty() || !requestPath.starts_with(kAssetsPrefix)) return notFound();
  // Unescaping comes before the check, so an escaped ".." or slash is judged in the form the file
  // system would see.
  const std::optional<std::string> unescaped =
      platform::urlUnescape(requestPath.substr(kAssetsPrefix.size()));
  if (!unescaped || !plainRelative(*unescaped)) return notFound();
  const std::string& relative = *unescaped;
  const fs::path file = dataFolder / kAssetsFolder / fs::path(relative);
  std::error_code error;
  // With an error code these calls report failure without throwing. A failed file_size returns the
  // largest possible value, which is over the limit and so also ends as not found.
  if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kMaxAssetBytes) {
    return notFound();
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) return notFound();
  return HttpOut{.body = std::move(bytes).str(), .contentType = contentTypeOf(relative)};
}

}  // namespace vostrel::server
