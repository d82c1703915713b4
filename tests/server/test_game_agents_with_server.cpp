// The Game's agency, equipment and crafting against the local game server: each change is
// booked on both sides with the same figures, so that the next login sync leaves the game's
// record as it was; and a request the server refuses changes neither side.
#include <gtest/gtest.h>

#include "model/crafting.hpp"
#include "seeded_game_against_server.hpp"

namespace vostrel::testing {
namespace {


// Shipped items and agents both sides read: a head item agent 10 may wear, and a material
// made of three copies of item 1 with the facility 90 required.
constexpr int kAgent = 10;
constexpr int kHeadItem = 5201;
constexpr int kCrafted = 11;
constexpr int kComponent = 1;
constexpr int kFacility = 90;

class AgentsAgainstServer : public SeededGameAgainstServer {};

// A rank-up goes through the game's own call, which asks the server and then books the change
// itself. The test therefore checks the rank, the cash, the agreement of both records and a
// following sync.
TEST_F(AgentsAgainstServer, AnUpgradeTakesItsCostOnBothSides) {
  startWith(Json{{"cash", 5000}});
  ASSERT_EQ(agents.getCash(), 5000);
  // The cost is read while the shed is still below rank 2, so the cash check further down holds
  // for whatever price the game's table gives for that rank.
  const std::int64_t cost = *agents.getAgencyRankCost(2);
  // The optional stays unset until the callback runs. Comparing it with an empty text after
  // settle() thus fails both for an error and for a reply that never came.
  std::optional<std::string> err;
  agents.performAgencyRankUp("shed", [&](const std::string& e) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());
  EXPECT_EQ(agents.getAgencyRecord().shed, 2);
  EXPECT_EQ(agents.getCash(), 5000 - cost);
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(AgentsAgainstServer, AnUpgradeBeyondTheCashIsRefusedOnBothSides) {
  startWith(Json{{"cash", 10}});
  // The whole player record is kept, not just the cash, so that a rank raised or a stamp written
  // despite the refusal would show as well.
  const Json before = agents.player();
  std::optional<std::string> err;
  agents.performAgencyRankUp("trainer", [&](const std::string& e) { err = e; });
  settle();
  EXPECT_FALSE(err->empty());
  EXPECT_EQ(agents.player(), before);
  expectBothSidesAgree();
}

TEST_F(AgentsAgainstServer, AnEquipMovesTheSameCopyOnBothSides) {
  // The head item stands second in the inventory, behind a copy of another item. Picking an entry
  // by position instead of by id would move the wrong one.
  startWith(Json{{"inventory", Json::array({Json{{"id", kComponent}}, Json{{"id", kHeadItem}}})}});
  const CharacterRecord hero = *agents.getTeam()[0];
  const Json sent{{"charId", kAgent}, {"slots", hero.openSlots}, {"item", {{"id", kHeadItem}}}};
  // The server is asked first and the game books the same move itself afterwards. The two records
  // can only be compared once both lines have run.
  ASSERT_EQ(request("shop", "equipItem", sent), Json(true));
  ASSERT_TRUE(agents.equipItem({kHeadItem, std::nullopt}, kAgent));
  // The first figure counts the copies held and the second those being worn. Equipping gives {1,
  // 1} and unequipping {1, 0}, so the copy never leaves the inventory.
  EXPECT_EQ(agents.getItemCount(kHeadItem), (ItemCount{1, 1}));
  expectBothSidesAgree();
  expectASyncChangesNothing();

  // A worn copy is named by its id together with the agent wearing it, while the equip above named
  // a free copy by nullopt. The same pair has to go to the server and to the game.
  ASSERT_EQ(request("shop", "unequipItem", Json{{"item", {{"id", kHeadItem}, {"charId", kAgent}}}}),
            Json(true));
  agents.unequipItem({kHeadItem, kAgent});
  EXPECT_EQ(agents.getItemCount(kHeadItem), (ItemCount{1, 0}));
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(AgentsAgainstServer, AnEquipOfAKindTheAgentCannotWearIsRefused) {
  // The item is in the inventory, so the refusal can only come from its kind and not from a
  // missing copy.
  startWith(Json{{"inventory", Json::array({Json{{"id", kComponent}}})}});
  const Json result = request("shop", "equipItem",
                              Json{{"charId", kAgent}, {"slots", 2}, {"item", {{"id", kComponent}}}});
  EXPECT_TRUE(result.is_null()) << "a material is worn by nobody";
  EXPECT_FALSE(agents.equipItem({kComponent, std::nullopt}, kAgent));
  expectBothSidesAgree();
}

TEST_F(AgentsAgainstServer, ACraftConsumesTheSameComponentsOnBothSides) {
  const Json component{{"id", kComponent}};
  // Four components are seeded although the recipe takes three, and other items stand between
  // them. Removal must go by id, leave the facility and the head item alone and stop at three,
  // which leaves one component.
  startWith(Json{{"cash", 1000},
                 {"inventory", Json::array({component, Json{{"id", kFacility}}, component,
                                            Json{{"id", kHeadItem}}, component, component})}});
  const ItemRecord target = *agents.getItemTemplate(kCrafted);
  // The price comes from the item's own price and the agency's workshop discount, through the same
  // function the game uses. The server checks the figure sent, so a number written here would
  // break as soon as the table changes.
  const std::int64_t cost =
      craftPrice(target.price, getWorkshopDiscount(agents.getAgencyRecord()));
  // The recipe also names the facility. The filter drops it and leaves {1: 3}, which is both what
  // the server is told and what the game removes.
  const ItemCounts consumed = agents.filterNonconsumableItems(recipeOf(target));
  ASSERT_EQ(consumed, (ItemCounts{{kComponent, 3}}));
  // JSON object keys are strings, so each id is turned into text: the request carries {"1": 3}.
  Json components = Json::object();
  for (const auto& [id, count] : consumed) components[std::to_string(id)] = count;
  ASSERT_EQ(request("shop", "craftItem",
                    Json{{"item", {{"id", kCrafted}}}, {"cost", cost}, {"components", components}}),
            Json(true));
  // The game's half of the craft is booked by hand in three steps, components out, cash out,
  // product in, and only after the server has answered true. Leaving one out would make the two
  // records differ.
  ASSERT_TRUE(agents.removeItemList(consumed));
  agents.removeCash(cost);
  agents.addItem(InventoryEntry{kCrafted, std::nullopt}.toJson());

  EXPECT_EQ(agents.getItemCount(kComponent).count, 1);
  EXPECT_EQ(agents.getItemCount(kFacility).count, 1) << "a facility is required, not consumed";
  EXPECT_EQ(agents.getItemCount(kCrafted).count, 1);
  EXPECT_EQ(agents.getCash(), 1000 - cost);
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(AgentsAgainstServer, ACraftWithoutItsFacilityOrAtAnotherPriceIsRefused) {
  const Json component{{"id", kComponent}};
  // Three components and 1000 cash cover the recipe and the price sent, so the facility is what
  // the first request lacks.
  startWith(Json{{"cash", 1000}, {"inventory", Json::array({component, component, component})}});
  const Json components{{std::to_string(kComponent), 3}};
  EXPECT_TRUE(request("shop", "craftItem",
                      Json{{"item", {{"id", kCrafted}}}, {"cost", 250}, {"components", components}})
                  .is_null())
      << "no facility";
  // The facility is added to the game's record and that inventory is then copied to the server.
  // Without the copy the second request would be refused for the facility again and would say
  // nothing about the price.
  agents.addItem(Json{{"id", kFacility}});
  seedServer(Json{{"inventory", agents.player()["items"]["inventory"]}});
  EXPECT_TRUE(request("shop", "craftItem",
                      Json{{"item", {{"id", kCrafted}}}, {"cost", 1}, {"components", components}})
                  .is_null())
      << "a price of the client's own";
  // After two refusals the cash is untouched and the inventory holds four entries: the three
  // components and the facility.
  EXPECT_EQ(serverRecord()["credits"]["cash"], 1000);
  EXPECT_EQ(serverRecord()["items"]["inventory"].size(), 4u);
}

TEST_F(AgentsAgainstServer, ASkillUnlockIsStoredAsTheServerAnswersIt) {
  startWith(Json::object());
  std::optional<std::string> err;
  std::optional<CharacterBase> base;
  // The callback hands back the agent's base record along with the error. Both are copied out, so
  // that the ranks the server answered can be compared with what the game stored.
  agents.unlockSkill(kAgent, 0, [&](const std::string& e, std::optional<CharacterBase> b) {
    err = e;
    base = b;
  });
  settle();
  ASSERT_EQ(err, std::string());
  EXPECT_EQ(base->skillRanks[0], 1);
  // The team is read again after the unlock, because the check is about the stored record and not
  // about the reply.
  const CharacterRecord hero = *agents.getTeam()[0];
  EXPECT_EQ(hero.skillInfo.skills[0]["rank"], 1);
  EXPECT_TRUE(hero.skillInfo.skills[0].contains("values")) << "the shipped skills table's spec";
  EXPECT_EQ(hero.skillInfo.skills[3], Json::object()) << "a skill neither table nor registry has";
  EXPECT_EQ(agents.getSkillCashCost(2), 1000) << "the shipped table's entry";
  EXPECT_TRUE(agents.getSkillCashCost(999).is_null());
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(AgentsAgainstServer, ARelocationStoresTheServersLocation) {
  startWith(Json::object());
  std::optional<std::string> err;
  // The request and the stored record differ in shape: countryCode is kept as code, and cityDetail
  // is not kept at all.
  agents.relocateAgency(Json{{"lat", 51.5}, {"lng", -0.12}, {"city", "London"},
                             {"countryCode", "GB"}, {"cityDetail", "Soho"}},
                        [&](const std::string& e) { err = e; });
  settle();
  ASSERT_EQ(err, std::string());
  EXPECT_EQ(agents.getAgencyLocation(),
            (Json{{"lat", 51.5}, {"lng", -0.12}, {"city", "London"}, {"code", "GB"}}));
  expectBothSidesAgree();
  expectASyncChangesNothing();
}

TEST_F(AgentsAgainstServer, SkillsSlotsAndFormsAreCheckedAndPaidFor) {
  // Skill level 1 (ranks {2, 0, 0, 0, 0}) makes the next rank cost 2 SP and skillCashCost[2].
  startWith(Json{{"cash", 100000},
                 {"characters", {{"10", {{"sp", 25}, {"skillRanks", {2, 0, 0, 0, 0}},
                                         {"alterList", {1}}}}}}});
  constexpr std::int64_t kSecondRankCash = 1000;  // the shipped skillCashCost's entry 2
  struct Case {
    const char* name;
    const char* action;
    Json payload;
    bool refused;
  };
  // The cases build on each other and must stay in this order. The rank leaves 25 - 2 = 23 SP, the
  // first slot leaves 23 - 10 = 13, and so the second slot at 20 is refused.
  const Case cases[] = {
      {"a skill beyond the first three", "buySkillRank", {{"charId", kAgent}, {"skill", 4}}, true},
      {"an agent not owned", "buySkillRank", {{"charId", 30}, {"skill", 1}}, true},
      {"the first skill's next rank", "buySkillRank", {{"charId", kAgent}, {"skill", 1}}, false},
      {"a first slot for 10 SP", "buyItemSlot", {{"charId", kAgent}}, false},
      {"a second slot for 20 SP with 13 left", "buyItemSlot", {{"charId", kAgent}}, true},
      {"a form not unlocked", "setAlterMode", {{"charId", kAgent}, {"alterId", 2}}, true},
      {"an unlocked form", "setAlterMode", {{"charId", kAgent}, {"alterId", 1}}, false},
      {"a head not owned", "setAgencyHead", {{"charId", 30}}, true},
      {"an owned head", "setAgencyHead", {{"charId", 20}}, false},
  };
  for (const Case& c : cases) {
    // The record is taken anew for each case, since accepted cases change it and a refused one is
    // measured against the state just before it.
    const Json before = serverRecord();
    const Json result = request("user", c.action, c.payload);
    EXPECT_EQ(result.is_null(), c.refused) << c.name;
    if (c.refused) {
      EXPECT_EQ(serverRecord(), before) << c.name;
    }
  }
  const Json agent = serverRecord()["characters"]["10"];
  // The payload counts skills from 1 and the record from 0: buying for skill 1 raised the first
  // rank from 2 to 3.
  EXPECT_EQ(agent["skillRanks"], (Json{3, 0, 0, 0, 0}));
  EXPECT_EQ(agent["sp"], 25 - 2 - 10);
  EXPECT_EQ(agent["slots"], 1);
  EXPECT_EQ(agent["alterSet"], 1);
  EXPECT_EQ(serverRecord()["agency"]["head"], 20);
  EXPECT_EQ(serverRecord()["credits"]["cash"], 100000 - kSecondRankCash);
}

TEST_F(AgentsAgainstServer, TheDeveloperGrantsNeedADeveloperServer) {
  startWith(Json::object());
  // No callback is passed; the outcome is read from the server's record, where the agent's SP must
  // still be 0.
  agents.requestServer("user", "devGetSkillPoints", Json{{"charId", kAgent}, {"sp", 5}}, {});
  settle();
  EXPECT_EQ(serverRecord()["characters"]["10"]["sp"], 0);
}

}  // namespace
}  // namespace vostrel::testing
