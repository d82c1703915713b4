// The market's actions on a record, with a small item table: what the listing holds, that a
// purchase and a sale book the server's own amounts, and that every bad payload is refused
// before anything is booked.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json.hpp"
#include "quiet_action_services.hpp"
#include "server/actions.hpp"

namespace vostrel::server {
namespace {

using platform::Json;

// Answers the rule lookups from two small tables and leaves the other services to the base class.
// The pointers it returns point into its own members, so they are valid as long as this object
// lives.
class ItemTableServices final : public testing::QuietActionServices {
 public:
  const Json* ruleTable(std::string_view name) const override {
    if (name == "items") return &items_;
    if (name == "characters") return &characters_;
    return nullptr;
  }

 private:
  // The rows cover the rules one by one. A price of 0 means not for sale (6), canSell false bars a
  // sale (7), and a row without canSell can still be sold (9). Sorted as text, "10" would come
  // before "5", so the listing's order shows that ids are compared as numbers.
  Json items_ = Json{{"-100", {{"price", 0}, {"rarity", 1}}},
                     {"5", {{"price", 1000}, {"rarity", 2}, {"canSell", true}}},
                     {"6", {{"price", 0}, {"rarity", 1}, {"canSell", true}}},
                     {"7", {{"price", 400}, {"rarity", 1}, {"canSell", false}}},
                     {"9", {{"price", 301}, {"rarity", 6}}},
                     {"10", {{"price", 50}, {"rarity", 1}}}};
  Json characters_ = Json{{"0", {{"baseSlots", 3}}}};
};

// Runs the actions straight from the built-in table on a record in memory, with no server,
// signature or database between.
class MarketActions : public ::testing::Test {
 protected:
  // An empty optional means the action refused the payload. The action works on the fixture's own
  // player, so what it books can be read there afterwards.
  std::optional<Json> run(const std::string& action, const Json& payload) {
    const Action* found = actions.find("shop", action);
    // ASSERT cannot be used in a function that returns a value. An unknown action name therefore
    // fails here first, and the empty return that follows cannot pass unnoticed as a refusal.
    EXPECT_NE(found, nullptr) << action;
    if (!found) return std::nullopt;
    ActionContext c{.accountId = 1, .now = 0, .player = player, .payload = payload,
                    .services = services};
    return (*found)(c);
  }
  // The lookup creates missing keys, so it must not be used to check that a record has no
  // inventory.
  Json& inventory() { return player["items"]["inventory"]; }

