#include "battle/control/team_sync.hpp"

#include <algorithm>

#include "platform/log.hpp"

namespace vostrel::battle {

void TeamSync::addTeamSync(const platform::Json& amount) {
  if (!amount.is_number()) {
    platform::log("WARN", "team sync gain is not a number: " + amount.dump());
    return;
  }
  addTeamSync(amount.get<double>());
}

void TeamSync::setTeamSync(double value) {
  const double next = std::clamp(value, 0.0, kMax);
  if (value_ < kMax && next >= kMax) {
    value_ = kMax;
    std::weak_ptr<TeamSync*> gauge = self_;
    presenter_.playFullBurst([gauge] {
      if (const auto alive = gauge.lock()) (*alive)->refreshWhenFull();
    });
    return;
  }
  if (next == value_ && value_ != 0) return;
  store(next);
}

void TeamSync::store(double value) {
  value_ = value;
  presenter_.refresh(value_);
}

void TeamSync::refreshWhenFull() {
  // Emptied during the burst (a V-Skill used at once): that set has shown its own value, and
  // the full look would now lie.
  if (isMax()) store(kMax);
}

bool TeamSync::markPending() {
  if (pending_) return false;
  pending_ = true;
  return true;
}

}  // namespace vostrel::battle
