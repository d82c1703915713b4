/*
 * Prices, decides and words the sale of a hero's next item slot, then picks the updated hero
 * record out of the reply. The count of slots already bought drives it: it selects the price, and
 * through it the answer and the text. Nothing here sends a request or stores a record, so the
 * caller does both with the results.
 */
#include "overlays/character/item_slot_purchase.hpp"

#include <variant>

#include "core/i18n.hpp"
#include "model/characters.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// Both prices fill the texts, whichever of the two a text names.
Json costValues() { return Json{{"1", kItemSlotCosts[0]}, {"2", kItemSlotCosts[1]}}; }

}  // namespace

std::optional<int> itemSlotPrice(int slots) {
  // The count bought is the index of the next price: 0 gives 10, 1 gives 20, and 2 or a negative
  // count gives none.
  if (slots < 0 || slots >= static_cast<int>(kItemSlotCosts.size())) return std::nullopt;
  return kItemSlotCosts[static_cast<std::size_t>(slots)];
}

SlotPurchaseAnswer decideSlotPurchase(const SlotPurchaseFacts& facts) {
  const std::optional<int> price = itemSlotPrice(facts.slots);
  if (!facts.isEditable || !price) return SlotPurchaseAnswer::Ignored;
  // Exactly the price is enough: 10 points buy the first slot, 9 do not.
  if (facts.heroSp < *price) return SlotPurchaseAnswer::RequiresPoints;
  return SlotPurchaseAnswer::Confirm;
}

std::string slotPurchaseText(SlotPurchaseAnswer answer, int slots) {
  const bool first = slots == 0;
  switch (answer) {
    case SlotPurchaseAnswer::Ignored:
      return "";
    case SlotPurchaseAnswer::RequiresPoints:
      return L(first ? kSlotRequiresFirstText : kSlotRequiresSecondText, costValues());
    case SlotPurchaseAnswer::Confirm:
      return L(first ? kSlotUnlockFirstText : kSlotUnlockSecondText, costValues());
  }
  return "";
}

std::optional<Json> boughtSlotOf(const std::string& err, const Json& result, int charId) {
  if (!err.empty() || !result.is_object()) return std::nullopt;
  const auto character = result.find("character");
  if (character == result.end()) return std::nullopt;
  const auto base = characterToBase(*character);
  const auto* stored = std::get_if<CharacterBase>(&base);
  // A record that names another hero does not count as this purchase.
  if (!stored || stored->charId != charId) return std::nullopt;
  return *character;
}

}  // namespace vostrel::overlays
