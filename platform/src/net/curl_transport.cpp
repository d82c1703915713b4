/*
 * Runs HTTP transfers on one curl multi handle, driven entirely by repeated calls to poll. start
 * configures an easy handle and adds it to the multi handle; during poll, curl's callbacks and
 * finish turn its progress into events in pending_, which poll hands over at the end. A transfer
 * that gets a response yields a head, then any data, then a closing event; one that fails before a
 * response yields the closing event alone. Failures in start take the same queue, so callers learn
 * of them from the next poll.
 */
#include "platform/net/curl_transport.hpp"

#include <curl/curl.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "c_ptr.hpp"

namespace platform {

namespace {

// The static's initializer runs once even if several threads construct transports; a failed
// attempt is not repeated.
void initCurlOnce() {
  static const bool ready = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)ready;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// A header that would smuggle a line break, or a name curl would misread, is refused rather
// than sent.
bool validHeader(std::string_view name, std::string_view value) {
  if (name.empty()) return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Besides controls, space and non-ASCII bytes, this bars the two characters that end a name in
    // curl's header syntax: "Name: value" and "Name;".
    if (byte <= 0x20 || byte >= 0x7F || c == ':' || c == ';') return false;
  }
  for (char c : value) {
    // A NUL would cut the line short, because curl receives it as a C string.
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

class CurlTransport;

// Holds what curl points to while the transfer runs: the body, the header list, the error buffer
// and the struct itself as callback data. It must therefore keep its address, which the unique_ptr
// in transfers_ ensures, and outlive its handle's stay in the multi handle.
struct Transfer {
  TransferId id = 0;
  CurlTransport* owner = nullptr;
  CPtr<CURL, curl_easy_cleanup> easy;
  CPtr<curl_slist, curl_slist_free_all> headerList;
  std::string body;     // the request body; curl reads it in place
  HttpHeaders headers;  // of the response being read
  bool headSent = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() {
    initCurlOnce();
    multi_.reset(curl_multi_init());
  }

  ~CurlTransport() override {
    // Easy handles have to leave the multi handle before they are cleaned up, and the multi handle
    // goes last.
    for (auto& [id, transfer] : transfers_)
      curl_multi_remove_handle(multi_.get(), transfer->easy.get());
    transfers_.clear();
  }

  void start(TransferId id, TransportRequest request) override;
  void cancel(TransferId id) override;
  void poll(double nowMs, std::vector<TransportEvent>& events) override;

  void receive(Transfer& transfer, std::string_view data);

 private:
  std::optional<std::string> configure(Transfer& transfer, TransportRequest& request);
  void sendHead(Transfer& transfer);
  void refuse(TransferId id, std::string message);
  void finish(CURL* easy, CURLcode result);

  CPtr<CURLM, curl_multi_cleanup> multi_;
  std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
  std::vector<TransportEvent> pending_;  // filled by curl's callbacks during a poll
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.owner->receive(transfer, std::string_view{data, size * count});
  // Any other count would make curl abort the transfer with a write error.
  return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line = trimmed(std::string_view{data, size * count});
  if (transfer.headSent) return size * count;  // trailers
  // Each response of a redirect chain (and a "100 Continue") starts with its status line; only
  // the last one's headers are the reply's.
  if (line.substr(0, 5) == "HTTP/") {
    transfer.headers.clear();
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon only, so "X-Time: 10:30" gives "X-Time" and "10:30". The blank
    // line that ends the headers has no colon and is ignored.
    transfer.headers.emplace_back(std::string{trimmed(line.substr(0, colon))},
                                  std::string{trimmed(line.substr(colon + 1))});
  }
  return size * count;
}

std::optional<std::string> CurlTransport::configure(Transfer& transfer, TransportRequest& request) {
  CURL* easy = transfer.easy.get();
  // curl copies string options such as this one, so the request may go away after start;
  // POSTFIELDS and HTTPHEADER below are the exceptions and point into the Transfer.
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets are limited separately, so that a reply cannot lead to another scheme such as
  // file or ftp.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // With zero, curl's default of not following stays in force and the 3xx response itself is the
  // reply.
  if (request.maxRedirects > 0) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
  }
  if (!request.userAgent.empty())
    curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());

  auto append = [&](const std::string& line) {
    curl_slist* head = curl_slist_append(transfer.headerList.get(), line.c_str());
    if (head == nullptr) return false;
    // The first append creates the list; later ones return the same head, and resetting to it
    // would free the list in use. On failure the old list is still owned and gets freed with the
    // Transfer.
    if (!transfer.headerList) transfer.headerList.reset(head);
    return true;
  };
  for (const auto& [name, value] : request.headers) {
    if (!validHeader(name, value)) return "invalid request header";
    // "Name;" is curl's way of sending a header with an empty value.
    if (!append(value.empty() ? name + ";" : name + ": " + value)) return "out of memory";
  }

