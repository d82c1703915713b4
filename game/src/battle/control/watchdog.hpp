#pragma once
// Notices a battle that has stopped moving: nothing queued, no question waiting for an answer,
// and the mission not ended. It names the last step the battle took.
#include <functional>
#include <string>

namespace vostrel::battle {

struct BattleProgress {
  bool queueEmpty = false;      // no task or timer of the battle waits
  bool decisionPending = false;  // a dialog, overlay or command waits for an answer
  bool missionEnded = false;
  std::string lastStep;
};

class Watchdog {
 public:
  using Report = std::function<void(const std::string&)>;
  // `report` hears "stalled turn after <step>"; by default it is logged as "ERROR".
  explicit Watchdog(Report report = {});
  // Whether the battle is stalled (reported once per stall).
  bool check(const BattleProgress& progress);

 private:
  Report report_;
  bool reported_ = false;
};

}  // namespace vostrel::battle
