/*
 * Judges each progress snapshot on its own and remembers only whether the present stall was
 * already reported.
 */
#include "battle/control/watchdog.hpp"

#include <utility>

#include "platform/log.hpp"

namespace vostrel::battle {

Watchdog::Watchdog(Report report) : report_(std::move(report)) {
  if (!report_) report_ = [](const std::string& line) { platform::print("ERROR", line); };
}

bool Watchdog::check(const BattleProgress& p) {
  const bool stalled = p.queueEmpty && !p.decisionPending && !p.missionEnded;
  if (!stalled) {
    // Any progress re-arms the report, so a later stall is announced again.
    reported_ = false;
    return false;
  }
  if (!reported_) {
    reported_ = true;
    report_("stalled turn after " + (p.lastStep.empty() ? std::string("nothing") : p.lastStep));
  }
  return true;
}

}  // namespace vostrel::battle
