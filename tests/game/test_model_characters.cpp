// Character records built from bases and templates: levels from experience and for spawn
// specs, stats over the level range, skill ranks and texts, alternate forms, item bonuses for
// ranged and melee agents, the parent's quotes, the fallback template and the unreleased alert;
// and the base a record or a unit's info stands for.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "agents_fixture.hpp"
#include "model/characters.hpp"
#include "model/item_records.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class Characters : public AgentsFixture {
 protected:
  // Goes through the stored form of a base, so these tests also cover how fromStored reads the
  // fields.
  CharacterRecord make(const Json& base) const {
    return builder.makeCharacter(CharacterBase::fromStored(base));
  }
};

// Step l of the fixture's table is 10 x l, so level l is reached at 5 l (l + 1).
TEST_F(Characters, LevelsFollowTheExperienceSteps) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> xp;
    LevelInfo expected;
  };
  // The steps sum to 10, 30, 60, 100 and so on. The second figure is the sum at which the level
  // was reached and the third the sum for the next level. Below 10 no sum has been reached and the
  // experience itself stands there, as 5 does. At level 100 both are 5 x 100 x 101 = 50500, and
  // anything beyond is held to that.
  const Case cases[] = {
      {"no experience at all", std::nullopt, {1, 0, 0}},
      {"below the first step", 5, {1, 5, 10}},
      {"exactly the first step", 10, {1, 10, 30}},
      {"exactly the sum to level 2", 30, {2, 30, 60}},
      {"one short of level 3", 59, {2, 30, 60}},
      {"the top level exactly", 50500, {100, 50500, 50500}},
      {"far past the cap", 1'000'000'000, {100, 50500, 50500}},
  };
  for (const Case& c : cases) EXPECT_EQ(builder.getLevel(c.xp), c.expected) << c.name;
}

TEST_F(Characters, ASpawnSpecGetsTheExperienceHalfWayIntoItsLevel) {
  // A level without experience gets a made-up one: level 10 begins at 5 x 10 x 11 = 550, level 11
  // at 5 x 11 x 12 = 660, and the middle is 605.
  const CharacterRecord ten = make(Json{{"charId", kMelee}, {"level", 10}});
  EXPECT_EQ(ten.level, 10);
  EXPECT_EQ(ten.prevXp, 550);
  EXPECT_EQ(ten.nextXp, 660);
  EXPECT_EQ(ten.xp, 605);

  const CharacterRecord top = make(Json{{"charId", kMelee}, {"level", 100}});
  EXPECT_EQ(top.level, 100);
  EXPECT_EQ(top.prevXp, 50500);
  EXPECT_EQ(top.nextXp, 0) << "no next level at the top";
  // The same halving with a next sum of 0: (50500 + 0) / 2 = 25250.
  EXPECT_EQ(top.xp, 25250);

  // Experience 30 is exactly the sum for level 2, so the given level 10 is ignored.
  const CharacterRecord earned = make(Json{{"charId", kMelee}, {"level", 10}, {"xp", 30}});
  EXPECT_EQ(earned.level, 2) << "experience wins over a level";
}

TEST_F(Characters, StatsClimbOverNinetyNineLevels) {
  // 10 + 99 x 1 / 99 = 11 at level 1; 5 + 0 stays 5; 100 + 198 / 99 = 102.
  const CharacterRecord one = make(Json{{"charId", kMelee}, {"xp", 0}});
  EXPECT_EQ(one.level, 1);
  EXPECT_EQ(one.attack, 11);
  EXPECT_EQ(one.defense, 1);
  EXPECT_EQ(one.speed, 5);
  EXPECT_EQ(one.health, 102);
  // At level 99 the whole climb has been added: 10 + 99 = 109 for attack and 100 + 198 = 298 for
  // health.
  const CharacterRecord ninetyNine = make(Json{{"charId", kMelee}, {"level", 99}});
  EXPECT_EQ(ninetyNine.attack, 109);
  EXPECT_EQ(ninetyNine.defense, 99);
  EXPECT_EQ(ninetyNine.health, 298);
}

