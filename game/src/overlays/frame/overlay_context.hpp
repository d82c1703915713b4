#pragma once
// What an overlay built in the frame uses. The overlay's factory captures one when the overlay
// is registered and hands it to every showing; the frame reads everything through it.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "model/game.hpp"
#include "nav/full_screen_overlay.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/device/camera.hpp"
#include "platform/device/compass.hpp"
#include "platform/device/qr_scanner.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/particles/particles.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "services/server_client/client.hpp"
#include "text/kit.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

struct OverlayContext {
  Game& game;                              // navigation and the player's facts
  ui::Ui& ui;                              // touches, dialogs and web pages
  fx::Effects& effects;                    // the rank-up hint's arrow
  assets::AssetManager& assets;            // the window's pictures
  Random& random;                          // the flicker of the neon labels
  platform::KeyboardFocus& keyboardFocus;  // closed when the overlay leaves
  platform::device::UrlOpener& urls;       // the device's browser
  pelkora::Client& client;  // the site's addresses, and the requests sent without a shield
  nav::CollectorHooks collector{};         // the full-screen overlays' garbage collector
  platform::Particles* particles = nullptr;  // the process's; none: no particle effects
  // The story bits' and the tutorial cards' bitmap texts (their key traps are the ui's);
  // none: story bits close at once.
  typeloom::BitmapTextKit* kit = nullptr;
  platform::device::QrScanner* qrScanner = nullptr;  // the device's; none: no code is read
  // The radar's camera view: the live image, the heading and the tilt; none: the view shows no
  // image, or stays unturned.
  platform::device::CameraService* camera = nullptr;
  platform::device::CompassService* compass = nullptr;
  platform::device::AccelerometerService* accelerometer = nullptr;
};

}  // namespace vostrel::overlays
