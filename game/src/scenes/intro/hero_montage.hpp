#pragma once
// The montage: the city map zooming out of a purple greyscale into colour, the beams, six
// heroes' silhouettes lighting up one by one as their group shrinks away, the old film over
// them and the logo slamming in under it; then the music ends, the logo spins away and the
// next stage starts.
#include <array>
#include <functional>
#include <memory>

#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/particles/particles.hpp"
#include "scenes/intro/intro_logo.hpp"
#include "scenes/intro/intro_stage.hpp"

namespace vostrel::scenes::intro {

struct MontageHero {
  int profile;             // the id of the picture of class "profiles"
  platform::Point offset;  // inside the heroes' group
  double size = 1;
  bool mirrored = false;
  bool shownAtStart = false;  // a silhouette from the start, else hidden until it lights up
  double lightsUpAtMs = 0;
  bool fromGrey = false;  // its colour comes back as it lights up
};

// Back to front.
inline constexpr std::array<MontageHero, 6> kMontageHeroes{{
    {.profile = 70, .offset = {100, -40}, .size = 0.9, .lightsUpAtMs = 2600},
    {.profile = 50, .offset = {-320, -35}, .mirrored = true, .lightsUpAtMs = 4000},
    {.profile = 60, .offset = {-150, -20}, .mirrored = true, .lightsUpAtMs = 1000},
    {.profile = 20, .offset = {-20, 10}, .shownAtStart = true, .lightsUpAtMs = 300, .fromGrey = true},
    {.profile = 30, .offset = {125, 50}, .lightsUpAtMs = 2000},
    {.profile = 10,
     .offset = {-100, -10},
     .mirrored = true,
     .shownAtStart = true,
     .lightsUpAtMs = 300,
     .fromGrey = true},
}};

// Called at kMusicEndsAtMs, beside the logo's spin.
using MusicEnd = std::function<void()>;

class HeroMontage {
 public:
  // In ms from the montage's start.
  static constexpr double kMapGreyMs = 3500;
  static constexpr double kMapZoomMs = 5700;
  static constexpr double kMapStartScale = 4.5;
  static constexpr double kMapSettlesAtMs = 5500;
  static constexpr double kMapSettleMs = 100;
  static constexpr double kGrungeAlpha = 0.8;
  static constexpr double kFilterAlpha = 0.5;

  static constexpr double kBeamsAtMs = 2000;

  static constexpr double kProfileWidth = 450, kProfileHeight = 800;
  static constexpr double kHeroesScale = 1.5;
  static constexpr double kHeroesEndScale = 0.2;
  static constexpr double kHeroesRight = 15;
  static constexpr double kHeroesFadeInMs = 300;
  static constexpr double kHeroesShrinkMs = 6000;
  static constexpr double kHeroesVanishAtMs = 5500;
  static constexpr double kHeroesVanishMs = 100;
  static constexpr double kLightUpMs = 1000;
  static constexpr double kAppearMs = 300;
  static constexpr double kGreyMs = 2000;

  static constexpr double kMusicEndsAtMs = 7500;

  // Builds the montage in a new layer on top of `parent` and runs it; `next` runs once the
  // logo's spin has ended. Without particles there are no beams.
  HeroMontage(const StageUses& uses, platform::Group& parent, Random& random,
              platform::Particles* particles, MusicEnd musicEnd, std::function<void()> next);

  platform::Group* layer() const { return layer_.get(); }
  platform::Group* heroes() const { return heroes_.get(); }
  platform::Group* map() const { return map_.get(); }
  const IntroLogo& logo() const { return *logo_; }

 private:
  void buildMap(platform::Group& layer);
  void buildBeams(platform::Group& layer, platform::Particles& particles);
  void buildHeroes(platform::Group& layer);
  void lightUp(platform::Image& image, const MontageHero& hero);
  void end(MusicEnd musicEnd, std::function<void()> next);

  StageUses uses_;
  platform::Ref<platform::Group> layer_, map_, heroes_;
  std::unique_ptr<IntroLogo> logo_;
};

}  // namespace vostrel::scenes::intro
