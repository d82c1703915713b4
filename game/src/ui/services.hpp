#pragma once
// What the UI toolkit borrows from the app. Every service exists before the toolkit and
// outlives it, so none is optional: a process without sound gets the null audio.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "platform/device/alerts.hpp"
#include "platform/runtime.hpp"
#include "services/audio.hpp"
#include "services/game_keys.hpp"

namespace vostrel::ui {

struct Services {
  platform::Runtime& runtime;
  assets::AssetManager& assets;
  platform::device::Alerts& alerts;  // the device's own alerts, for the native dialogs
  Random& random;                    // the cosmetic stream (the spinner's flicker draws from it)
  dorvex::Audio& audio;
  GameKeys& keys;              // the back and enter keys' traps
  bool developerMode = false;  // the build info's `dev`: alerts show records as their dump
};

}  // namespace vostrel::ui
