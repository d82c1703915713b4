// The skill-rank purchase rules: the next rank's price from the hero's ranks and the cash-cost
// table, whether it can be bought, and what a touch on a row answers, the first check that
// applies deciding when several do.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "model/characters.hpp"
#include "overlays/character/skill_purchase.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;
using Answer = SkillPurchaseAnswer;

// The price is 1 plus, for each skill, the ranks it holds above rank 1. Ranks -1, 0 and 1
// therefore add nothing. For {1, 1, 1, 3, 2} that is 2 + 1 + 1 = 4, and for three skills at rank 5
// it is 3 * 4 + 1 = 13.
TEST(SkillRanksPrice, TheNextRankCostsTheRanksAboveOneSummedPlusOne) {
  struct Case {
    const char* what;
    // -1 stands for a locked skill and 0 for one that is open but not yet learnt. Neither may
    // lower the sum.
    std::array<int, 5> ranks;
    int cost;
  };
  for (const Case& c : {
           Case{"every skill unlearnt or locked", {0, 0, -1, -1, -1}, 1},
           Case{"all at rank 0 or 1", {1, 0, 1, 1, 0}, 1},
           Case{"one skill at rank 2", {2, 1, 0, -1, -1}, 2},
           Case{"a skill raised from 0 to 1 keeps the price", {2, 1, 1, -1, -1}, 2},
           Case{"the fourth and fifth skills count too", {1, 1, 1, 3, 2}, 4},
           Case{"the three bought skills maxed", {5, 5, 5, -1, -1}, 13},
       }) {
    SCOPED_TRACE(c.what);
    // The price is taken in two steps, as the callers must do it: the ranks give a level, and the
    // level gives the cost.
    EXPECT_EQ(nextSkillCost(skillLevelOf(c.ranks)), c.cost);
  }
}

