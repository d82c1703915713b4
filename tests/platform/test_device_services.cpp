// The camera's moving image, the clipboard, the desktop shell, settings from the environment,
// and the services made together.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/device/camera.hpp"
#include "platform/device/clipboard.hpp"
#include "platform/device/desktop_device.hpp"
#include "platform/device/device_settings.hpp"
#include "platform/device/shell.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

using testing::logicOnly;

TEST(Camera, TheImageMovesWhileRunningAndFillsAttachedShapes) {
  Runtime rt(logicOnly());
  // The image is 32 by 24 pixels and is renewed every 100 ms, which gives ten frames in the 1000
  // ms below.
  DesktopCamera camera(rt, CameraSettings{32, 24, 100});
  EXPECT_FALSE(camera.image());
  Rect& feed = rt.stage().add<Rect>(298, 232);
  camera.attach(feed);
  std::vector<std::shared_ptr<const Texture>> frames;
  camera.frames.add([&](const std::shared_ptr<const Texture>& t) { frames.push_back(t); });
  camera.start();
  ASSERT_TRUE(camera.image());  // an image at once, announced from the loop
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(camera.image()->pixelWidth(), 32);
  EXPECT_EQ(camera.image()->pixelHeight(), 24);
  // get_if gives null when the shape holds another kind of paint, so the assertion must come
  // before the texture is read.
  const auto* fill = std::get_if<ImagePaint>(&feed.fillPaint());
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->texture, camera.image());

  rt.advance(1000);
  EXPECT_EQ(frames.size(), 10u);
  // The attached shape is repainted with each new image. The comparison is between texture
  // pointers, so the shape must show the very object that was announced last.
  EXPECT_EQ(std::get<ImagePaint>(feed.fillPaint()).texture, frames.back());
  // Counts the pixels that differ between the first and last frame. More than 384 of the 768 must
  // change, so movement in a small corner would not be enough.
  int changed = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) changed += frames.front()->pixel(x, y) == frames.back()->pixel(x, y) ? 0 : 1;
  }
  EXPECT_GT(changed, 32 * 24 / 2);
  EXPECT_DOUBLE_EQ(frames.back()->pixel(5, 5).a, 1);

  camera.stop();
  rt.advance(1000);
  EXPECT_EQ(frames.size(), 10u);
  // A shape that left the display is let go.
  feed.removeSelf();
  camera.start();
  // Do not read the feed after this point, because a removed object's memory is released once
  // frames run. The camera must carry on without it: 200 ms give two more frames, 12 in all.
  rt.advance(200);
  EXPECT_EQ(frames.size(), 12u);
}

TEST(Clipboard, KeepsTextInTheProcessWithoutSdlVideo) {
  DesktopClipboard clipboard;
  // With a system clipboard, the text could come from any other program, so the empty start
  // expected below would not hold.
  if (clipboard.usesSystemClipboard()) GTEST_SKIP() << "a window is open in this process";
  EXPECT_EQ(clipboard.text(), std::nullopt);
  clipboard.setText("Lets be allies, this is my Agent Id: 12345");
  EXPECT_EQ(clipboard.text(), "Lets be allies, this is my Agent Id: 12345");
  // An empty text is a stored value and differs from nullopt, which means that nothing was ever
  // set.
  clipboard.setText("");
  EXPECT_EQ(clipboard.text(), "");
}

// Gives each test its own directory, named after the test and the process id so that parallel test
// processes do not share one. Only the resource folder is created here; the data root is left for
// the code under test.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / (std::string("device-") + info->name() + "-" + std::to_string(::getpid()));
    // A run that ended early may have left a directory with the same process id, and its files
    // would change the results.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "resource");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

using DesktopShellTest = TempDirTest;
using DesktopDeviceTest = TempDirTest;

TEST_F(DesktopShellTest, DoesNothingButRemembersAndChecksFiles) {
  const Folders folders = Folders::underRoot(dir_ / "data", dir_ / "resource");
  DesktopShell shell(folders);
  shell.setBadge(1);
  EXPECT_EQ(shell.badge(), 1);
  shell.setBadge(0);
  EXPECT_EQ(shell.badge(), 0);
  shell.setStatusBarVisible(false);
  EXPECT_FALSE(shell.statusBarVisible());
  EXPECT_FALSE(shell.hasAudioMixModes());
  EXPECT_FALSE(shell.startRemoteDebugger());
  // The same call fails before the file exists and succeeds after the write below. A name that
  // climbs out of the folder fails as well.
  EXPECT_FALSE(shell.setExcludedFromBackup("saveState", Folder::Documents, true));
  ASSERT_TRUE(folders.write("saveState", Folder::Documents, "x"));
  EXPECT_TRUE(shell.setExcludedFromBackup("saveState", Folder::Documents, true));
  EXPECT_FALSE(shell.setExcludedFromBackup("../outside", Folder::Documents, true));
}

