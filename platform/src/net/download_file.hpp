#pragma once
// The file a download writes: a hidden sibling of the target, renamed over it when the body is
// complete. Dropping it unfinished removes the sibling, so an aborted download leaves nothing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DownloadFile {
 public:
  // label names the target in error texts ("documents/fx/fire.png").
  DownloadFile(std::filesystem::path target, std::string label);
  ~DownloadFile();
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  // Each gives the error text, or nothing on success.
  std::optional<std::string> open();  // also creates the target's folders
  std::optional<std::string> write(std::string_view bytes);
  std::optional<std::string> commit();

  const std::filesystem::path& target() const { return target_; }

 private:
  std::string failure(int err) const;
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string label_;
  int fd_ = -1;
};

}  // namespace platform
