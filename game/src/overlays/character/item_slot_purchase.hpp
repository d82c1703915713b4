#pragma once
// Buying a hero's next item slot with skill points: the price list, the checks a touch on a
// locked slot runs, the words it shows, and which reply counts as the purchase. Pure.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::overlays {

// The price of the first and of the second slot bought; a hero buys at most these two.
inline constexpr std::array<int, 2> kItemSlotCosts{10, 20};

inline constexpr const char* kSlotRequiresFirstText = "Requires %(1)d skill points";
inline constexpr const char* kSlotRequiresSecondText = "Requires %(2)d skill points";
inline constexpr const char* kSlotUnlockFirstText = "unlock slot for %(1)d skill points?";
inline constexpr const char* kSlotUnlockSecondText = "unlock slot for %(2)d skill points?";

// The next slot's price for a hero who has bought `slots`; none once both are bought.
std::optional<int> itemSlotPrice(int slots);

struct SlotPurchaseFacts {
  bool isEditable = true;
  int slots = 0;  // slots the hero has bought
  std::int64_t heroSp = 0;
};

enum class SlotPurchaseAnswer {
  Ignored,         // a read-only sheet, or nothing left to buy
  RequiresPoints,  // alert; nothing is sent
  Confirm,         // the confirmation whose OK buys the slot
};

SlotPurchaseAnswer decideSlotPurchase(const SlotPurchaseFacts& facts);

// The answer's words, looked up and filled; "" for Ignored.
std::string slotPurchaseText(SlotPurchaseAnswer answer, int slots);

// The hero's new base record when the reply is a purchase of this hero's slot: no error and a
// record the roster can take, of this hero.
std::optional<platform::Json> boughtSlotOf(const std::string& err, const platform::Json& result,
                                           int charId);

}  // namespace vostrel::overlays
