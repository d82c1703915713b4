#pragma once
// The result panel after an attack that did not miss, 25 below the centre on top of the
// field: the title "Team Sync +n%" (" (x2 Bonus)" after Excellent) on its strip, and under it
// the four point rows (attack, defense, speed, healing), each sliding in from the left edge.
#include <string>
#include <vector>

#include "overlays/battle/minigame/play_events.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class MinigameOverlay;
class MinigamePlay;

// "Team Sync +" n "%", with " (x2 Bonus)" after Excellent.
std::string teamSyncTitle(int teamSync, bool excellent);

class ResultPanel {
 public:
  explicit ResultPanel(MinigameOverlay& overlay) : overlay_(overlay) {}

  // The panel of `ended` with the chain points of `play`, at the top of the overlay's view.
  void show(const PlayEnded& ended, const MinigamePlay& play);

  // --- what tests read
  platform::Group* group() const { return group_.get(); }
  platform::Text* title() const { return title_.get(); }
  // The rows' texts, top to bottom: attack, defense, speed, healing.
  const std::vector<platform::Ref<platform::Text>>& rows() const { return rows_; }

 private:
  MinigameOverlay& overlay_;
  platform::Ref<platform::Group> group_;
  platform::Ref<platform::Text> title_;
  std::vector<platform::Ref<platform::Text>> rows_;
};

}  // namespace vostrel::overlays
