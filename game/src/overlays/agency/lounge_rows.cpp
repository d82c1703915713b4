/*
 * Decides what a lounge row shows and what a tap on it does, from the numbers and the record
 * passed in. Nothing is kept between calls: the remaining time picks both the look and the tap's
 * outcome, so the two agree only when given the same reading.
 */
#include "overlays/agency/lounge_rows.hpp"

#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kIdleAlpha = 0.5;
constexpr int kBoostLevel = 1;  // every pep boost is a +1 boost

std::string cashText(std::int64_t amount) { return util::formatCash(static_cast<double>(amount)); }

}  // namespace

const std::array<LoungeBoost, 4> kLoungeBoosts{{
    {C::BOOSTS::KINDS::ATTACK, C::BOOSTS::NAMES(C::BOOSTS::KINDS::ATTACK)},
    {C::BOOSTS::KINDS::DEFENSE, C::BOOSTS::NAMES(C::BOOSTS::KINDS::DEFENSE)},
    {C::BOOSTS::KINDS::SPEED, C::BOOSTS::NAMES(C::BOOSTS::KINDS::SPEED)},
    {C::BOOSTS::KINDS::HEALTH, C::BOOSTS::NAMES(C::BOOSTS::KINDS::HEALTH)},
}};

RemainLook remainLook(std::int64_t remainingMs) {
  // Zero and negative both mean not running; exactly 600000 ms is still yellow, 599999 is red.
  if (remainingMs <= 0) return {colors::grey, kIdleAlpha};
  if (remainingMs < kPepBoostRunningLowMs) return {colors::red, 1};
  return {colors::yellow, 1};
}

LoungeTap loungeTap(int kind, const Json& exclude, std::int64_t remainingMs, std::int64_t cash) {
  // Only the key's presence counts, not its value: kind 3 is refused by {"3": false} too. Both
  // boost tests come before the cash test, so a boosted player short of cash gets AlreadyBoosted.
  if (exclude.is_object() && exclude.contains(std::to_string(kind))) return LoungeTap::AlreadyBoosted;
  if (remainingMs > 0) return LoungeTap::AlreadyBoosted;
  if (cash < kPepBoostPrice) return LoungeTap::NotEnoughCash;
  return LoungeTap::Ask;
}

std::string boostRowLabel(const LoungeBoost& boost) {
  // The name is padded to seven characters, so "+1" follows at the same character position for
  // "attack" and "defense".
  return L("%(boostName)-7s +%(x)d Boost", Json{{"boostName", boost.name}, {"x", kBoostLevel}});
}

std::string remainText(std::int64_t remainingMs) {
  return L("Remain: %(time)s",
           Json{{"time", util::formatTime(static_cast<double>(remainingMs > 0 ? remainingMs : 0))}});
}

std::string priceText() {
  return L("Buy temporary boost for %(cashCost)s", Json{{"cashCost", cashText(kPepBoostPrice)}});
}

std::string buyQuestion(const LoungeBoost& boost, std::int64_t cash) {
  return L(kBuyPepAskText,
           Json{{"boostName", boost.name}, {"price", cashText(kPepBoostPrice)}, {"cash", cashText(cash)}});
}

}  // namespace vostrel::overlays
