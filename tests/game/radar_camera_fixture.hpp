#pragma once
// The V-Radar map's camera view in the running developer game: the desktop's compass,
// accelerometer and location receiver scripted on the stepped clock. The device is placed due
// south of the briefed encounter, so the encounter's bearing is exactly north and the device's
// own bearing alone sets the offset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/gps.hpp"
#include "overlays/radar/encounter_brief.hpp"
#include "overlays/radar/radar_camera.hpp"
#include "platform/device/desktop_device.hpp"
#include "vradar_map_fixture.hpp"

namespace vostrel::app::testing {

class RadarCameraFixture : public VRadarMapFixture {
 protected:
  using Camera = overlays::RadarCamera;
  static constexpr double kLandscapeTurn = 90;  // the device bearing less the magnetic heading
  static constexpr double kReadingMs = 600;     // readings, and the target faded in
  static constexpr double kFixMs = 1100;        // the receiver's next reading
  static constexpr double kDegreesPerMetre = 1 / 111194.93;

  platform::device::DesktopDevice& device() { return rig.root.device(); }
  const Camera* camera() { return map() ? map()->camera() : nullptr; }
  const Camera::Hud& hud() { return camera()->hud(); }
  std::string textOf(const platform::Ref<platform::Text>& text) {
    return text.get() ? text.get()->text() : "(gone)";
  }

  // Searched with `list`, briefed, and the camera view opened from the map's eye control.
  void openView(const platform::Json& list) {
    rig.answer("location", "get", reply(list));
    ASSERT_NO_FATAL_FAILURE(openSearched());
    tapEye();
    ASSERT_NE(camera(), nullptr) << "no camera view opened";
  }
  void tapEye() {
    rig.tap(*map()->controls().camera.get());
    rig.run(AppRootRig::kStepMs);
  }

  platform::device::GeoPoint target() {
    return *overlays::encounterPoint(*map()->briefed());
  }
  // The device `metres` due south of the briefed encounter, from the receiver's next reading.
  void standSouthOfTarget(int metres, double accuracy = 10) {
    const platform::device::GeoPoint at = target();
    const platform::device::GeoPoint fix{at.lat - (metres + 0.5) * kDegreesPerMetre, at.lng};
    ASSERT_EQ(GPS::calcDistance(fix, at), metres) << "the test's own placing";
    device().location().moveTo(fix, accuracy);
    rig.run(kFixMs);
  }
  // The device turned to this bearing, and a few readings taken.
  void face(double deviceBearing) {
    device().compass().setHeading(deviceBearing - kLandscapeTurn);
    rig.run(kReadingMs);
  }
  // The offset's text of the heading lines: "[+ 8°]".
  std::string offsetText() {
    const std::string lines = textOf(hud().headings);
    const std::size_t open = lines.rfind('[');
    return open == std::string::npos ? lines : lines.substr(open);
  }
  void tapTarget() { rig.tap(*hud().redMark.get()); }
};

}  // namespace vostrel::app::testing
