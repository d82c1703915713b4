// The battle's rewards: what each kind of reward books in the record and what it shows, over
// real units and a fake scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/control/mission_rewards.hpp"
#include "battle/control/recording_battle_presenter.hpp"
#include "logged_dialogs.hpp"
#include "support/capture.hpp"
#include "platform/timer.hpp"
#include "unit_fixture.hpp"

namespace vostrel::testing {
namespace {

using battle::MissionRewards;
using battle::RewardKind;
using platform::Json;

// Drives MissionRewards against RewardScene, a fake battle that acts as the granter's host and
// owns the rewards record, with units taken from UnitWorld. Most tests call give, which grants a
// reward, steps the world and the timers, and tells whether the completion ran once after the
// banner. They then check the record for what was booked and shown() for the lines that the
// recording presenter and the logged dialogs wrote.
constexpr int kSecondHeroId = 11;
constexpr int kGuestId = 12;

// A battle of leader (charId 10), second hero (11) and guest (12) in slots 1 to 3, and an
// enemy; the scene's rewards record, roster and game model faked around them.
class RewardScene : public battle::MissionRewardsHost {
 public:
  // Places are counted from 1 along the row "SHH.E". The units already standing at 2 and 3 are
  // turned into the second hero and the guest, and the enemy is at 5.
  RewardScene() : world({"SHH.E"}) {
    world.model.add(kSecondHeroId, C::TEAM::HERO, 2);
    world.model.add(kGuestId, C::TEAM::HERO, 2);
    leader = world.mover;
    second = &hero(2, kSecondHeroId);
    guest = &hero(3, kGuestId);
    guest->state().isGuest = true;
    enemy = &world.at(5, 1);
    second->state().name = "Rei";
  }

  // Gives a unit the world already built another charId; no unit is added to the board.
  Character& hero(int i, int charId) {
    Character& old = world.at(i, 1);
    old.state().charId = charId;
    return old;
  }

  // Gives the reward; true when its completion ran exactly once, after the banner closed.
  bool give(Character* receiver, const Json& reward) {
    // A count, not a flag, so a completion that runs twice fails too. The callback refers to these
    // locals, so settle has to run it before give returns.
    int completions = 0;
    bool bannerClosedFirst = false;
    granter.giveReward(receiver, reward, [&] {
      ++completions;
      // Read at the moment of completion, when the close has to be the presenter's latest line.
      // The first condition keeps back() away from an empty list. Alerts are written to dialogLog,
      // so they do not affect this check.
      bannerClosedFirst = !presenter.callsOf("rewardBanner").empty() &&
                          presenter.calls.back() == "rewardBanner close";
    });
    settle();
    return completions == 1 && bannerClosedFirst;
  }
  // Work in the world can start a timer and a timer can queue new work, so the two are stepped in
  // turn, 100 frames of 50 ms, or 5000 ms in all. The last settle runs what the final timer update
  // queued.
  void settle() {
    for (int frame = 0; frame < 100; ++frame) {
      world.settle();
      timers.update(timers.now() + 50);
    }
    world.settle();
  }
  // The presentation lines of the reward pop-ups and dialogs, in order, banner left out.
  std::vector<std::string> shown() const {
    // The two logs are joined end to end: dialog lines come after all presenter lines, whatever
    // order they really happened in. A test cannot read the order of a stamp and its alert from
    // this list.
    std::vector<std::string> out;
    for (const std::string& line : presenter.calls) {
      if (line.rfind("rewardBanner", 0) != 0) out.push_back(line);
    }
    out.insert(out.end(), dialogLog.begin(), dialogLog.end());
    return out;
  }

  // --- MissionRewardsHost
  Json& rewards() override { return record; }
  Character* getCharacter(int id) const override { return world.mission.getCharacter(id); }
  Character* getCharacterByCharId(int charId) const override {
    for (Character* u : world.mission.units) {
      if (u->state().charId == charId) return u;
    }
    return nullptr;
  }
  // Guests are left out only on request. A knocked-out hero stays in the list, which the
  // experience test relies on.
  std::vector<Character*> getHeroCharacters(bool noGuests) const override {
    std::vector<Character*> out;
    for (Character* u : {leader, second, guest}) {
      if (!noGuests || !u->state().isGuest) out.push_back(u);
    }
    return out;
  }
  // An id other than kKnownItem gives null, the answer the granter has to recognise as no item.
  Json makeItem(const Json& base) override {
    const int id = base.at("id").get<int>();
    if (id != kKnownItem) return Json();
    return Json{{"id", id}, {"image", "item_101"}, {"uid", 5}};
  }
  Json getPlayerCharacter(int charId) const override {
    return charId == kOwnedCharacter ? Json{{"charId", charId}} : Json();
  }
  void setFoundSecretTape(const Json& tape) override { tapes.push_back(tape); }

