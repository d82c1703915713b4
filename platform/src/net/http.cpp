/*
 * Runs HTTP requests and downloads on top of a transport, driven by update: it starts queued
 * entries, polls for events, passes each to its entry and then expires the late ones. Entries are
 * looked up by id for each event, so the remaining events of a cancelled one find nothing. A plain
 * request collects its body and calls its listener once, while a download writes to a DownloadFile
 * and reports phases. A listener may cancel requests or destroy the Http object, hence the shared
 * entries and the checks of alive_ after callbacks.
 */
#include "platform/net/http.hpp"

#include <optional>
#include <sstream>
#include <utility>

#include "net/download_file.hpp"
#include "platform/guard.hpp"

namespace platform {

namespace {

std::string millis(double ms) {
  std::ostringstream out;
  out << ms;
  return out.str();
}

}  // namespace

// One request from queueing to its end. Shared ownership keeps it valid while one of its callbacks
// runs, even after cancel has taken it out of the map.
struct Http::Entry {
  RequestHandle handle;
  TransportRequest request;  // handed to the transport when started
  double timeoutMs = 0;
  // On the clock passed to update; set at the start and read only when timeoutMs is above zero.
  double deadline = 0;
  bool started = false;

  HttpReply reply;
  bool headSeen = false;
  std::int64_t received = 0;
  std::int64_t expected = -1;
  ReplyListener onReply;

