// The arc list's entry tutorials: the home map's pointer to this list is done with, then the
// first visit's story bits, or, once the Goicci arc's first mission is cleared, the second set.
#include <array>
#include <span>
#include <string>

#include "core/defines_progress.hpp"
#include "overlays/battle/story_telling.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"

namespace vostrel::overlays {
namespace {

constexpr const char* kHomeMapPointer = "menu:story:02";
constexpr const char* kFirstVisit = "menu:missionArc:01";
constexpr const char* kAfterGoicci = "menu:missionArc:02";
constexpr int kChief = 60;  // speaks from the right
constexpr int kFirstPartner = 10;
constexpr int kSecondPartner = 20;

struct Line {
  int speaker = 0;
  bool atRight = false;
  int number = 0;
};

constexpr std::array<Line, 3> kFirstVisitLines{
    {{kChief, true, 10}, {kFirstPartner, false, 20}, {kChief, true, 30}}};
constexpr std::array<Line, 4> kAfterGoicciLines{{{kChief, true, 40},
                                                 {kSecondPartner, false, 50},
                                                 {kChief, true, 60},
                                                 {kSecondPartner, false, 70}}};

// Tells the first line and, once it has closed, the rest in turn.
void tellInTurn(const StoryTeller& teller, std::span<const Line> lines) {
  if (lines.empty()) return;
  const Line& line = lines.front();
  tellStory(teller, line.speaker, line.atRight,
            {std::string(kArcSelectName) + ":" + std::to_string(line.number)},
            [teller, rest = lines.subspan(1)] { tellInTurn(teller, rest); });
}

}  // namespace

void ArcSelectOverlay::startTutorials() {
  Game& game = this->game();
  game.doOnceTutorial(kHomeMapPointer);
  std::span<const Line> lines;
  if (game.doOnceTutorial(kFirstVisit)) {
    lines = kFirstVisitLines;
  } else if (game.isMissionCleared(C::MISSIONS::GOICCI_1) && game.doOnceTutorial(kAfterGoicci)) {
    lines = kAfterGoicciLines;
  }
  if (lines.empty()) return;
  const StoryTeller teller{.game = &game,
                           .ui = &uses_.context.ui,
                           .effects = &uses_.context.effects,
                           .kit = uses_.kit,
                           .visit = watch()};
  tellInTurn(teller, lines);
}

}  // namespace vostrel::overlays
