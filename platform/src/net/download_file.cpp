#include "net/download_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

DownloadFile::DownloadFile(fs::path target, std::string label)
    : target_(std::move(target)), label_(std::move(label)) {}

DownloadFile::~DownloadFile() { discard(); }

std::string DownloadFile::failure(int err) const {
  return "cannot write " + label_ + ": " + std::generic_category().message(err);
}

std::optional<std::string> DownloadFile::open() {
  std::error_code ec;
  const fs::path dir = target_.parent_path();
  fs::create_directories(dir, ec);
  if (ec) return "cannot write " + label_ + ": " + ec.message();

  // Same folder as the target so the rename stays on one file system; a fresh name per
  // attempt keeps two downloads of one file (and leftovers of a crash) apart.
  static unsigned counter = 0;
  const std::string stem =
      "." + target_.filename().string() + ".part-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = dir / (stem + std::to_string(counter++));
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) return std::nullopt;
    if (errno != EEXIST) break;
  }
  const int err = errno;
  temp_.clear();
  return failure(err);
}

std::optional<std::string> DownloadFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return failure(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

std::optional<std::string> DownloadFile::commit() {
  // No fsync: a download lost to a crash is fetched again, and syncing every picture of an
  // update would slow it down for nothing.
  int err = ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    discard();
    return failure(err);
  }
  temp_.clear();
  return std::nullopt;
}

void DownloadFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace platform