TEST_F(Characters, SkillLevelCountsRanksAboveOne) {
  const CharacterRecord record =
      make(Json{{"charId", kMelee}, {"skillRanks", {3, 1, 0, -1, 2}}});
  // Rank 3 adds 2 and rank 2 adds 1. The ranks 1, 0 and -1 add nothing, so a negative rank does
  // not pull the sum down.
  EXPECT_EQ(record.skillLevel, 3);
  EXPECT_EQ(record.skillInfo.skills[0]["rank"], 3);
  // The text is worked out for the agent's rank, while descriptionRaw keeps the key it came from.
  EXPECT_EQ(record.skillInfo.skills[0]["description"], "Deals 30 at rank 3");
  EXPECT_EQ(record.skillInfo.skills[0]["descriptionRaw"], "SkillDescription:101");
  EXPECT_EQ(record.skillInfo.skills[0]["name"], "Slash");
  EXPECT_EQ(record.skillInfo.skills[1]["fromRegistry"], true)
      << "a skill the table lacks comes from the registry";
  // An empty slot stays in the list as an empty object, so a skill's index still agrees with its
  // index in skillRanks.
  EXPECT_EQ(record.skillInfo.skills[2], Json::object()) << "no skill";
  EXPECT_EQ(record.skillInfo.leader["kind"], 1);
}

TEST_F(Characters, AnUnlearntSkillDescribesRankOne) {
  const CharacterRecord record = make(Json{{"charId", kMelee}});
  // Without skillRanks the rank is 0 and stays 0 in the record. Only the text is worked out as if
  // for rank 1.
  EXPECT_EQ(record.skillInfo.skills[0]["rank"], 0);
  EXPECT_EQ(record.skillInfo.skills[0]["description"], "Deals 10 at rank 1");
}

TEST_F(Characters, AnAlternateFormNeedsItsOffsetUnlocked) {
  const CharacterRecord on =
      make(Json{{"charId", kMelee}, {"alterSet", 2}, {"alterList", {1, 2}}});
  // The form's id is the parent's plus the offset, 10 + 2 = 12. The record keeps the parent's
  // charId, so the agent stays the same one, and only visualId and alterCharId name the form.
  EXPECT_EQ(on.charId, kMelee);
  EXPECT_EQ(on.visualId, kAlternate);
  EXPECT_EQ(on.alterCharId, kAlternate);
  EXPECT_EQ(on.attack, 51) << "the form's own template";
  EXPECT_EQ(on.skillInfo.skills[0]["id"], 101) << "a form without skills takes its parent's";

  // Offset 2 is chosen but the list holds only 1. The choice is ignored without an error and the
  // agent's own template is used, attack 11 instead of 51.
  const CharacterRecord off = make(Json{{"charId", kMelee}, {"alterSet", 2}, {"alterList", {1}}});
  EXPECT_EQ(off.visualId, kMelee);
  EXPECT_EQ(off.alterCharId, std::nullopt);
  EXPECT_EQ(off.attack, 11);
}

TEST_F(Characters, ItemRangeCountsForRangedAgentsOnly) {
  // Both agents wear the same two items, so a difference in the bonuses can come only from the
  // agent.
  const Json worn = Json::array({Json{{"id", kHeadItem}}, Json{{"id", kMiscItem}}});
  const CharacterRecord melee = make(Json{{"charId", kMelee}, {"items", worn}});
  const CharacterRecord ranged = make(Json{{"charId", kRanged}, {"items", worn}});
  for (const CharacterRecord* record : {&melee, &ranged}) {
    ASSERT_EQ(record->items.size(), 2u);
    EXPECT_EQ(record->items[0].charId, record->charId) << "each item held by the agent";
    EXPECT_EQ(record->bonuses.attackBonus, 5);
    EXPECT_EQ(record->bonuses.speedBonus, 1);
    EXPECT_EQ(record->bonuses.boostBonuses, (std::vector<int>{1, 2}));
    EXPECT_EQ(record->bonuses.boostPenalties, (std::vector<int>{3}));
  }
  EXPECT_EQ(melee.bonuses.rangeBonus, 0);
  EXPECT_EQ(ranged.bonuses.rangeBonus, 1);
}

TEST_F(Characters, AUsedItemGivesNoBonus) {
  CharacterRecord record = make(Json{{"charId", kRanged}, {"items", {{{"id", kHeadItem}}}}});
  record.items[0].used = true;
  // The bonuses were already worked out when the record was made, so marking an item used shows
  // only after this second run. The run has to start from nothing: adding to the old figures would
  // leave a bonus behind.
  applyItemBonuses(record);
  EXPECT_EQ(record.bonuses.attackBonus, 0);
  EXPECT_TRUE(record.bonuses.boostBonuses.empty());
}

TEST_F(Characters, SlotsCountTheTemplatesBaseSlots) {
  const CharacterRecord record = make(Json{{"charId", kMelee}, {"slots", 1}});
  // One stored slot and one from the template make two open ones.
  EXPECT_EQ(record.openSlots, 2);
  EXPECT_EQ(record.maxSlots, 3);
}

