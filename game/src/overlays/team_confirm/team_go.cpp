/*
 * Turns a tap on go into one server request, either a mission start or a stored ghost team, and
 * handles its reply. A null mission selects the ghost team; with a mission, the checks run from
 * cheapest refusal to the fee's confirmation before deploy sends anything. Two flags steer it all:
 * waiting_ spans a request and is cleared by its reply, while done_ is final and set by success or
 * cancel. A failed request leaves done_ unset, so the player can tap go again.
 */
#include "overlays/team_confirm/team_go.hpp"

#include <cmath>
#include <utility>

#include "core/i18n.hpp"
#include "util/util_format.hpp"
#include "util/util_tables.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr std::size_t kGhostTeamSize = 4;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr int kUpgradeChoice = 1;  // the select's positions count from 1
constexpr int kSellChoice = 2;

// Shown as they are; every other text of the buttons is a text key.
constexpr const char* kNoLeader = "must select atleast a leader";
constexpr const char* kUpgrade = "Upgrade";
constexpr const char* kSell = "Sell";
constexpr const char* kShedFull =
    "Your shed is full, please upgrade your shed it or sell your surplus";
constexpr const char* kPayFee = "Pay the entry fee of %(fee)s for this mission?";
constexpr const char* kAdsScene = "startMission";
constexpr const char* kBattleScene = "mission";
constexpr const char* kCorrectCue = "playCorrect";
constexpr const char* kCancelCue = "playCancel";

// A slot counts as empty both without a record and with a record whose id is 0 or less.
bool isEmpty(const TeamSlot& slot) { return !slot || slot->charId <= 0; }

// A player id as the mission gives it: a whole number, else none.
std::optional<std::int64_t> playerIdOf(const Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    const double id = value.get<double>();
    // 42.0 gives 42 and 42.5 gives none. The finite check is needed because infinity equals its
    // own floor.
    if (std::isfinite(id) && id == std::floor(id)) return static_cast<std::int64_t>(id);
  }
  return std::nullopt;
}

}  // namespace

// The references in uses and the mission pointer are kept, not owned, so what they refer to must
// outlive this object.
TeamGo::TeamGo(TeamGoUses uses, platform::Json* mission, std::vector<TeamSlot> team,
               std::map<std::string, std::int64_t> boosts)
    : uses_(uses), mission_(mission), team_(std::move(team)), boosts_(std::move(boosts)) {}

bool TeamGo::leaderMissing() const { return team_.empty() || isEmpty(team_.front()); }

// Reads through mission_, so callers must have ruled out the ghost team's null first.
double TeamGo::fee() const {
  const Json& cost = util::member(*mission_, "cost");
  return cost.is_number() ? cost.get<double>() : 0;
}

// A fee equal to the cash does not dim. The look blocks nothing: go makes its own checks and tells
// the player the reason.
bool TeamGo::dimmed() const {
  if (!mission_) return false;
  return leaderMissing() || uses_.game.isInventoryFull() ||
         fee() > static_cast<double>(uses_.game.getCash());
}

void TeamGo::go() {
  if (leaderMissing()) {
    uses_.audio.play(kCancelCue);
    uses_.ui.alert(Json(kNoLeader));
    return;
  }
  // Stops a second request while one is out, and another after the screen has finished.
  if (done_ || waiting_) return;
  if (!mission_) return storeGhostTeam();
  // Comes before the shed, so a player who has both problems hears about the fee first.
  if (fee() > static_cast<double>(uses_.game.getCash())) return alertFeeTooHigh();
  if (uses_.game.isInventoryFull()) return offerTheShed();
  if (fee() <= 0) return deploy();
  uses_.ui.confirm(Json(L(kPayFee, Json{{"fee", util::formatCash(fee())}})),
                   [this, alive = lifetime_.watch()](bool ok) {
                     // The dialog may be answered late: alive is tested first because the members
                     // can't be read once the object has gone, and the flags again because a
                     // cancel or another deploy may have come in between.
                     if (ok && alive.alive() && !done_ && !waiting_) deploy();
                   });
}

