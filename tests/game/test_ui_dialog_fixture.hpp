#pragma once
// The UI toolkit on a stepped, undrawn runtime: an empty package (every picture a placeholder)
// with one sound, the click, so that a test can hear whether a press clicked; the device's
// drawn alerts; and the key traps, reached by real key events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "assets/asset_manager.hpp"
#include "services/audio_cues.hpp"
#include "services/desktop_audio.hpp"
#include "services/game_keys.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "core/random.hpp"
#include "support/capture.hpp"
#include "support/runtime_options.hpp"
#include "ui/ui.hpp"

namespace vostrel::ui::testing {

namespace fs = std::filesystem;

class PackageDir {
 public:
  PackageDir()
      : root_(fs::temp_directory_path() /
              ("vostrel-ui-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(root_);
    const fs::path click = root_ / "resource" / dorvex::effectPath("click1");
    fs::create_directories(click.parent_path());
    fs::copy_file(fs::path(VOSTREL_TEST_DATA_DIR) / "sounds" / "tone_300ms.mp3", click);
  }
  ~PackageDir() { fs::remove_all(root_); }
  PackageDir(const PackageDir&) = delete;
  PackageDir& operator=(const PackageDir&) = delete;
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    audio.init();
    keys.setOverlayDone([this] { ++overlayDone; });
  }

  // A whole tap: the finger goes down and up at one point.
  void tap(double x, double y, platform::TouchId id = 1) {
    rt.injectTouch(id, platform::TouchPhase::Began, x, y);
    rt.injectTouch(id, platform::TouchPhase::Ended, x, y);
  }
  void tapOn(const platform::DisplayObject& object, double dx = 0, double dy = 0) {
    const platform::Point p = object.localToContent(platform::Point{dx, dy});
    tap(p.x, p.y);
  }
  // A whole key press, down and up; true when the release (the phase the game answers) was
  // consumed. The device's alerts answer the press itself.
  bool press(const std::string& key) {
    rt.events().dispatchKey(key, platform::KeyPhase::Down);
    return rt.events().dispatchKey(key, platform::KeyPhase::Up);
  }
  // A pressable square under the middle of the screen, counting the presses that reach it.
  platform::Rect& target() {
    platform::Rect& r = rt.stage().add<platform::Rect>(40, 40);
    r.x = 240;
    r.y = 160;
    r.touch.add([this](const platform::TouchEvent& e) {
      if (e.phase == platform::TouchPhase::Began) ++reached;
      return true;
    });
    return r;
  }
  // Lets a dialog panel finish opening: until its first frames it is too thin and faint to hit.
  void settle() { rt.advance(250); }
  // Effects started since the last call.
  int soundsStarted() {
    const int now = audioDevice.activeCount();
    const int started = now - soundsBefore_;
    soundsBefore_ = now;
    return started;
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  PackageDir package;
  platform::Runtime rt{platform::testing::logicOnly()};
  platform::Folders folders =
      platform::Folders::underRoot(package.root() / "data", package.root() / "resource");
  assets::PictureCache pictureCache;
  assets::AssetManager assets{folders, pictureCache};
  platform::device::DesktopAlerts alerts{rt};
  platform::Audio audioDevice;
  dorvex::DesktopAudio audio{audioDevice, folders, rt.timers()};
  Random random{7};
  GameKeys keys{rt.events()};
  Ui ui{Services{rt, assets, alerts, random, audio, keys}};
  int overlayDone = 0;
  int reached = 0;  // presses that reached the target

 private:
  int soundsBefore_ = 0;
};

}  // namespace vostrel::ui::testing
