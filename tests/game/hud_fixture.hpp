#pragma once
// The battle HUD's rules on the stepped clock: slides and fades that end after their time
// unless a later one overtakes them (then they end at once), a count of every completion, and
// a test that fails on any "ERROR" line (a completion run twice).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/timer.hpp"
#include "util/completion.hpp"

namespace vostrel::testing {

// One running animation per track (the panel's slide, the menu's column): starting another
// ends the one before at once, as the views do.
class HudTrack {
 public:
  explicit HudTrack(platform::Timers& timers) : timers_(timers) {}
  void start(double ms, Completion done) {
    overtake();
    done_ = std::move(done);
    handle_ = timers_.start(ms, [this](const platform::TimerEvent&) {
      handle_ = {};
      Completion d = std::move(done_);
      done_ = nullptr;
      d();
    });
  }
  bool running() const { return !handle_.empty(); }

 private:
  void overtake() {
    if (handle_.empty()) return;
    timers_.cancel(handle_);
    handle_ = {};
    Completion d = std::move(done_);
    done_ = nullptr;
    d();
  }
  platform::Timers& timers_;
  platform::TimerHandle handle_;
  Completion done_;
};

class HudRulesTest : public ::testing::Test {
 protected:
  HudRulesTest() {
    tap_ = platform::addLogTap([this](std::string_view tag, std::string_view message) {
      if (tag == "ERROR") errors.emplace_back(message);
    });
  }
  ~HudRulesTest() override { platform::removeLogTap(tap_); }
  void TearDown() override {
    for (const std::string& e : errors) ADD_FAILURE() << "ERROR logged: " << e;
  }

  // Moves the stepped clock on and fires what fell due.
  void step(double ms) {
    clock.advance(ms);
    timers.update(clock.nowMs());
  }
  // A completion that counts its calls in `slot`.
  static Completion counting(int& slot) {
    return [&slot] { ++slot; };
  }

  platform::SteppedClock clock;
  platform::Timers timers;
  std::vector<std::string> errors;

 private:
  int tap_ = 0;
};

}  // namespace vostrel::testing
