#pragma once
// A developer's overlay opened straight after the login (--overlay NAME [--overlay-params JSON]):
// once the game is logged in and no scene change is under way, the named overlay opens through
// the Game, over whatever scene stands, with the parameters as its record. It opens once per
// run of the program. A name the game registered no overlay under, and parameters that are not
// a JSON object, are logged as ERROR lines and open nothing.
#include <functional>
#include <optional>
#include <string>

#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "ui/ui.hpp"

namespace vostrel::dev {

// What the command line asked for, as given.
struct DevOverlayAsk {
  std::string name;
  std::optional<std::string> params{};  // JSON text; none: no parameters
};

// Why the command line's --overlay cannot run in this build ("" when it can).
std::string checkDevOverlay(bool releaseBuild);

// The parameters record of `params`: {} for none; nothing, with an ERROR logged, for a text
// that is not a JSON object.
std::optional<platform::Json> devOverlayParams(const std::optional<std::string>& params);

struct DevOverlayUses {
  platform::Runtime& runtime;
  // The current game; null while there is none (before the start, during a reboot).
  std::function<Game*()> game;
  // The screens that game registered; null while there is none.
  std::function<const nav::ScreenRegistry*()> screens;
  const platform::SceneManager& scenes;
  const ui::Ui& ui;  // the scene change's shield
};

class DevOverlayOpener {
 public:
  DevOverlayOpener(DevOverlayAsk ask, DevOverlayUses uses);
  DevOverlayOpener(const DevOverlayOpener&) = delete;
  DevOverlayOpener& operator=(const DevOverlayOpener&) = delete;

  // Opened, or refused: nothing more will happen.
  bool finished() const { return finished_; }

 private:
  void onFrame();
  bool ready(const Game& game) const;
  void open(Game& game);

  std::string name_;
  std::optional<platform::Json> params_;
  DevOverlayUses uses_;
  bool finished_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dev
