#include "assets/image_download.hpp"

#include <stdexcept>
#include <utility>

#include "assets/asset_class.hpp"
#include "core/flattened_name.hpp"
#include "platform/log.hpp"
#include "platform/net/url.hpp"
#include "util/util_format.hpp"

namespace vostrel {

namespace {

using platform::DownloadEvent;
using platform::DownloadPhase;
using platform::Folder;
using platform::HttpError;

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

template <class Fn>
void forEachSegment(std::string_view path, Fn&& fn) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    fn(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

std::string headersText(const platform::HttpHeaders& headers) {
  std::string text;
  for (const auto& [name, value] : headers) {
    if (!text.empty()) text += ", ";
    text += name + ": " + value;
  }
  return text;
}

}  // namespace

std::optional<std::string> refusedImagePath(std::string_view path) {
  if (path.empty()) return "is empty";
  if (path.front() == '/') return "is absolute";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || byte < 0x20 || byte == 0x7f) return "holds a backslash or control character";
  }
  bool climbs = false;
  forEachSegment(path, [&](std::string_view segment) { climbs = climbs || segment == ".."; });
  if (climbs) return "climbs out through \"..\"";
  if (path.find(kFlattenedSeparator) != std::string_view::npos) {
    return "holds \"+\", which stored names write for \"/\"";
  }
  const std::string_view file = path.substr(path.rfind('/') + 1);
  if (file.size() <= 4 || !(endsWith(file, ".png") || endsWith(file, ".jpg"))) {
    return "is no .png or .jpg file";
  }
  return std::nullopt;
}

std::string storedImageName(std::string_view path) {
  // Through the loader's own rule, so the copy lands exactly where the loader looks for it.
  return flattenedName("assets/" + std::string{path});
}

std::string imageUrl(const AssetServer& server, std::string_view path) {
  std::string escaped;
  bool first = true;
  forEachSegment(path, [&](std::string_view segment) {
    if (!first) escaped += '/';
    first = false;
    escaped += platform::urlEscape(segment);
  });
  return server.url(escaped);
}

// One call of download(): what both chains share.
struct ImageDownloader::Run {
  std::vector<std::string> images;
  ImageDownloadReport onUpdate;
  int progress = 0;
  bool ok = true;

  int total() const { return static_cast<int>(images.size()); }
  void report() const {
    if (onUpdate) onUpdate(progress, total(), ok);
  }
};

struct ImageDownloader::Chain {
  std::shared_ptr<Run> run;
  std::size_t position = 0;  // the current file's index in the list
  int retries = 0;           // of the current file
  platform::RequestHandle request{};
  platform::TimerHandle retryTimer{};
  bool ended = false;

  const std::string& path() const { return run->images[position]; }
};

ImageDownloader::ImageDownloader(ImageDownloadServices services, AssetServer server)
    : services_(services), server_(std::move(server)) {}

ImageDownloader::~ImageDownloader() {
  lifetime_.end();
  for (const ChainPtr& chain : chains_) {
    services_.http.cancel(chain->request);
    services_.timers.cancel(chain->retryTimer);
  }
}

int ImageDownloader::download(const ImageList& list, ImageDownloadReport onUpdate) {
  std::erase_if(chains_, [](const ChainPtr& chain) { return chain->ended; });
  auto run = std::make_shared<Run>(Run{.images = list.images, .onUpdate = std::move(onUpdate)});
  const platform::Watch alive = lifetime_.watch();
  for (std::size_t first = 0; first < 2 && first < run->images.size(); ++first) {
    auto chain = std::make_shared<Chain>(Chain{.run = run, .position = first});
    chains_.push_back(chain);
    startTask(chain);
    if (!alive.alive()) break;  // a report of a refused path rebooted the game
  }
  return run->total();
}

void ImageDownloader::startTask(const ChainPtr& chain) {
  const platform::Watch alive = lifetime_.watch();
  const Run& run = *chain->run;
  // Refused paths are skipped in a loop rather than by recursion: a long run of them must not
  // grow the stack.
  while (chain->position < run.images.size() && run.ok) {
    chain->retries = 0;
    const auto refused = refusedImagePath(chain->path());
    if (!refused) {
      request(chain, imageUrl(server_, chain->path()));
      return;
    }
    platform::print("WARN", "refused image path", chain->path(), *refused);
    ++chain->run->progress;
    run.report();
    if (!alive.alive()) return;
    chain->position += 2;
  }
  chain->ended = true;
}

void ImageDownloader::request(const ChainPtr& chain, std::string url) {
  platform::print("url", url);
  platform::DownloadRequest download;
  download.request.url = std::move(url);
  download.name = storedImageName(chain->path());
  download.folder = Folder::Documents;
  const platform::Watch alive = lifetime_.watch();
  chain->request = services_.http.download(
      std::move(download), services_.folders, [this, chain, alive](const DownloadEvent& event) {
        if (alive.alive()) onEvent(chain, event);
      });
}

void ImageDownloader::onEvent(const ChainPtr& chain, const DownloadEvent& event) {
  if (event.phase == DownloadPhase::Began) {
    platform::print("Begin download", chain->path());
    return;
  }
  if (event.phase != DownloadPhase::Ended) return;
  chain->request = {};

  const platform::Watch alive = lifetime_.watch();
  Run& run = *chain->run;
  const bool failed = event.reply.isError;
  if (failed && run.ok) {
    if (chain->retries < kMaxRetries) {
      retryLater(chain);
      return;
    }
    run.ok = false;
  }
  // A file that got no whole reply is not counted: the call has failed and this chain stops.
  if (failed && event.reply.error != HttpError::Status) {
    platform::print("Network error - download failed", event.reply.status,
                    event.reply.errorMessage);
    chain->ended = true;
    run.report();
    return;
  }

  // An error page was never stored (the file is written only for a good status), so the old
  // copy, if any, stays; the file counts as finished but the call as failed.
  platform::print("Downloaded", chain->path(), event.reply.status, headersText(event.reply.headers),
                  event.bytesReceived);
  ++run.progress;
  run.report();
  if (!alive.alive()) return;
  if (!failed) {
    const auto status = services_.shell.setExcludedFromBackup(storedImageName(chain->path()),
                                                              Folder::Documents, true);
    if (!status.ok()) throw std::runtime_error(status.error().message);
  }
  chain->position += 2;
  startTask(chain);
}

void ImageDownloader::retryLater(const ChainPtr& chain) {
  ++chain->retries;
  chain->retryTimer = services_.timers.start(
      kRetryDelayMs,
      [this, chain](const platform::TimerEvent&) {
        chain->retryTimer = {};
        request(chain, retryUrl(chain->path()));
      },
      1, lifetime_.watch());
}

// A fresh query on every retry, so no cache between here and the server answers with the
// failure it kept.
std::string ImageDownloader::retryUrl(std::string_view path) {
  const double first = services_.random.uniform();
  const double second = services_.random.uniform();
  return imageUrl(server_, path) + "?retry=" + util::numberText(first) + util::numberText(second);
}

}  // namespace vostrel
