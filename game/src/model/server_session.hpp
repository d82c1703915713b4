#pragma once
// The game's one front on the game server: a request blocks input behind the network shield,
// shows the spinner when it takes long, and hands its caller the reply's result. On top of it:
// the player's account (made once per install), the login sync that trades the unsent local
// changes for the server's current state, how long a login counts, and the order in which a
// server state is applied.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/kept_save_fields.hpp"
#include "model/player_model.hpp"
#include "platform/json.hpp"
#include "platform/timer.hpp"
#include "services/ads.hpp"
#include "services/analytics.hpp"
#include "services/server_client/client.hpp"
#include "ui/ui.hpp"

namespace vostrel {

inline constexpr std::string_view kNetworkShield = "_networkShield";
inline constexpr double kSpinnerDelayMs = 2000;
inline constexpr double kNetworkShieldAlpha = 0.2;
inline constexpr std::string_view kBadRequest = "bad request";
inline constexpr std::string_view kNoAccount = "no account";
// The name an account gets when its first rename fails (with a hyphen, unlike the default's
// blank), so that it has one of its own.
inline constexpr std::string_view kFallbackAccountName = "Agent-X";

// err empty on success; result null when the reply had none.
using ServerCompletion = std::function<void(const std::string& err, const platform::Json& result)>;
using LoginCompletion = std::function<void(const std::string& err)>;

// Developer builds' stand-ins; all empty in release builds.
struct DevServerSwitches {
  // Sent in place of the game network's id when an account is made; null: none.
  platform::Json fakeGameCenterId;
  platform::Json fakeGooglePlayId;
  // The untaken achievement rewards are granted on the device before a login reply applies.
  bool localRewards = false;
};

// The rewards of unlocked achievements and daily challenges not yet taken, as the login sends
// them (lists of {id, rewards, msg}; empty ones when not given), and their grant on the device.
struct AchievementRewardHooks {
  std::function<platform::Json()> ungainedAchievementRewards;
  std::function<platform::Json()> ungainedDailyChallengeRewards;
  // Developer builds with local rewards, before a login reply applies.
  std::function<void(const platform::Json& rewards)> grantAchievementRewards;
};

struct ServerSessionUses {
  pelkora::Client& client;  // its options carry the login lifetime (reloginTime, ms)
  ui::Ui& ui;
  platform::Timers& timers;
  dorvex::Analytics& analytics;
  dorvex::Ads& ads;
  PlayerModel& player;
  KeptSaveFields& kept;  // the unsent achievements, daily challenges and mission progress
  // The game's own merge of a player record (the record, its flags and achievements).
  std::function<void(const platform::Json&)> updatePlayer;
  std::function<void(const platform::Json&)> updateABSettings;
  std::function<std::string()> abHash;
  std::function<std::string()> language;
  // The stored data hash of "spec" or "mission"; null when none is stored.
  std::function<platform::Json(std::string_view set)> dataHash;
  // Applies a game-data update and calls back once its last table is stored.
  std::function<void(const platform::Json& update, std::function<void()> onComplete)> updateSpecs;
  std::function<void()> save;
  std::function<void()> reboot;
  AchievementRewardHooks rewards{};
  // Developer builds: hashes sent as 0 so that the server sends every table again.
  bool forceSpecDownload = false;
  DevServerSwitches dev{};
};

class ServerSession {
 public:
  explicit ServerSession(ServerSessionUses uses);
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  // A pair the game does not send, or a payload key the catalogue does not list for it (none
  // begins with "$": the client would put it into the signed query), is refused with "bad
  // request" and nothing is sent.
  void requestServer(const std::string& service, const std::string& action,
                     const platform::Json& payload = platform::Json::object(),
                     ServerCompletion onComplete = {});
  void createAccount(LoginCompletion onComplete = {});
  void loginAccount(LoginCompletion onComplete = {});
  bool loggedIn(bool flag);
  bool loggedIn() const;
  void sync(const platform::Json& serverData, bool isLoggedIn, std::function<void()> onComplete);
  // Renames the player on the server; the account keeps the name once the server took it
  // (ok true). Otherwise the old name stays, or the account without one gets "Agent-X".
  void setPlayerName(const std::string& name, std::function<void(bool ok)> onComplete = {});

  int newMessagesCount() const { return newMessagesCount_; }

 private:
  // Shield and spinner timer; the returned function takes both down, once.
  std::function<void()> blockInput();
  platform::Json syncPayload() const;
  platform::Json accountOptions(const GameNetworkIds& ids) const;
  void onLoginReply(const platform::Json& sent, const std::string& err,
                    const platform::Json& result, const LoginCompletion& onComplete);
  void onAccountMade(const pelkora::Outcome& outcome, const LoginCompletion& onComplete);
  std::int64_t accountId() const;

  ServerSessionUses uses_;
  bool loggedIn_ = false;
  std::int64_t loginTime_ = 0;
  int newMessagesCount_ = 0;
};

}  // namespace vostrel
