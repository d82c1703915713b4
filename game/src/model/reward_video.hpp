#pragma once
// The secret tape's rewarded video: the player is offered the reward for watching a video, the
// server books the reward once it was watched, and the game grants what the server answered.
// No video to show, or one that failed, completes with the error "no video", so that the home
// map keeps the tape for another try; the player's own refusal completes with nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/server_request.hpp"
#include "platform/json.hpp"
#include "services/ads.hpp"

namespace vostrel {

struct RewardVideoUses {
  dorvex::Ads& ads;
  ServerRequest request;
  // Grants the entries of the list in place (Game's getRewards).
  std::function<void(platform::Json& rewards)> grant;
  std::function<std::string(const std::string& text)> localize;
  std::function<std::string(const std::string& text, const platform::Json& values)> fill;
  std::function<void(const std::string& text, std::function<void()> onClosed)> alert;
  // Offers two choices; onChoice gets 1 for the first, 2 for the second.
  std::function<void(const std::string& text, const std::vector<std::string>& options,
                     std::function<void(int choice)> onChoice)>
      choose;
};

class RewardVideo {
 public:
  // (err, the reward as granted): "" and the reward when watched and booked; "" and null when
  // the player discarded the tape; "no video", "no reward" or the request's error otherwise.
  using Done = std::function<void(const std::string& err, const platform::Json& reward)>;

  static constexpr std::string_view kNoVideo = "no video";
  static constexpr std::string_view kNotBooked = "no reward";  // the server refused it

  explicit RewardVideo(RewardVideoUses uses) : uses_(std::move(uses)) {}

  // `reward`: a reward entry ({cash}, {item}, {entryBoost}, ...).
  void showRewardVideo(const platform::Json& reward, Done onComplete);
  // What the offer names: the cash amount, the item's name or the boost's.
  std::string rewardText(const platform::Json& reward) const;

 private:
  void watch(const platform::Json& reward, Done onComplete);
  std::string localize(const std::string& text) const;

  RewardVideoUses uses_;
};

}  // namespace vostrel
