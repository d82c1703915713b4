/*
 * Puts a set of files into an existing folder in two passes. writeOutputs first writes each file
 * in full under a temporary name beside its target, then renames them one by one in the order
 * given. A failure in either pass removes the temporary files and returns a message.
 */
#include "data/export/staged_output.hpp"

#include <fstream>
#include <system_error>

namespace vostrel::data::exporting {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".";
constexpr std::string_view kTemporarySuffix = ".tmp";

fs::path temporaryFor(const fs::path& folder, const std::string& name) {
  // "specs.json" becomes ".specs.json.tmp" in the same folder.
  return folder / (std::string(kTemporaryPrefix) + name + std::string(kTemporarySuffix));
}

bool writeWhole(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the state tested
  // next.
  out.close();
  return static_cast<bool>(out);
}

void removeAll(const std::vector<fs::path>& files) {
  // A file already renamed away is no longer there to remove, which is no error here.
  std::error_code ignored;
  for (const fs::path& file : files) fs::remove(file, ignored);
}

}  // namespace

std::optional<std::string> writeOutputs(const fs::path& folder,
                                        const std::vector<OutputFile>& files) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return "output folder " + folder.string() + " does not exist";
  std::vector<fs::path> written;
  for (const OutputFile& file : files) {
    const fs::path temporary = temporaryFor(folder, file.name);
    // Noted before the write, so that a half-written file is removed too.
    written.push_back(temporary);
    if (!writeWhole(temporary, file.bytes)) {
      removeAll(written);
      return "cannot write " + temporary.string();
    }
  }
  for (std::size_t n = 0; n < files.size(); ++n) {
    fs::rename(written[n], folder / files[n].name, error);
    if (error) {
      removeAll(written);
      return "cannot rename " + written[n].string() + ": " + error.message();
    }
  }
  return std::nullopt;
}

}  // namespace vostrel::data::exporting
