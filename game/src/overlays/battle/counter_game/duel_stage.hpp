#pragma once
// How the tap duel looks: the large mark and the opening's effects on the target icon, the
// layout (the rail fading, the two close-ups dashing past, the prompt, the push bar with its
// strips, meeting block, muzzle flashes and emitters, the clock with its two neon bars), the
// cut-in frame folding away, each push's bar, the zone flashes and the end's close-up and flash.
// The tap duel decides; this draws what it is told.
#include <functional>

#include "overlays/battle/counter_game/duel_bar.hpp"
#include "overlays/battle/counter_game/duel_clock.hpp"
#include "overlays/battle/counter_game/duel_play.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;
class OverlayUnit;

// The opening's mark grows this long before the layout starts.
inline constexpr double kDuelMarkGrowMs = 250;
// The cut-in frame folds this long after the start.
inline constexpr double kDuelFoldMs = 200;
// The rail and the mark fade over this from the start.
inline constexpr double kDuelRailFadeMs = 800;

class DuelStage {
 public:
  explicit DuelStage(CounterGameOverlay& overlay) : overlay_(overlay), bar_(overlay), clock_(overlay) {}

  // The opening: the large mark on the target icon and the three effects that play once.
  void open();
  // The mark grows to 300 x 300 and full alpha; `grown` then (the start).
  void growMark(std::function<void()> grown);
  // The start: the rail and the mark fade, the close-ups dash past, the prompt, the push bar at
  // 50 and the clock at 5 s appear, the duel's emitters run, and the cut-in frame folds;
  // `folded` when it has, after the rail's block strip, fail area, limit line, target icon and
  // marker have gone.
  void layOut(std::function<void()> folded);
  // After each push: the strips' widths, the meeting point, the muzzles, the swell, the
  // "Counter" particles' colour.
  void showPush(const DuelPush& push);
  // A zone change with a look: the speed lines take the zone's colour, its flashes play (they
  // take every touch while they show).
  void flashZone(DuelZone zone);
  // Every frame from the start: the texts and the neon bars of the time left.
  void showClock(double remainingMs);
  // The end: a counter's winning close-up of the defending hero, then the full-screen flash.
  void showEnd(bool counter);

  // --- what tests read; null before layOut()
  platform::Image* mark() const { return mark_.get(); }
  platform::Group* bar() const { return bar_.group(); }
  platform::Group* playerSide() const { return bar_.player().group.get(); }
  platform::Group* computerSide() const { return bar_.computer().group.get(); }
  platform::Image* meetingBlock() const { return bar_.meetingBlock(); }
  platform::Sprite* playerMuzzle() const { return bar_.playerMuzzle(); }
  platform::Sprite* computerMuzzle() const { return bar_.computerMuzzle(); }
  platform::Text* prompt() const { return prompt_.get(); }
  platform::Text* clockSeconds() const { return clock_.seconds(); }
  platform::Text* clockFraction() const { return clock_.fraction(); }
  const DuelBar& pushBar() const { return bar_; }
  const DuelClock& clock() const { return clock_; }
  // The close-ups while they show: the two of the layout, the counter's at the end.
  platform::Group* defenderDash() const { return defenderDash_.get(); }
  platform::Group* attackerDash() const { return attackerDash_.get(); }
  platform::Group* winner() const { return winner_.get(); }

 private:
  // A close-up dashes in from beyond its side's edge and out again; `side` -1 left, +1 right.
  platform::Group& dash(const OverlayUnit& unit, double side, std::function<void()> entered);
  void showPrompt();

  CounterGameOverlay& overlay_;
  DuelBar bar_;
  DuelClock clock_;
  platform::Ref<platform::Image> mark_;
  platform::Ref<platform::Text> prompt_;
  platform::Ref<platform::Group> defenderDash_;
  platform::Ref<platform::Group> attackerDash_;
  platform::Ref<platform::Group> winner_;
};

}  // namespace vostrel::overlays
