/*
 * Fetches what the game needs at startup: the sounds if there is an audio service, then the
 * server's image lists, then the images newer than the last download. Each stage starts from the
 * callback of the one before, and progress reaches the caller through the one stored onUpdate_.
 * The percentage covers the images alone, so it stays at 0 until they begin. A list request that
 * fails or does not decode reports 0 with false and ends the download.
 */
#include "model/startup_download.hpp"

#include <utility>
#include <variant>

#include "platform/log.hpp"

namespace vostrel {
namespace {

constexpr int kNotFound = 404;
constexpr int kComplete = 100;

// Tells whether a relative path could climb out of its folder. Whole segments are compared:
// "a/../b" is caught at its second segment, while "a..b/c" passes.
bool reachesOutside(std::string_view path) {
  if (path.starts_with('/')) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    // After the last slash find gives npos, which min cuts to the length; start then becomes
    // length + 1 and ends the loop.
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string getImageSpecUrl(const GameServer& api) {
  return std::string(api.ssl ? "https://" : "http://") + api.host + ":" + api.port +
         std::string(kImageListPath);
}

// Collects the images of all lists newer than lastVersion. With 4 as the last version and lists 4,
// 5 and 7 in that order, the first is passed over, the images of the other two are joined and the
// version ends as 7.
GatheredImages gatherImageLists(const platform::Json& lists, double lastVersion) {
  GatheredImages gathered;
  if (!lists.is_array()) return gathered;
  for (const platform::Json& list : lists) {
    if (!list.is_object()) continue;
    const platform::Json version = list.value("version", platform::Json(0));
    // A version that is missing or no number counts as 0.
    const double number = version.is_number() ? version.get<double>() : 0;
    if (number <= lastVersion) continue;
    gathered.version = number;
    const platform::Json images = list.value("images", platform::Json::array());
    if (!images.is_array()) continue;
    for (const platform::Json& image : images) {
      if (!image.is_string()) continue;
      const std::string& path = image.get_ref<const std::string&>();
      if (reachesOutside(path)) {
        platform::print("WARN", "image list", "skipped a path outside the images:", path);
        // Only this path is dropped; the rest of the list is still gathered.
        continue;
      }
      gathered.images.push_back(path);
    }
  }
  return gathered;
}

StartupDownload::StartupDownload(platform::Http& http, ImageDownloadServices images,
                                 const GameServer& api, dorvex::Audio* sounds)
    : http_(http), images_(images), api_(api), sounds_(sounds) {}

StartupDownload::~StartupDownload() {
  // The lifetime ends before the cancel, so a callback that ran during it would already return at
  // its alive check.
  lifetime_.end();
  if (!listRequest_.empty()) http_.cancel(listRequest_);
}

void StartupDownload::download(double lastDownloadVersion, DownloadReport onUpdate) {
  onUpdate_ = std::move(onUpdate);
  if (!sounds_) {
    askForLists(lastDownloadVersion);
    return;
  }
  sounds_->download([this, alive = lifetime_.watch(), lastDownloadVersion](int done, int total,
                                                                             bool ok) {
    if (!alive.alive()) return;
    // With three sounds, reports 1 and 2 pass on a rate of 0 and report 3 starts the lists. That
    // last report's ok is not looked at, so failed sounds do not hold back the images.
    if (done < total) {
      onUpdate_(0, ok, std::nullopt);
      return;
    }
    askForLists(lastDownloadVersion);
  });
}

void StartupDownload::askForLists(double lastDownloadVersion) {
  listRequest_ = http_.send(
      platform::HttpRequest{.method = platform::HttpMethod::Get, .url = getImageSpecUrl(api_)},
      [this, alive = lifetime_.watch(), lastDownloadVersion](const platform::HttpReply& reply) {
        if (!alive.alive()) return;
        // The request is finished, so the handle is emptied and the destructor has nothing to
        // cancel.
        listRequest_ = {};
        onList(reply, lastDownloadVersion);
      });
}

void StartupDownload::onList(const platform::HttpReply& reply, double lastVersion) {
  // A 404 is tested by itself, beside isError, so that its body is not decoded as a list.
  if (reply.isError || reply.status == kNotFound) {
    platform::print("WARN", "download", "the image lists did not come:", reply.status,
                    reply.errorMessage);
    onUpdate_(0, false, std::nullopt);
    return;
  }
  auto decoded = platform::decodeJson(reply.body);
  if (!std::holds_alternative<platform::Json>(decoded)) {
    platform::print("WARN", "download", "the image lists do not decode");
    onUpdate_(0, false, std::nullopt);
    return;
  }
  GatheredImages gathered = gatherImageLists(std::get<platform::Json>(decoded), lastVersion);
  // Nothing newer to fetch counts as complete: 100 at once, with no version to record.
  if (gathered.images.empty()) {
    onUpdate_(kComplete, true, std::nullopt);
    return;
  }
  // Held as a member because the download goes on after this method returns.
  downloader_ = std::make_unique<ImageDownloader>(images_, api_.assets);
  const std::optional<double> version = gathered.version;
  downloader_->download(ImageList{std::move(gathered.images)},
                        [this, version](int done, int total, bool ok) {
                          // Whole-number division rounds down: 1 of 3 gives 33. A total of 0 gives
                          // 100 instead of dividing by zero.
                          const int rate = total > 0 ? done * kComplete / total : kComplete;
                          // The version goes out only with the last report, so a download cut
                          // short never hands the caller a version to record; ok comes with it and
                          // tells how that report went.
                          onUpdate_(rate, ok, done == total ? version : std::nullopt);
                        });
}

}  // namespace vostrel
