// The V-Radar map's camera mode: the camera view opened in the map area's place, enlarged to
// the whole screen over a backdrop, closed again; and going into the encounter it was aimed at.
#include <memory>
#include <utility>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "overlays/radar/vradar_map_overlay.hpp"
#include "platform/runtime.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using platform::Property;

constexpr const char* kUnitSetting = "celsius";
constexpr double kGrungeAlpha = 0.5;
constexpr double kBlackAlpha = 0.2;

}  // namespace

// The step is read off two fields: no `camera_` opens, `camera_` without `fullCamera_` enlarges,
// both together close. A refused opening leaves `camera_` empty, so the next tap tries to open
// again.
void VRadarMapOverlay::cameraTapped() {
  if (!camera_) {
    openCamera();
  } else if (!fullCamera_) {
    openFullCamera();
  } else {
    closeCamera();
  }
}

void VRadarMapOverlay::openCamera() {
  // `underFrame` is dereferenced below as the view's parent, so the call ends without it.
  if (camera_ || isClosing() || !underFrame) return;
  if (!briefed()) {
    ui().alertNative(Json(L(kNoTargetsText)));
    return;
  }
  if (platform::device::MapView* map = game().gps().dataMap()) {
    runtime().tweens().to(*map, {{Property::Alpha, 0}}, {.time = kMapFadeMs});
  }
  const OverlayContext& context = uses_.context;
  // Metres unless the player chose otherwise; read once a view.
  const bool metric = game().getSetting(kUnitSetting, true) != false;
  // The target is a callback, so the view gets whichever encounter is briefed when it asks. The
  // last fix is lent by address from a member that stays when the view goes.
  camera_ = std::make_unique<RadarCamera>(
      RadarCameraUses{.runtime = runtime(),
                      .assets = context.assets,
                      .ui = context.ui,
                      .gps = game().gps(),
                      .camera = context.camera,
                      .compass = context.compass,
                      .accelerometer = context.accelerometer,
                      .target = [this] { return briefed(); },
                      .lastFix = &lastFix_,
                      .onEnter = [this] { enterFromCamera(); }},
      // Above the scroll view, so the target mark takes its taps.
      *underFrame, mapCentre(), metric);
}

void VRadarMapOverlay::openFullCamera() {
  if (!camera_ || fullCamera_) return;
  // Set before the backdrop is built, so a second call returns early and can't stack another one.
  fullCamera_ = true;
  platform::Group& front = view();
  const platform::Bounds content = runtime().screenBounds();
  // The backdrop and the enlarged view live in `front`, so the screen's corners are converted to
  // its coordinates. With `front` unscaled at (160, 240), a screen from (0, 0) to (320, 480)
  // becomes (-160, -240) to (160, 240), centred on (0, 0).
  const platform::Point topLeft = front.contentToLocal({content.xMin, content.yMin});
  const platform::Point bottomRight = front.contentToLocal({content.xMax, content.yMax});
  const platform::Bounds screen = platform::Bounds::of(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  const platform::Point centre = screen.centre();

  auto& backdrop = front.add<platform::Group>();
  auto& grunge = uses_.context.assets.newImageRect(backdrop, assets::AssetClass::Base, "grunge",
                                                   screen.width(), screen.height());
  grunge.alpha = kGrungeAlpha;
  auto& black = backdrop.add<platform::Rect>(screen.width(), screen.height());
  black.setFillColor(hexColor(colors::black));
  black.alpha = kBlackAlpha;
  for (platform::DisplayObject* layer : {static_cast<platform::DisplayObject*>(&grunge),
                                         static_cast<platform::DisplayObject*>(&black)}) {
    layer->x = centre.x;
    layer->y = centre.y;
    layer->blendMode = platform::BlendMode::Multiply;
  }
  // Nothing beneath the enlarged view takes a touch.
  backdrop.touch.add([](const platform::TouchEvent&) { return true; });
  backdrop.alpha = 0;
  runtime().tweens().to(backdrop, {{Property::Alpha, 1}}, {.time = kBackdropInMs});
  cameraBackdrop_ = backdrop;

  // The enlarged view's eye comes back through cameraTapped(), which then finds both fields set
  // and closes.
  camera_->enlarge(front, screen,
                   {.nextTarget = [this] { getNextEntry(); }, .eye = [this] { cameraTapped(); }});
}

// Also runs with no view open, from onExit() and onUnpause(), so the view and the backdrop are
// each tested on their own.
void VRadarMapOverlay::closeCamera() {
  fullCamera_ = false;
  if (camera_) {
    camera_->stopListening();
    if (platform::device::MapView* map = game().gps().dataMap()) {
      map->isVisible = true;
      runtime().tweens().to(*map, {{Property::Alpha, 1}}, {.time = kMapFadeMs});
    }
    // Let go at once: the pictures shrink and fade on their own.
    const std::unique_ptr<RadarCamera> going = std::move(camera_);
    // `camera_` is empty from here on; `going` destroys the camera object at the end of the block,
    // after release() has been told where to shrink to.
    const platform::Container* shown = going->hud().view.get();
    // Without a window the view shrinks where it stands, and without a parent the default point is
    // used.
    const platform::Point home =
        underFrame ? underFrame->localToContent(mapCentre())
                   : (shown && shown->parent() ? shown->parent()->localToContent({shown->x, shown->y})
                                               : platform::Point{});
    going->release(home);
  }
  if (platform::Group* backdrop = cameraBackdrop_.get()) {
    // Cleared before the fade, or the backdrop would go on swallowing taps for another 400 ms.
    backdrop->touch.clear();
    runtime().tweens().to(*backdrop, {{Property::Alpha, 0}}, {.time = kBackdropOutMs, .cleanUp = true});
  }
  cameraBackdrop_ = {};
}

void VRadarMapOverlay::updateCamera() {
  if (camera_) game().gps().updateLocation();
}

void VRadarMapOverlay::enterFromCamera() {
  // The 500 ms wait outlasts the 400 ms backdrop fade, so the screen is clear again before the
  // mission is entered.
  closeCamera();
  runtime().timers().start(
      kEnterDelayMs, [this](const platform::TimerEvent&) { enterMission(); }, 1, watch());
}

}  // namespace vostrel::overlays
