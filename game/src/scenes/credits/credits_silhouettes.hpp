#pragma once
// The agents' silhouettes that fly through the credits: every 5001 ms one of the profile
// pictures 10, 20, ... 80 in turn (four rounds) comes in from a side edge at a random height,
// brightening from black to white as it falls toward the centre, shrinking and fading away.
// Odd counts come from the right, mirrored; even ones from the left.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "nav/scene_screen.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/geometry.hpp"

namespace vostrel::scenes::credits {

inline constexpr double kSilhouetteEveryMs = 5001;
inline constexpr int kSilhouetteCount = 32;
inline constexpr int kSilhouettePictures = 8;  // the profile ids 10 to 80
inline constexpr int kSilhouetteIdStep = 10;
inline constexpr double kSilhouetteWidth = 450;
inline constexpr double kSilhouetteHeight = 800;
inline constexpr double kSilhouetteScale = 1.7;
inline constexpr double kSilhouetteEndScale = 0.3;
inline constexpr double kSilhouetteAlpha = 0.9;
inline constexpr double kSilhouetteBrightenMs = 200;
inline constexpr double kSilhouetteFlyMs = 5000;
inline constexpr double kSilhouetteBeyondEdge = 200;  // how far above and below the screen it may enter

// The profile picture of the count-th silhouette (from 1): 10, 20, ... 80, 10, ...
int silhouettePicture(int count);
bool silhouetteFromRight(int count);

struct SilhouetteUses {
  nav::SceneScreen& screen;  // its timers and tweens end with the visit
  assets::AssetManager& assets;
  Random& random;  // the cosmetic stream, for the heights
  platform::Group& layer;
  platform::Bounds bounds;
};

// The count-th silhouette, added to the layer and sent on its way; named "silhouette" and its
// picture ("silhouette10").
platform::Image& flySilhouette(const SilhouetteUses& uses, int count);

// Starts the schedule: the first silhouette kSilhouetteEveryMs from now.
void startSilhouettes(const SilhouetteUses& uses);

}  // namespace vostrel::scenes::credits
