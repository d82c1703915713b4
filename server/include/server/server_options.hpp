#pragma once
// What the local game server is made with: its clock, seed and shared key, where its data and
// records live, and the developer and test switches. Nothing here is read from the process:
// the program fills it from its command line and the game's settings, tests make their own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vostrel::server {

// The shared API key. It has no stream operator and no conversion, so it cannot reach a log
// line by accident; the digests call reveal().
class SharedKey {
 public:
  SharedKey() = default;
  explicit SharedKey(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

// Server time in Unix milliseconds.
using ServerClock = std::function<std::int64_t()>;
std::int64_t systemMilliseconds();

enum class LogLevel { Info, Warn, Error };
// One line of the server's log: every request in a line, skipped entries, failures. Lines hold
// no key, token, uuid, signature, challenge answer or body.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// How far a client's clock may be off before it is told the time; one correction suffices.
inline constexpr std::int64_t kClockToleranceMs = 60000;
// A request body past this is refused with 413 before it is read.
inline constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// Tokens are issued for a day; none outlives the process.
inline constexpr std::int64_t kTokenLifetimeMs = 24 * 60 * 60 * 1000;
// Answered request ids kept per account, with their replies, once they are past the clock
// window: inside it every one is kept, so that a copy of a request is never run twice.
inline constexpr int kAnsweredKept = 32;

struct ServerOptions {
  ServerClock clock = systemMilliseconds;
  // With a seed, tokens and nonces come from a generator seeded with it, so that the same
  // requests get the same replies byte for byte; without, from the system's secure source.
  std::optional<std::uint64_t> seed{};
  SharedKey key{};
  // The public key (64 hexadecimal digits) that checks what the desktop's game network, social
  // network and store prove: the game signs with the private key of the pair. Without one no
  // game-network id, social token or receipt is taken.
  std::string proofKey{};
  // The records: an SQLite file (made when missing).
  std::filesystem::path database{};
  // Optional: specs.json and missions.json (the game-data bundles), images.json (the image
  // lists, else []), topBanner.png (the top banner picture, else 404).
  std::filesystem::path dataFolder{};
  // Optional: the game's shipped tables (data/spec), whose achievement and daily-challenge
  // rewards win over the ones a client sends; a specs.json bundle's tables win over them.
  std::filesystem::path tablesFolder{};
  // Answers the developer-only actions too.
  bool developer = false;
  // A client below this version is told to update.
  std::optional<double> minimumVersion{};
  // The `country` of a new account.
  std::string country = "GB";
  LogSink log{};
};

}  // namespace vostrel::server
