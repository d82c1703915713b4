#pragma once
// The cut-in of a focus, an assist or a used item: the TV static over the scene, a dim, zoom
// lines, two tilted scrolling bands with the word in green, the units' close-ups sliding in
// and out, and the reward pop-up. It completes when the pop-up closes, after the group is
// removed and the static ended.
#include <functional>
#include <optional>
#include <string>

#include "battle/view/turn_view_context.hpp"
#include "platform/json.hpp"

namespace vostrel::battle {

inline constexpr double kCutInDimOutAtMs = 1250;
inline constexpr double kCutInBandOffset = 120;
inline constexpr int kCutInMaxTilt = 5;

struct CutInSpec {
  std::string word;
  const PresentedUnit* source = nullptr;
  const PresentedUnit* target = nullptr;  // none: the source alone
  double sourceRaise = 50;                // px above the centre
  bool enlargePlayerSource = false;       // the focus's 1.3x on the player's side
  // The reward pop-up: an icon of the class "icons", or else the item's picture.
  std::string icon{};
  platform::Json itemImage{};
};

void playCutIn(const TurnViewContext& context, const CutInSpec& spec, Completion done);

}  // namespace vostrel::battle
