/*
 * Calls that wait for the network share one slot, pending_: login and request fill it, and onEvent
 * empties it when an answer or an error arrives. Login fills it with a wrapper that stores the
 * profile before the caller hears of it. The dialog calls that need a profile go through that same
 * login when none is stored, and open their dialog from its callback. A dialog's answer goes to
 * the listener given with it and does not touch the slot.
 */
#include "services/fb.hpp"

#include <utility>
#include <variant>

#include "platform/log.hpp"

namespace vostrel::dorvex {

namespace {

constexpr const char* kLog = "FB";
constexpr const char* kShareMessage = "Hello Facebook";
constexpr const char* kAppRequestTitle = "Testing";
constexpr const char* kAppRequestMessage = "You should download this game!";

void refuse(const Social::Done& done) {
  if (done) done(SocialError{kSocialNotAvailable});
}

}  // namespace

// A stored value that is not an object counts as no profile, so the next call that needs one logs
// in again.
bool FB::isBound() const {
  const StorageRead read = uses_.storage.load(kProfileKey);
  return read.loaded() && read.value.is_object();
}

SocialListener FB::listener() {
  // self_ is owned by this object alone, so once it is destroyed lock() gives nothing and a late
  // event is dropped. The lock keeps only the pointer cell alive, not the FB itself.
  return [weak = std::weak_ptr<FB*>(self_)](const SocialEvent& event) {
    if (const auto self = weak.lock()) (*self)->onEvent(event);
  };
}

FB::Done FB::takePending() {
  Done done = std::move(pending_);
  // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly; share
  // tests it.
  pending_ = nullptr;
  return done;
}

void FB::onEvent(const SocialEvent& event) {
  if (event.isError) {
    // Taken before logout so that the callback runs last, when token and profile are already gone,
    // and may itself start a new login.
    Done former = takePending();
    logout();
    if (former) former(SocialError{event.response});
    return;
  }
  switch (event.type) {
    case SocialEventType::Session:
      if (event.phase == "login") {
        token_ = event.token;
        // Sent straight to the network, because FB::request would overwrite pending_, where the
        // login's wrapper still waits for this answer.
        uses_.network.request(GraphRequest{.path = "me", .method = "GET"}, listener());
        return;  // the callback waits on for the profile
      }
      // Every session phase but "login" ends here: the token goes, and a waiting callback gets the
      // phase as its error.
      token_.reset();
      if (Done done = takePending()) done(SocialError{event.phase});
      return;
    case SocialEventType::Request: {
      Done done = takePending();
      auto decoded = platform::decodeJson(event.response);
      if (!done) return;
      if (auto* answer = std::get_if<platform::Json>(&decoded)) {
        done(std::move(*answer));
      } else {
        done(SocialError{kBadProfile});
      }
      return;
    }
    case SocialEventType::Dialog:
      platform::print("INFO", kLog, "dialog", event.phase);
      return;
  }
}

void FB::login(Done done) {
  // The wrapper is never empty, even when done is, so the profile is stored without a caller and
  // share sees that a login is waiting.
  pending_ = [this, done = std::move(done)](SocialAnswer answer) {
    if (auto* profile = std::get_if<platform::Json>(&answer)) {
      if (!profile->is_object()) {
        if (done) done(SocialError{kBadProfile});
        return;
      }
      // A failed save does not fail the login: the caller still gets the profile, but isBound()
      // does not see it.
      if (StorageResult stored = uses_.storage.save(kProfileKey, *profile); !stored) {
        platform::print("ERROR", kLog, "the profile could not be stored:", stored.error());
      }
    }
    if (done) done(std::move(answer));
  };
  uses_.network.login(listener());
}

void FB::manualLogin(Done done) {
  if (uses_.simulator) return refuse(done);
  login(std::move(done));
}

void FB::userInfo(Done done) {
  if (uses_.simulator) return refuse(done);
  const StorageRead read = uses_.storage.load(kProfileKey);
  // A stored profile answers at once, without the network.
  if (read.loaded() && read.value.is_object()) {
    if (done) done(read.value);
    return;
  }
  login(std::move(done));
}

void FB::logout() {
  (void)uses_.storage.clear(kProfileKey);  // nothing stored is no failure here
  token_.reset();
  uses_.network.logout();
}

void FB::request(GraphRequest graph, Done done) {
  pending_ = std::move(done);
  uses_.network.request(graph, listener());
}

void FB::likes(const std::string& id, Done done) {
  if (uses_.simulator) return refuse(done);
  request({.path = "me/likes/" + id, .method = "GET", .scope = "user_likes"}, std::move(done));
}

void FB::share(Done done) {
  if (uses_.simulator) return refuse(done);
  if (pending_) {
    if (done) done(SocialError{kOtherCall});
    return;
  }
  request({.path = "me/feed",
           .method = "POST",
           .params = platform::Json{{"message", kShareMessage}},
           .scope = "publish_stream"},
          std::move(done));
}

void FB::dialogAfterLogin(const std::string& name, const platform::Json& options,
                          DialogDone onComplete) {
  if (uses_.simulator) return;
  // Name and options are copied, since a login may answer long after the caller's references have
  // ended.
  const auto open = [this, name, options](DialogDone listener) {
    uses_.network.showDialog(name, options, std::move(listener));
  };
  if (isBound()) return open(std::move(onComplete));
  login([open, onComplete = std::move(onComplete)](SocialAnswer answer) {
    if (std::holds_alternative<SocialError>(answer)) {
      if (onComplete) onComplete(SocialEvent{.isError = true});
      return;
    }
    open(onComplete);
  });
}

void FB::getPlace(const platform::Json& options, DialogDone onComplete) {
  dialogAfterLogin("place", options, std::move(onComplete));
}

void FB::getFriends(DialogDone onComplete) {
  dialogAfterLogin("friends", platform::Json::object(), std::move(onComplete));
}

void FB::appRequest() {
  if (uses_.simulator) return;
  uses_.network.showDialog(
      "apprequests", platform::Json{{"title", kAppRequestTitle}, {"message", kAppRequestMessage}},
      [alert = uses_.debugAlert](const SocialEvent& event) {
        if (alert) alert(event.response);
      });
}

void FB::feedRequest(const platform::Json& options, DialogDone onComplete) {
  if (uses_.simulator) return;
  // The feed dialog's own answer is not heard; the callback tells only of a failed login.
  const auto open = [this, options] { uses_.network.showDialog("feed", options, nullptr); };
  if (isBound()) return open();
  login([open, onComplete = std::move(onComplete)](SocialAnswer answer) {
    if (std::holds_alternative<SocialError>(answer)) {
      if (onComplete) onComplete(SocialEvent{.isError = true});
      return;
    }
    open();
  });
}

}  // namespace vostrel::dorvex
