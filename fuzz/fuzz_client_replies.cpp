// The game-server client against a server answering anything, on the fake transport and the
// stepped loop clock.
//
// The first byte picks the exchange (bit 0: account creation, else a service request) and
// whether the debug log is on (bit 1). The rest is the server's script: replies separated by
// 0xFF, each a status byte and a body (unfolded, see fuzz_support.hpp). The server answers
// the requests in turn, and the last reply for ever after, as a server stuck in one answer.
// The notice handlers send the request again the first few times and then hold it, as a
// player who stops tapping.
//
// Whatever the script, the callback runs at most once, no error escapes to the loop, and
// unless a notice holds the request, the client gives up within a bounded time and then
// sends nothing more.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "fuzz_game_support.hpp"
#include "fuzz_support.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "platform/net/fake_transport.hpp"
#include "platform/net/http.hpp"
#include "platform/runtime.hpp"
#include "services/server_client/client.hpp"
#include "services/server_client/synctime.hpp"

namespace {

using platform::Json;
using vostrel::fuzz::check;
namespace pelkora = vostrel::pelkora;

constexpr std::uint8_t kAccountBit = 1;
constexpr std::uint8_t kDebugLogBit = 2;
constexpr char kReplySeparator = '\xff';
constexpr std::size_t kMaxReplies = 64;
// Resends the two notice handlers grant between them before they hold the request.
constexpr int kNoticeResends = 6;
// Long past every bounded way of ending: challenges, clock corrections and failures with their
// delays, a reply held until the exchange's limit, each notice resend starting them afresh.
constexpr double kGiveUpWithinMs = 240000;
// How long a finished exchange is watched for anything it should not do any more: past the
// delay before a failed attempt is sent again.
constexpr double kQuietAfterMs = 2500;
constexpr int kFramesPerCheck = 30;
constexpr double kSecondMs = 1000;
constexpr std::int64_t kDeviceStartSeconds = 1766258616;


pelkora::ClientOptions clientOptions(bool account, bool debugLog) {
  pelkora::ClientOptions options;
  options.host = "game.test";
  options.port = "20020";
  options.password = vostrel::Secret("5C0E7A21-94B3-4D6F-A8E2-3B1F0C9D7E64");
  options.meta = {{"appId", "com.example.fuzz"}, {"version", 3.7}, {"os", "Android"},
                  {"lang", "en"}, {"client", "fuzz-1"}};
  if (debugLog) options.debugLog = pelkora::DebugLog{.on = true, .sink = [](const auto&) {}};
  if (!account) {
    options.id = 7;
    options.uuid = "6946F7B8-1A2B-3C44-5D6E-8F0011223344";
  }
  return options;
}

platform::FakeReply replyOf(std::string_view piece) {
  vostrel::fuzz::Input input(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
  const std::uint8_t status = input.byte();
  platform::FakeReply reply;
  reply.body = vostrel::fuzz::unfold(input.rest());
  constexpr int kStatuses[] = {200, 200, 200, 200, 200, 200, 503, 500, 404, 401, 302};
  constexpr std::size_t kStatusCount = std::size(kStatuses);
  if (status % (kStatusCount + 1) == kStatusCount) {
    reply.failure = platform::HttpError::Network;
  } else {
    reply.status = kStatuses[status % (kStatusCount + 1)];
  }
  return reply;
}

struct Run {
  std::vector<platform::FakeReply> script;
  std::size_t requests = 0;
  int calls = 0;
  bool held = false;  // a notice handler kept the request
  std::vector<std::string> errors;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t options = input.byte();
  Run run;
  while (!input.empty() && run.script.size() < kMaxReplies)
    run.script.push_back(replyOf(input.piece(kReplySeparator)));
  if (run.script.empty()) run.script.push_back(platform::FakeReply{});

  const auto previous = platform::setUnhandledErrorHandler(
      [&run](const platform::UnhandledError& error) { run.errors.push_back(error.message); });

  // Each input starts on a whole second of the loop, so that it runs the same whenever it comes.
  platform::Runtime& runtime = vostrel::fuzz::headlessLoop();
  runtime.advance(std::ceil(runtime.now() / kSecondMs) * kSecondMs + kSecondMs - runtime.now());
  const double startMs = runtime.now();
  const auto elapsed = [&runtime, startMs] { return runtime.now() - startMs; };

  auto transport = std::make_unique<platform::FakeTransport>();
  transport->setResponder([&run](const platform::TransportRequest&) {
    const std::size_t at = std::min(run.requests, run.script.size() - 1);
    ++run.requests;
    return std::optional<platform::FakeReply>(run.script[at]);
  });
  platform::Http http(std::move(transport));
  const auto pump = runtime.services.add([&http](double now) { http.update(now); });
  pelkora::SyncClock clock([&elapsed] {
    return kDeviceStartSeconds + static_cast<std::int64_t>(std::floor(elapsed() / kSecondMs));
  });
  vostrel::Random requestIds(vostrel::seedFromTime(kDeviceStartSeconds));
  auto client = std::make_unique<pelkora::Client>(
      pelkora::ClientContext{.http = http,
                             .timers = runtime.timers(),
                             .events = runtime.events(),
                             .clock = clock,
                             .random = requestIds,
                             .deviceId = "fuzz-device"});
  const bool account = options & kAccountBit;
  client->init(clientOptions(account, options & kDebugLogBit));

  int noticeResends = 0;
  const auto notice = [&run, &noticeResends](pelkora::Client::Resend resend) {
    if (noticeResends++ < kNoticeResends) {
      resend();
    } else {
      run.held = true;
    }
  };
  client->setMaintenanceHandler(notice);
  client->setNewClientVersionHandler(notice);

  const pelkora::Callback callback = [&run](const pelkora::Outcome&) { ++run.calls; };
  if (account) {
    client->createAccount(Json::object({{"from", "fuzz"}}), callback);
  } else {
    client->request("user", "sync", Json::object({{"a", 1}}), callback);
  }

  while (run.calls == 0 && !run.held && elapsed() < kGiveUpWithinMs)
    runtime.stepFrames(kFramesPerCheck);
  if (!run.held) {
    check(run.calls == 1, "the client gives up on a server that never answers plainly");
    const std::size_t requestsAtEnd = run.requests;
    runtime.advance(kQuietAfterMs);
    check(run.requests == requestsAtEnd, "an ended exchange sends nothing more");
    check(!client->pending(), "an ended exchange leaves the client free");
  }
  check(run.calls <= 1, "the callback runs at most once");
  check(run.errors.empty(), "no error escapes to the loop");

  // What is left of the exchange goes with the client, and the loop, kept for the next input,
  // drops it: ended timers over two frames, the client's resume listener when its list is next
  // changed. So every input frees what it took and leak checks stay rare.
  client.reset();
  runtime.services.remove(pump);
  runtime.events().system.remove(0);
  runtime.stepFrames(2);
  platform::setUnhandledErrorHandler(previous);
  return 0;
}
