#pragma once
// What the UI toolkit borrows from the app. The sound cues and the key traps come later than
// the toolkit (with the Game object's setup), so they may be null: without cues nothing
// sounds, and without key traps the dialogs work by touch alone.
#include "assets/asset_manager.hpp"
#include "services/audio.hpp"
#include "services/game_keys.hpp"
#include "platform/device/alerts.hpp"
#include "platform/runtime.hpp"
#include "core/random.hpp"

namespace vostrel::ui {

struct Services {
  platform::Runtime& runtime;
  assets::AssetManager& assets;
  platform::device::Alerts& alerts;  // the device's own alerts, for the native dialogs
  Random& random;                    // the game's generator (the spinner's flicker draws from it)
  dorvex::Audio* cues = nullptr;
  GameKeys* keys = nullptr;
};

}  // namespace vostrel::ui
