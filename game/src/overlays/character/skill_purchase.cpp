/*
 * Turns the price of a skill's next rank and the player's means into one answer, and that answer
 * into the words shown. The sheet prices the rank through nextSkillCost and skillCashOf, then
 * hands the same facts to decideSkillPurchase and skillPurchaseText. Once the server has replied,
 * boughtRankOf tells whether the reply counts as a purchase. Nothing here keeps state between
 * calls.
 */
#include "overlays/character/skill_purchase.hpp"

#include <cmath>
#include <variant>

#include "core/i18n.hpp"
#include "model/characters.hpp"
#include "overlays/agency/agency_alerts.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Beyond this a double no longer holds every whole number.
constexpr double kLargestExactWhole = 9.0e15;

std::string cashText(const SkillPrice& price) {
  return util::formatCash(static_cast<double>(price.cash.value_or(0)));
}

}  // namespace

int nextSkillCost(int skillLevel) { return skillLevel + 1; }

std::optional<std::int64_t> skillCashOf(const Json& entry) {
  // The unsigned test comes first because an unsigned number also answers true to
  // is_number_integer, and a huge one read as signed would wrap.
  if (entry.is_number_unsigned()) {
    const auto value = entry.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(kLargestExactWhole)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (entry.is_number_integer()) {
    const auto value = entry.get<std::int64_t>();
    return value < 0 ? std::nullopt : std::optional<std::int64_t>(value);
  }
  if (entry.is_number_float()) {
    const double value = entry.get<double>();
    // The range is checked before the cast, since converting a double that int64 cannot hold is
    // undefined. 1500.0 gives 1500; 1500.5 gives none.
    if (!std::isfinite(value) || value < 0 || value > kLargestExactWhole ||
        value != std::floor(value))
      return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  return std::nullopt;
}

bool canBuySkillRank(bool isEditable, std::int64_t heroSp, const SkillPrice& price,
                     std::int64_t playerCash) {
  // price.cash is tested before it is dereferenced. Exact amounts suffice: 4 points buy a rank
  // priced at 4. The rank itself is not looked at, so callers check for locked and maxed rows.
  return isEditable && price.cash && heroSp >= price.sp && playerCash >= *price.cash;
}

// The order matters: a row at rank 5 answers Maxed even when points are short too, and the cash
// price is known to exist before it is compared.
SkillPurchaseAnswer decideSkillPurchase(const SkillPurchaseFacts& facts) {
  if (!facts.isEditable) return SkillPurchaseAnswer::Ignored;
  if (facts.rank < 0) return SkillPurchaseAnswer::Locked;
  if (facts.rank >= kTopSkillRank) return SkillPurchaseAnswer::Maxed;
  if (facts.heroSp < facts.price.sp) return SkillPurchaseAnswer::NotEnoughSp;
  // The game data ends before this price: nothing can be bought, whatever the cash.
  if (!facts.price.cash) return SkillPurchaseAnswer::NoPrice;
  if (facts.playerCash < *facts.price.cash)
    return facts.shopTutorialDone ? SkillPurchaseAnswer::ShortOfCashShop
                                  : SkillPurchaseAnswer::ShortOfCash;
  return SkillPurchaseAnswer::Confirm;
}

std::string skillPurchaseText(SkillPurchaseAnswer answer, const SkillPurchaseFacts& facts,
                              const std::string& skillName, const std::string& newDescription) {
  switch (answer) {
    case SkillPurchaseAnswer::Ignored:
      return "";
    case SkillPurchaseAnswer::Locked:
      return L(kSkillLockedText);
    case SkillPurchaseAnswer::Maxed:
      return L(kSkillMaxedText, Json{{"skillName", skillName}});
    case SkillPurchaseAnswer::NotEnoughSp:
      return L(kNotEnoughSpText, Json{{"sp", facts.heroSp}, {"cost", facts.price.sp}});
    case SkillPurchaseAnswer::NoPrice:
      return L(kHeroRequestFailedText);
    case SkillPurchaseAnswer::ShortOfCashShop:
      return L(kSkillShortOfCashShopText, Json{{"cash", cashText(facts.price)}});
    case SkillPurchaseAnswer::ShortOfCash:
      return L(kSkillShortOfCashText, Json{{"cash", cashText(facts.price)}});
    case SkillPurchaseAnswer::Confirm:
      return L(kSkillUpgradeAskText, Json{{"skillName", skillName},
                                          {"cost", facts.price.sp},
                                          {"cash", cashText(facts.price)},
                                          {"newDescription", newDescription}});
  }
  // Reached only by a value outside the enumerators.
  return "";
}

std::optional<BoughtRank> boughtRankOf(const std::string& err, const Json& result, int charId) {
  if (!err.empty() || !result.is_object()) return std::nullopt;
  const auto character = result.find("character");
  const auto cash = result.find("cash");
  // Both iterators are compared with end() before cash is read.
  if (character == result.end() || cash == result.end() || !cash->is_number_integer())
    return std::nullopt;
  const auto base = characterToBase(*character);
  const auto* stored = std::get_if<CharacterBase>(&base);
  // A record of another hero is refused, so it cannot be booked as this purchase.
  if (!stored || stored->charId != charId) return std::nullopt;
  return BoughtRank{*character, cash->get<std::int64_t>()};
}

}  // namespace vostrel::overlays
