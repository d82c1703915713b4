/*
 * Logs the player in to Facebook, links the profile to the game account and can move the player to
 * an earlier account. Control runs through a chain of callbacks: login, a rename if the name is
 * still the default, the server sync, the offer of old accounts, then the switch. The spinner goes
 * up at login and comes down when the sync is answered or the failure alert is closed. The
 * callbacks hold this, so the object has to outlive whatever is pending.
 */
#include "model/social_account.hpp"

#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "core/i18n.hpp"

namespace vostrel {

using platform::Json;

void SocialAccount::loginToFacebook(std::function<void(bool ok)> onComplete) {
  if (uses_.devNoSocial) {
    uses_.alert(L(kSocialOff), [onComplete] {
      if (onComplete) onComplete(false);
    });
    return;
  }
  uses_.spinner(true);
  uses_.social.manualLogin([this, onComplete](dorvex::SocialAnswer answer) {
    const Json* profile = std::get_if<Json>(&answer);
    // The answer is a variant: any alternative but Json, or Json that is no object, counts as a
    // failed login.
    if (!profile || !profile->is_object()) {
      uses_.alert(L(kLoginFailed), [this, onComplete] {
        uses_.spinner(false);
        if (onComplete) onComplete(false);
      });
      return;
    }
    Json record = *profile;
    // A name the player has already changed is kept; only the default one is replaced from the
    // profile.
    if (uses_.playerName() != uses_.defaultPlayerName()) {
      syncProfile(std::move(record), onComplete);
      return;
    }
    const Json firstName = record.value("first_name", Json());
    const std::string name = firstName.is_string() ? firstName.get<std::string>() : "";
    // The rename's result is ignored, so a refused name does not hold back the sync.
    uses_.setPlayerName(name, [this, record, onComplete](bool) { syncProfile(record, onComplete); });
  });
}

void SocialAccount::syncProfile(Json profile, std::function<void(bool)> onComplete) {
  // The profile is taken by value so that the token can be added to it; without a token it is sent
  // as it came.
  if (const std::optional<std::string> token = uses_.social.getAccessToken()) {
    profile["access_token"] = *token;
  }
  syncFacebook(profile, [this, profile, onComplete](const std::string& err, const Json& result) {
    uses_.spinner(false);
    const Json old = result.is_object() ? result.value("old", Json()) : Json();
    // The login has already succeeded by now, so a failed sync or an empty "old" list still
    // reports true.
    if (!err.empty() || !old.is_array() || old.empty()) {
      if (onComplete) onComplete(true);
      return;
    }
    offerAccounts(profile, old, onComplete);
  });
}

void SocialAccount::offerAccounts(const Json& profile, const Json& accounts,
                                  std::function<void(bool)> onComplete) {
  std::vector<std::string> options;
  std::vector<Json> offered;
  for (const Json& account : accounts) {
    // Entries that are no objects enter neither vector, which keeps option n and offered[n - 1]
    // the same account.
    if (!account.is_object()) continue;
    options.push_back(L(kAccountOption, account));
    offered.push_back(account);
    if (!uses_.devBuild) break;
  }
  options.push_back(L(kNoThanks));
  uses_.select(L(kFoundAccounts), options,
               [this, profile, offered, onComplete](int picked) {
                 // With one account offered, pick 1 gives index 0 and starts the switch; pick 2,
                 // the refusal, gives index 1, which equals the size and switches nothing.
                 const std::size_t index = picked > 0 ? static_cast<std::size_t>(picked - 1)
                                                      : offered.size();
                 if (index < offered.size()) {
                   switchAccount(Json{{"provider", "facebook"},
                                      {"switchId", offered[index].value("id", Json())},
                                      {"fbId", profile.value("id", Json())},
                                      {"access_token", profile.value("access_token", Json())}},
                                 {});
                 }
                 if (onComplete) onComplete(true);
               });
}

void SocialAccount::syncFacebook(const Json& profile, RequestCompletion onComplete) {
  uses_.request("user", "syncFacebook", profile, std::move(onComplete));
}

void SocialAccount::switchAccount(const Json& request, std::function<void()> onComplete) {
  const auto done = [onComplete] {
    if (onComplete) onComplete();
  };
  uses_.confirm(L(kSwitchWarning), [this, request, done](bool ok) {
    if (!ok) return done();
    // The server is asked between the two confirmations; the second one guards only the change of
    // the local player data.
    uses_.request("user", "switchAccount", request,
                  [this, done](const std::string& err, const Json& result) {
                    if (!err.empty() || !result.is_object()) {
                      uses_.alert(L(kSwitchFailed), done);
                      return;
                    }
                    uses_.confirm(L(kSwitchSure), [this, result, done](bool sure) {
                      if (!sure) return done();
                      // The new account goes into the player data and is saved before the reboot,
                      // which would otherwise come while the change was still unsaved.
                      uses_.updatePlayer(Json{{"account", result}});
                      uses_.save();
                      uses_.reboot();
                    });
                  });
  });
}

}  // namespace vostrel
