/*
 * Works out the cash an item brings when sold, a share of its price that grows with rarity, and
 * words the question that shows the cash and the percentage.
 */
#include "overlays/shed/sale_estimate.hpp"

#include "core/i18n.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

constexpr int kBasePercent = 45;
constexpr int kPercentPerRarity = 5;
// One twentieth is the 5 % of kPercentPerRarity, so these constants must change together or the
// cash and the percentage shown will disagree.
constexpr int kBaseTwentieths = 9;  // 45 % in twentieths
constexpr double kTwentieths = 20;

}  // namespace

// The product stays in whole numbers and is divided once, at the end. A price of 2000 at rarity 3
// gives 2000 * 12 / 20 = 1200, shown with 45 + 15 = 60 %.
SaleEstimate saleEstimate(std::int64_t price, int rarity) {
  const std::int64_t scaled = price * (kBaseTwentieths + rarity);
  return {static_cast<double>(scaled) / kTwentieths, kBasePercent + kPercentPerRarity * rarity};
}

std::string saleQuestion(const ItemRecord& item) {
  const SaleEstimate estimate = saleEstimate(item.price, item.rarity);
  return L(kSaleQuestion, platform::Json{{"rarityText", item.rarityText},
                                         {"name", item.name},
                                         {"cash", util::formatCash(estimate.cash)},
                                         {"percentage", estimate.percentage}});
}

}  // namespace vostrel::overlays
