#include "overlays/battle/minigame/result_panel.hpp"

#include "overlays/battle/minigame/minigame_overlay.hpp"

namespace vostrel::overlays {

std::string teamSyncTitle(int teamSync, bool excellent) {
  std::string title = "Team Sync +" + std::to_string(teamSync) + "%";
  if (excellent) title += " (x2 Bonus)";
  return title;
}

void ResultPanel::show(const PlayEnded&, const MinigamePlay&) {}

}  // namespace vostrel::overlays
