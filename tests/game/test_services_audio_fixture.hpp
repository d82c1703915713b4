#pragma once
// The desktop audio over a folder tree and the platform's null device, stepped with the loop
// (so plays end, fades run and completions arrive on the stepped clock), with sound files put
// under the names the cues and the music load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/audio.hpp"
#include "platform/runtime.hpp"
#include "services/audio_cues.hpp"
#include "services/desktop_audio.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::dorvex::testing {

namespace fs = std::filesystem;

inline constexpr std::string_view kTone300 = "tone_300ms.mp3";
inline constexpr std::string_view kTone250 = "tone_250ms.wav";

class DesktopAudioTest : public ::testing::Test {
 protected:
  DesktopAudioTest() {
    runtime.services.add([this](double now) { device.update(now); });
  }

  // Copies a test sound to a name in a folder ("assets/sound/click1.mp3" in the package).
  void put(std::string_view name, std::string_view sound = kTone300,
           platform::Folder folder = platform::Folder::Resource) const {
    const fs::path target = tree.folders().base(folder) / fs::path(std::string(name));
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(VOSTREL_TEST_DATA_DIR) / "sounds" / std::string(sound), target,
                  fs::copy_options::overwrite_existing);
  }
  void putEffect(std::string_view stem) const { put(effectPath(stem)); }
  void putMusic(std::string_view stem) const { put(musicPath(stem)); }
  // Copies the build's generated file of that package path into the package.
  void putGenerated(const std::string& path) const {
    const fs::path target = tree.folders().base(platform::Folder::Resource) / path;
    fs::create_directories(target.parent_path());
    fs::copy_file(generatedSoundRoot() / path, target, fs::copy_options::overwrite_existing);
  }

  // Runs frames up to loop time `ms`.
  void runTo(double ms) { runtime.advance(ms - runtime.now()); }

  assets::testing::AssetTree tree;
  platform::Runtime runtime{platform::testing::logicOnly()};
  platform::Audio device;
  DesktopAudio audio{device, tree.folders(), runtime.timers()};
};

}  // namespace vostrel::dorvex::testing