  static constexpr int kKnownItem = 101;
  static constexpr int kOwnedCharacter = 50;

  // Members are built in the order written. The capture comes first so that it is already at work
  // while the world is built, and the presenter and dialogs stand above granter, which is handed
  // both.
  platform::testing::LogCapture quiet{"nothing"};  // the SKILLS and ALTER dumps stay out
  UnitWorld world;
  platform::Timers timers;
  battle::RecordingBattlePresenter presenter{world.scheduler, timers};
  std::vector<std::string> dialogLog;
  LoggedDialogs dialogs{dialogLog};
  Json record = battle::makeRewardsRecord(Json::object());
  std::vector<Json> tapes;
  MissionRewards granter{{*this, presenter, dialogs}};
  Character* leader = nullptr;
  Character* second = nullptr;
  Character* guest = nullptr;
  Character* enemy = nullptr;
};

// The amount is ignored: 5 and true each add one point. Points add up under the receiver's charId
// as a text key, first 1 and then 2.
TEST(MissionRewards, ASkillPointRewardBooksOnePointWhateverItsValue) {
  RewardScene scene;
  ASSERT_TRUE(scene.give(scene.second, Json{{"sp", 5}}));
  EXPECT_EQ(scene.record["skillPoints"], (Json{{"11", 1}}));
  EXPECT_EQ(scene.shown(),
            (std::vector<std::string>{"bubble 2 Agent Rei earned a Skill Point",
                                      "gainIcon skill yellowDark 500"}));
  // Without a unit given, the reward's charId names the receiver.
  ASSERT_TRUE(scene.give(nullptr, Json{{"sp", true}, {"charId", kSecondHeroId}}));
  EXPECT_EQ(scene.record["skillPoints"], (Json{{"11", 2}}));
}

// A reward that cannot be booked still opens its banner and runs its completion, so give is true
// here as well. In the alter case the charId is the text "10", which is not taken for the leader's
// 10 but counts as absent.
TEST(MissionRewards, RewardsWithoutAReceiverWarnAndBookNothing) {
  struct Case {
    const char* name;
    Json reward;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"sp", Json{{"sp", 1}}, "reward sp without a character"},
      {"sp for nobody", Json{{"sp", 1}, {"charId", 99}}, "reward sp without a character"},
      {"sp for a guest", Json{{"sp", 1}, {"charId", kGuestId}}, "reward sp for a guest"},
      {"skill", Json{{"skillUnlock", 7}}, "reward skill without a character"},
      {"alter", Json{{"alterUnlock", 3}, {"charId", "10"}}, "reward alter without a character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardScene scene;
    const Json before = scene.record;
    platform::testing::LogCapture warnings("WARN");
    ASSERT_TRUE(scene.give(nullptr, c.reward));
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{c.warning}));
    EXPECT_EQ(scene.record, before);
    EXPECT_TRUE(scene.shown().empty());
  }
}

TEST(MissionRewards, TwoMissionKeysShowOneStampAndAlertAndKeepTheSecond) {
  RewardScene scene;
  ASSERT_TRUE(scene.give(scene.leader, Json{{"missionKey", "m_vault"}}));
  ASSERT_TRUE(scene.give(scene.leader, Json{{"missionKey", "m_roof"}}));
  // The field holds a single key, so the later one overwrites the earlier. The stamp and alert
  // came with the first key and are not repeated, which is why the alert names m_vault.
  EXPECT_EQ(scene.record["missionKey"], "m_roof");
  EXPECT_EQ(scene.shown(),
            (std::vector<std::string>{
                "topSecret 2000",
                "alert MissionKey:m_vault\n* must clear this mission receive"}));
}

