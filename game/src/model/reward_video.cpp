/*
 * Offers a reward for watching a video, plays the video, has the server book the reward and grants
 * what was booked. showRewardVideo leads through the dialogs to watch, and each step starts from
 * the callback of the one before, so the RewardVideo must outlive an offer in progress. The
 * caller's onComplete is copied along to whichever path ends the offer.
 */
#include "model/reward_video.hpp"

#include <optional>
#include <utility>

#include "core/defines.hpp"
#include "util/util_format.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kNotReady =
    "We are having trouble connecting to the Central Computer and cannot use the MicroFilm at "
    "this time.\n* Will try again later";
constexpr const char* kOffer =
    "\n\nYou found a secret video!\nWatch the short video to receive %(reward)s?";
constexpr const char* kWatchVideo = "\u25b7 Watch Video";
constexpr const char* kNoThanks = "X No Thanks";
constexpr const char* kWillBeLost = "The Microfilm and it's reward will be lost.";
constexpr const char* kDiscard = "Discard";
constexpr const char* kWatch = "Watch";
constexpr const char* kVideoFailed = "There was a problem with the video";
constexpr const char* kBoostName = "%(boost)s Boost";
constexpr int kFirstChoice = 1;

// A missing key, a null value and a record that is no object all read as nothing. The value comes
// back as a copy, so it doesn't depend on the record's lifetime.
std::optional<Json> member(const Json& record, const char* key) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return std::nullopt;
  return *it;
}

// A numeric id and its text form give the same key: 12 and "12" both lead to "ItemName:12".
std::string idText(const Json& id) {
  if (id.is_string()) return id.get<std::string>();
  if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
  return id.dump();
}

}  // namespace

// The first usable field wins, in the order cash, item, boost; cash that is no number falls
// through to the next. An entry with none of them gives an empty text.
std::string RewardVideo::rewardText(const Json& reward) const {
  if (const auto cash = member(reward, "cash"); cash && cash->is_number()) {
    return util::formatCash(cash->get<double>());
  }
  if (const auto item = member(reward, "item")) return localize("ItemName:" + idText(*item));
  if (const auto boost = member(reward, "entryBoost"); boost && boost->is_number_integer()) {
    const std::string name(C::BOOSTS::NAMES(boost->get<int>()));
    const Json values{{"boost", localize(name)}};
    return uses_.fill ? uses_.fill(kBoostName, values) : localize(kBoostName);
  }
  return "";
}

void RewardVideo::showRewardVideo(const Json& reward, Done onComplete) {
  if (!uses_.ads.isVideoReady()) {
    uses_.alert(localize(kNotReady), [onComplete] {
      if (onComplete) onComplete(std::string(kNoVideo), Json());
    });
    return;
  }
  const Json values{{"reward", rewardText(reward)}};
  const std::string offer = uses_.fill ? uses_.fill(kOffer, values) : localize(kOffer);
  uses_.choose(offer, {localize(kWatchVideo), localize(kNoThanks)},
               [this, reward, onComplete](int choice) {
                 if (choice == kFirstChoice) {
                   watch(reward, onComplete);
                   return;
                 }
                 // Any choice but the first counts as a refusal, which the player has to confirm
                 // because it gives the reward up.
                 uses_.choose(localize(kWillBeLost), {localize(kDiscard), localize(kWatch)},
                              [this, reward, onComplete](int again) {
                                if (again == kFirstChoice) {
                                  if (onComplete) onComplete("", Json());
                                  return;
                                }
                                // The whole offer starts again, readiness check included, so a
                                // video that is no longer ready ends in the kNotReady alert.
                                showRewardVideo(reward, onComplete);
                              });
               });
}

void RewardVideo::watch(const Json& reward, Done onComplete) {
  uses_.ads.playVideo([this, reward, onComplete](bool watched) {
    if (!watched) {
      uses_.alert(kVideoFailed, [onComplete] {
        if (onComplete) onComplete(std::string(kNoVideo), Json());
      });
      return;
    }
    uses_.request("user", "collectVideo", Json{{"reward", reward}},
                  [this, onComplete](const std::string& err, const Json& result) {
                    const std::optional<Json> booked = member(result, "reward");
                    // An error wins over a reward that came with it; a reply without an error but
                    // also without a reward object becomes kNotBooked.
                    if (!err.empty() || !booked || !booked->is_object()) {
                      // Refused: nothing was booked, so nothing is granted.
                      if (onComplete) onComplete(err.empty() ? std::string(kNotBooked) : err, Json());
                      return;
                    }
                    // The grant works on a list and may change its entries, so the single reward
                    // is wrapped and then read back from list[0]. It is the server's reward, which
                    // may differ from the one offered.
                    Json list = Json::array({*booked});
                    if (uses_.grant) uses_.grant(list);
                    if (onComplete) onComplete("", list[0]);
                  });
  });
}

std::string RewardVideo::localize(const std::string& text) const {
  return uses_.localize ? uses_.localize(text) : text;
}

}  // namespace vostrel
