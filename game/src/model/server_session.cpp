/*
 * Sends checked requests to the game server behind an input shield and turns the replies into
 * local state. Creating an account leads into a login, and a login sends the unsent changes
 * together with data hashes, then clears what was sent and applies the reply. New accounts and
 * logins both end in the same sync step, which sets the login time and passes each piece of server
 * data to its owner. Completions run after the shield is down, some of them only once a game-data
 * update has been stored.
 */
#include "model/server_session.hpp"

#include <memory>
#include <utility>

#include "model/server_reply.hpp"
#include "model/unsent_changes.hpp"
#include "platform/guard.hpp"
#include "platform/log.hpp"
#include "protocol/catalogue.hpp"
#include "protocol/proofs.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::string_view kLog = "Game";
constexpr std::string_view kAccountTrouble =
    "Sorry, we're having trouble creating your account at this time, please try again in a few "
    "moments";
constexpr std::string_view kFoundAccount = "We found you're previous account";
constexpr const char* kGameCenterIdKey = "gameCenterId";
constexpr const char* kGooglePlayIdKey = "googlePlayId";
constexpr const char* kAchievementRewardsKey = "achievementRewards";
constexpr const char* kDailyChallengeRewardsKey = "dailyChallengeRewards";

struct UnsentSet {
  SaveField field;
  const char* key;  // in the sync payload
};
constexpr UnsentSet kKeptUnsent[] = {
    {SaveField::DirtyProgress, "progress"},
    {SaveField::DirtyAchievements, "achievements"},
    {SaveField::DirtyDailyChallenges, "dailyChallenges"},
};

// An empty set stays out of the payload; the login reply then reads it as an empty object and has
// nothing to remove.
bool nonEmptyMap(const Json& value) { return value.is_object() && !value.empty(); }

// The request as the catalogue lists it: a known pair whose body holds only its payload keys.
bool listedRequest(std::string_view service, std::string_view action, const Json& body) {
  const protocol::CatalogueEntry* entry = protocol::findRequest(service, action);
  if (entry == nullptr || !body.is_object()) return false;
  for (const auto& [key, value] : body.items()) {
    if (!protocol::payloadKeyListed(*entry, key)) return false;
  }
  return true;
}

// A field of the wrong type is left out with a WARN, so that the rest of the state applies.
bool fieldOfType(const Json& data, const char* key, bool (Json::*isType)() const) {
  // An absent or null field is normal and gives false silently; only a present value of another
  // type is logged.
  const auto it = data.find(key);
  if (it == data.end() || it->is_null()) return false;
  if (((*it).*isType)()) return true;
  platform::print("WARN", std::string(kLog), "sync: ignored", key, "of the wrong type");
  return false;
}

}  // namespace

ServerSession::ServerSession(ServerSessionUses uses) : uses_(std::move(uses)) {}

std::function<void()> ServerSession::blockInput() {
  uses_.ui.showShield(nullptr, {.name = std::string(kNetworkShield),
                                .color = platform::Color::black(),
                                .blendMode = platform::BlendMode::Multiply,
                                .alpha = kNetworkShieldAlpha});
  platform::Timers& timers = uses_.timers;
  ui::Ui& ui = uses_.ui;
  const platform::TimerHandle spinner =
      timers.start(kSpinnerDelayMs, [&ui](const platform::TimerEvent&) { ui.showSpinner(); });
  // The flag is shared because copies of the returned function end up in several callbacks; with a
  // flag held by value each copy could run once. The function also keeps references to the timers
  // and the UI, so both must outlive it.
  auto done = std::make_shared<bool>(false);
  return [&timers, &ui, spinner, done] {
    if (*done) return;
    *done = true;
    // Cancelled before hiding, so that a quick reply leaves no timer behind to show the spinner
    // afterwards.
    timers.cancel(spinner);
    ui.hideSpinner();
    ui.hideShield({.name = std::string(kNetworkShield)});
  };
}

void ServerSession::requestServer(const std::string& service, const std::string& action,
                                  const Json& payload, ServerCompletion onComplete) {
  const Json body = payload.is_null() ? Json::object() : payload;
  // The check comes before the shield goes up, so a refusal has nothing to take down. Its
  // completion runs before this call returns, unlike one that waits for the client's reply.
  if (!listedRequest(service, action, body)) {
    platform::print("ERROR", std::string(kLog), "refused request", service, action);
    if (onComplete) onComplete(std::string(kBadRequest), Json());
    return;
  }
  auto unblock = blockInput();
  uses_.client.request(
      service, action, body,
      [unblock, service, action, onComplete = std::move(onComplete)](const pelkora::Outcome& outcome) {
        // Unblocking comes first because the completion may start another request, whose shield
        // has the same name and could be taken down by a late hide.
        unblock();
        if (!outcome.ok()) platform::print("WARN", std::string(kLog), service, action, outcome.error);
        // Stays null when the request failed, the reply is no object or it has no result, so
        // completions can test for null.
        Json result;
        if (outcome.ok() && outcome.reply.is_object()) result = outcome.reply.value("result", Json());
        if (!onComplete) return;
        platform::guarded("requestServer completion",
                          [&] { onComplete(outcome.error, result); });
      });
}

