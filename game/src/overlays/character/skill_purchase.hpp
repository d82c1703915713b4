#pragma once
// What a touch on a skill row leads to: the price of the next rank in skill points and cash, and
// the checks a purchase runs, in their order, the first that applies deciding. Pure: the sheet
// gathers the facts, these rules answer, and the texts the player reads follow from the answer.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr int kTopSkillRank = 5;

inline constexpr const char* kSkillLockedText =
    "This skill is locked, must complete a special mission to unlock this skill";
inline constexpr const char* kSkillMaxedText = "%(skillName)s is already maxed";
inline constexpr const char* kNotEnoughSpText =
    "Not enough SP %(sp)2d/%(cost)2d\nComplete Missions to earn SP";
inline constexpr const char* kSkillShortOfCashShopText =
    "Not enough cash %(cash)s\nComplete Missions to earn more cash\n\ndo you want to get more?";
inline constexpr const char* kSkillShortOfCashText =
    "Not enough cash %(cash)s\nComplete Missions to earn more cash";
inline constexpr const char* kSkillUpgradeAskText =
    "Upgrade %(skillName)s for %(cost)d SP and %(cash)s cash?\nEffect: %(newDescription)s";

// The next rank's price: the points are the skill level plus one, the cash that number's entry
// of the skill cash-cost table. Past the table's end there is no cash price, and no rank can be
// bought then.
struct SkillPrice {
  int sp = 1;
  std::optional<std::int64_t> cash;
};

int nextSkillCost(int skillLevel);
// The cash-cost table's entry as the game data gives it (null past its end): a whole number
// of at least 0, else none.
std::optional<std::int64_t> skillCashOf(const platform::Json& entry);

// Whether the next rank can be bought now: an editable sheet, points and cash enough, and a
// cash price at all.
bool canBuySkillRank(bool isEditable, std::int64_t heroSp, const SkillPrice& price,
                     std::int64_t playerCash);

struct SkillPurchaseFacts {
  bool isEditable = true;
  int rank = 0;  // the row's rank; negative: locked
  std::int64_t heroSp = 0;
  SkillPrice price;
  std::int64_t playerCash = 0;
  bool shopTutorialDone = false;  // the item market has been visited once
};

enum class SkillPurchaseAnswer {
  Ignored,           // a read-only sheet: the touch does nothing
  Locked,            // alert
  Maxed,             // alert
  NotEnoughSp,       // alert
  NoPrice,           // the game data has no cash price: the hero-request failure alert
  ShortOfCashShop,   // confirmation whose OK opens the cash shop
  ShortOfCash,       // alert, before the market's first visit
  Confirm,           // the confirmation whose OK buys the rank
};

SkillPurchaseAnswer decideSkillPurchase(const SkillPurchaseFacts& facts);

// The words of what the answer shows, looked up and filled; "" for Ignored. `skillName` is the
// row's skill name, `newDescription` its effect at the next rank.
std::string skillPurchaseText(SkillPurchaseAnswer answer, const SkillPurchaseFacts& facts,
                              const std::string& skillName, const std::string& newDescription);

// A purchase's reply that counts as success: no error, the hero's new base record (one the
// roster takes, of this hero) and the whole amount of cash the rank cost.
struct BoughtRank {
  platform::Json character;
  std::int64_t cash = 0;
};
std::optional<BoughtRank> boughtRankOf(const std::string& err, const platform::Json& result,
                                       int charId);

}  // namespace vostrel::overlays