  bool isDownload = false;
  DownloadListener onEvent;
  bool progress = false;
  std::string label;  // the target in error texts
  std::optional<std::filesystem::path> target;
  std::string refusal;                 // why the download cannot even start
  std::unique_ptr<DownloadFile> file;  // while a body below 400 is arriving
  // Set once the file has its final name; until then events carry no path.
  bool committed = false;
};

Http::Http(std::unique_ptr<HttpTransport> transport, HttpOptions options)
    : transport_(std::move(transport)), options_(std::move(options)) {}

// An update further up the stack holds its own pointer to the flag, so it can still read it after
// this object is gone. Entries dropped here get no final callback.
Http::~Http() {
  *alive_ = false;
  cancelAll();
}

Http::EntryPtr Http::makeEntry(HttpRequest request) {
  auto entry = std::make_shared<Entry>();
  entry->handle = RequestHandle{++lastId_};
  entry->timeoutMs = request.timeoutMs;
  entry->request = TransportRequest{.method = request.method,
                                    .url = std::move(request.url),
                                    .headers = std::move(request.headers),
                                    .body = std::move(request.body),
                                    .userAgent = options_.userAgent,
                                    .maxRedirects = options_.maxRedirects};
  return entry;
}

RequestHandle Http::add(EntryPtr entry) {
  const RequestHandle handle = entry->handle;
  entries_.emplace(handle.id, std::move(entry));
  return handle;
}

RequestHandle Http::send(HttpRequest request, ReplyListener onReply) {
  auto entry = makeEntry(std::move(request));
  entry->onReply = std::move(onReply);
  return add(std::move(entry));
}

// A target that can't be written is not reported here but kept as a refusal, which the next update
// delivers to the listener. The caller thus has the handle before the first event.
RequestHandle Http::download(DownloadRequest request, const Folders& folders,
                             DownloadListener listener) {
  auto entry = makeEntry(std::move(request.request));
  entry->isDownload = true;
  entry->onEvent = std::move(listener);
  entry->progress = request.progress;
  entry->label = std::string{folderName(request.folder)} + "/" + request.name;
  if (request.folder == Folder::Resource) {
    entry->refusal = "cannot write " + entry->label + ": the resource folder is read-only";
  } else if (auto path = folders.path(request.name, request.folder)) {
    entry->target = std::move(*path);
  } else {
    entry->refusal = "cannot write " + entry->label + ": unsafe file name";
  }
  return add(std::move(entry));
}

// Compares the object as well as the id, so it holds only for the very entry that is still in the
// map.
bool Http::live(const Entry& entry) const {
  const auto it = entries_.find(entry.handle.id);
  return it != entries_.end() && it->second.get() == &entry;
}

void Http::drop(Entry& entry) {
  // A refused entry is marked as started too, though the transport was never given it.
  if (entry.started && entry.refusal.empty()) transport_->cancel(entry.handle.id);
  entry.file.reset();
}

// Calls no listener. Returns false once the entry has finished, even from within its own final
// callback, because finish erases it first.
bool Http::cancel(RequestHandle handle) {
  const auto it = entries_.find(handle.id);
  if (it == entries_.end()) return false;
  const EntryPtr entry = it->second;  // a callback of this entry may be running
  entries_.erase(it);
  drop(*entry);
  return true;
}

void Http::cancelAll() {
  auto entries = std::move(entries_);
  entries_.clear();
  for (auto& [id, entry] : entries) drop(*entry);
}

bool Http::pending(RequestHandle handle) const { return entries_.count(handle.id) != 0; }

// The events are gathered before the first is handled, so a listener can cancel a transfer whose
// later events are already in the list; handle skips those.
void Http::update(double nowMs) {
  const std::shared_ptr<bool> alive = alive_;
  now_ = nowMs;
  startQueued();
  if (!*alive) return;
  std::vector<TransportEvent> events;
  transport_->poll(nowMs, events);
  for (TransportEvent& event : events) {
    handle(event);
    if (!*alive) return;
  }
  expire();
}

void Http::startQueued() {
  // Refusals wait until the loop is over, because fail erases from entries_ and its listener may
  // add or cancel requests. A request sent from such a listener starts with the next update.
  std::vector<EntryPtr> refused;
  for (auto& [id, entry] : entries_) {
    if (entry->started) continue;
    entry->started = true;
    if (!entry->refusal.empty()) {
      refused.push_back(entry);
      continue;
    }
    // Time spent queued does not count: a 3000 ms timeout on a request started at 500 ends at
    // 3500.
    entry->deadline = now_ + entry->timeoutMs;
    transport_->start(id, std::move(entry->request));
  }
  const std::shared_ptr<bool> alive = alive_;
  for (const EntryPtr& entry : refused) {
    if (!*alive) return;
    if (live(*entry)) fail(entry, HttpError::File, entry->refusal);
  }
}

void Http::handle(TransportEvent& event) {
  const auto it = entries_.find(event.id);
  if (it == entries_.end()) return;  // cancelled or timed out earlier in this update
  const EntryPtr entry = it->second;
  switch (event.type) {
    case TransportEvent::Type::Head:
      onHead(entry, event);
      break;
    case TransportEvent::Type::Data:
      onData(entry, event.data);
      break;
    case TransportEvent::Type::Done:
      onDone(entry, event);
      break;
  }
}

void Http::onHead(const EntryPtr& entry, TransportEvent& event) {
  entry->headSeen = true;
  entry->reply.status = event.status;
  entry->reply.headers = std::move(event.headers);
  entry->expected = event.expectedBytes;
  if (!entry->isDownload) return;
  // The file is opened only for a status below 400, so an error page never replaces an existing
  // target.
  if (event.status < 400) {
    entry->file = std::make_unique<DownloadFile>(*entry->target, entry->label);
    if (auto error = entry->file->open()) {
      // fail does not stop the transfer itself, so the transport is told first.
      drop(*entry);
      fail(entry, HttpError::File, std::move(*error));
      return;
    }
  }
  notify(*entry, DownloadPhase::Began);
}

void Http::onData(const EntryPtr& entry, std::string_view data) {
  // Counts error-page bytes too, including those beyond the part that is kept.
  entry->received += static_cast<std::int64_t>(data.size());
  if (!entry->isDownload) {
    entry->reply.body.append(data);
    return;
  }
  if (entry->file) {
    if (auto error = entry->file->write(data)) {
      drop(*entry);
      fail(entry, HttpError::File, std::move(*error));
      return;
    }
  } else if (entry->reply.body.size() < options_.maxErrorBody) {
    // An error page: the caller may want to show or log the start of it.
    entry->reply.body.append(data.substr(0, options_.maxErrorBody - entry->reply.body.size()));
  }
  if (entry->progress) notify(*entry, DownloadPhase::Progress);
}

void Http::onDone(const EntryPtr& entry, TransportEvent& event) {
  if (event.error != HttpError::None) {
    fail(entry, event.error, std::move(event.message));
    return;
  }
  // A plain request that ends with status 404 is still a normal reply here; only downloads turn a
  // status of 400 or more into an error.
  if (!entry->isDownload) {
    finish(entry);
    return;
  }
  if (!entry->headSeen || !entry->file) {
    if (entry->reply.status >= 400) {
      fail(entry, HttpError::Status, "HTTP status " + std::to_string(entry->reply.status));
    } else {
      fail(entry, HttpError::Network, "the transfer ended without a reply");
    }
    return;
  }
  // The rename comes before the last event, so a listener told of success finds the file under its
  // final name.
  if (auto error = entry->file->commit()) {
    fail(entry, HttpError::File, std::move(*error));
    return;
  }
  entry->file.reset();
  entry->committed = true;
  finish(entry);
}

void Http::expire() {
  std::vector<EntryPtr> due;
  for (const auto& [id, entry] : entries_) {
    // The limit covers the whole transfer, and arriving data does not extend it. A timeout of zero
    // or less means no limit.
    if (entry->started && entry->timeoutMs > 0 && entry->deadline <= now_) due.push_back(entry);
  }
  const std::shared_ptr<bool> alive = alive_;
  for (const EntryPtr& entry : due) {
    if (!*alive) return;
    // The listener of an entry expired just before may have cancelled this one.
    if (!live(*entry)) continue;
    drop(*entry);
    fail(entry, HttpError::Timeout, "no reply within " + millis(entry->timeoutMs) + " ms");
  }
}

void Http::fail(const EntryPtr& entry, HttpError error, std::string message) {
  entry->reply.isError = true;
  entry->reply.error = error;
  entry->reply.errorMessage = std::move(message);
  // Only a status error keeps its body, the start of the error page; other failures would leave a
  // partial one.
  if (error != HttpError::Status) entry->reply.body.clear();
  entry->file.reset();
  finish(entry);
}

void Http::finish(const EntryPtr& entry) {
  // Erased before the listener runs, so pending is already false inside it. The reference passed
  // in must not be the map's own pointer, which this line destroys; callers pass a copy they hold.
  entries_.erase(entry->handle.id);
  if (!entry->isDownload) {
    if (entry->onReply) guarded("http reply", [&] { entry->onReply(entry->reply); });
    return;
  }
  notify(*entry, DownloadPhase::Ended);
}

void Http::notify(const Entry& entry, DownloadPhase phase) {
  if (!entry.onEvent) return;
  DownloadEvent event;
  event.handle = entry.handle;
  event.phase = phase;
  event.reply = entry.reply;
  event.bytesReceived = entry.received;
  event.bytesExpected = entry.expected;
  if (entry.committed) event.path = *entry.target;
  guarded("http download", [&] { entry.onEvent(event); });
}

}  // namespace platform
