#pragma once
// The V-Radar map's camera view: the live camera image in the map area's place with a targeting
// HUD over it that points the player at the briefed encounter. The compass gives the bearing,
// the location fixes the distance, the accelerometer the HUD's roll. Facing the encounter
// within the entry window, a tap on the target mark goes in (once a view).
//
// One view is one opening: the pointer starts at (0, 180), so nothing can be entered before the
// first heading with a fix, and the entered flag starts clear. The last fix belongs to the map
// and outlives the view. The view listens from its making until stopListening (or its end);
// release then lets its pictures shrink and fade out on their own, so the map may forget the
// view at once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "model/gps.hpp"
#include "platform/device/accelerometer.hpp"
#include "platform/device/camera.hpp"
#include "platform/device/compass.hpp"
#include "platform/device/location.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/json.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "ui/touchable.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

struct RadarCameraUses {
  platform::Runtime& runtime;
  assets::AssetManager& assets;
  ui::Ui& ui;
  GPS& gps;
  platform::device::CameraService* camera = nullptr;  // none: no live image
  platform::device::CompassService* compass = nullptr;
  platform::device::AccelerometerService* accelerometer = nullptr;
  // The briefed encounter as it stands at each reading (the map may step to another); null:
  // none.
  std::function<const platform::Json*()> target;
  // The map's last fix, read and kept by every view.
  std::optional<platform::device::LocationFix>* lastFix = nullptr;
  // The target was used: the map closes the view (this object may go inside the call) and goes
  // in.
  std::function<void()> onEnter;
};

// The enlarged view's own controls.
struct RadarCameraControls {
  std::function<void()> nextTarget, eye;
};

class RadarCamera {
 public:
  static constexpr double kWidth = 298, kHeight = 232;
  static constexpr double kTargetScale = 3;
  static constexpr double kMarkUnitsPerDegree = 3.8;
  static constexpr double kArrowUnits = 64;  // from the mark's resting place
  static constexpr double kAccelerometerHz = 10;
  static constexpr double kStartBearing = 0, kStartOffset = 180;
  static constexpr double kTargetFadeMs = 500;
  static constexpr double kEnterGrowMs = 500;
  static constexpr double kEnterGrowScale = 3;
  static constexpr double kBannerFadeMs = 100;
  static constexpr double kEnlargeMs = 300;
  static constexpr double kShrinkMs = 200;

  struct Hud {
    platform::Ref<platform::Container> view;
    platform::Ref<platform::Rect> image, glow;
    platform::Ref<platform::Image> filter;
    platform::Ref<platform::Group> targetGroup, roll;
    platform::Ref<platform::Image> redMark, whiteMark, leftArrow, rightArrow;
    platform::Ref<platform::Image> border, border2, frame;
    platform::Ref<platform::Text> gravity, goal, headings, coordinates, distance;
    platform::Ref<platform::Image> bannerBack;
    platform::Ref<platform::Text> alert, classLine, classWord;
    platform::Ref<platform::Image> nextControl, eyeControl;  // the enlarged view's
  };

  // Builds the view in `parent` centred at `at`, reads nothing yet, and starts listening.
  RadarCamera(RadarCameraUses uses, platform::Group& parent, platform::Point at, bool metric);
  ~RadarCamera();
  RadarCamera(const RadarCamera&) = delete;
  RadarCamera& operator=(const RadarCamera&) = delete;

  // The compass, the accelerometer, the location handler, the camera and the touches stop.
  void stopListening();
  // Brings the view to the front of `front`, grows it to `screen` (in `front`'s units) and
  // adds the enlarged view's controls.
  void enlarge(platform::Group& front, platform::Bounds screen, RadarCameraControls controls);
  // Stops listening and lets the view shrink back to the map area's size at `home` (in
  // content units), fade out and leave the display.
  void release(platform::Point home);

  // The readings, as the services hand them over.
  void heading(const platform::device::HeadingEvent& event);
  void accelerometer(const platform::device::AccelerometerEvent& event);
  void location(const platform::device::LocationFix& fix);

  double bearing() const { return bearing_; }
  double offset() const { return offset_; }
  int distance() const { return distance_; }
  bool entered() const { return entered_; }
  bool listening() const { return listening_; }
  bool metric() const { return metric_; }
  const Hud& hud() const { return hud_; }

 private:
  void build(platform::Group& parent, platform::Point at);
  void buildImage(platform::Container& view);
  void buildTarget(platform::Container& view);
  void buildHud(platform::Container& view);
  void buildTexts(platform::Container& view);
  void listen();
  void targetTouched(const platform::TouchEvent& event);
  platform::Image& enlargedControl(platform::Container& view, const char* icon, double x,
                                   std::function<void()> onTap);

  RadarCameraUses uses_;
  bool metric_;
  double bearing_ = kStartBearing;
  double offset_ = kStartOffset;
  int distance_ = 0;
  bool entered_ = false;
  bool targetShown_ = false;
  bool listening_ = false;
  Hud hud_;
  std::optional<platform::ListenerId> compassListener_, accelerometerListener_, markListener_;
  std::vector<ui::Touchable> controls_;
};

}  // namespace vostrel::overlays
