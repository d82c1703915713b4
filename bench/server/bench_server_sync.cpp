// The local game server under the login sync: eight threads, one account each, send signed
// "user" "sync" requests over keep-alive connections to a server with its records in a file.
// Reported: answered syncs a second (the target is 18000), failures (must be 0), and whether
// every answered change is in the records (applied = answered).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "platform/json.hpp"
#include "server/local_server.hpp"
#include "server_peer/signed_peer.hpp"

namespace {

using platform::Json;
using vostrel::server::LocalServer;
namespace peer = vostrel::server_peer;

constexpr int kThreads = 8;
// Any GUID-shaped text: the benchmark's own key.
const std::string kKey = "0B7E5C21-3F4A-4D6E-9A81-C2D3E4F5A6B7";

std::int64_t wallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct Shared {
  Shared() {
    std::random_device entropy;
    folder = std::filesystem::temp_directory_path() /
             ("vostrel-server-bench-" + std::to_string(entropy()));
    std::filesystem::create_directories(folder);
    vostrel::server::ServerOptions options;
    options.key = vostrel::server::SharedKey(kKey);
    options.database = folder / "records.db";
    server = std::make_unique<LocalServer>(options);
  }
  ~Shared() {
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
  std::unique_ptr<LocalServer> server;
};

Shared& shared() {
  static Shared instance;
  return instance;
}

void BM_SignedSyncs(benchmark::State& state) {
  LocalServer& server = *shared().server;
  // Google Benchmark runs the function more than once: every run's clients are new accounts.
  static std::atomic<std::uint64_t> clients{0};
  peer::SignedPeer client(peer::httpSend(server.port()), kKey, wallMs, ++clients);
  const peer::PeerOutcome made = client.createAccount();
  const peer::PeerOutcome first = client.request("user", "sync", Json::object());
  if (!made.answered() || !first.answered()) {
    const std::string why = "no account: statuses " + std::to_string(made.status) + ", " +
                            std::to_string(first.status);
    state.SkipWithError(why.c_str());
    return;
  }
  std::int64_t answered = 0;
  std::int64_t failures = 0;
  for (auto _ : state) {
    const std::int64_t next = answered + 1;
    const peer::PeerOutcome out = client.request(
        "user", "sync",
        {{"tutorial", {{"bench:" + std::to_string(next % 16), next % 2 == 0}}},
         {"progress", {{"bench", {{"c", next}, {"l", wallMs()}}}}}});
    if (out.answered() &&
        out.reply["result"]["player"]["progress"]["m"]["bench"]["c"] == Json(next)) {
      answered = next;
    } else {
      ++failures;
    }
  }
  const auto record = server.game().playerRecord(client.id());
  const bool applied =
      record && (*record)["progress"]["m"]["bench"].value("c", std::int64_t{0}) == answered;
  state.counters["syncs"] = benchmark::Counter(static_cast<double>(answered),
                                               benchmark::Counter::kIsRate);
  state.counters["failures"] = benchmark::Counter(static_cast<double>(failures));
  state.counters["applied_is_answered"] =
      benchmark::Counter(applied ? 1.0 : 0.0, benchmark::Counter::kAvgThreads);
}

BENCHMARK(BM_SignedSyncs)->Threads(kThreads)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