TEST(MissionRewards, XpBooksTheFullAmountForEveryHeroButTheGuest) {
  RewardScene scene;
  scene.second->state().hp.red = 1000;  // fallen heroes book too
  ASSERT_TRUE(scene.second->isKO());
  scene.granter.addRewardXp(30);
  EXPECT_EQ(scene.record["xp"], (Json{{"10", 30}, {"11", 30}}));
  // The keys are the charIds written as text, as the server and the save read them.
  EXPECT_NE(scene.record.dump().find(R"("xp":{"10":30,"11":30})"), std::string::npos);
  // The leader ends at 30 + 15 = 45, while the guest's 15 is dropped even though the call names
  // the guest directly.
  scene.granter.addRewardXpToCharacter(*scene.leader, 15);
  scene.granter.addRewardXpToCharacter(*scene.guest, 15);
  EXPECT_EQ(scene.record["xp"], (Json{{"10", 45}, {"11", 30}}));
}

TEST(MissionRewards, ARecruitIsBookedWithAStampAndAlertUnlessOwned) {
  RewardScene scene;
  ASSERT_TRUE(scene.give(nullptr, Json{{"characterId", RewardScene::kOwnedCharacter}}));
  EXPECT_FALSE(scene.record.contains("characterId"));
  EXPECT_TRUE(scene.shown().empty());

  ASSERT_TRUE(scene.give(nullptr, Json{{"characterId", 77}}));
  EXPECT_EQ(scene.record["characterId"], 77);
  // The bare "%(name)" fills as text.
  EXPECT_EQ(scene.shown(),
            (std::vector<std::string>{
                "topSecret 2000",
                "alert Agent Name:77 wants to team up\n* must clear this mission join"}));
  // The direct call reports success, and since the field holds one charId, 78 takes the place of
  // 77.
  EXPECT_TRUE(scene.granter.addRewardCharacter(78));
  EXPECT_EQ(scene.record["characterId"], 78);  // a later recruit replaces the first
}

// What is booked is the position, not the skill id: 302 is locked, with rank -1, at "2" and at
// "3", and the first of these gives 2. Skill 301 has rank 2, so it is not locked.
TEST(MissionRewards, ASkillUnlockBooksTheFirstLockedSkillOfThatIdByPosition) {
  RewardScene scene;
  scene.second->state().skillInfo = Json{
      {"1", {{"id", 301}, {"rank", 2}}},
      {"2", {{"id", 302}, {"rank", -1}}},
      {"3", {{"id", 302}, {"rank", -1}}},
      {"defaultAbility", {{"id", 302}, {"rank", -1}}},
  };
  const Json reward = {{"skillUnlock", 302}, {"charId", kSecondHeroId}};
  // The unit passed in is the leader, but the reward's charId 11 takes precedence, so the second
  // hero gets the skill.
  ASSERT_TRUE(scene.give(scene.leader, reward));
  ASSERT_TRUE(scene.give(scene.leader, reward));
  // Entries already booked are not looked at: the same locked skill twice.
  EXPECT_EQ(scene.record["skillUnlock"], (Json{{{"charId", 11}, {"skill", 2}},
                                               {{"charId", 11}, {"skill", 2}}}));
  EXPECT_EQ(std::count(scene.dialogLog.begin(), scene.dialogLog.end(),
                       "alert Agent Rei unlocked a new skill\n* must clear this mission learn"),
            2);
  // A skill that is not locked books and shows nothing.
  scene.dialogLog.clear();
  ASSERT_TRUE(scene.give(nullptr, Json{{"skillUnlock", 301}, {"charId", kSecondHeroId}}));
  EXPECT_EQ(scene.record["skillUnlock"].size(), 2u);
  EXPECT_TRUE(scene.dialogLog.empty());
}

// A form already on the unit's alterList is passed over with no stamp or alert, and the record's
// list stays an empty array. A new one is booked with the reward's number under "alterId".
TEST(MissionRewards, AnAlterUnlockBooksOnlyAFormTheUnitLacks) {
  RewardScene scene;
  scene.second->state().alterList = Json::array({4});
  ASSERT_TRUE(scene.give(nullptr, Json{{"alterUnlock", 4}, {"charId", kSecondHeroId}}));
  EXPECT_TRUE(scene.record["alterUnlock"].empty());
  EXPECT_TRUE(scene.shown().empty());
  scene.second->state().alterList = Json();  // an absent list counts as empty
  ASSERT_TRUE(scene.give(nullptr, Json{{"alterUnlock", 4}, {"charId", kSecondHeroId}}));
  EXPECT_EQ(scene.record["alterUnlock"], Json::array({Json{{"charId", 11}, {"alterId", 4}}}));
  EXPECT_EQ(scene.shown(),
            (std::vector<std::string>{
                "topSecret 2000", "alert Congratulations!\nAgent Rei unlocked a new mode!"}));
}

