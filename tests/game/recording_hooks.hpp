#pragma once
// A screen's hooks that write each call down as "role.call" ("scene.frame", "overlay.key"), for
// tests of who the frames, seconds, pauses and keys reach.
#include <string>
#include <utility>
#include <vector>

#include "nav/game_hooks.hpp"

namespace vostrel::testing {

class RecordingHooks : public GameHooks {
 public:
  RecordingHooks(std::vector<std::string>& calls, std::string role)
      : calls_(calls), role_(std::move(role)) {}
  void enterFrame(const platform::FrameEvent&) override { note("frame"); }
  void onSecond(const platform::TimerEvent&) override { note("second"); }
  void onPause() override { note("pause"); }
  void onUnpause() override { note("unpause"); }
  void onKeyDone() override { note("key"); }

 private:
  void note(const std::string& what) { calls_.push_back(role_ + "." + what); }
  std::vector<std::string>& calls_;
  std::string role_;
};

}  // namespace vostrel::testing
