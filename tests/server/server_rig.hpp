#pragma once
// What the server's tests share: a scratch folder, a clock the test steps, options with a key
// the test makes up, and a transport that hands a peer's exchanges straight to a GameServer.
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <variant>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"
#include "protocol/proofs.hpp"
#include "server/game_server.hpp"
#include "server/server_options.hpp"
#include "server_peer/signed_peer.hpp"

namespace vostrel::server::testing {

// Any GUID-shaped text serves; it is the game client tests' key too.
inline const std::string kKey = "5C0E7A21-94B3-4D6F-A8E2-3B1F0C9D7E64";
// The private key the tests' desktop networks and store sign with (any 32 bytes serve); the
// tests' servers check with its public half. Never the developer key.
inline const std::string kProofSeed =
    "1b0e6f3a9c4d2e7f8a5b6c1d0e9f8a7b6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f";
inline std::string proofPublicKey() { return protocol::proofPublicKey(kProofSeed).value(); }

// 2025-12-20, with a sub-second part the client's clock keeps.
inline constexpr std::int64_t kStartMs = 1766258616250;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() /
            ("vostrel-server-test-" + std::to_string(entropy()) + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class SteppedClock {
 public:
  ServerClock clock() const {
    return [ms = ms_] { return ms->load(); };
  }
  std::function<std::int64_t()> peerClock() const { return clock(); }
  void step(std::int64_t by) { *ms_ += by; }
  std::int64_t now() const { return ms_->load(); }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> ms_ =
      std::make_shared<std::atomic<std::int64_t>>(kStartMs);
};

struct LogLines {
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  LogSink sink() const {
    return [lines = lines, mutex = mutex](LogLevel level, std::string_view line) {
      std::lock_guard lock(*mutex);
      lines->push_back(std::string(level == LogLevel::Warn    ? "WARN "
                                   : level == LogLevel::Error ? "ERROR "
                                                              : "INFO ") +
                       std::string(line));
    };
  }
  std::vector<std::string> all() const {
    std::lock_guard lock(*mutex);
    return *lines;
  }
  bool has(std::string_view text) const {
    for (const auto& line : all()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

inline ServerOptions testOptions(const ScratchFolder& folder, const SteppedClock& clock,
                                 const LogLines& log = {}) {
  ServerOptions options;
  options.clock = clock.clock();
  options.seed = 7;
  options.key = SharedKey(kKey);
  options.proofKey = proofPublicKey();
  options.database = folder.path() / "records.db";
  options.log = log.sink();
  return options;
}

// A peer's exchanges handed to the server on the caller's thread, no socket between.
inline server_peer::PeerSend directSend(GameServer& server) {
  return [&server](const server_peer::PeerExchange& exchange)
             -> std::optional<server_peer::PeerReply> {
    HttpIn in{.method = exchange.method, .path = exchange.target, .query = {},
              .body = exchange.body};
    if (const std::size_t mark = in.path.find('?'); mark != std::string::npos) {
      in.query = in.path.substr(mark + 1);
      in.path.resize(mark);
    }
    const HttpOut out = server.handle(in);
    if (out.drop) return std::nullopt;
    return server_peer::PeerReply{out.status, out.body};
  };
}

inline platform::Json decoded(const std::string& text) {
  auto value = platform::decodeJson(text);
  if (auto* json = std::get_if<platform::Json>(&value)) return *json;
  return platform::Json();
}

}  // namespace vostrel::server::testing