std::int64_t ServerSession::accountId() const { return uses_.player.record().getPlayerId().first; }

void ServerSession::createAccount(LoginCompletion onComplete) {
  // An id above 0 means the account exists, so this only logs in and a second call makes no second
  // account.
  if (accountId() > 0) {
    loginAccount(std::move(onComplete));
    return;
  }
  uses_.player.syncGameNetworkAccount([this, onComplete](const GameNetworkIds& ids) {
    auto unblock = blockInput();
    uses_.client.createAccount(accountOptions(ids),
                               [this, unblock, onComplete](const pelkora::Outcome& outcome) {
                                 unblock();
                                 onAccountMade(outcome, onComplete);
                               });
  });
}

Json ServerSession::accountOptions(const GameNetworkIds& ids) const {
  const auto idOf = [&ids](const char* key, const Json& fake) -> Json {
    if (!fake.is_null()) return fake;
    return ids.is_object() ? ids.value(key, Json()) : Json();
  };
  const Json gameCenterId = idOf(kGameCenterIdKey, uses_.dev.fakeGameCenterId);
  const Json googlePlayId = idOf(kGooglePlayIdKey, uses_.dev.fakeGooglePlayId);
  Json options = {{"name", uses_.player.getDefaultPlayerName()}, {"lang", uses_.language()}};
  // At most one network id is sent. When both are known, the Game Center one goes and the Google
  // Play one is left out.
  if (!gameCenterId.is_null()) {
    options[kGameCenterIdKey] = gameCenterId;
  } else if (!googlePlayId.is_null()) {
    options[kGooglePlayIdKey] = googlePlayId;
  }
  // The network's proof of its id; a developer's fake id has none, and the server keeps it not.
  const std::string proof(protocol::kNetworkProofField);
  if (ids.is_object() && ids.contains(proof)) options[proof] = ids[proof];
  return options;
}

void ServerSession::onAccountMade(const pelkora::Outcome& outcome,
                                  const LoginCompletion& onComplete) {
  if (!outcome.ok()) {
    platform::print("WARN", std::string(kLog), "account creation:", outcome.error);
    // The login completion is not called on this path or for a found account: both end in a reboot
    // once the alert closes.
    uses_.ui.alert(Json(std::string(kAccountTrouble)), [this](bool) { uses_.reboot(); });
    return;
  }
  const Json& reply = outcome.reply;
  if (reply.value("foundAccount", false) == true) {
    const Json account = reply.value("account", Json::object());
    uses_.ui.alert(Json(std::string(kFoundAccount)), [this, account](bool) {
      uses_.updatePlayer(Json{{"account", account}});
      // The merged account must be saved before the reboot, or the next start would not find its
      // id.
      uses_.save();
      uses_.reboot();
    });
    return;
  }
  // The reply has to be applied before the login, which reads the account id from the player
  // record and answers "no account" while that is not above 0.
  sync(reply, true, [this, onComplete] {
    uses_.analytics.logDesign("account:new");
    loginAccount(onComplete);
  });
}

Json ServerSession::syncPayload() const {
  // The hash is 0 when none is stored or when a full download is forced.
  const auto hashOf = [this](std::string_view set) -> Json {
    if (uses_.forceSpecDownload) return 0;
    Json hash = uses_.dataHash ? uses_.dataHash(set) : Json();
    return hash.is_null() ? Json(0) : hash;
  };
  const auto listOf = [](const std::function<Json()>& rewards) {
    Json list = rewards ? rewards() : Json::array();
    return list.is_array() ? list : Json::array();
  };
  Json payload = {{"ab", uses_.abHash ? uses_.abHash() : std::string()},
                  {"specHash", hashOf("spec")},
                  {"missionHash", hashOf("mission")},
                  {kAchievementRewardsKey, listOf(uses_.rewards.ungainedAchievementRewards)},
                  {kDailyChallengeRewardsKey, listOf(uses_.rewards.ungainedDailyChallengeRewards)}};
  if (nonEmptyMap(uses_.player.tutorial().unsent())) {
    payload["tutorial"] = uses_.player.tutorial().unsent();
  }
  for (const UnsentSet& set : kKeptUnsent) {
    const Json& unsent = uses_.kept.get(set.field);
    if (nonEmptyMap(unsent)) payload[set.key] = unsent;
  }
  return payload;
}