  ActionTable actions = builtInActions();
  ItemTableServices services;
  // Agent 3 wears one copy of item 5; another copy and one of item 9 lie unworn.
  Json player = Json{
      {"credits", {{"cash", 1000}, {"noAds", true}}},
      {"characters", {{"3", {{"items", Json::array({Json{{"id", 5}, {"charId", 3}}})}}}}},
      {"items",
       {{"inventory", Json::array({Json{{"id", 5}, {"charId", 3}}, Json{{"id", 5}},
                                   Json{{"id", 9}}})}}}};
};

TEST_F(MarketActions, TheListingHoldsEveryItemForSaleInIdOrderUnderTheShopsId) {
  const std::optional<Json> view = run("marketView", Json{{"target", "desktop"}, {"shopId", 4}});
  ASSERT_TRUE(view);
  EXPECT_EQ((*view)["id"], 4);
  EXPECT_EQ((*view)["list"], Json::parse(R"([{"id":5},{"id":7},{"id":9},{"id":10}])"));
  EXPECT_TRUE(run("marketView", Json{{"shopId", 1}})) << "no store library, no target";
  const std::optional<Json> mapShop = run("marketView", Json{{"shopId", "gpsShop1"}});
  ASSERT_TRUE(mapShop);
  EXPECT_EQ((*mapShop)["id"], "gpsShop1");
  // A purchase takes the text id as well; item 9 costs 301 of the 1000 cash.
  EXPECT_TRUE(run("marketPurchase", Json{{"marketId", "gpsShop1"}, {"item", {{"id", 9}}}}));
}

TEST_F(MarketActions, ABadListingRequestIsRefused) {
  struct Case {
    const char* what;
    Json payload;
  };
  // A shop id is a whole number from 1 up or a non-empty text of limited length, and a target may
  // be missing but must be text when given. Each case breaks one of these.
  const Case cases[] = {
      {"no shop", Json::object()},
      {"a shop id that is not whole", Json{{"shopId", 1.5}}},
      {"an empty text shop id", Json{{"shopId", ""}}},
      {"a text shop id past 64 bytes", Json{{"shopId", std::string(65, 's')}}},
      {"a shop id that is a list", Json{{"shopId", Json::array({1})}}},
      {"a shop id below 1", Json{{"shopId", 0}}},
      {"a target that is no text", Json{{"shopId", 1}, {"target", 3}}},
  };
  for (const Case& c : cases) EXPECT_FALSE(run("marketView", c.payload)) << c.what;
}

TEST_F(MarketActions, APurchaseChargesTheTablesPriceAndAppendsTheItem) {
  // The client's copy says 1; the table's price is what is charged, and all the cash may go.
  const std::optional<Json> bought =
      run("marketPurchase", Json{{"marketId", 1}, {"item", {{"id", 5}, {"price", 1}}}});
  ASSERT_TRUE(bought);
  // The reply's item carries the id alone; the price the client sent is dropped.
  EXPECT_EQ((*bought)["item"], (Json{{"id", 5}}));
  // 1000 less the table's 1000 leaves 0. The reply holds the whole credits record, with noAds
  // untouched.
  EXPECT_EQ((*bought)["credits"], (Json{{"cash", 0}, {"noAds", true}}));
  EXPECT_EQ(player["credits"]["cash"], 0);
  ASSERT_EQ(inventory().size(), 4u);
  EXPECT_EQ(inventory()[3], (Json{{"id", 5}}));
}

TEST_F(MarketActions, ABadPurchaseIsRefusedAndBooksNothing) {
  struct Case {
    const char* what;
    Json payload;
    // The default covers the price of item 5 exactly, so a case that keeps it is refused for its
    // payload and not for lack of cash.
    std::int64_t cash = 1000;
  };
  // The id past an int is 4294967301, which cast down to 32 bits would become 5, an item that is
  // for sale.
  const Case cases[] = {
      {"an unknown item", Json{{"marketId", 1}, {"item", {{"id", 99}}}}},
      {"an item not for sale", Json{{"marketId", 1}, {"item", {{"id", 6}}}}},
      {"a negative template", Json{{"marketId", 1}, {"item", {{"id", -100}}}}},
      {"cash one short of the price", Json{{"marketId", 1}, {"item", {{"id", 5}}}}, 999},
      {"no market", Json{{"item", {{"id", 5}}}}},
      {"a market id that is not whole", Json{{"marketId", 1.5}, {"item", {{"id", 5}}}}},
      {"an item id that is not whole", Json{{"marketId", 1}, {"item", {{"id", 5.5}}}}},
      {"an item id as text", Json{{"marketId", 1}, {"item", {{"id", "5"}}}}},
      {"an item id past an int",
       Json{{"marketId", 1}, {"item", {{"id", (std::int64_t{1} << 32) + 5}}}}},
      {"an item that is no record", Json{{"marketId", 1}, {"item", 5}}},
      {"no item", Json{{"marketId", 1}}},
  };
  for (const Case& c : cases) {
    player["credits"]["cash"] = c.cash;
    // Copied after the cash is set, so a difference can come only from the action.
    const Json before = player;
    EXPECT_FALSE(run("marketPurchase", c.payload)) << c.what;
    EXPECT_EQ(player, before) << c.what;
  }
}

TEST_F(MarketActions, ASalePaysTheTablesShareOfThePrice) {
  struct Case {
    const char* what;
    Json item;
    std::int64_t cash;  // after the sale
    // The inventory position the sale empties: 1 is the first unworn copy of item 5, as position 0
    // is worn by agent 3, and 2 is item 9.
    std::size_t emptied;
  };
  // Rarity 2 pays 55 %, rarity 6 pays 75 % rounded down; the payload's price and rarity are
  // the client's estimate only.
  const Case cases[] = {
      {"an unworn copy", Json{{"id", 5}, {"price", 9999}, {"rarity", 6}}, 1550, 1},
      {"a copy of rarity 6", Json{{"id", 9}, {"price", 301}, {"rarity", 6}}, 1225, 2},
  };
  for (const Case& c : cases) {
    player["credits"]["cash"] = 1000;
    const Json before = player;
    const std::optional<Json> sold = run("marketSell", Json{{"item", c.item}});
    ASSERT_TRUE(sold) << c.what;
    // 55 % of 1000 is 550, which makes 1550. 75 % of 301 is 225.75, rounded down to 225, which
    // makes 1225. Unlike a purchase, a sale replies with the cash alone.
    EXPECT_EQ(*sold, (Json{{"cash", c.cash}})) << c.what;
    EXPECT_EQ(player["credits"]["cash"], c.cash) << c.what;
    // The sold entry becomes an empty object instead of being erased, so the entries after it keep
    // their positions.
    EXPECT_EQ(inventory()[c.emptied], Json::object()) << c.what << ": the position stays";
    EXPECT_EQ(player["characters"], before["characters"]) << c.what;
    // Puts the sold copy back, so the next case starts from the same three entries.
    player = before;
  }
}

TEST_F(MarketActions, AWornCopyComesOffItsWearerWhenSold) {
  const std::optional<Json> sold = run("marketSell", Json{{"item", {{"id", 5}, {"charId", 3}}}});
  ASSERT_TRUE(sold);
  EXPECT_EQ((*sold)["cash"], 1550);
  // The wearer's own list loses the entry altogether, while the inventory keeps an empty object in
  // its place.
  EXPECT_EQ(player["characters"]["3"]["items"], Json::array());
  // The worn copy loses its wearer, then the first unworn copy goes, as the client removes it.
  EXPECT_EQ(inventory(), Json::parse(R"([{},{"id":5},{"id":9}])"));
}

TEST_F(MarketActions, ABadSaleIsRefusedAndBooksNothing) {
  struct Case {
    const char* what;
    Json payload;
  };
  const Case cases[] = {
      {"an item not held", Json{{"item", {{"id", 6}}}}},
      {"an unknown item", Json{{"item", {{"id", 99}}}}},
      {"an item that cannot be sold", Json{{"item", {{"id", 7}}}}},
      {"a wearer who does not wear it", Json{{"item", {{"id", 9}, {"charId", 3}}}}},
      {"a wearer that is no number", Json{{"item", {{"id", 5}, {"charId", "x"}}}}},
      {"an item id that is not whole", Json{{"item", {{"id", 5.5}}}}},
      {"an item id past an int that wraps to a held one",
       Json{{"item", {{"id", (std::int64_t{1} << 32) + 5}}}}},
      {"an item that is no record", Json{{"item", 5}}},
      {"no item", Json::object()},
  };
  // Item 7 has to be held, or its case would be refused for a missing copy and canSell would go
  // untested.
  player["items"]["inventory"].push_back(Json{{"id", 7}});
  for (const Case& c : cases) {
    const Json before = player;
    EXPECT_FALSE(run("marketSell", c.payload)) << c.what;
    EXPECT_EQ(player, before) << c.what;
  }
  // A record without "items" at all: the sale is refused, and the whole record is compared because
  // a lookup through inventory() would create the missing keys.
  player = Json{{"credits", {{"cash", 1000}}}};
  EXPECT_FALSE(run("marketSell", Json{{"item", {{"id", 5}}}}));
  EXPECT_EQ(player, (Json{{"credits", {{"cash", 1000}}}})) << "no inventory is made";
}

// A stored id past an int's range names no item: cast down, 2^32 + 5 would read as the copy of
// item 5 agent 3 wears, and come off.
TEST_F(MarketActions, AStoredIdPastAnIntsRangeIsNoCopyOfASmallerId) {
  const Json takeOff{{"item", {{"id", 5}, {"charId", 3}}}};
  const Json wide{{"id", (std::int64_t{1} << 32) + 5}, {"charId", 3}};
  // The wide id is put in both places an unequip changes, the wearer's list and the inventory, so
  // a match in either one would show.
  player["characters"]["3"]["items"] = Json::array({wide});
  inventory() = Json::array({wide});
  const Json before = player;
  // Taking off an item that is not worn is answered, not refused, so the unchanged record is the
  // real check.
  ASSERT_TRUE(run("unequipItem", takeOff));
  EXPECT_EQ(player, before);
  // The same payload now meets a real copy of item 5. This shows that the first call changed
  // nothing because of the stored id, not because the payload was bad.
  player["characters"]["3"]["items"] = Json::array({Json{{"id", 5}, {"charId", 3}}});
  inventory() = Json::array({Json{{"id", 5}, {"charId", 3}}});
  ASSERT_TRUE(run("unequipItem", takeOff));
  // The copy stays in the inventory and loses its charId, which is what marks it as worn.
  EXPECT_EQ(inventory(), Json::array({Json{{"id", 5}}})) << "the copy it wears comes off";
}

}  // namespace
}  // namespace vostrel::server