// Cash adds up without rounding: 100 + 0.5 = 100.5. An item is booked as the full record from
// makeItem, not as the bare id. A tape goes to the host through setFoundSecretTape and leaves
// nothing in the rewards record.
TEST(MissionRewards, CashItemsAndTapesBookWhereTheyBelong) {
  RewardScene scene;
  ASSERT_TRUE(scene.give(nullptr, Json{{"cash", 100}}));
  ASSERT_TRUE(scene.give(nullptr, Json{{"cash", 0.5}}));
  EXPECT_EQ(scene.record["cash"], 100.5);
  ASSERT_TRUE(scene.give(nullptr, Json{{"itemId", RewardScene::kKnownItem}}));
  EXPECT_EQ(scene.record["items"],
            (Json::array({Json{{"id", 101}, {"image", "item_101"}, {"uid", 5}}})));
  const Json tape = {{"tapeId", 9}};
  ASSERT_TRUE(scene.give(nullptr, Json{{"secretTape", tape}}));
  EXPECT_EQ(scene.tapes, (std::vector<Json>{tape}));
  EXPECT_FALSE(scene.record.contains("secretTape"));
  EXPECT_EQ(scene.shown(),
            (std::vector<std::string>{"cashGain 100 100", "cashGain 0.5 100", "gainItem item_101",
                                      "gainIcon film yellow 0",
                                      std::string("alert ") + MissionRewards::kSecretTapeText}));
}

TEST(MissionRewards, BoostRewardsShowTheirEffectAndBookNothing) {
  RewardScene scene;
  const Json before = scene.record;
  ASSERT_TRUE(scene.give(scene.leader, Json{{"xpBoost", 2}}));
  ASSERT_TRUE(scene.give(scene.leader, Json{{"booster", true}}));
  EXPECT_EQ(scene.shown(), (std::vector<std::string>{"gainIcon xp - 0", "gainBooster"}));
  EXPECT_EQ(scene.record, before);
}

// makeItem gives null for 999, and pushing that would leave an empty entry among the items.
TEST(MissionRewards, AnUnknownItemWarnsAndBooksNoEmptyRecord) {
  RewardScene scene;
  platform::testing::LogCapture warnings("WARN");
  ASSERT_TRUE(scene.give(nullptr, Json{{"itemId", 999}}));
  EXPECT_TRUE(scene.record["items"].empty());
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_TRUE(scene.shown().empty());
}

TEST(MissionRewards, AnUnknownKindShowsMissingReward) {
  RewardScene scene;
  const Json before = scene.record;
  ASSERT_TRUE(scene.give(scene.leader, Json{{"medal", 1}}));
  ASSERT_TRUE(scene.give(scene.leader, Json()));
  EXPECT_EQ(scene.shown(),
            (std::vector<std::string>{"alert Missing Reward", "alert Missing Reward"}));
  EXPECT_EQ(scene.record, before);
}