void ServerSession::loginAccount(LoginCompletion onComplete) {
  if (accountId() <= 0) {
    if (onComplete) onComplete(std::string(kNoAccount));
    return;
  }
  Json payload = syncPayload();
  // The closure keeps its own copy of the payload. Changes made while the request runs are not in
  // it, so the reply can tell what was really sent.
  requestServer("user", "sync", payload,
                [this, sent = payload, onComplete](const std::string& err, const Json& result) {
                  onLoginReply(sent, err, result, onComplete);
                });
}

void ServerSession::onLoginReply(const Json& sent, const std::string& err, const Json& result,
                                 const LoginCompletion& onComplete) {
  if (!err.empty()) {
    if (onComplete) onComplete(err);
    return;
  }
  uses_.analytics.logDesign("account:login");
  const auto finish = [onComplete] {
    if (onComplete) onComplete(std::string());
  };
  // The login still succeeds here, but the sync step is skipped, so neither the login flag nor the
  // login time changes.
  if (!result.is_object()) {
    // Nothing says the server took the changes: they go with the next sync.
    newMessagesCount_ = 0;
    finish();
    return;
  }
  // Only what was sent and is unchanged since leaves the unsent sets.
  uses_.player.tutorial().forgetSent(sent.value("tutorial", Json::object()));
  for (const UnsentSet& set : kKeptUnsent) {
    Json unsent = uses_.kept.get(set.field);
    removeSent(unsent, sent.value(set.key, Json::object()));
    uses_.kept.set(set.field, std::move(unsent));
  }
  newMessagesCount_ = 0;
  // The count is reset first, so a reply without messages gives 0, and a list of three gives 3.
  if (const auto msgs = result.find("msgs"); msgs != result.end() && !msgs->is_null()) {
    if (msgs->is_array()) {
      newMessagesCount_ = static_cast<int>(msgs->size());
    } else {
      platform::print("WARN", std::string(kLog), "sync: ignored msgs of the wrong type");
    }
  }
  if (uses_.dev.localRewards && uses_.rewards.grantAchievementRewards) {
    // Grants the list that was sent, not a fresh one, so a reward unlocked during the request is
    // not granted here.
    uses_.rewards.grantAchievementRewards(sent.value(kAchievementRewardsKey, Json::array()));
  }
  sync(result, true, finish);
}

// Logging out also sets the time back to 0; the flag is handed back unchanged.
bool ServerSession::loggedIn(bool flag) {
  loggedIn_ = flag;
  loginTime_ = flag ? uses_.client.clock().getTime() : 0;
  return flag;
}

// A login expires by time alone, without the flag being cleared. With a lifetime of 60000 ms and a
// login at 100000, the answer is still true at 160000 and false from 160001.
bool ServerSession::loggedIn() const {
  const double lapse = uses_.client.options().reloginTime;
  if (static_cast<double>(uses_.client.clock().getTime() - loginTime_) > lapse) return false;
  return loggedIn_;
}

void ServerSession::sync(const Json& serverData, bool isLoggedIn,
                         std::function<void()> onComplete) {
  loggedIn(isLoggedIn);
  const Json data = serverData.is_object() ? serverData : Json::object();
  if (fieldOfType(data, "ab", &Json::is_object)) uses_.updateABSettings(data["ab"]);
  if (fieldOfType(data, "news", &Json::is_string)) {
    uses_.player.news().setNewsText(data["news"].get<std::string>());
  }
  if (fieldOfType(data, "player", &Json::is_object)) {
    uses_.updatePlayer(data["player"]);
    // Read after the merge, so analytics gets the id the server has just sent.
    uses_.analytics.setUserId(accountId());
    if (uses_.player.record().isNoAds()) uses_.ads.noAds();
  }
  // Game data comes last because its update takes over the completion: the caller goes on only
  // when the tables are stored. Without such an update the completion runs at once, before this
  // call returns.
  if (fieldOfType(data, "spec", &Json::is_object) && uses_.updateSpecs) {
    uses_.updateSpecs(data["spec"], std::move(onComplete));
    return;
  }
  if (onComplete) onComplete();
}

void ServerSession::setPlayerName(const std::string& name,
                                  std::function<void(bool ok)> onComplete) {
  const auto onReply = [this, name, onComplete = std::move(onComplete)](const std::string& err,
                                                                      const Json& result) {
    // The result itself is the server's yes.
    const bool ok = isAccepted(err, result);
    if (ok) {
      uses_.player.setAccountName(name);
    } else if (!uses_.player.hasAccountName()) {
      uses_.player.setAccountName(std::string(kFallbackAccountName));
    }
    if (onComplete) onComplete(ok);
  };
  requestServer("user", "updateName", Json{{"name", name}}, onReply);
}

}  // namespace vostrel