TEST(DeviceSettings, TheEnvironmentOverridesTheDefaults) {
  std::vector<std::string> warnings;
  // Only names that carry the given prefix count: T_OPEN_URLS selects Record, and the plain
  // OPEN_URLS with its different value is ignored.
  const DeviceSettings s = withEnvironment(
      DeviceSettings{}, fixedEnvironment({{"T_OPEN_URLS", "record"}, {"T_GPS", "51.5,-0.12"}, {"T_GPS_OFF", "1"},
                                          {"T_HEADING", "-90"}, {"T_PUSH_TOKEN", "abc"}, {"T_GPS_ACCURACY", "far"},
                                          {"OPEN_URLS", "open"}}),
      "T_", &warnings);
  EXPECT_EQ(s.urlMode, UrlOpenMode::Record);
  EXPECT_DOUBLE_EQ(s.location.position.lat, 51.5);
  EXPECT_DOUBLE_EQ(s.location.position.lng, -0.12);
  EXPECT_FALSE(s.location.available);
  // The heading is normalised on the way in, so -90 becomes 270.
  EXPECT_DOUBLE_EQ(s.compass.heading, 270);
  EXPECT_EQ(s.notifications.developmentToken, "abc");
  // "far" is not a number, so the default accuracy stays and a warning names the variable. The
  // valid entries cause no warning.
  EXPECT_DOUBLE_EQ(s.location.accuracy, LocationSettings{}.accuracy);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("T_GPS_ACCURACY"), std::string::npos);

  warnings.clear();
  // Latitude 91 is beyond the pole, so the whole position is dropped, including the valid
  // longitude 0. Each bad variable adds one warning and leaves its default in place.
  const DeviceSettings bad = withEnvironment(
      DeviceSettings{}, fixedEnvironment({{"T_GPS", "91,0"}, {"T_OPEN_URLS", "maybe"}}), "T_", &warnings);
  EXPECT_EQ(bad.location.position, LocationSettings{}.position);
  EXPECT_EQ(bad.urlMode, UrlOpenMode::Open);
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(DesktopDeviceTest, TheServicesWorkTogether) {
  Runtime rt(logicOnly());
  const Folders folders = Folders::underRoot(dir_ / "data", dir_ / "resource");
  DeviceSettings settings;
  settings.developerBuild = true;
  settings.urlMode = UrlOpenMode::Record;
  settings.location.position = {35.0, 139.0};
  // The language is the part of LANG before the underscore, so "ja_JP.UTF-8" gives "ja".
  DesktopDevice device(rt, folders, settings, fixedEnvironment({{"LANG", "ja_JP.UTF-8"}}));
  EXPECT_TRUE(device.platform().isSimulator());
  EXPECT_EQ(device.platform().facts().language, "ja");
  // Map views read the device's position; web views open pages through the opener.
  MapView& map = device.mapViews().create(rt.stage(), 240, 160, 300, 232, MapViewOptions{{35.0, 139.0}});
  EXPECT_DOUBLE_EQ(map.userLocation().latitude, 35.0);
  DesktopWebView& web = device.webViews().create(rt.stage(), 240, 160, 300, 200);
  web.request("https://example.com/");
  // The page loads from the loop, so the browser button has an address to open only after a frame
  // has run.
  rt.stepFrames(1);
  const Point b = web.browserButtonCentre();
  rt.injectTouch(1, TouchPhase::Began, b.x, b.y);
  rt.injectTouch(1, TouchPhase::Ended, b.x, b.y);
  EXPECT_EQ(device.urls().recorded(), std::vector<std::string>{"https://example.com/"});
  // The scanner asks through the alerts.
  device.qrScanner().scan([](const std::optional<std::string>&) {});
  // The scan is still waiting for an answer, so its alert counts as open.
  EXPECT_EQ(device.alerts().openCount(), 1u);
}

}  // namespace
}  // namespace platform::device
