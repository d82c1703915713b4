#pragma once
// The image download: fetches pictures from the asset server into the documents folder under
// the names the asset loader looks for downloaded copies by, so pictures can be added or
// replaced without a new build. The start-up download is its one caller; it turns the reports
// into the progress bar and records the list version once every file has finished.
//
// Two chains run side by side (files 1, 3, 5, ... and 2, 4, 6, ...), each starting its next file
// when the current one has finished. A file that fails (no reply, or an error status) is asked
// for again up to five times, 3 s apart on the loop clock; after that the whole call is marked
// failed and no further file starts.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/info.hpp"
#include "platform/device/shell.hpp"
#include "platform/files.hpp"
#include "platform/lifetime.hpp"
#include "platform/net/http.hpp"
#include "platform/timer.hpp"
#include "core/random.hpp"

namespace vostrel {

// Paths relative to the package's "assets/" folder, as the asset-update lists carry them:
// "characters/12.png" for assets/characters/12.png.
struct ImageList {
  std::vector<std::string> images;
};

// progress: files finished so far; total: files in the list; ok: false from the first file that
// failed for good on, never true again. All done when progress == total.
using ImageDownloadReport = std::function<void(int progress, int total, bool ok)>;

// The list comes from a server, so a path is only used when it stays inside the images folder
// (relative, no ".." segment, no backslash or control character), is a .png or .jpg file, and
// holds no "+": stored names write "/" as "+", so "a+b.png" would overwrite the copy of
// "a/b.png". Why a path is refused, or nothing when it is used.
std::optional<std::string> refusedImagePath(std::string_view path);

// The downloaded copy's name in the documents folder, the asset loader's flattened name of the
// packaged file: every "/" turned into "+" ("characters/ld/12.png" is "characters+ld+12.png").
std::string storedImageName(std::string_view path);

// The file's address on the asset server, each path segment escaped.
std::string imageUrl(const AssetServer& server, std::string_view path);

// What the download borrows; all of it must outlive the downloader.
struct ImageDownloadServices {
  platform::Http& http;
  platform::Timers& timers;  // the loop's, so retry delays follow the loop clock
  const platform::Folders& folders;
  platform::device::DeviceShell& shell;  // keeps downloaded copies out of the cloud backup
  Random& random;                        // the retry query that gets past caches
};

class ImageDownloader {
 public:
  static constexpr int kMaxRetries = 5;
  static constexpr double kRetryDelayMs = 3000;

  ImageDownloader(ImageDownloadServices services, AssetServer server);
  // Cancels every request and retry still under way: nothing is reported afterwards. It may
  // be destroyed from inside a report (a reboot).
  ~ImageDownloader();
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // Starts fetching every listed file, stored copy or not, and returns the number of files at
  // once. onUpdate is called after every finished file, and once when a file's retries end in
  // a failure that brings no reply (that file is not counted). An empty list reports nothing.
  // A path that refusedImagePath refuses is logged and never asked for; it counts as finished.
  int download(const ImageList& list, ImageDownloadReport onUpdate);

 private:
  struct Run;
  struct Chain;
  using ChainPtr = std::shared_ptr<Chain>;

  void startTask(const ChainPtr& chain);
  void request(const ChainPtr& chain, std::string url);
  void onEvent(const ChainPtr& chain, const platform::DownloadEvent& event);
  void retryLater(const ChainPtr& chain);
  std::string retryUrl(std::string_view path);

  ImageDownloadServices services_;
  AssetServer server_;
  std::vector<ChainPtr> chains_;  // those still running, for the destructor
  platform::Lifetime lifetime_;   // ends with the downloader; callbacks check it
};

}  // namespace vostrel
