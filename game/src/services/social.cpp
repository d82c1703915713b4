/*
 * Plays the social network by hand: a call is noted and its callback parked in one slot until
 * answer() delivers the outcome, and a profile delivered to a login is kept, so that later
 * userInfo calls answer from it at once.
 */
#include "services/social.hpp"

#include <utility>

namespace vostrel::dorvex {

void RecordingSocial::wait(std::string call, Done done) {
  calls_.push_back(call);
  pendingCall_ = std::move(call);
  pending_ = std::move(done);  // a newer call replaces one still waiting, as the network does
}

void RecordingSocial::login(Done done) { wait("login", std::move(done)); }
void RecordingSocial::manualLogin(Done done) { wait("manualLogin", std::move(done)); }
void RecordingSocial::share(Done done) { wait("share", std::move(done)); }

void RecordingSocial::userInfo(Done done) {
  if (profile_) {
    calls_.push_back("userInfo");
    if (done) done(*profile_);
    return;
  }
  wait("userInfo", std::move(done));
}

void RecordingSocial::logout() {
  calls_.push_back("logout");
  profile_.reset();
  token_.reset();
}

void RecordingSocial::answer(SocialAnswer answer, std::optional<std::string> token) {
  const auto* profile = std::get_if<platform::Json>(&answer);
  // A profile answered to "share" or a likes lookup reaches its callback but binds nothing.
  const bool logsIn =
      pendingCall_ == "login" || pendingCall_ == "manualLogin" || pendingCall_ == "userInfo";
  if (profile && logsIn) {
    profile_ = *profile;
    // Replaced even when no token came, so an older login's token does not outlive the new
    // profile.
    token_ = std::move(token);
  }
  // The slot is emptied before the callback runs, so a call made from inside it stays pending.
  Done done = std::move(pending_);
  pending_ = nullptr;
  pendingCall_.clear();
  if (done) done(std::move(answer));
}

}  // namespace vostrel::dorvex
