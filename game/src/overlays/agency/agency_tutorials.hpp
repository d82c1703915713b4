#pragma once
// The H.Q.'s narrated tutorials: when each may start, the flag it uses up and the lines it
// tells. Each runs once per account; a check whose conditions fail leaves its flag unused, and
// none starts once another narration (or the location check) has started in the same opening.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vostrel::overlays {

inline constexpr int kAgencyNarrator = 60;  // speaks from the right

enum class AgencyTutorial {
  Lounge,        // at creation, once the Lounge is open
  ShedOpen,      // at creation, once the Shed's vermin are gone
  RankUp,        // at creation, past the starting agency rank
  Introduction,  // on entry
};

struct AgencyTutorialFacts {
  int agencyRank = 0;
  bool shedOpen = false;
  int shedRank = 1;
};

// The flag store's once-only question (the Game's doOnceTutorial): true the first time only.
using DoOnce = std::function<bool(const std::string& flag)>;

// The lines (tutorial text keys) of `tutorial` when it starts now: nothing had started in this
// opening, its conditions hold and its flag was still unused, which it uses up (the
// introduction the home map's H.Q. story flag with it).
std::optional<std::vector<std::string>> startAgencyTutorial(AgencyTutorial tutorial,
                                                            const AgencyTutorialFacts& facts,
                                                            bool alreadyStarted,
                                                            const DoOnce& doOnce);

}  // namespace vostrel::overlays
