#pragma once
// The player's social-network login as the game uses it: the login, the rename from the
// profile's first name while the player still has the default name, the link of the profile
// to the account on the game server, and the switch to an earlier account the server found
// for the same profile (confirmed twice, then saved and rebooted into).
#include <functional>
#include <string>
#include <vector>

#include "model/server_request.hpp"
#include "platform/json.hpp"
#include "services/social.hpp"

namespace vostrel {

struct SocialAccountUses {
  dorvex::Social& social;
  ServerRequest request;
  // Dialogs of texts localised here; the answers come when the player closes them.
  std::function<void(const std::string& text, std::function<void()> onClosed)> alert;
  std::function<void(const std::string& text, std::function<void(bool ok)> answer)> confirm;
  // The picked option from 1.
  std::function<void(const std::string& text, const std::vector<std::string>& options,
                     std::function<void(int picked)> answer)>
      select;
  std::function<void(bool shown)> spinner;
  std::function<std::string()> playerName;
  std::function<std::string()> defaultPlayerName;
  std::function<void(const std::string& name, std::function<void(bool ok)> onComplete)>
      setPlayerName;
  std::function<void(const platform::Json& newData)> updatePlayer;
  std::function<void()> save;
  std::function<void()> reboot;
  bool devBuild = false;     // every earlier account is offered, not the first alone
  bool devNoSocial = false;  // developer builds: social features are off
};

class SocialAccount {
 public:
  static constexpr const char* kSocialOff =
      "NOTE: Social features are disabled to avoid mistakes and leaks";
  static constexpr const char* kLoginFailed = "ERROR: Can't login to Facebook";
  static constexpr const char* kFoundAccounts =
      "We found one of your previous accounts, do you want to use it?";
  static constexpr const char* kAccountOption = "DEV Uviraz Id: %(id)d";
  static constexpr const char* kNoThanks = "Top FB No";
  static constexpr const char* kSwitchWarning =
      "Will change your account, current character data will be lost";
  static constexpr const char* kSwitchFailed = "Cant switch accounts";
  static constexpr const char* kSwitchSure = "Account will switch, are you sure?";

  explicit SocialAccount(SocialAccountUses uses) : uses_(std::move(uses)) {}

  bool isFacebookBound() const { return uses_.social.isBound(); }
  void logoutFromFacebook() { uses_.social.logout(); }
  // ok: logged in, whatever became of the account sync; the switch an earlier account's pick
  // starts is not waited for.
  void loginToFacebook(std::function<void(bool ok)> onComplete);
  void syncFacebook(const platform::Json& profile, RequestCompletion onComplete);
  // {provider, switchId, fbId, access_token}; onComplete whenever the switch does not happen.
  void switchAccount(const platform::Json& request, std::function<void()> onComplete);

 private:
  void syncProfile(platform::Json profile, std::function<void(bool)> onComplete);
  void offerAccounts(const platform::Json& profile, const platform::Json& accounts,
                     std::function<void(bool)> onComplete);

  SocialAccountUses uses_;
};

}  // namespace vostrel
