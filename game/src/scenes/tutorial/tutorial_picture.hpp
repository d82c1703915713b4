#pragma once
// The tutorial's picture: the city map tinted dark purple under its grunge and filter, the
// old-film overlay playing over it, and two heroes' silhouettes, black and blurred, standing
// mostly outside the screen at opposite edges.
#include "assets/asset_manager.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"

namespace vostrel::scenes::tutorial {

struct Silhouette {
  int charId = 0;
  platform::Point fromCentre{};
  bool mirrored = false;
};

inline constexpr double kProfileWidth = 450;
inline constexpr double kProfileHeight = 800;
inline constexpr double kSilhouetteScale = 1.5;
// Goicci faces in from the right, above the centre; Adam from the left, below it.
inline constexpr Silhouette kSilhouettes[] = {
    {.charId = 10, .fromCentre = {280, -100}, .mirrored = true},
    {.charId = 20, .fromCentre = {-280, 100}, .mirrored = false},
};

// Adds the picture to `view`, bottom first.
void buildTutorialPicture(assets::AssetManager& assets, fx::Effects& effects,
                          platform::Group& view, const platform::Bounds& screen);

}  // namespace vostrel::scenes::tutorial