void TeamGo::cancel() {
  if (done_) return;
  // Set before the close, so done() already reads true while the screen closes.
  done_ = true;
  uses_.audio.play(kCancelCue);
  uses_.screen.close();
}

void TeamGo::alertFeeTooHigh() {
  uses_.ui.alert(Json(L(MissionRequests::kEntryFeeTooHigh,
                        Json{{"fee", util::formatCash(fee())}})));
}

void TeamGo::offerTheShed() {
  uses_.ui.select(Json(L(kShedFull)), {kUpgrade, kSell},
                  [this, alive = lifetime_.watch()](int choice) {
                    if (!alive.alive()) return;
                    // The positions follow the order of the two labels passed above; another
                    // answer does nothing and leaves go usable.
                    if (choice == kUpgradeChoice) uses_.screen.openShed("upgrade");
                    if (choice == kSellChoice) uses_.screen.openShed("sell");
                  });
}

void TeamGo::deploy() {
  // Raised before the request goes out, because the reply is what clears it.
  waiting_ = true;
  uses_.audio.play(kCorrectCue);
  uses_.ui.showSpinner();
  uses_.game.showAds(kAdsScene);
  uses_.game.showTips(*mission_);
  MissionStart start{.mission = *mission_, .team = team_, .boosts = boosts_, .ghostId = {}};
  // A developer's rival, when set, wins over the mission's own ghostId.
  start.ghostId = uses_.devGhostId ? uses_.devGhostId
                                   : playerIdOf(util::member(*mission_, "ghostId"));
  // A battle's draws start from the clock, as a new battle's do.
  rules_ = std::make_shared<Random>(seedFromTime(uses_.game.getTime() / kMsPerSecond));
  // The callback holds its own share of the draws, so they live until the reply even if this
  // object does not.
  uses_.game.startMission(start, *rules_,
                          [this, alive = lifetime_.watch(), keep = rules_](const std::string& err) {
                            if (alive.alive()) started(err);
                          });
}

void TeamGo::started(const std::string& err) {
  waiting_ = false;
  uses_.ui.hideSpinner();
  // Takes down the ads and tips that deploy put up. The fee error needs its amount filled in, so
  // it has its own alert; other errors but the network one are looked up as text keys.
  if (!err.empty()) {
    uses_.game.hideAds();
    uses_.game.hideTips();
    if (err == MissionRequests::kNetworkError) uses_.ui.alert(Json(err));
    else if (err == MissionRequests::kEntryFeeTooHigh) alertFeeTooHigh();
    else uses_.ui.alert(Json(L(err)));
    return;
  }
  done_ = true;
  // The state holds the mission the server handed back, its ally included.
  const Json& ally = util::member(uses_.game.getMissionState(), "ally");
  // Skipped when the mission state has no ally with a whole-number id.
  if (const std::optional<std::int64_t> allyId = playerIdOf(util::member(ally, "id")))
    uses_.game.handledInvasion(static_cast<int>(*allyId), {});
  uses_.game.gotoScene(kBattleScene);
}

void TeamGo::storeGhostTeam() {
  std::vector<int> ghostTeam;
  // The list has four entries whatever the team's length: ids 5, empty, 9 are sent as 5, 0, 9, 0.
  for (std::size_t slot = 0; slot < kGhostTeamSize; ++slot) {
    const bool filled = slot < team_.size() && !isEmpty(team_[slot]);
    ghostTeam.push_back(filled ? team_[slot]->charId : 0);
  }
  waiting_ = true;
  uses_.ui.showSpinner();
  uses_.game.updateGhostTeam(ghostTeam, [this, alive = lifetime_.watch()](const std::string& err) {
    if (!alive.alive()) return;
    waiting_ = false;
    uses_.ui.hideSpinner();
    // Whatever the error was, the player sees the network one, and go can be tapped again.
    if (!err.empty()) {
      uses_.ui.alert(Json(std::string(MissionRequests::kNetworkError)));
      return;
    }
    done_ = true;
    uses_.screen.close();
  });
}

}  // namespace vostrel::overlays
