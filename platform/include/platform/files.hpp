#pragma once
// The game's four file folders. Callers name files by a relative name inside a folder; a name
// that is empty, absolute or has a ".." component is refused, so outside input (server data,
// save keys) can never reach a file outside the folder.
//
// Error convention: reads give std::optional (nullopt when the file is missing, unreadable or
// the name is unsafe); changes give a FileStatus that is ok() or carries the FileError.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace platform {

enum class Folder { Resource, Documents, Caches, Temporary };

// "resource", "documents", "caches", "temporary": the folder's name in error texts.
std::string_view folderName(Folder folder);

struct FileError {
  std::string message;  // e.g. "cannot write documents/save.dat: No space left on device"
  bool missing = false;  // a read found no file there at all
};

class [[nodiscard]] FileStatus {
 public:
  FileStatus() = default;  // success
  FileStatus(FileError error) : error_(std::move(error)) {}

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  // Only meaningful when !ok().
  const FileError& error() const { return *error_; }

 private:
  std::optional<FileError> error_;
};

class Folders {
 public:
  // Documents in $XDG_DATA_HOME/<app>/documents (~/.local/share/<app>/documents), caches in
  // $XDG_CACHE_HOME/<app> (~/.cache/<app>), temporary in <system temp>/<app>-<uid>.
  static Folders forUser(std::string_view appName, std::filesystem::path resourceDir);
  // documents/, caches/ and temporary/ below root: for --data-root and for tests.
  static Folders underRoot(std::filesystem::path root, std::filesystem::path resourceDir);

  // The folder itself; writable folders may not exist yet (see ensure).
  const std::filesystem::path& base(Folder folder) const;
  // Full path of a name in a folder; nullopt for an unsafe name. Subfolders ("fx/fire.png")
  // are fine.
  std::optional<std::filesystem::path> path(std::string_view name, Folder folder) const;

  // Writable folders are created on first write; code that writes by full path (downloads,
  // screenshots) calls this first.
  FileStatus ensure(Folder folder) const;

  bool exists(std::string_view name, Folder folder) const;
  // The whole file, byte for byte.
  std::optional<std::string> read(std::string_view name, Folder folder) const;
  // Creates missing parent folders. A failed write leaves no file behind, but a crash midway
  // can leave a truncated one; saves use writeAtomic.
  FileStatus write(std::string_view name, Folder folder, std::string_view bytes) const;
  // Writes a hidden sibling, syncs it to disk and renames it over the target: afterwards the
  // file holds either the old or the new bytes, never a mix. On failure the sibling is removed.
  FileStatus writeAtomic(std::string_view name, Folder folder, std::string_view bytes) const;
  // Removing a file that is not there succeeds.
  FileStatus remove(std::string_view name, Folder folder) const;

 private:
  Folders(std::filesystem::path resource, std::filesystem::path documents,
          std::filesystem::path caches, std::filesystem::path temporary);

  std::filesystem::path resource_;
  std::filesystem::path documents_;
  std::filesystem::path caches_;
  std::filesystem::path temporary_;
};

// The whole of a regular file at a full path (binary-safe), or nothing.
std::optional<std::string> readFile(const std::filesystem::path& file);

// The whole of a regular file of at most maxBytes, or why not, as the path and the reason:
// "... does not exist" (missing), "... is a directory", "... is not a regular file" (a FIFO,
// a device), "... is larger than N bytes", "... cannot be read: " and the system's reason.
// Never waits on a FIFO, and stops reading once past maxBytes.
std::variant<std::string, FileError> readSmallFile(const std::filesystem::path& file,
                                                   std::size_t maxBytes);

}  // namespace platform
