#pragma once
// The tap duel's push bar, 100 high across the screen: the player's three strips from the left
// edge (scrolling speed lines, plain yellow, a yellow-to-green gradient), the computer's three
// from the right (speed lines scrolling the other way, pink, purple-to-red), the meeting block
// where they meet, a muzzle flash on either side of it, and the emitters that run along it.
// Each push sets the strips' widths, the meeting point and the swell of the whole bar.
#include <array>

#include "core/colors.hpp"
#include "overlays/battle/counter_game/duel_play.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

// The bar's centre line, about which it swells.
inline constexpr double kDuelBarY = 150;
inline constexpr double kDuelBarHeight = 100;

// One side's three strips, anchored at its screen edge.
struct DuelSide {
  platform::Ref<platform::Group> group;
  platform::Ref<platform::Container> lines;  // clips the scrolling speed-line tiles
  platform::Ref<platform::Group> linesScale;  // stretches the tiles with the strip
  platform::Ref<platform::Rect> plain;
  platform::Ref<platform::Rect> gradient;

  // The strips' common width.
  double width() const { return plain ? plain->width() : 0; }
};

class DuelBar {
 public:
  explicit DuelBar(CounterGameOverlay& overlay) : overlay_(overlay) {}

  // In `parent` (at the content's origin), at ratio 50, fading in; the duel's emitters move to
  // it and the muzzle flashes start.
  void build(platform::Group& parent);
  // After a push: widths, meeting point, muzzles, swell and the "Counter" particles' colour.
  void show(const DuelPush& push);

  // --- what tests read; null before build()
  platform::Group* group() const { return group_.get(); }
  const DuelSide& player() const { return player_; }
  const DuelSide& computer() const { return computer_; }
  // A picture of its gradient, baked once: a screen-blended fill would go through cairo's slow
  // path every frame.
  platform::Image* meetingBlock() const { return meeting_.get(); }
  platform::Sprite* playerMuzzle() const { return playerMuzzle_.get(); }
  platform::Sprite* computerMuzzle() const { return computerMuzzle_.get(); }

 private:
  struct SideLook {
    double edge;     // the screen edge's x
    double inwards;  // +1: the strip reaches right from its edge, -1: left
    ColorValue lines;  // the speed lines' tint
    ColorValue plain;
    ColorValue gradientEdge, gradientInner;
  };
  DuelSide buildSide(platform::Group& bar, const SideLook& look);
  // Two speed-line tiles side by side, scrolling one tile towards the side's edge and over.
  void buildLines(DuelSide& side, const SideLook& look);
  void setWidths(double playerShare);

  CounterGameOverlay& overlay_;
  platform::Ref<platform::Group> group_;
  DuelSide player_, computer_;
  platform::Ref<platform::Image> meeting_;
  platform::Ref<platform::Sprite> playerMuzzle_;
  platform::Ref<platform::Sprite> computerMuzzle_;
  double tileWidth_ = 1;  // the speed-line tiles' width before the strip stretches them
};

}  // namespace vostrel::overlays
