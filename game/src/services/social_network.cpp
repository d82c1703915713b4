#include "services/social_network.hpp"

#include <utility>

namespace vostrel::dorvex {

namespace {
constexpr const char* kHexDigits = "0123456789abcdef";
constexpr int kLastHexDigit = 15;
}  // namespace

void DesktopSocialNetwork::login(SocialListener listener) {
  std::string token;
  // Without a proof the token is kTokenDigits random hexadecimal digits, so a login gets a token
  // either way.
  if (const auto proof = signer_.proveId(protocol::kSocialProof, profile_.id)) {
    token = protocol::idProofToken(*proof);
  } else {
    for (int i = 0; i < kTokenDigits; ++i) token += kHexDigits[random_.integer(0, kLastHexDigit)];
  }
  scheduler_.later([listener = std::move(listener), token = std::move(token)] {
    if (listener) {
      listener(SocialEvent{.type = SocialEventType::Session, .phase = "login", .token = token});
    }
  });
}

void DesktopSocialNetwork::request(const GraphRequest& request, SocialListener listener) {
  // Any path but "me" is answered with an empty list, {"data": []}, whatever the method.
  const platform::Json answer =
      request.path == "me"
          ? platform::Json{{"id", profile_.id}, {"first_name", profile_.firstName}}
          : platform::Json{{"data", platform::Json::array()}};
  // The answer travels as JSON text, as SocialEvent::response holds it; the lambda owns that text
  // and the listener, since both locals are gone when it runs.
  scheduler_.later([listener = std::move(listener), text = answer.dump()] {
    if (listener) listener(SocialEvent{.type = SocialEventType::Request, .response = text});
  });
}

void DesktopSocialNetwork::showDialog(const std::string&, const platform::Json&,
                                      SocialListener listener) {
  // Nobody is there to pick anyone: every dialog ends as cancelled.
  scheduler_.later([listener = std::move(listener)] {
    if (listener) listener(SocialEvent{.type = SocialEventType::Dialog, .phase = "cancelled"});
  });
}

void RecordingSocialNetwork::login(SocialListener listener) {
  calls_.push_back("login");
  listener_ = std::move(listener);
}

void RecordingSocialNetwork::request(const GraphRequest& request, SocialListener listener) {
  calls_.push_back("request " + request.path + " " + request.method);
  requests_.push_back(request);
  listener_ = std::move(listener);
}

void RecordingSocialNetwork::showDialog(const std::string& name, const platform::Json& options,
                                        SocialListener listener) {
  calls_.push_back("dialog " + name);
  dialogOptions_ = options;
  // A dialog without a listener leaves the earlier one in place, so events sent afterwards still
  // reach the login or request before it.
  if (listener) listener_ = std::move(listener);
}

void RecordingSocialNetwork::send(const SocialEvent& event) {
  // Calls a copy, because the listener may itself start a request that replaces listener_ while it
  // is still running.
  if (SocialListener listener = listener_) listener(event);
}

}  // namespace vostrel::dorvex
