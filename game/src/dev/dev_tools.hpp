#pragma once
// The developer tools the process keeps, in developer builds only: the player's account id,
// which the console and the debug menu show and send with their requests, and, with the log
// view on, the on-screen console, the routing of the log into it, the performance meter and
// the layout guides, all kept above every scene and overlay. Reboots of the game keep them.
//
// Release builds compile none of the console and the meter: init and the console's calls do
// nothing there.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include "core/info.hpp"
#include "platform/display/group.hpp"
#include "platform/runtime.hpp"

namespace vostrel::dev {

class Console;
class PerformanceMeter;

struct DevToolsUses {
  platform::Runtime& runtime;
  std::function<std::tm()> localNow;  // stamps the console's lines
  std::function<std::size_t()> textureBytes;
};

class DevTools {
 public:
  DevTools();
  ~DevTools();
  DevTools(const DevTools&) = delete;
  DevTools& operator=(const DevTools&) = delete;

  void setPlayerId(std::int64_t id) { playerId_ = id; }
  // Nothing until a game with an account told it.
  const std::optional<std::int64_t>& playerId() const { return playerId_; }

  // Once per process: the guides (drawn when `devLayout` is on), the console with its button
  // at the top-left, the log routed into it, the meter halfway down the left edge, and a frame
  // listener raising the guides, the meter and the console in that order. Later calls do
  // nothing.
  DevTools& init(DevToolsUses uses, const BuildInfo& info);
  // Nothing before init.
  void showConsole();
  void hideConsole();

  // Null before init (and in release builds).
  Console* console() const;
  PerformanceMeter* meter() const;
  platform::Group* guides() const;

 private:
  struct Tools;
  std::optional<std::int64_t> playerId_;
  std::unique_ptr<Tools> tools_;
};

}  // namespace vostrel::dev
