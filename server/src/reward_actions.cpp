// A coupon of the data folder's list is good once per account: its reward, or its list of
// rewards, is booked as the game books it and answered the same way. The bonus roulette is
// switched off in this game (no screen offers it), so it is always refused: the game then
// reports a failed collection and grants nothing.
#include "reward_actions.hpp"

#include <string>

#include "reward_grants.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

constexpr std::size_t kCouponMax = 64;  // a code is typed by the player

std::optional<Json> collectCoupon(ActionContext& c) {
  const auto code = c.payload.find("coupon");
  if (code == c.payload.end() || !code->is_string()) return std::nullopt;
  const std::string text = code->get<std::string>();
  const Json* coupons = c.services.couponFixture();
  if (text.empty() || text.size() > kCouponMax || !coupons) return std::nullopt;
  const auto coupon = coupons->find(text);
  if (coupon == coupons->end() || !coupon->is_object()) return std::nullopt;
  const auto reward = coupon->find("reward");
  const auto rewards = coupon->find("rewards");
  const bool single = reward != coupon->end() && reward->is_object();
  const bool several = rewards != coupon->end() && rewards->is_array();
  if (!single && !several) return std::nullopt;
  if (!c.services.useCoupon(text)) return std::nullopt;
  if (single) return Json{{"reward", grantReward(c.player, *reward, c.now)}};
  Json granted = Json::array();
  for (const Json& entry : *rewards) granted.push_back(grantReward(c.player, entry, c.now));
  return Json{{"rewards", std::move(granted)}};
}

std::optional<Json> collectBonusRouletteReward(ActionContext&) { return std::nullopt; }

// The secret tape's reward, once its video was watched: trusted as sent, as a local server
// cannot see the video.
std::optional<Json> collectVideo(ActionContext& c) {
  const auto reward = c.payload.find("reward");
  if (reward == c.payload.end() || !reward->is_object()) return std::nullopt;
  return Json{{"reward", grantReward(c.player, *reward, c.now)}};
}

}  // namespace

void addRewardActions(ActionTable& table) {
  table.add("user", "collectCoupon", collectCoupon);
  table.add("user", "collectBonusRouletteReward", collectBonusRouletteReward);
  table.add("user", "collectVideo", collectVideo);
}

}  // namespace vostrel::server
