#pragma once
// The root of the application: the target of every system event (the platform's, forwarded by
// the entry point, and the game's own pause, unpause, save and reboot), the holder of the
// current game, the start-up that runs at launch and on every reboot, and the failure mark.
// Nothing is drawn into it, so it is no display object here. It outlives every reboot.
#include <functional>
#include <string>
#include <utility>

#include "platform/events.hpp"
#include "platform/signal.hpp"

namespace vostrel {

class Game;  // the game model

class Root {
 public:
  Root() = default;
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  // The current game; null before the first application start, so a dialog shown then works
  // by touch alone and leaves the keys alone. The entry point owns the game and clears this
  // before the game goes.
  Game* game() const { return game_; }
  void setGame(Game* game) { game_ = game; }

  // The start-up: run once at launch and again on every reboot.
  void setInit(std::function<void()> init) { init_ = std::move(init); }
  // Runs the start-up; false when none is set.
  bool init();

  // Set by the first unhandled error and never cleared. Answers true only for that first one,
  // which alone is acted on.
  bool markFailure();
  bool hadFailure() const { return hadFailure_; }

  // System events reach the handler registered here; a reboot removes it and the next start-up
  // registers a new one.
  platform::Signal<void(const platform::SystemEvent&)> system{"system event handler"};
  void dispatchSystem(std::string type, std::string url = {});

 private:
  Game* game_ = nullptr;
  std::function<void()> init_;
  bool hadFailure_ = false;
};

// The one root, made on first use (the entry point's very first act).
Root& root();

}  // namespace vostrel