TEST(MissionRewards, TheFirstKindPresentActsAndAFieldOfTheWrongTypeCountsAsAbsent) {
  struct Case {
    const char* name;
    Json reward;
    std::optional<RewardKind> kind;
  };
  const std::vector<Case> cases = {
      {"cash before all", Json{{"booster", 1}, {"sp", 1}, {"cash", 5}}, RewardKind::Cash},
      {"text cash", Json{{"cash", "5"}, {"missionKey", "m2"}}, RewardKind::MissionKey},
      {"numeric key", Json{{"missionKey", 3}, {"sp", false}}, RewardKind::SkillPoint},
      {"null sp", Json{{"sp", nullptr}, {"itemId", 4}}, RewardKind::Item},
      {"fractional item", Json{{"itemId", 4.5}, {"characterId", 80}}, RewardKind::Recruit},
      {"item id past any id", Json{{"itemId", 1e30}, {"characterId", 80}}, RewardKind::Recruit},
      {"text recruit", Json{{"characterId", "80"}, {"skillUnlock", 7}}, RewardKind::SkillUnlock},
      {"record skill", Json{{"skillUnlock", Json::object()}, {"alterUnlock", 2}},
       RewardKind::AlterUnlock},
      {"text alter", Json{{"alterUnlock", "2"}, {"xpBoost", 0}}, RewardKind::XpBoost},
      {"booster", Json{{"booster", Json::array()}, {"secretTape", Json::object()}},
       RewardKind::Booster},
      {"tape", Json{{"secretTape", Json{{"id", 1}}}}, RewardKind::SecretTape},
      {"tape not a record", Json{{"secretTape", 1}}, std::nullopt},
      {"no record", Json::array({Json{{"cash", 5}}}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(battle::rewardKind(c.reward), c.kind);
  }
}

// The list goes past the known kinds: "nothing" matches none of them, yet its banner also opens
// and closes once and its completion runs.
TEST(MissionRewards, EveryKindCompletesOnceAfterTheBannerCloses) {
  const std::vector<Json> rewards = {
      Json{{"cash", 5}},
      Json{{"missionKey", "a"}},
      Json{{"sp", 1}},
      Json{{"itemId", RewardScene::kKnownItem}},
      Json{{"characterId", 77}},
      Json{{"skillUnlock", 5}, {"charId", 10}},
      Json{{"alterUnlock", 5}, {"charId", 10}},
      Json{{"xpBoost", 1}},
      Json{{"booster", 1}},
      Json{{"secretTape", Json{{"id", 1}}}},
      Json{{"nothing", 1}},
  };
  for (const Json& reward : rewards) {
    SCOPED_TRACE(reward.dump());
    RewardScene scene;
    EXPECT_TRUE(scene.give(scene.leader, reward));
    EXPECT_EQ(scene.presenter.callsOf("rewardBanner"),
              (std::vector<std::string>{"rewardBanner open", "rewardBanner close"}));
    // An absent completion is allowed.
    scene.granter.giveReward(scene.leader, reward, {});
    // Carries the second reward on to the point where its completion would be due; without this
    // the empty one would not be put to the test.
    scene.settle();
  }
}

// The mission's fields are laid over a base of empty arrays for the lists and empty objects for
// the maps. A mission that is not an object, such as the text "junk", gives the same record as an
// empty one.
TEST(MissionRewards, TheRecordStartsEmptyAndTakesTheMissionsFields) {
  const Json record = battle::makeRewardsRecord(
      Json{{"cash", 250}, {"firstClearReward", Json{{"itemId", 3}}}, {"turfBonus", "x"}});
  EXPECT_EQ(record["cash"], 250);
  EXPECT_EQ(record["turfBonus"], "x");  // unknown fields travel to the server unchanged
  EXPECT_EQ(record["firstClearReward"], (Json{{"itemId", 3}}));
  for (const char* list : {"items", "skillUnlock", "alterUnlock"}) {
    EXPECT_EQ(record[list], Json::array()) << list;
  }
  for (const char* map : {"skillPoints", "xp", "xpBefore", "xpBoosts", "finalXp"}) {
    EXPECT_EQ(record[map], Json::object()) << map;
  }
  EXPECT_EQ(battle::makeRewardsRecord(Json("junk")), battle::makeRewardsRecord(Json::object()));
}

// makeRewardsRecord keeps the mission's values as they came, even in the wrong form; the add calls
// are what start a field again, with one warning for each of the two. The text "10" is discarded,
// not added to, so cash is 20 and not 30.
TEST(MissionRewards, AFieldOfAnotherFormIsStartedAgainWithAWarning) {
  RewardScene scene;
  scene.record = battle::makeRewardsRecord(Json{{"skillPoints", Json::array()}, {"cash", "10"}});
  platform::testing::LogCapture warnings("WARN");
  scene.granter.addRewardSkillPoints(*scene.leader, 1);
  scene.granter.addRewardCash(20);
  EXPECT_EQ(scene.record["skillPoints"], (Json{{"10", 1}}));
  EXPECT_EQ(scene.record["cash"], 20);
  EXPECT_EQ(warnings.lines.size(), 2u);
}

}  // namespace
}  // namespace vostrel::testing