TEST_F(Characters, QuotesComeFromTheParentWithoutOwnTexts) {
  const CharacterRecord own = builder.getCharacterTemplate(kMelee);
  EXPECT_EQ(own.quotes.choose[0], "Ready.");
  EXPECT_EQ(own.quotes.fail[1], "Not again.");
  // The form has no quotes of its own, so it takes the parent's. The key of a text without a
  // translation carries the parent's 10, while the form's name is still looked up under 12.
  const CharacterRecord form = builder.getCharacterTemplate(kAlternate);
  EXPECT_EQ(form.quotes.choose[0], "Ready.");
  EXPECT_EQ(form.quotes.start[2], "StartQuote:C:10") << "the parent's keys, untranslated";
  EXPECT_EQ(form.name, "Name:12") << "the name stays the form's own";
}

TEST_F(Characters, AnUnknownIdTakesTemplateZeroUnderItsOwnId) {
  // No template has the id 77. The figures come from row 0, but the id and the name key keep 77,
  // so the record can still be told apart.
  const CharacterRecord record = make(Json{{"charId", 77}});
  EXPECT_EQ(record.charId, 77);
  EXPECT_EQ(record.attack, 101);
  EXPECT_EQ(record.name, "Name:77");
  EXPECT_TRUE(alerts.empty()) << "row 0 counts as released";
}

TEST_F(Characters, AnUnreleasedTemplateIsAnnouncedAndUsed) {
  const CharacterRecord record = make(Json{{"charId", kUnreleased}});
  // The alert is only a notice: the record is still built under the requested id.
  EXPECT_EQ(record.charId, kUnreleased);
  EXPECT_EQ(alerts, (std::vector<std::string>{
                        "This Character is not available for use yet. CharacterId:30"}));
}

TEST_F(Characters, HeadAbilityTextsFollowTheTemplatesId) {
  const CharacterRecord record = builder.getCharacterTemplate(kMelee);
  // The texts end in 3 although the agent's id is 10, so they are not looked up by charId.
  EXPECT_EQ(record.headAbility, "HeadAbility_3");
  EXPECT_EQ(record.headDescription, "HeadDescription_3");
}

TEST_F(Characters, TheLockIsReadUnderEitherNameAndWrittenAsLocked) {
  for (const char* name : {"locked", "isLocked"}) {
    // A fresh base for each name, so the two names are never present together.
    Json base = agent(kMelee);
    base[name] = true;
    const CharacterRecord record = make(base);
    EXPECT_TRUE(record.isLocked) << name;
    const Json written = characterToBase(record).toJson();
    EXPECT_EQ(written.value("locked", false), true) << name;
    EXPECT_FALSE(written.contains("isLocked")) << name;
  }
}

TEST_F(Characters, AnInfoMissingAFieldNamesIt) {
  struct Case {
    const char* drop;
    const char* message;
  };
  const Case cases[] = {{"charId", "no id"},     {"xp", "no xp"},       {"sp", "no sp"},
                        {"skillRanks", "no skills"}, {"slots", "no slots"}, {"items", "no items"}};
  for (const Case& c : cases) {
    // Each case starts from a complete info and drops one field, so the message can only be about
    // that field. The result holds either a base or a message, which is why the alternative is
    // checked before it is read.
    Json info = agent(kMelee);
    info.erase(c.drop);
    const auto base = characterToBase(info);
    ASSERT_TRUE(std::holds_alternative<std::string>(base)) << c.drop;
    EXPECT_EQ(std::get<std::string>(base), c.message);
  }
  // A value that is not an object at all has its own message.
  EXPECT_EQ(std::get<std::string>(characterToBase(Json(3))), "no characterInfo");
}

TEST_F(Characters, AUnitsInfoMayKeepItsExperienceInItsStats) {
  Json info = agent(kMelee);
  // The fields must be gone from the top level for the stats to be looked at. Otherwise this info
  // would already be complete without them.
  info.erase("xp");
  info.erase("sp");
  info["stats"] = {{"xp", 41.5}, {"sp", 2}};
  const auto base = characterToBase(info);
  ASSERT_TRUE(std::holds_alternative<CharacterBase>(base));
  EXPECT_EQ(std::get<CharacterBase>(base).xp, 42) << "rounded up";
  EXPECT_EQ(std::get<CharacterBase>(base).sp, 2);
}

TEST_F(Characters, ABaseKeepsFieldsItDoesNotReadAndAddsNoDefaults) {
  Json stored = agent(kMelee, Json::array({Json{{"id", kHeadItem}, {"charId", kMelee}}}));
  stored["future"] = {{"a", 1}};
  stored["alterSet"] = 0;
  // The whole object is compared, so both a lost field and an added one would show: future is
  // unknown to the base, and an alterSet of 0 must not be dropped as if it were unset.
  EXPECT_EQ(CharacterBase::fromStored(stored).toJson(), stored);
}

}  // namespace
}  // namespace vostrel::testing
