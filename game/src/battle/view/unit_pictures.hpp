#pragma once
// A unit's pictures for the battle's screens: the round icon of the turn strip and the menus,
// the status panel's and the counter's portraits, the cut-ins' close-up and the menus' large
// zoom picture. Each builds a new group in `parent` and hands it over; the caller places and
// removes it. An illusion flickers with its picture half desaturated.
#include "assets/asset_id.hpp"
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "platform/display/group.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

class Character;

// What the pictures show of the unit.
struct PictureFacts {
  int charId = 0;
  assets::AssetId visualId{};
  double height = 1;  // the height stat
  bool playerSide = true;
  bool illusion = false;
  bool greyedOut = false;  // knocked out and not revived
  bool isGoal = false, isLast = false;  // the wave marker's states
};

struct PictureContext {
  assets::AssetManager& assets;
  platform::Tweens& tweens;
  Random& cosmetic;  // the illusion's flicker
};

// What every battle screen's pictures show of that unit.
PictureFacts pictureFacts(const Character& unit);

inline constexpr const char* kPortraitMask = "mask2";
inline constexpr const char* kZoomMask = "zoomMask";

platform::Group& renderIcon(const PictureContext& context, platform::Group& parent,
                            const PictureFacts& unit, bool notMask = false);
platform::Group& renderStatusPortrait(const PictureContext& context, platform::Group& parent,
                                      const PictureFacts& unit);
platform::Group& renderPortrait(const PictureContext& context, platform::Group& parent,
                                const PictureFacts& unit);
platform::Group& renderFullCloseup(const PictureContext& context, platform::Group& parent,
                                   const PictureFacts& unit);
platform::Group& renderZoomPortrait(const PictureContext& context, platform::Group& parent,
                                    const PictureFacts& unit);

}  // namespace vostrel::battle
