#pragma once
// FB: the player's login to the social network. A login answers in two steps: the session
// event brings the token and starts the profile request, whose answer is the profile; that is
// stored (encrypted) under "fbData" and is what "bound" means, across restarts. The token is
// held in memory only and never logged: after a restart the game is bound without a token
// until the next login.
//
// One callback waits for the network at a time. A login, a likes lookup and the login a
// picker needs replace it without calling it; only `share` refuses while one waits. An error
// event logs the player out. In the simulator (developer builds) every call that needs the
// network is refused with "doesnt work on simulator", and the dialogs open nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/storage.hpp"
#include "services/social.hpp"
#include "services/social_network.hpp"

namespace vostrel::dorvex {

struct FBUses {
  SocialNetwork& network;
  Storage& storage;
  bool simulator = false;
  // The app-request dialog's answer, shown as debug text.
  std::function<void(const std::string& text)> debugAlert{};
};

class FB final : public Social {
 public:
  static constexpr const char* kProfileKey = "fbData";
  static constexpr const char* kOtherCall = "other call in process";
  static constexpr const char* kBadProfile = "bad profile";

  explicit FB(FBUses uses) : uses_(std::move(uses)) {}
  FB(const FB&) = delete;
  FB& operator=(const FB&) = delete;

  bool isBound() const override;
  void login(Done done) override;
  void manualLogin(Done done) override;
  void userInfo(Done done) override;
  std::optional<std::string> getAccessToken() const override { return token_; }
  void logout() override;
  void share(Done done) override;
  void likes(const std::string& id, Done done) override;
  void getPlace(const platform::Json& options, DialogDone onComplete) override;
  void getFriends(DialogDone onComplete) override;
  void appRequest() override;
  void feedRequest(const platform::Json& options, DialogDone onComplete = {}) override;

 private:
  SocialListener listener();
  void onEvent(const SocialEvent& event);
  // The waiting callback, cleared before it is called.
  Done takePending();
  void request(GraphRequest request, Done done);
  // Opens the dialog once a profile is bound, logging in first when none is.
  void dialogAfterLogin(const std::string& name, const platform::Json& options,
                        DialogDone onComplete);

  FBUses uses_;
  std::optional<std::string> token_;
  Done pending_;
  // The network's answers may come after this service is gone.
  std::shared_ptr<FB*> self_ = std::make_shared<FB*>(this);
};

}  // namespace vostrel::dorvex