// The cash table is data, so its entry may be of any JSON type. Whatever is not a usable price
// comes back as no value, which keeps it apart from a price of 0, a rank that is free.
TEST(SkillRanksPrice, OnlyAWholeCountOfAtLeastZeroIsACashPrice) {
  struct Case {
    const char* what;
    Json entry;
    std::optional<std::int64_t> cash;
  };
  // The number's value counts, not how it is stored, so 2500.0 passes and 2.5 does not. A text is
  // not converted even when it reads as a number. 1.0e18 is whole but lies beyond 2^53, where a
  // double can no longer hold every whole number.
  for (const Case& c : {
           Case{"a whole number", Json(1500), 1500},
           Case{"free", Json(0), 0},
           Case{"a whole number written with a point", Json(2500.0), 2500},
           Case{"past the table's end", Json(), std::nullopt},
           Case{"a fraction", Json(2.5), std::nullopt},
           Case{"negative", Json(-500), std::nullopt},
           Case{"a text", Json("500"), std::nullopt},
           Case{"too large to be exact", Json(1.0e18), std::nullopt},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(skillCashOf(c.entry), c.cash);
  }
}

// Every refused case breaks one condition and meets the others, so a condition dropped from the
// function fails its own case. Both limits are inclusive: 3 SP at a cost of 3 and 1500 cash at a
// price of 1500 are enough, while 1499 is not.
TEST(SkillRanksPrice, ARankCanBeBoughtOnlyOnAnEditableSheetWithPointsCashAndAPrice) {
  struct Case {
    const char* what;
    bool editable;
    std::int64_t sp;
    SkillPrice price;
    std::int64_t cash;
    bool canBuy;
  };
  for (const Case& c : {
           // The braces of the price hold the SP cost first and the cash price second.
           Case{"points and cash exactly enough", true, 3, {3, 1500}, 1500, true},
           Case{"a read-only sheet", false, 9, {3, 1500}, 9000, false},
           Case{"a point short", true, 2, {3, 1500}, 9000, false},
           Case{"a dollar short", true, 9, {3, 1500}, 1499, false},
           Case{"no cash price past the table", true, 99, {13, std::nullopt}, 999999, false},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(canBuySkillRank(c.editable, c.sp, c.price, c.cash), c.canBuy);
  }
}

// The order is: read-only sheet, locked, maxed, SP, missing cash price, cash. It decides which
// message the player sees, so moving a check changes the answer for a hero who fails several.
TEST(SkillRanksPurchase, TheFirstCheckThatAppliesDecides) {
  // Each case but the last leaves every later check failing too, so only the order picks.
  struct Case {
    const char* what;
    // Fields a case leaves out keep the struct's defaults. The cases lean on two of them: the
    // sheet is editable, and the market's visit has not yet taken place.
    SkillPurchaseFacts facts;
    Answer answer;
  };
  // With 5 SP and 2500 cash asked, 4 SP stops at the points, 5 SP with 2499 cash stops at the
  // cash, and 5 SP with 2500 reaches the confirmation.
  const SkillPrice price{5, 2500};
  for (const Case& c : {
           Case{"a read-only sheet ignores even a locked skill",
                {.isEditable = false, .rank = -1, .heroSp = 0, .price = price}, Answer::Ignored},
           Case{"locked, maxed-looking and poor", {.rank = -1, .heroSp = 0, .price = price},
                Answer::Locked},
           Case{"rank 5 without points or cash", {.rank = 5, .heroSp = 0, .price = price},
                Answer::Maxed},
           Case{"a rank past 5 counts as maxed", {.rank = 6, .heroSp = 99, .price = price},
                Answer::Maxed},
           Case{"short of points and of cash", {.rank = 2, .heroSp = 4, .price = price},
                Answer::NotEnoughSp},
           Case{"no cash price, short of cash",
                {.rank = 2, .heroSp = 13, .price = {13, std::nullopt}, .playerCash = 0},
                Answer::NoPrice},
           Case{"short of cash after the market's visit",
                {.rank = 2, .heroSp = 5, .price = price, .playerCash = 2499,
                 .shopTutorialDone = true},
                Answer::ShortOfCashShop},
           Case{"short of cash before it",
                {.rank = 2, .heroSp = 5, .price = price, .playerCash = 2499}, Answer::ShortOfCash},
           Case{"rank 0 with exactly enough of both",
                {.rank = 0, .heroSp = 5, .price = price, .playerCash = 2500}, Answer::Confirm},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decideSkillPurchase(c.facts), c.answer);
  }
}

// The text follows the answer it is given and does not check the facts again: the same hero, who
// has 3 SP and 7 cash, also gets the confirmation text.
TEST(SkillRanksPurchase, EachAnswerSaysItsTextWithTheFactsFilledIn) {
  // Values picked to show the formatting: 3 and 5 are padded to " 3/ 5", and 12000 gains its
  // separator as $12,000.
  const SkillPurchaseFacts facts{.rank = 2, .heroSp = 3, .price = {5, 12000}, .playerCash = 7};
  struct Case {
    Answer answer;
    const char* says;
  };
  for (const Case& c : {
           Case{Answer::Ignored, ""},
           Case{Answer::Locked,
                "This skill is locked, must complete a special mission to unlock this skill"},
           Case{Answer::Maxed, "Quick Draw is already maxed"},
           // Both numbers right-aligned in two places.
           Case{Answer::NotEnoughSp, "Not enough SP  3/ 5\nComplete Missions to earn SP"},
           Case{Answer::NoPrice, "Error: cant do it at this time"},
           Case{Answer::ShortOfCashShop,
                "Not enough cash $12,000\nComplete Missions to earn more cash\n\n"
                "do you want to get more?"},
           Case{Answer::ShortOfCash,
                "Not enough cash $12,000\nComplete Missions to earn more cash"},
           Case{Answer::Confirm,
                "Upgrade Quick Draw for 5 SP and $12,000 cash?\nEffect: Hits 3 times"},
       }) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    EXPECT_EQ(skillPurchaseText(c.answer, facts, "Quick Draw", "Hits 3 times"), c.says);
  }
}

// A reply is booked on the strength of this check, so one missing or foreign part has to make the
// whole reply count as not bought.
TEST(SkillRanksPurchase, OnlyThisHerosCompleteRecordAndAWholePriceCountAsBought) {
  const Json hero{{"charId", 10}, {"xp", 0},         {"sp", 2},
                  {"skillRanks", {2, 2, 3, 0, 0}}, {"slots", 0}, {"items", Json::array()}};
  // Works on a copy, so each case lacks just the one named field and the full record stays whole
  // for the others.
  const auto without = [&hero](const char* field) {
    Json copy = hero;
    copy.erase(field);
    return copy;
  };
  // Complete in every field but with id 20, while the call below asks for hero 10, so the id is
  // the sole ground for refusing it.
  Json otherHero = hero;
  otherHero["charId"] = 20;
  struct Case {
    const char* what;
    std::string err;
    Json result;
    bool bought;
  };
  // The error text outweighs the result: "network" refuses even a reply that carries both parts. A
  // price of 0 is still a price, while 19.5 is refused.
  for (const Case& c : {
           Case{"the record and the price", "", {{"character", hero}, {"cash", 2000}}, true},
           Case{"a free rank", "", {{"character", hero}, {"cash", 0}}, true},
           Case{"a failed exchange", "network", {{"character", hero}, {"cash", 2000}}, false},
           Case{"a refusal: no result", "", Json(), false},
           Case{"no price", "", {{"character", hero}}, false},
           Case{"a price with a fraction", "", {{"character", hero}, {"cash", 19.5}}, false},
           Case{"no record", "", {{"cash", 2000}}, false},
           Case{"a record without its ranks", "",
                {{"character", without("skillRanks")}, {"cash", 2000}}, false},
           Case{"a record without its points", "", {{"character", without("sp")}, {"cash", 2000}},
                false},
           Case{"another hero's record", "",
                {{"character", otherHero}, {"cash", 2000}},
                false},
       }) {
    SCOPED_TRACE(c.what);
    const std::optional<BoughtRank> bought = boughtRankOf(c.err, c.result, 10);
    ASSERT_EQ(bought.has_value(), c.bought);
    // The refused cases pass the assertion above with an empty optional, so it may be read just
    // when it holds a value.
    if (bought) {
      // The record is handed on as it came, with no field dropped or changed.
      EXPECT_EQ(bought->character, hero);
      EXPECT_EQ(bought->cash, c.result.at("cash").get<std::int64_t>());
    }
  }
}

}  // namespace
}  // namespace vostrel::overlays
