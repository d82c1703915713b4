#pragma once
// Whether something on screen (a dialog, a card) has stood long enough for a developer tool to
// answer it as a player would; after each answer it waits as long again, so one that stays, or
// the next, is answered in turn.
namespace vostrel::dev {

class StandingWatch {
 public:
  explicit StandingWatch(double forMs) : forMs_(forMs) {}

  // Called every frame: true once `standing` has held for the whole wait.
  bool due(bool standing, double nowMs) {
    if (!standing) {
      sinceMs_ = -1;
      return false;
    }
    if (sinceMs_ < 0) sinceMs_ = nowMs;
    if (nowMs - sinceMs_ < forMs_) return false;
    sinceMs_ = nowMs;
    return true;
  }

 private:
  double forMs_;
  double sinceMs_ = -1;  // < 0: nothing standing
};

}  // namespace vostrel::dev
