#pragma once
// The counter game's play, with nothing of the display: the mode and its stepped factor, the
// crossing's plan, the one tap judged against the marker's last set x, and the closing record.
// The overlay draws and times; it reports the intro's end, arming, the marker's x each frame,
// touches, the crossing's end and the duel's result, and reads what each step decided.
#include <optional>
#include <string>
#include <vector>

#include "overlays/battle/counter_game/counter_factor.hpp"
#include "overlays/battle/counter_game/counter_tutorial.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

struct CounterOptions {
  double slowMs = 0;             // SLOW: devCounterGameSlow in developer builds, else 0
  bool outOfCombat = false;      // the defender cannot defend (defence only)
  // The mode when the action names neither factor, or both: a hero target means defence.
  CounterMode modeByRoles = CounterMode::Attack;
};

enum class CounterTapKind {
  Ignored,   // before arming, after the one tap, or once closing
  Refused,   // an out-of-combat defender: the boost-fail cue only
  Spent,     // beyond the far edge: the tap is used up, the no-tap value stands
  Early,     // farther than the reach: 0
  Late,      // past the limit line: "fail" or "weak", with the banner
  Block,     // defence within reach
  Counter,   // defence perfect: the duel follows
  Pierce,    // attack within reach
  Critical,  // attack perfect
};

struct CounterTap {
  CounterTapKind kind = CounterTapKind::Ignored;
  double distance = 0;  // from the target icon, for a judged tap
  int shownPercent = 0;  // a block's or pierce's pop-up
  bool scores() const;   // within reach: the scoring flag is set
  bool stopsCrossing() const;  // a scoring defence tap holds the portrait where it is
};

struct CounterGameResult {
  platform::Json blockRatio = 0;
  int counterRatio = 0;
  platform::Json toJson() const;  // {blockRatio, counterRatio}
};

class CounterPlay {
 public:
  // From the action {source, target, speedK, attackK or defenseK}; a missing or non-numeric
  // speedK or factor counts as 0 and is reported in warnings().
  CounterPlay(const platform::Json& action, const CounterOptions& options,
              CounterTutorialFlags& tutorials);

  // The portrait's slide has ended: the no-tap value is set and the tutorial, if any, chosen.
  std::optional<CounterTutorial> introEnded();
  // Tutorials dismissed: taps count from now and the crossing starts.
  void arm();
  // The marker's x as the frame listener last set it; it stops once a tap resolves.
  void markerAt(double x);
  // One touch on the overlay; a touch before the listener has set the marker does nothing.
  CounterTap tap();
  // The portrait has arrived: the play closes with the record as it stands.
  std::optional<CounterGameResult> crossingEnded() { return close(); }
  // The perfect block's duel writes the record before it closes the play.
  void settleDuel(const platform::Json& blockRatio, int counterRatio);
  // The first request closes (taps and the duel change nothing after) and gets the record;
  // later ones get nothing.
  std::optional<CounterGameResult> close();

  CounterMode mode() const { return mode_; }
  int factor() const { return factor_; }  // K, stepped
  int blockImages() const { return blockImageCount(factor_); }
  bool outOfCombat() const { return outOfCombat_; }
  // The crossing that arming starts: the tutorial's, or 1000 + speedK + SLOW ms.
  const CounterCrossing& crossing() const { return crossing_; }
  bool armed() const { return armed_; }
  bool closed() const { return closed_; }
  const CounterGameResult& record() const { return record_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  CounterTap judge(double x);
  CounterTap resolve(double d);

  CounterTutorialFlags& tutorials_;
  std::vector<std::string> warnings_;
  CounterMode mode_;
  int factor_;
  bool outOfCombat_;
  CounterCrossing crossing_;
  std::optional<double> markerX_;
  bool introEnded_ = false, armed_ = false, tapped_ = false, resolved_ = false, inDuel_ = false, closed_ = false;
  CounterGameResult record_;
};

}  // namespace vostrel::overlays
