#pragma once
// The start-up download: the game server's image lists ("/update/assets"), then every image of
// the lists newer than the last completed download, through the image download. The start-up
// shows the reports as its progress display, treats a failure as a lost connection, and stores
// the version of a completed download as the save state's download version.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/image_download.hpp"
#include "core/info.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/net/http.hpp"
#include "services/audio.hpp"

namespace vostrel {

inline constexpr std::string_view kImageListPath = "/update/assets";

// scheme://host:port/update/assets on the game server (https when its ssl is on).
std::string getImageSpecUrl(const GameServer& api);

// What the lists newer than `lastVersion` bring: their images in reply order, and the version
// of the last of them (none when no list is newer). A list without a version is version 0.
// Paths that could reach outside the images folder (a ".." segment, a leading "/") are left
// out with a WARN, so nothing of such a list is asked for.
struct GatheredImages {
  std::vector<std::string> images;
  std::optional<double> version;
};
GatheredImages gatherImageLists(const platform::Json& lists, double lastVersion);

// rate: whole percent of the files done; ok: false once anything failed; version: on the
// report that completes an image download, the new download version.
using DownloadReport =
    std::function<void(int rate, bool ok, std::optional<double> version)>;

class StartupDownload {
 public:
  // With `sounds`, its sound download runs first: each of its reports short of the last is a
  // report of 0 with its flag; the image lists are asked for once it is complete.
  StartupDownload(platform::Http& http, ImageDownloadServices images, const GameServer& api,
                  dorvex::Audio* sounds = nullptr);
  StartupDownload(const StartupDownload&) = delete;
  StartupDownload& operator=(const StartupDownload&) = delete;
  // Cancels what is under way; nothing is reported afterwards.
  ~StartupDownload();

  // One download per object. A list that cannot be fetched (no reply, 404) or read reports
  // (0, false); with nothing newer, (100, true) and no version.
  void download(double lastDownloadVersion, DownloadReport onUpdate);

 private:
  void askForLists(double lastVersion);
  void onList(const platform::HttpReply& reply, double lastVersion);

  platform::Http& http_;
  ImageDownloadServices images_;
  GameServer api_;
  dorvex::Audio* sounds_;
  DownloadReport onUpdate_;
  platform::RequestHandle listRequest_{};
  std::unique_ptr<ImageDownloader> downloader_;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel
