#pragma once
// The Agent Lounge's rows as plain facts: the four pep boosts in their list order, the look of
// a boost's remaining time, what a tap on a row leads to, and the row's texts. Pure.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/colors.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr std::int64_t kPepBoostPrice = 10000;
// Less time than this left shows red.
inline constexpr std::int64_t kPepBoostRunningLowMs = 600000;
inline constexpr const char* kAlreadyPepBoostedText = "Already Pep Boosted";
inline constexpr const char* kBuyPepAskText = "Buy Pep %(boostName)s boost for %(price)?\n(%(cash)) cash";

struct LoungeBoost {
  int kind;               // the boost kind
  std::string_view name;  // "attack", ...; its icons are "boost-" and the name
};

// Slots 1 to 4: attack, defense, speed, health.
extern const std::array<LoungeBoost, 4> kLoungeBoosts;

struct RemainLook {
  ColorValue colour;
  double alpha = 1;
};
// Grey at half opacity when the boost is not running, red while it runs low, yellow otherwise.
RemainLook remainLook(std::int64_t remainingMs);

enum class LoungeTap {
  AlreadyBoosted,  // excluded by the opener, or running
  NotEnoughCash,
  Ask,  // the purchase is asked for
};
// `exclude`: the opener's set of kinds (text keys) to refuse.
LoungeTap loungeTap(int kind, const platform::Json& exclude, std::int64_t remainingMs,
                    std::int64_t cash);

// The row's texts, looked up and filled.
std::string boostRowLabel(const LoungeBoost& boost);
std::string remainText(std::int64_t remainingMs);
std::string priceText();
std::string buyQuestion(const LoungeBoost& boost, std::int64_t cash);

}  // namespace vostrel::overlays
