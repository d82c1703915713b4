#pragma once
// The social network: the player's login there, whose profile is kept on the device (a kept
// profile is what "bound" means) and whose access token the game sends to the game server, the
// logout, and a post to the player's feed. A call with a callback answers it at most once: the
// network's answer (the profile), or an error as a value; a login asked again while one is
// pending replaces it, and the replaced callback is never called.
//
// The app makes one before the Game object and hands it around by reference: FB
// (services/fb.hpp) over the social network's library, NullSocial for a device without the
// network, RecordingSocial keeps every call.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/json.hpp"
#include "services/social_network.hpp"

namespace vostrel::dorvex {

struct SocialError {
  std::string message{};  // the network's answer, or "doesnt work on simulator"
  friend bool operator==(const SocialError&, const SocialError&) = default;
};

// What the desktop answers every call that needs the network.
inline constexpr const char* kSocialNotAvailable = "doesnt work on simulator";

using SocialAnswer = std::variant<platform::Json, SocialError>;

class Social {
 public:
  using Done = std::function<void(SocialAnswer)>;
  // A dialog's answer; {isError} when the login it needed failed.
  using DialogDone = std::function<void(const SocialEvent&)>;

  virtual ~Social() = default;

  virtual bool isBound() const = 0;
  // Logs in, fetches the player's profile and keeps it; the profile answers.
  virtual void login(Done done) = 0;
  // A login the player asked for.
  virtual void manualLogin(Done done) = 0;
  // The kept profile at once when there is one, else a login.
  virtual void userInfo(Done done) = 0;
  // The token of the last login in this run; never logged.
  virtual std::optional<std::string> getAccessToken() const = 0;
  // Forgets the kept profile and the token.
  virtual void logout() = 0;
  virtual void share(Done done) = 0;

  // Social actions the game itself does not call. A likes lookup of a page id:
  virtual void likes(const std::string& id, Done done) = 0;
  // The place and friends pickers and the feed dialog log in first when nothing is bound.
  virtual void getPlace(const platform::Json& options, DialogDone onComplete) = 0;
  virtual void getFriends(DialogDone onComplete) = 0;
  virtual void appRequest() = 0;
  virtual void feedRequest(const platform::Json& options, DialogDone onComplete = {}) = 0;
};

// No social network is there: nothing is bound, and every call that needs the network
// answers SocialError{kSocialNotAvailable} at once.
class UnboundSocial : public Social {
 public:
  bool isBound() const override { return false; }
  void login(Done done) override { refuse(done); }
  void manualLogin(Done done) override { refuse(done); }
  void userInfo(Done done) override { refuse(done); }
  std::optional<std::string> getAccessToken() const override { return std::nullopt; }
  void logout() override {}
  void share(Done done) override { refuse(done); }
  void likes(const std::string&, Done done) override { refuse(done); }
  void getPlace(const platform::Json&, DialogDone) override {}
  void getFriends(DialogDone) override {}
  void appRequest() override {}
  void feedRequest(const platform::Json&, DialogDone) override {}

 private:
  static void refuse(const Done& done) {
    if (done) done(SocialError{kSocialNotAvailable});
  }
};

class NullSocial final : public UnboundSocial {};

// Keeps every call ("login", "logout", ...) and the callback waiting for the network's answer,
// which the test gives with answer(); a profile answered to a login binds it.
class RecordingSocial final : public Social {
 public:
  bool isBound() const override { return profile_.has_value(); }
  void login(Done done) override;
  void manualLogin(Done done) override;
  void userInfo(Done done) override;
  std::optional<std::string> getAccessToken() const override { return token_; }
  void logout() override;
  void share(Done done) override;
  void likes(const std::string& id, Done done) override { wait("likes " + id, std::move(done)); }
  void getPlace(const platform::Json&, DialogDone) override { calls_.push_back("getPlace"); }
  void getFriends(DialogDone) override { calls_.push_back("getFriends"); }
  void appRequest() override { calls_.push_back("appRequest"); }
  void feedRequest(const platform::Json&, DialogDone) override { calls_.push_back("feedRequest"); }

  // The network's answer to the call waiting; a profile comes with this token.
  void answer(SocialAnswer answer, std::optional<std::string> token = std::nullopt);
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void wait(std::string call, Done done);

  std::optional<platform::Json> profile_;
  std::optional<std::string> token_;
  Done pending_;
  std::string pendingCall_;
  std::vector<std::string> calls_;
};

}  // namespace vostrel::dorvex
