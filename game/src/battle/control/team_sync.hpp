#pragma once
// The hero team's sync gauge, 0 to 100: hero actions and triggers fill it, a V-Skill empties
// it, and while it is full the leader's V-Skill may be called. The rules only; what the bar
// shows is asked of its presenter.
#include <memory>

#include "platform/json.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

class TeamSyncPresenter {
 public:
  virtual ~TeamSyncPresenter() = default;
  // Shows the value: the fill and the percentage below full, "USE" and the full glow at full.
  virtual void refresh(double value) = 0;
  // The burst of a bar that has just filled; `refreshDue` runs when the full look is due
  // (kFullRefreshMs after the start), as the burst's second flash begins.
  virtual void playFullBurst(Completion refreshDue) = 0;
};

class TeamSync {
 public:
  static constexpr double kMax = 100;
  static constexpr int kFullRefreshMs = 300;

  explicit TeamSync(TeamSyncPresenter& presenter) : presenter_(presenter) {}
  TeamSync(const TeamSync&) = delete;
  TeamSync& operator=(const TeamSync&) = delete;

  double getTeamSync() const { return value_; }
  bool isMax() const { return value_ >= kMax; }
  // The current value plus the amount.
  void addTeamSync(double amount) { setTeamSync(value_ + amount); }
  // An amount read from data: anything but a number is logged as "WARN" and ignored.
  void addTeamSync(const platform::Json& amount);
  // Clamps to 0..100 and refreshes the bar. Reaching 100 from below stores it at once (isMax
  // holds from then on) and plays the burst, the full look following it; the same value again
  // changes nothing, except 0, which still refreshes.
  void setTeamSync(double value);

  // The mark of a V-Skill request started from the bar, so a second touch starts none.
  bool isPending() const { return pending_; }
  // Sets the mark; false, changing nothing, when a request is already pending.
  bool markPending();
  void clearPending() { pending_ = false; }

 private:
  void store(double value);
  void refreshWhenFull();

  TeamSyncPresenter& presenter_;
  double value_ = 0;
  bool pending_ = false;
  // The burst's delayed refresh may come after the gauge is gone; it then does nothing.
  std::shared_ptr<TeamSync*> self_ = std::make_shared<TeamSync*>(this);
};

}  // namespace vostrel::battle
