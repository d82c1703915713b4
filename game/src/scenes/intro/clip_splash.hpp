#pragma once
// A splash of archive clips with a hero: three clip strips stacked over the screen, each under a
// hard contrast and panning sideways, two old-film overlays, and the hero's profile drifting into
// place over its black shadow and silhouette. The splash fades out at 2000 ms; the next stage
// starts at 2500 ms. A black vignette laid over it stays until the scene goes.
#include <array>
#include <functional>
#include <string_view>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/geometry.hpp"
#include "scenes/intro/intro_stage.hpp"

namespace vostrel::scenes::intro {

struct ClipStrip {
  std::string_view picture;  // of class "intro"
  double widthFactor;        // times the screen's width
  double contrast;
  double anchorTo;  // the horizontal anchor pans from 0.5 to this
  double panMs;
};

struct SplashHero {
  int profile;    // the id of the picture of class "profiles"
  bool mirrored;  // the shadow's offset is mirrored with it
  platform::Point place;       // of the profile's centre, from the screen's centre
  double driftFromWidths;      // the drift starts this many screen widths to the right
  bool underOwnFilm;           // the splash's own film over the hero, not under it
};

struct SplashLook {
  std::array<ClipStrip, 3> strips;  // top, middle, bottom
  SplashHero hero;
};

inline constexpr SplashLook kAdamSplash{
    .strips = {{{"archivePhoto1", 1.5, 4, 0.8, 6000},
                {"majestic_03", 1.5, 2, 0.2, 5000},
                {"majestic1", 1.5, 4, 0.8, 4700}}},
    .hero = {.profile = 20,
             .mirrored = false,
             .place = {-70, 70},
             .driftFromWidths = 0.25,
             .underOwnFilm = false}};

inline constexpr SplashLook kGoicciSplash{
    .strips = {{{"goicchiClip1-1", 1.6, 2, 0.2, 4000},
                {"goicchiClip3", 1.6, 2, 0.8, 4200},
                {"goicchiClip2", 1.7, 2, 0.2, 6000}}},
    .hero = {.profile = 10,
             .mirrored = true,
             .place = {110, -30},
             .driftFromWidths = -0.08,
             .underOwnFilm = true}};

class ClipSplash {
 public:
  static constexpr double kFadeAtMs = 2000;
  static constexpr double kFadeMs = 500;
  static constexpr double kNextStageAtMs = 2500;

  static constexpr double kStripGap = 5;  // each strip a third of the screen high less this
  static constexpr double kProfileWidth = 450, kProfileHeight = 800;
  static constexpr double kProfileScale = 1.5;
  static constexpr double kDriftScale = 1.2;  // the hero's size at the start of the drift
  static constexpr double kDriftDown = 50;
  static constexpr double kDriftMs = 5000;
  static constexpr double kProfileFadeInMs = 3000;
  static constexpr double kShadowAlpha = 0.4;
  static constexpr platform::Point kShadowOffset{-10, 10};  // mirrored with the hero
  static constexpr double kBlurRadius = 4;

  // Inner and outer radius of the vignette, as fractions of the way to the corners.
  static constexpr double kVignetteInner = 0.1;
  static constexpr double kVignetteOuter = 0.7;
};

// Plays the splash in a new layer on top of `parent` and lays its vignette over it; `next`
// runs at kNextStageAtMs. Returns the splash's layer.
platform::Group& playClipSplash(const StageUses& uses, platform::Group& parent,
                                const SplashLook& look, std::function<void()> next);

// A black full-screen rectangle on top of `parent`, clear within the inner radius and opaque
// from the outer one.
platform::Rect& addVignette(platform::Group& parent, const platform::Bounds& screen);

}  // namespace vostrel::scenes::intro
