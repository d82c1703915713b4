/*
 * Plays scripted HTTP replies in place of a network. start pairs a transfer with a reply, poll
 * picks the transfers whose delay has passed, and deliver turns one reply into its whole run of
 * events at once. Queued replies are used up before the responder is asked, and a transfer that
 * gets neither stays active without events until it is cancelled.
 */
#include "platform/net/fake_transport.hpp"

#include <algorithm>
#include <utility>

#include "platform/guard.hpp"

namespace platform {

void FakeTransport::start(TransferId id, TransportRequest request) {
  Active active;
  if (!queued_.empty()) {
    active.reply = std::move(queued_.front());
    queued_.erase(queued_.begin());
  } else if (responder_) {
    active.reply = guarded("fake http responder", [&] { return responder_(request); });
  }
  started_.push_back(std::move(request));
  active_[id] = std::move(active);
}

void FakeTransport::cancel(TransferId id) {
  if (active_.erase(id) != 0) cancelled_.push_back(id);
}

void FakeTransport::poll(double nowMs, std::vector<TransportEvent>& events) {
  std::vector<TransferId> due;
  for (auto& [id, active] : active_) {
    if (!active.reply) continue;
    // The delay runs from the first poll that sees the transfer, as start is given no time: a 50
    // ms delay first polled at 1000 falls due at 1050.
    if (!active.dueMs) active.dueMs = nowMs + active.reply->delayMs;
    if (nowMs >= *active.dueMs) due.push_back(id);
  }
  // Erasing waits for this second loop, since it would invalidate the iterator of the loop above.
  for (TransferId id : due) {
    const auto it = active_.find(id);
    const FakeReply reply = std::move(*it->second.reply);
    active_.erase(it);
    deliver(id, reply, events);
  }
}

void FakeTransport::deliver(TransferId id, const FakeReply& reply,
                            std::vector<TransportEvent>& events) {
  const bool fails = reply.failure != HttpError::None;
  // Without a byte count the failure comes before any head, so Done is the sole event.
  if (fails && !reply.failAfterBytes) {
    TransportEvent done;
    done.id = id;
    done.error = reply.failure;
    done.message = "scripted failure";
    events.push_back(std::move(done));
    return;
  }

  TransportEvent head;
  head.type = TransportEvent::Type::Head;
  head.id = id;
  head.status = reply.status;
  head.headers = reply.headers;
  head.expectedBytes = static_cast<std::int64_t>(reply.body.size());
  events.push_back(std::move(head));

  const std::size_t sent =
      fails ? std::min(*reply.failAfterBytes, reply.body.size()) : reply.body.size();
  // With chunkBytes 4, a 10-byte body arrives as pieces of 4, 4 and 2.
  const std::size_t piece =
      reply.chunkBytes > 0 ? reply.chunkBytes : std::max<std::size_t>(sent, 1);
  for (std::size_t offset = 0; offset < sent; offset += piece) {
    TransportEvent data;
    data.type = TransportEvent::Type::Data;
    data.id = id;
    data.data = reply.body.substr(offset, std::min(piece, sent - offset));
    events.push_back(std::move(data));
  }

  TransportEvent done;
  done.id = id;
  if (fails) {
    done.error = reply.failure;
    done.message = "scripted failure after " + std::to_string(sent) + " bytes";
  }
  events.push_back(std::move(done));
}

}  // namespace platform
