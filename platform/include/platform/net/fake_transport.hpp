#pragma once
// A transport that answers from a script, for tests of code that talks HTTP. Time is the time
// Http passes to poll: a reply's delay runs from the update that started its request, so on the
// stepped clock nothing arrives before its delay has passed, and then all of it at once.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_transport.hpp"

namespace platform {

struct FakeReply {
  int status = 200;
  HttpHeaders headers{};
  std::string body{};
  double delayMs = 0;
  // Not None: the transfer fails with it at the delay instead of answering.
  HttpError failure = HttpError::None;
  // With a failure: the head and this many bytes of the body arrive first, as when the
  // connection drops midway.
  std::optional<std::size_t> failAfterBytes{};
  // > 0: the body arrives in pieces of this size (a Progress event each for downloads).
  std::size_t chunkBytes = 0;
};

class FakeTransport final : public HttpTransport {
 public:
  // Decides the reply of one request; nullopt leaves it unanswered.
  using Responder = std::function<std::optional<FakeReply>(const TransportRequest&)>;

  // Queued replies answer requests in the order they start; when none is queued the responder
  // decides; with neither, a request waits until it is cancelled or times out.
  void enqueue(FakeReply reply) { queued_.push_back(std::move(reply)); }
  void setResponder(Responder responder) { responder_ = std::move(responder); }

  // Every request started, in order; and the ids cancelled.
  const std::vector<TransportRequest>& started() const { return started_; }
  const std::vector<TransferId>& cancelled() const { return cancelled_; }
  // Transfers started and neither finished nor cancelled.
  std::size_t activeCount() const { return active_.size(); }

  void start(TransferId id, TransportRequest request) override;
  void cancel(TransferId id) override;
  void poll(double nowMs, std::vector<TransportEvent>& events) override;

 private:
  struct Active {
    std::optional<FakeReply> reply;  // nullopt: never answers
    std::optional<double> dueMs;     // set by the first poll after the start
  };
  void deliver(TransferId id, const FakeReply& reply, std::vector<TransportEvent>& events);

  std::vector<FakeReply> queued_;
  Responder responder_;
  std::vector<TransportRequest> started_;
  std::vector<TransferId> cancelled_;
  std::map<TransferId, Active> active_;
};

}  // namespace platform
