#pragma once
// The social network's library as the FB service uses it: a login whose one listener hears
// every answer, the logout, graph requests and dialogs. Each answer is a SocialEvent; a
// session event carries the login's token, a secret never to be logged.
//
// DesktopSocialNetwork reaches no network: a login is answered, on the next tick, with a
// token and the profile request with the profile it was configured with. With a signer the
// token is its proof of the profile id, which the game server checks; without, random digits
// that prove nothing.
// RecordingSocialNetwork keeps every call and the listeners, and a test sends the events.
#include <functional>
#include <string>
#include <vector>

#include "core/random.hpp"
#include "platform/json.hpp"
#include "services/desktop_proofs.hpp"
#include "util/scheduler.hpp"

namespace vostrel::dorvex {

enum class SocialEventType { Session, Request, Dialog };

struct SocialEvent {
  bool isError = false;
  SocialEventType type = SocialEventType::Session;
  std::string phase{};     // session events: "login", or why there is none ("loginCancelled")
  std::string token{};     // session "login" events; a secret
  std::string response{};  // the answer's text (a graph answer is JSON)
};

using SocialListener = std::function<void(const SocialEvent&)>;

struct GraphRequest {
  std::string path;    // "me", "me/feed", "me/likes/" + id
  std::string method;  // "GET" or "POST"
  platform::Json params = platform::Json::object();
  std::string scope{};  // the permission the request needs, if any
  friend bool operator==(const GraphRequest&, const GraphRequest&) = default;
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  // Every later answer of the session and of requests goes to the listener.
  virtual void login(SocialListener listener) = 0;
  virtual void logout() = 0;
  virtual void request(const GraphRequest& request, SocialListener listener) = 0;
  // A listener of none: the dialog's answer is not heard.
  virtual void showDialog(const std::string& name, const platform::Json& options,
                          SocialListener listener) = 0;
};

// The profile the desktop answers for "me".
struct DesktopSocialProfile {
  std::string id = "desktop-1";
  std::string firstName = "Agent";
};

class DesktopSocialNetwork final : public SocialNetwork {
 public:
  static constexpr int kTokenDigits = 32;

  DesktopSocialNetwork(DesktopSocialProfile profile, Random& random, Scheduler& scheduler,
                       ProofSigner signer = {})
      : profile_(std::move(profile)),
        random_(random),
        scheduler_(scheduler),
        signer_(std::move(signer)) {}

  void login(SocialListener listener) override;
  void logout() override {}
  void request(const GraphRequest& request, SocialListener listener) override;
  void showDialog(const std::string& name, const platform::Json& options,
                  SocialListener listener) override;

 private:
  DesktopSocialProfile profile_;
  Random& random_;
  Scheduler& scheduler_;
  ProofSigner signer_;
};

class RecordingSocialNetwork final : public SocialNetwork {
 public:
  void login(SocialListener listener) override;
  void logout() override { calls_.push_back("logout"); }
  void request(const GraphRequest& request, SocialListener listener) override;
  void showDialog(const std::string& name, const platform::Json& options,
                  SocialListener listener) override;

  // Sends the event to the last listener given (login's, a request's or a dialog's).
  void send(const SocialEvent& event);
  // "login", "logout", "request " + path + " " + method, "dialog " + name.
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<GraphRequest>& requests() const { return requests_; }
  const platform::Json& lastDialogOptions() const { return dialogOptions_; }

 private:
  SocialListener listener_;
  std::vector<std::string> calls_;
  std::vector<GraphRequest> requests_;
  platform::Json dialogOptions_;
};

}  // namespace vostrel::dorvex
