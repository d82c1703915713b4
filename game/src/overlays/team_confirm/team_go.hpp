#pragma once
// The team confirmation's go and cancel buttons: the checks in order (a leader, done, the
// entry fee, the shed's room, the fee's confirmation), the deploy through the Game's
// startMission with the reply's errors shown and the screen left ready to go again, the
// battle on success; and, for the ghost team, the server's updateGhostTeam and the way back.
// It draws nothing: the screen it serves opens the shed, closes and holds the team.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "model/game.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "services/audio.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

// What the buttons ask of the screen.
class TeamGoScreen {
 public:
  virtual ~TeamGoScreen() = default;
  // "agencyShed" {action} in the screen's place ("upgrade" or "sell").
  virtual void openShed(const std::string& action) = 0;
  // Back to the opener (the overlay frame's done).
  virtual void close() = 0;
};

struct TeamGoUses {
  Game& game;
  ui::Ui& ui;  // alerts, confirmations, choices and the spinner
  dorvex::Audio& audio;
  TeamGoScreen& screen;
  std::optional<std::int64_t> devGhostId{};  // a developer build's stand-in rival, when set
};

class TeamGo {
 public:
  // `mission`: the screen's mission record (null when the ghost team is edited), written by
  // the rules already; `team` the four slots; `boosts` the Game's getBoosts taken at the build.
  TeamGo(TeamGoUses uses, platform::Json* mission, std::vector<TeamSlot> team,
         std::map<std::string, std::int64_t> boosts);
  // The replies and the dialogs' answers call back into this object, so it stays in place.
  TeamGo(const TeamGo&) = delete;
  TeamGo& operator=(const TeamGo&) = delete;

  // The go button's look at the build: dimmed when slot 1 is empty, the shed is over its
  // room or the fee is above the cash (a mission only).
  bool dimmed() const;
  // A tap on go, once the screen is ready.
  void go();
  // A tap on cancel, once the screen is ready: done, the cancel cue, back to the opener.
  void cancel();
  // A deploy that started the battle, a stored ghost team or a cancel.
  bool done() const { return done_; }

 private:
  bool leaderMissing() const;
  // The mission's entry fee in cash; 0 when it has none.
  double fee() const;
  void alertFeeTooHigh();
  void offerTheShed();
  void deploy();
  void started(const std::string& err);
  void storeGhostTeam();

  TeamGoUses uses_;
  platform::Json* mission_;
  std::vector<TeamSlot> team_;
  std::map<std::string, std::int64_t> boosts_;
  bool done_ = false;
  bool waiting_ = false;  // a request is out: a second tap must not send it again
  // The set-up's draws; shared with the request, which may answer after this object has gone.
  std::shared_ptr<Random> rules_;
  platform::Lifetime lifetime_;  // answers that come after this object has gone do nothing
};

}  // namespace vostrel::overlays
