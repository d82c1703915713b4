#pragma once
// The HTTP client of the frame loop. send() and download() only queue; update(nowMs), called
// once a frame, starts what was queued, moves the transfers along without blocking, enforces
// the time limits on the caller's clock and runs the callbacks. So a callback never runs inside
// send(), and on the stepped clock time limits and scripted delays follow the test's time.
//
// Any number of requests run at once; an API that allows only one at a time keeps that rule
// itself. Callbacks run guarded and may send, download and cancel, and even destroy the client
// (a reboot from a reply): the update then stops where it is.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files.hpp"
#include "platform/net/download.hpp"
#include "platform/net/http_transport.hpp"
#include "platform/net/http_types.hpp"

namespace platform {

using ReplyListener = std::function<void(const HttpReply&)>;

struct HttpOptions {
  std::string userAgent{};  // empty: no User-Agent header (a request's own header wins)
  int maxRedirects = 5;
  std::size_t maxErrorBody = 64 * 1024;  // bytes of a download's error page kept in its reply
};

class Http {
 public:
  explicit Http(std::unique_ptr<HttpTransport> transport, HttpOptions options = {});
  // Drops every request without a callback and removes unfinished download files.
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  void setUserAgent(std::string userAgent) { options_.userAgent = std::move(userAgent); }
  const HttpOptions& options() const { return options_; }

  // onReply is called exactly once, unless the request is cancelled.
  RequestHandle send(HttpRequest request, ReplyListener onReply);
  // The folders resolve the name now; the listener gets Began (when a reply arrives), Progress
  // (when asked for) and exactly one Ended, unless the download is cancelled.
  RequestHandle download(DownloadRequest request, const Folders& folders,
                         DownloadListener listener);

  // Stops a request or download and forgets it: its callback is never called (a caller that
  // must report the abandoned request reports it itself), and a download leaves no file of its
  // own. Returns whether it was still pending.
  bool cancel(RequestHandle handle);
  void cancelAll();

  bool pending(RequestHandle handle) const;
  std::size_t pendingCount() const { return entries_.size(); }

  // A reply that is whole by nowMs wins over a time limit that ends at the same update.
  void update(double nowMs);

 private:
  struct Entry;
  using EntryPtr = std::shared_ptr<Entry>;
  EntryPtr makeEntry(HttpRequest request);
  RequestHandle add(EntryPtr entry);
  bool live(const Entry& entry) const;
  void startQueued();
  void handle(TransportEvent& event);
  void onHead(const EntryPtr& entry, TransportEvent& event);
  void onData(const EntryPtr& entry, std::string_view data);
  void onDone(const EntryPtr& entry, TransportEvent& event);
  void expire();
  void drop(Entry& entry);
  void fail(const EntryPtr& entry, HttpError error, std::string message);
  void finish(const EntryPtr& entry);
  void notify(const Entry& entry, DownloadPhase phase);

  std::unique_ptr<HttpTransport> transport_;
  HttpOptions options_;
  // By id, which is also the order of sending. Shared so that an entry outlives its own
  // callback even when the callback cancels it.
  std::map<std::uint64_t, EntryPtr> entries_;
  std::uint64_t lastId_ = 0;
  double now_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once destroyed
};

}  // namespace platform
