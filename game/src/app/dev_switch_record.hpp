#pragma once
// The process's current build info: the record made at launch, whose developer switches the
// debug menu replaces while the game runs. It lives as long as the process, so a reboot of the
// game keeps the switches and only a new start of the application clears them (they are never
// saved). The switches' readers that must see an edit at once (the game clock, the battle
// weather, the teams and characters, the battle's switches) ask it at each use.
#include <utility>

#include "core/dev_switches.hpp"
#include "core/info.hpp"

namespace vostrel::app {

class DevSwitchRecord {
 public:
  explicit DevSwitchRecord(BuildInfo launched) : info_(std::move(launched)) {}

  const BuildInfo& info() const { return info_; }
  const DevSwitches& switches() const { return info_.switches; }
  // The new record, made from the current one with DevSwitches::with.
  void replace(DevSwitches switches) { info_.switches = std::move(switches); }

 private:
  BuildInfo info_;
};

}  // namespace vostrel::app
