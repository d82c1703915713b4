#pragma once
// The intro film opened as the title opens it, after the rig's login, with its music heard by a
// recording audio service and a stand-in "tutorial" that notes when it was made and entered.
// Times are counted from the film's entry, on the stepped clock, frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/game.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/scenes/scene_manager.hpp"
#include "scenes/intro/intro_scene.hpp"
#include "scenes/title/start_button.hpp"
#include "services/recording_audio.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {

// Notes the loop time of its creation and of its entry.
class TutorialStandIn : public platform::Scene {
 public:
  struct Seen {
    std::optional<double> createdAt, enteredAt;
  };
  explicit TutorialStandIn(Seen& seen) : seen_(seen) {}

 protected:
  void onCreate(const platform::SceneParams&) override { seen_.createdAt = runtime().now(); }
  void onEnter(const platform::SceneParams&) override { seen_.enteredAt = runtime().now(); }

 private:
  Seen& seen_;
};

class IntroFilmFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 30;
  static constexpr double kEntryLimitMs = 5000;

  // The stage times from the entry, as the film runs them.
  static constexpr double kFirstSplashAt = 1750;  // the television is on
  static constexpr double kSecondSplashAt =
      kFirstSplashAt + scenes::intro::ClipSplash::kNextStageAtMs;
  static constexpr double kMontageAt = kSecondSplashAt + scenes::intro::ClipSplash::kNextStageAtMs;
  static constexpr double kMusicEndsAt = kMontageAt + scenes::intro::HeroMontage::kMusicEndsAtMs;
  static constexpr double kTvOffAt = kMusicEndsAt + scenes::intro::IntroLogo::kSpinMs;
  static constexpr double kBlackAt = kTvOffAt + 300;  // the television's collapse
  static constexpr double kTutorialAt = kBlackAt + scenes::IntroScene::kTutorialAfterMs;

  // A stage has begun by this long after its time: each stage may start a frame late.
  static constexpr double kLateMs = 4 * kFrameMs;
  static constexpr double kEarlyMs = 50;

  // The root started and the player logged in at the title, with the film's and the
  // tutorial's stand-ins registered over the session's. A player who has done the intro goes on
  // to the home map; a new one is left at the title.
  void startAs(bool introDone) {
    rig.introDone = introDone;
    rig.AppRootRig::start();
    rig.root.scenes().registerScene(std::string(scenes::kIntroScene), [this] {
      return std::make_unique<scenes::IntroScene>(
          scenes::IntroUses{.effects = rig.root.effects(),
                            .audio = audio,
                            .random = rig.root.streams().cosmetic,
                            .particles = &rig.root.particles()});
    });
    rig.root.scenes().registerScene("tutorial",
                                    [this] { return std::make_unique<TutorialStandIn>(tutorial); });
    audio.init();
    rig.logIn();
    if (introDone) {
      rig.leaveTheTitle();
      ASSERT_EQ(rig.root.scenes().currentSceneName(), "menu");
    } else {
      ASSERT_NE(rig.titleStartButton(), nullptr);
    }
  }

  // Opens the film as its openers do: a new player through the title's start button, one who
  // has done the intro straight from the home map. Runs frame by frame until the film has
  // entered and notes that moment.
  void open() {
    audio.clear();
    const bool fromTitle = rig.titleStartButton() != nullptr;
    if (!fromTitle) rig.game().gotoScene(std::string(scenes::kIntroScene));
    for (double waited = 0; waited < kEntryLimitMs; waited += kFrameMs) {
      if (film() && film()->stage() != scenes::IntroStage::Waiting) {
        entered = rig.runtime.now();
        return;
      }
      // The button takes a press once it has come in.
      const scenes::title::StartButton* button = fromTitle ? rig.titleStartButton() : nullptr;
      if (button && !button->pressed()) rig.tap(button->button());
      rig.runtime.stepFrames();
    }
    FAIL() << "the film never entered";
  }

  scenes::IntroScene* film() {
    return dynamic_cast<scenes::IntroScene*>(
        rig.root.scenes().findScene(std::string(scenes::kIntroScene)));
  }
  std::optional<scenes::IntroStage> stage() {
    scenes::IntroScene* shown = film();
    return shown ? std::optional(shown->stage()) : std::nullopt;
  }
  // Time since the entry.
  double sinceEntry() { return rig.runtime.now() - entered; }

  // Frame by frame up to `ms` after the entry, calling `each` after every frame.
  void runTo(double ms, const std::function<void()>& each = {}) {
    while (sinceEntry() + kFrameMs / 2 < ms) {
      rig.runtime.stepFrames();
      if (each) each();
    }
  }
  // The first moment, from the entry, at which `happened` holds after a frame, within `limitMs`.
  std::optional<double> whenFirst(const std::function<bool()>& happened, double limitMs) {
    while (sinceEntry() < limitMs) {
      if (happened()) return sinceEntry();
      rig.runtime.stepFrames();
    }
    return happened() ? std::optional(sinceEntry()) : std::nullopt;
  }
  int countCalls(const std::string& op, const std::string& arg) const {
    int n = 0;
    for (const dorvex::AudioCall& call : audio.calls()) n += call.op == op && call.arg == arg;
    return n;
  }

  // Before the rig: its screens use them until it goes.
  dorvex::RecordingAudio audio;
  TutorialStandIn::Seen tutorial;
  ScreenRig rig;
  double entered = 0;
};

}  // namespace vostrel::app::testing
