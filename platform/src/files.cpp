/*
 * Maps logical folders to directories and reads, writes and removes files in them by relative
 * name. Access by name goes through Folders::path(), which refuses whatever safeName() rejects,
 * and the operations that change something turn the resource folder away first. Folders::read()
 * reports failure as an empty optional, while the changing operations return a FileError with a
 * readable reason. write() overwrites in place, whereas writeAtomic() fills a sibling file and
 * renames it over the target. The free functions readFile() and readSmallFile() take a full path
 * and skip the name check.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Closes on scope exit; release() hands the descriptor back to code that closes it itself and
// wants to see close()'s error (a late write error can surface there).
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  // Two owners would close the same number twice, and the second close could hit a descriptor
  // opened in between.
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Leaves -1 behind, which the destructor skips, so the descriptor is closed exactly once.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

std::string errnoText(int err) { return std::generic_category().message(err); }

std::string label(std::string_view name, Folder folder) {
  std::string text{folderName(folder)};
  text += '/';
  text += name;
  return text;
}

FileError failure(std::string_view verb, std::string_view name, Folder folder,
                  std::string_view reason) {
  std::string message{"cannot "};
  message += verb;
  message += ' ';
  message += label(name, folder);
  message += ": ";
  message += reason;
  return FileError{std::move(message)};
}

// Lexical check only: every name the game uses is a plain relative path, so anything that could
// climb out of the folder, or that names the folder itself, is refused outright.
bool safeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // System calls stop at the first nul, so the name opened would differ from the one checked.
  if (name.find('\0') != std::string_view::npos) return false;
  std::string_view last;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    last = name.substr(start, end - start);
    // Only whole segments count: saves/../x is refused, a..b is allowed.
    if (last == "..") return false;
    start = end + 1;
  }
  // A final "." names the folder itself, as in a/. while one further ahead, as in ./a, changes
  // nothing.
  return last != ".";
}

// write() may accept only part of the data, so the rest is offered again. On false, errno still
// holds the reason, and callers must read it before another call changes it.
bool writeAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes sure a rename is on disk, not just the file's bytes. Some file systems refuse fsync on
// directories; the rename itself already happened, so that is not an error.
void syncDirectory(const fs::path& dir) {
  UniqueFd fd{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (fd.valid()) ::fsync(fd.get());
}

std::optional<fs::path> absoluteEnv(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty variable counts as unset.
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path p{value};
  // A relative value is invalid for these variables and is ignored.
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

fs::path homeDirectory() {
  if (auto home = absoluteEnv("HOME")) return *home;
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf() returns -1 when it knows no limit, hence the fixed fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing entry is no error: the call returns 0 and leaves found null, so both are tested.
  // pw_dir points into buffer and has to be copied into a path before returning.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return fs::path{found->pw_dir};
  }
  // No home at all (a bare service account): keep the data somewhere writable.
  return fs::path{"/tmp"};
}

fs::path systemTemp() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  return ec ? fs::path{"/tmp"} : temp;
}

}  // namespace

std::string_view folderName(Folder folder) {
  switch (folder) {
    case Folder::Resource:
      return "resource";
    case Folder::Documents:
      return "documents";
    case Folder::Caches:
      return "caches";
    case Folder::Temporary:
      return "temporary";
  }
  // Reached only by a value outside the enumeration.
  return "unknown";
}

Folders::Folders(fs::path resource, fs::path documents, fs::path caches, fs::path temporary)
    : resource_(std::move(resource)),
      documents_(std::move(documents)),
      caches_(std::move(caches)),
      temporary_(std::move(temporary)) {}

// Only computes paths; directories are made later by ensure() or by a write. For an app called
// demo, a home of /home/u, no XDG variables and user id 1000, the documents go to
// /home/u/.local/share/demo/documents, the caches to /home/u/.cache/demo and temporary files
// typically to /tmp/demo-1000.
Folders Folders::forUser(std::string_view appName, fs::path resourceDir) {
  const fs::path app{appName};
  const fs::path home = homeDirectory();
  const fs::path data = absoluteEnv("XDG_DATA_HOME").value_or(home / ".local" / "share");
  const fs::path cache = absoluteEnv("XDG_CACHE_HOME").value_or(home / ".cache");
  // Per user, since the system temp folder is shared.
  std::string tempName{appName};
  tempName += '-';
  tempName += std::to_string(::getuid());
  return Folders{std::move(resourceDir), data / app / "documents", cache / app,
                 systemTemp() / tempName};
}

Folders Folders::underRoot(fs::path root, fs::path resourceDir) {
  return Folders{std::move(resourceDir), root / "documents", root / "caches", root / "temporary"};
}

const fs::path& Folders::base(Folder folder) const {
  switch (folder) {
    case Folder::Resource:
      return resource_;
    case Folder::Documents:
      return documents_;
    case Folder::Caches:
      return caches_;
    case Folder::Temporary:
      return temporary_;
  }
  return resource_;
}

std::optional<fs::path> Folders::path(std::string_view name, Folder folder) const {
  if (!safeName(name)) return std::nullopt;
  // An absolute right-hand side would replace the base instead of extending it; safeName() rules
  // that out by refusing a leading slash.
  return base(folder) / fs::path{name};
}

FileStatus Folders::ensure(Folder folder) const {
  if (folder == Folder::Resource) {
    return FileError{"cannot create resource: the resource folder is read-only"};
  }
  std::error_code ec;
  // An existing directory is not an error, so calling this repeatedly is fine.
  fs::create_directories(base(folder), ec);
  if (ec)
    return FileError{"cannot create " + std::string{folderName(folder)} + ": " + ec.message()};
  return {};
}

bool Folders::exists(std::string_view name, Folder folder) const {
  const auto full = path(name, folder);
  if (!full) return false;
  std::error_code ec;
  // Directories and failed lookups both count as absent.
  return fs::is_regular_file(*full, ec);
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  // O_NONBLOCK so a FIFO planted under the name cannot hang the game; it is refused below.
  UniqueFd fd{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (!fd.valid()) return std::nullopt;
  struct stat info {};
  // Checks the opened descriptor rather than the path, so the file tested is the one read even if
  // the name is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;

  std::string bytes;
  // The size only saves reallocations; the loop reads to the real end, even if the file grows.
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Like readFile(), but with a size limit and a reason for each refusal. A file of exactly maxBytes
// is accepted.
std::variant<std::string, FileError> readSmallFile(const fs::path& file, std::size_t maxBytes) {
  const auto refused = [&](std::string_view why) {
    return FileError{file.string() + " " + std::string(why)};
  };
  UniqueFd fd{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (!fd.valid()) {
    // Only a missing file sets the second member, which lets callers tell it from one that cannot
    // be read.
    if (errno == ENOENT) return FileError{file.string() + " does not exist", true};
    return refused("cannot be read: " + errnoText(errno));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return refused("cannot be read: " + errnoText(errno));
  if (S_ISDIR(info.st_mode)) return refused("is a directory");
  if (!S_ISREG(info.st_mode)) return refused("is not a regular file");
  const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refused(tooLarge);

  // The size may change while it is read, so the read is bounded too.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16 * 1024];
  // Stops at most one chunk past the limit. With maxBytes at 100, a total of 100 needs another
  // read to see the end, while 101 leaves the loop and is refused below.
  while (bytes.size() <= maxBytes) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return refused("cannot be read: " + errnoText(errno));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  if (bytes.size() > maxBytes) return refused(tooLarge);
  return bytes;
}

std::optional<std::string> Folders::read(std::string_view name, Folder folder) const {
  const auto full = path(name, folder);
  if (!full) return std::nullopt;
  return readFile(*full);
}

FileStatus Folders::write(std::string_view name, Folder folder, std::string_view bytes) const {
  constexpr std::string_view verb = "write";
  if (folder == Folder::Resource)
    return failure(verb, name, folder, "the resource folder is read-only");
  const auto full = path(name, folder);
  if (!full) return failure(verb, name, folder, "unsafe file name");

  std::error_code ec;
  fs::create_directories(full->parent_path(), ec);
  if (ec) return failure(verb, name, folder, ec.message());

  // O_TRUNC discards the old content at once, so a failure further down leaves neither the old
  // file nor the new one. writeAtomic() keeps the old one in that case.
  UniqueFd fd{::open(full->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
  if (!fd.valid()) return failure(verb, name, folder, errnoText(errno));
  const bool written = writeAll(fd.get(), bytes);
  // Saved before close() can overwrite errno; the first error is the one reported.
  int err = written ? 0 : errno;
  if (::close(fd.release()) != 0 && err == 0) err = errno;
  if (err != 0) {
    // A half-written file would later read as if it were whole.
    ::unlink(full->c_str());
    return failure(verb, name, folder, errnoText(err));
  }
  return {};
}

FileStatus Folders::writeAtomic(std::string_view name, Folder folder,
                                std::string_view bytes) const {
  constexpr std::string_view verb = "write";
  if (folder == Folder::Resource)
    return failure(verb, name, folder, "the resource folder is read-only");
  const auto full = path(name, folder);
  if (!full) return failure(verb, name, folder, "unsafe file name");

  std::error_code ec;
  const fs::path dir = full->parent_path();
  fs::create_directories(dir, ec);
  if (ec) return failure(verb, name, folder, ec.message());

  // The sibling lives in the same directory so the rename stays on one file system. O_EXCL with
  // a per-process counter keeps concurrent writers (and leftovers of a crash) apart.
  static std::atomic<unsigned> counter{0};
  // Process 42 writing score.json tries .score.json.tmp-42-0 first, then higher numbers.
  const std::string stem =
      "." + full->filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
  fs::path temp;
  int fdValue = -1;
  for (int attempt = 0; attempt < 100 && fdValue < 0; ++attempt) {
    temp = dir / (stem + std::to_string(counter.fetch_add(1)));
    fdValue = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another number; any other error would simply repeat.
    if (fdValue < 0 && errno != EEXIST) break;
  }
  if (fdValue < 0) return failure(verb, name, folder, errnoText(errno));
  UniqueFd fd{fdValue};

  int err = 0;
  // The bytes must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) err = errno;
  if (::close(fd.release()) != 0 && err == 0) err = errno;
  // Replaces the target in one step, so readers find either the whole old file or the whole new
  // one. It is skipped after any earlier error, which leaves the target untouched.
  if (err == 0 && ::rename(temp.c_str(), full->c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return failure(verb, name, folder, errnoText(err));
  }
  syncDirectory(dir);
  return {};
}

FileStatus Folders::remove(std::string_view name, Folder folder) const {
  constexpr std::string_view verb = "remove";
  if (folder == Folder::Resource)
    return failure(verb, name, folder, "the resource folder is read-only");
  const auto full = path(name, folder);
  if (!full) return failure(verb, name, folder, "unsafe file name");
  // A file that is already gone counts as removed.
  if (::unlink(full->c_str()) != 0 && errno != ENOENT) {
    return failure(verb, name, folder, errnoText(errno));
  }
  return {};
}

}  // namespace platform
