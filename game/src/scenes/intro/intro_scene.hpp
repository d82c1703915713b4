#pragma once
// The intro film, the scene "intro": a television switches on, two splashes of archive clips
// with a hero each, the montage of six heroes that ends on the game's logo, and the television
// switches off. Then the home map at once for a player who has done the intro, else 2000 ms of
// black and the tutorial without a transition. Each stage starts the next as it completes; the
// film answers no tap and always plays to its end.
#include <memory>
#include <optional>
#include <string_view>

#include "core/random.hpp"
#include "fx/effects.hpp"
#include "nav/scene_screen.hpp"
#include "nav/screen_registry.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/particles/particles.hpp"
#include "platform/scenes/scene.hpp"
#include "platform/steps.hpp"
#include "scenes/intro/clip_splash.hpp"
#include "scenes/intro/hero_montage.hpp"
#include "scenes/intro/intro_stage.hpp"
#include "services/audio.hpp"

namespace vostrel::scenes {

inline constexpr std::string_view kIntroScene = "intro";

struct IntroUses {
  fx::Effects& effects;
  dorvex::Audio& audio;
  Random& random;                            // the cosmetic stream: the logo's flicker
  platform::Particles* particles = nullptr;  // the montage's beams; none: no beams
};

enum class IntroStage { Waiting, TvOn, FirstSplash, SecondSplash, Montage, TvOff, Ended };

class IntroScene final : public nav::SceneScreen {
 public:
  static constexpr const char* kMusic = "battle3";
  static constexpr double kTutorialAfterMs = 2000;

  explicit IntroScene(IntroUses uses);
  ~IntroScene() override;

  // --- for the tests ---
  IntroStage stage() const { return stage_; }
  // The montage once it has begun, else null.
  const intro::HeroMontage* montage() const { return montage_.get(); }

 protected:
  void createScene(const platform::SceneParams& params) override;
  void enterScene(const platform::SceneParams& params) override;
  void exitScene() override;

 private:
  void tvOn(platform::StepDone done);
  void splash(const intro::SplashLook& look, IntroStage stage, platform::StepDone done);
  void montage(platform::StepDone done);
  void tvOff(platform::StepDone done);
  void end(platform::StepDone done);
  void endMusic();

  IntroUses uses_;
  IntroStage stage_ = IntroStage::Waiting;
  std::optional<intro::StageUses> stageUses_;
  std::unique_ptr<platform::Steps> film_;
  std::unique_ptr<intro::HeroMontage> montage_;
  platform::Ref<platform::Group> tvOn_, tvOff_;
  bool musicPlaying_ = false;
};

void registerIntroScene(nav::ScreenRegistry& registry, const IntroUses& uses);

}  // namespace vostrel::scenes
