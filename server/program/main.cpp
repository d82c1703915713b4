// vostrel_server: the local game server on 127.0.0.1, for playing and testing on one machine.
//
//   vostrel_server --db FILE [--port N] [--data DIR] [--tables DIR] [--dev] [--log]
//                  [--min-version V]
//
// It reads the shared key through the game's settings (api.apiKey: the settings files, then
// VOSTREL_API_API_KEY) and never prints it; the public key that checks the desktop networks'
// and store's proofs likewise (server.desktopProofKey, VOSTREL_SERVER_DESKTOP_PROOF_KEY). Once it listens it prints "listening
// 127.0.0.1:PORT" (port 0 lets the system pick one). SIGINT or SIGTERM stop it; the records
// are in the database after every answered request.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "platform/device/env_vars.hpp"
#include "server/local_server.hpp"

namespace {

namespace fs = std::filesystem;
using vostrel::server::LocalServer;
using vostrel::server::LogLevel;
using vostrel::server::ServerOptions;

constexpr int kDefaultPort = 20020;
constexpr int kMaxPort = 65535;
constexpr int kUsageExit = 2;
// The public half of the game's services.desktop.proofKey.
constexpr std::string_view kProofKeySetting = "server.desktopProofKey";

constexpr std::string_view kUsage =
    "usage: vostrel_server --db FILE [options]\n"
    "  --db FILE          the records (an SQLite file, made when missing)\n"
    "  --port N           the port on 127.0.0.1 (default 20020; 0: the system picks one)\n"
    "  --data DIR         specs.json, missions.json, images.json, assets/, topBanner.png to hand out\n"
    "  --tables DIR       the game's tables, for the achievement rewards (default: its data/spec)\n"
    "  --dev              answer the developer actions too\n"
    "  --log              print a line for every request\n"
    "  --min-version V    tell clients below version V to update\n"
    "  --help             print this and quit\n";

struct Arguments {
  ServerOptions options;
  int port = kDefaultPort;
  bool logRequests = false;
};

fs::path resourceDir() {
  if (const char* dir = std::getenv("VOSTREL_RESOURCES")) return dir;
  return VOSTREL_DATA_DIR;
}

std::optional<int> portOf(std::string_view text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc{} || end != text.data() + text.size() || port < 0 || port > kMaxPort) {
    return std::nullopt;
  }
  return port;
}

int usageError(const std::string& why) {
  std::cerr << "vostrel_server: " << why << "\n" << kUsage;
  return kUsageExit;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  args.options.tablesFolder = resourceDir() / "spec";
  const std::vector<std::string_view> given(argv + 1, argv + argc);
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string_view arg = given[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= given.size()) return std::nullopt;
      return std::string(given[++i]);
    };
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--dev") {
      args.options.developer = true;
    } else if (arg == "--log") {
      args.logRequests = true;
    } else if (arg == "--port" || arg == "--db" || arg == "--data" || arg == "--tables" ||
               arg == "--min-version") {
      const auto text = value();
      if (!text) return usageError(std::string(arg) + " needs a value");
      if (arg == "--port") {
        const auto port = portOf(*text);
        if (!port) return usageError("--port needs a number from 0 to 65535, not \"" + *text + "\"");
        args.port = *port;
      } else if (arg == "--db") {
        args.options.database = *text;
      } else if (arg == "--data") {
        args.options.dataFolder = *text;
      } else if (arg == "--tables") {
        args.options.tablesFolder = *text;
      } else {
        double version = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), version);
        if (error != std::errc{} || end != text->data() + text->size()) {
          return usageError("--min-version needs a number, not \"" + *text + "\"");
        }
        args.options.minimumVersion = version;
      }
    } else {
      return usageError("unknown option \"" + std::string(arg) + "\"");
    }
  }
  if (args.options.database.empty()) return usageError("--db is missing");

  const vostrel::Settings settings = vostrel::Settings::load(vostrel::defaultSettingsSources(
      resourceDir(), !vostrel::kReleaseBuild, platform::device::processEnvironment()));
  args.options.key = vostrel::server::SharedKey(settings.secret(vostrel::setting::kApiKey).reveal());
  if (args.options.key.empty()) {
    std::cerr << "vostrel_server: no shared key: set api.apiKey in the settings or "
                 "VOSTREL_API_API_KEY\n";
    return 1;
  }
  if (settings.has(kProofKeySetting)) args.options.proofKey = settings.text(kProofKeySetting);
  if (args.options.proofKey.empty()) {
    std::cerr << "vostrel_server: no " << kProofKeySetting
              << ": no game-network id, social token or receipt will be taken\n";
  }
  const bool logRequests = args.logRequests;
  args.options.log = [logRequests](LogLevel level, std::string_view line) {
    if (level == LogLevel::Info && !logRequests) return;
    const char* tag = level == LogLevel::Error ? "ERROR" : level == LogLevel::Warn ? "WARN" : "INFO";
    std::cerr << tag << "\t" << line << "\n";
  };

  // The signals are taken by one thread that waits for them, so that stopping runs as ordinary
  // code; every other thread inherits the blocked set.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::optional<LocalServer> server;
  try {
    if (const fs::path folder = args.options.database.parent_path(); !folder.empty()) {
      fs::create_directories(folder);
    }
    server.emplace(std::move(args.options), args.port);
  } catch (const std::exception& error) {
    std::cerr << "vostrel_server: " << error.what() << "\n";
    return 1;
  }
  std::cout << "listening 127.0.0.1:" << server->port() << std::endl;

  std::thread waiter([&server, &stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server->stop();
  });
  server->wait();
  // wait() returns only after stop(), which only the waiter calls.
  waiter.join();
  return 0;
}