  transfer.body = std::move(request.body);
  // Post, Put and Patch count as having a body even when it is empty: they then send a length of
  // 0, where a POST without POSTFIELDS would make curl ask its read callback for data.
  const bool hasBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put ||
                       request.method == HttpMethod::Patch || !transfer.body.empty();
  switch (request.method) {
    case HttpMethod::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Head:
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case HttpMethod::Post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      break;
    case HttpMethod::Put:
    case HttpMethod::Patch:
    case HttpMethod::Delete:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                       std::string{methodName(request.method)}.c_str());
      break;
  }
  if (hasBody) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer.body.size()));
    // Not copied by curl, hence the move into transfer.body above. The explicit size lets the body
    // contain NUL bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
    // Without this curl holds bodies over 1 KiB back for a second waiting for "100 Continue".
    if (!append("Expect:")) return "out of memory";
  }
  if (transfer.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList.get());
  return std::nullopt;
}

void CurlTransport::start(TransferId id, TransportRequest request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->owner = this;
  transfer->easy.reset(curl_easy_init());
  if (!multi_ || !transfer->easy) return refuse(id, "cannot set up the transfer");
  if (auto error = configure(*transfer, request)) return refuse(id, std::move(*error));
  if (curl_multi_add_handle(multi_.get(), transfer->easy.get()) != CURLM_OK)
    return refuse(id, "cannot start the transfer");
  transfers_.emplace(id, std::move(transfer));
}

void CurlTransport::refuse(TransferId id, std::string message) {
  TransportEvent done;
  done.id = id;
  done.error = HttpError::Network;
  done.message = std::move(message);
  pending_.push_back(std::move(done));
}

void CurlTransport::cancel(TransferId id) {
  const auto it = transfers_.find(id);
  if (it != transfers_.end()) {
    curl_multi_remove_handle(multi_.get(), it->second->easy.get());
    transfers_.erase(it);
  }
  // Nothing more of it may come out, including what the last poll left behind.
  std::erase_if(pending_, [id](const TransportEvent& event) { return event.id == id; });
}

// Called at the first body byte, or from finish if there was none, because only then is it certain
// that no further redirect or interim response will replace the headers. expectedBytes stays -1
// when the length is unknown.
void CurlTransport::sendHead(Transfer& transfer) {
  long status = 0;
  curl_off_t expected = -1;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  TransportEvent head;
  head.type = TransportEvent::Type::Head;
  head.id = transfer.id;
  head.status = static_cast<int>(status);
  head.headers = std::move(transfer.headers);
  head.expectedBytes = static_cast<std::int64_t>(expected);
  pending_.push_back(std::move(head));
  transfer.headSent = true;
}

void CurlTransport::receive(Transfer& transfer, std::string_view data) {
  if (!transfer.headSent) sendHead(transfer);
  // Joins chunks only while the same transfer's data is last in the queue, which keeps the order
  // of events. Chunks A 10, A 20, B 5, A 1 become A 30, B 5, A 1.
  if (!pending_.empty() && pending_.back().type == TransportEvent::Type::Data &&
      pending_.back().id == transfer.id) {
    pending_.back().data.append(data);
    return;
  }
  TransportEvent event;
  event.type = TransportEvent::Type::Data;
  event.id = transfer.id;
  event.data = std::string{data};
  pending_.push_back(std::move(event));
}

void CurlTransport::finish(CURL* easy, CURLcode result) {
  Transfer* transfer = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
  if (transfer == nullptr) return;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Covers replies without a body, such as 204 or the answer to HEAD, for which onBody never runs.
  // Status 0 means that no response arrived, so there is no head to report.
  if (!transfer->headSent && status > 0) sendHead(*transfer);

  TransportEvent done;
  done.id = transfer->id;
  if (result != CURLE_OK) {
    done.error = result == CURLE_OPERATION_TIMEDOUT ? HttpError::Timeout : HttpError::Network;
    done.message = transfer->errorText[0] != '\0' ? std::string{transfer->errorText}
                                                  : std::string{curl_easy_strerror(result)};
  }
  pending_.push_back(std::move(done));

  // Copied because the erase destroys the Transfer that holds it.
  const TransferId id = transfer->id;
  curl_multi_remove_handle(multi_.get(), easy);
  transfers_.erase(id);
}

void CurlTransport::poll(double /*nowMs*/, std::vector<TransportEvent>& events) {
  if (multi_) {
    int running = 0;
    // Does whatever is possible without waiting and returns, so transfers advance only as often as
    // poll is called.
    curl_multi_perform(multi_.get(), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
      // The handle and result are passed by value because finish removes the handle, after which
      // the message is no longer valid.
      if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
  }
  // Appends to what the caller already has. This also runs without a multi handle, so that
  // refusals from start still come out.
  for (TransportEvent& event : pending_) events.push_back(std::move(event));
  pending_.clear();
}

}  // namespace

std::unique_ptr<HttpTransport> makeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace platform
