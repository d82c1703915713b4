#pragma once
// The developer's debug menu: in developer builds with the debug-menu switch on, a small "D"
// button near the bottom-left corner, on the stage outside any scene, whose tap opens the
// overlay "debugMenu". The title and the home map start it; a screen that started it finishes
// it when it exits. It also times the battles, for the battle's clear-time alert.
#include <string>

namespace vostrel {
class Game;
}

namespace vostrel::nav {

class DebugMenuCtrl {
 public:
  virtual ~DebugMenuCtrl() = default;
  // Builds the button and the menu's entries, unless they stand already.
  virtual void start(Game& game) = 0;
  // Takes them away, so that start may build them again.
  virtual void finish() = 0;
  // A battle of that mission has begun.
  virtual void sendMissionStart(const std::string& /*sid*/) {}
  // A battle of that mission has ended: its length in seconds, or 0 when the last battle begun
  // was another one (or none).
  virtual double sendMissionEnd(const std::string& /*sid*/) { return 0; }
  // Whether the battle shows its clear time when it ends.
  virtual bool isDispMissionClearTime() const { return false; }
};

// Every other build: no button, no menu.
class NullDebugMenuCtrl final : public DebugMenuCtrl {
 public:
  void start(Game&) override {}
  void finish() override {}
};

}  // namespace vostrel::nav
