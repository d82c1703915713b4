// The Training Room: the roster's order under each of its eight keys and the cycle between
// them, the key kept in the player's setting, the figures its rows show, and the pickers: a
// team slot's hero written into the opener's team list, a wearer for an item, the agency's head.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "overlays/roster/roster_figures.hpp"
#include "overlays/roster/roster_sort.hpp"
#include "platform/json.hpp"
#include "training_room_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// Matches a whole string, so the padding counts: "Attack:   80" with its three blanks is found,
// "Attack: 80" is not.
bool contains(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

class TrainingRoom : public TrainingRoomFixture {};

// One row per sort key. `next` is the key that a single tap on the sort row must lead to, so the
// eight rows together close the cycle from "speed" back to "level".
struct KeyCase {
  const char* key;
  const char* next;
  std::vector<int> order;  // under `key`
};

class TrainingRoomSortKeys : public TrainingRoomFixture,
                             public ::testing::WithParamInterface<KeyCase> {};

// Opened on each key, the list stands in that key's order; a tap on the sort row goes on to
// the next key and its order.
TEST_P(TrainingRoomSortKeys, OrderTheRosterAndStepToTheNextKey) {
  // The setting has to be in place before the room opens, because the list takes its starting key
  // then. The tap afterwards is checked through both the list's key and the label the player
  // reads.
  const KeyCase& sorted = GetParam();
  roster.setSetting(overlays::kRosterSortSetting, sorted.key);
  openRoom();
  EXPECT_EQ(live().sortedList()->key(), sorted.key);
  EXPECT_EQ(order(), sorted.order);
  tapSortRow();
  EXPECT_EQ(live().sortedList()->key(), sorted.next);
  EXPECT_EQ(live().sortedList()->sortLabel()->text(), std::string("Sort by ") + sorted.next);
}

// The order by name, shared by the "name" case and by "defense", "health" and "speed", under which
// this roster stands in the same order.
const std::vector<int> kByName{100, 20, 30, 40};

// Each key doubles as the suffix of the generated test's name, so it has to stay unique and free
// of blanks or punctuation. The numbers in `order` are hero ids: level, attack and skill run from
// the highest down, while boost runs from the lowest up.
INSTANTIATE_TEST_SUITE_P(
    Keys, TrainingRoomSortKeys,
    ::testing::Values(KeyCase{"level", "name", {100, 40, 20, 30}},  // 20 and 30 tie at 5: by name
                      KeyCase{"name", "skill", kByName},
                      // 100 and 30 tie at 2, then 40 at 1; 20 without skill levels last.
                      KeyCase{"skill", "boost", {100, 30, 40, 20}},
                      KeyCase{"boost", "attack", {30, 20, 100, 40}},
                      // By the level's attack: 30 shows 80 with its item, yet sorts at its 30.
                      KeyCase{"attack", "defense", {40, 20, 30, 100}},
                      KeyCase{"defense", "health", kByName},
                      KeyCase{"health", "speed", kByName},
                      KeyCase{"speed", "level", kByName}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.key); });

// "kind" is not one of the eight keys. The room falls back to "level" in all three places: the
// key, the order of the rows and the label.
TEST_F(TrainingRoom, AStoredKeyOutsideTheEightStartsByLevel) {
  roster.setSetting(overlays::kRosterSortSetting, "kind");
  openRoom();
  EXPECT_EQ(live().sortedList()->key(), "level");
  EXPECT_EQ(order(), (std::vector<int>{100, 40, 20, 30}));
  EXPECT_EQ(live().sortedList()->sortLabel()->text(), "Sort by level");
}

// Two different keys are given, "attack" in the setting and "boost" in the opening parameters, so
// the result shows which source was used.
TEST_F(TrainingRoom, ThePassedSortOrderWinsOverTheStoredOne) {
  roster.setSetting(overlays::kRosterSortSetting, "attack");
  openRoom({{"sortOrder", "boost"}});
  EXPECT_EQ(live().sortedList()->key(), "boost");
}

// Two taps step level, name, skill. The setting must still read "level" while the room is open and
// "skill" once it has closed. The second opening passes no sortOrder, which leaves the stored key
// as the one to start from.
TEST_F(TrainingRoom, TheKeyIsStoredOnExitAndTheNextOpeningStartsFromIt) {
  openRoom();
  EXPECT_EQ(roster.getSetting(overlays::kRosterSortSetting, "unset"), "level");
  tapSortRow();
  tapSortRow();
  EXPECT_EQ(roster.getSetting(overlays::kRosterSortSetting, "unset"), "level")
      << "stored when the room closes, not at each step";
  // Closing is what writes the key, so the setting is read again only after the change back to the
  // opener has had time to settle.
  live().done();
  run(kSettledMs);
  EXPECT_EQ(overlayName(), kOpener);
  EXPECT_EQ(roster.getSetting(overlays::kRosterSortSetting, "unset"), "skill");
  opener().crossFadeOverlay(overlays::kTrainingRoomName, makeOverlayParams());
  run(kSettledMs);
  EXPECT_EQ(live().sortedList()->key(), "skill");
}

// Hero 30 has an attack of 30 and an item worth 50, so its row reads 80. Sorted by that figure it
// would lead the list; sorted by its own 30 it comes third, behind hero 40, whose row shows 50.
TEST_F(TrainingRoom, TheShownAttackCarriesTheItemWhileTheOrderDoesNot) {
  roster.setSetting(overlays::kRosterSortSetting, "attack");
  openRoom();
  const std::vector<std::string> words = textsOf(*rowOf(kBonused).parts.right);
  EXPECT_TRUE(contains(words, "Attack:   80")) << "30 + 50";
  EXPECT_TRUE(contains(textsOf(*rowOf(kWearer).parts.right), "Attack:   50"));
  EXPECT_EQ(order(), (std::vector<int>{40, 20, 30, 100}));
}

// The rows move to slot p + 1 for place p, the row built at slot 2 included.
TEST_F(TrainingRoom, EachHeroRowEndsAtTheSlotOfItsPlace) {
  openRoom();
  const std::vector<platform::Group*> rows = live().sortedList()->rows();
  // Places count from 1 and the vector from 0: rows[0] is place 1 and must stand at rowY(2).
  for (std::size_t place = 1; place <= rows.size(); ++place) {
    EXPECT_DOUBLE_EQ(rows[place - 1]->y,
                     live().sortedList()->rowY(static_cast<double>(place + 1)));
  }
}

// With no action given, the sheet's parameters carry the hero and isEditable but no "item", which
// is passed on only when picking a wearer. Closing the sheet must bring the room back in the same
// mode and under the same title.
TEST_F(TrainingRoom, APlainTapOpensTheSheetToEditAndItsCloseComesBack) {
  openRoom();
  tapHero(kTop);
  ASSERT_EQ(overlayName(), overlays::kCharacterSheetName);
  EXPECT_EQ(shownRecord().at("charId"), kTop);
  EXPECT_EQ(shownRecord().at("isEditable"), true);
  EXPECT_FALSE(shownRecord().contains("item"));
  journal->live.at(overlays::kCharacterSheetName)->done();
  run(kSettledMs);
  ASSERT_EQ(overlayName(), overlays::kTrainingRoomName);
  EXPECT_EQ(live().mode(), overlays::RosterMode::Roster);
  EXPECT_EQ(live().titleText(), "Training Room");
}

TEST_F(TrainingRoom, TheRosterHasTheRankControlAndTheXpBonusDrawer) {
  openRoom();
  ASSERT_NE(live().rankUp(), nullptr);
  EXPECT_TRUE(holds("* XP bonus +0%"));
  EXPECT_EQ(live().noneRow(), nullptr);
}

// An empty missionParams object is enough: its presence takes away the cash label and the rank
// control, whatever it holds. The XP bonus drawer stays.
TEST_F(TrainingRoom, MissionParamsLeaveOutTheCashAndTheRankControl) {
  openRoom({{"missionParams", Json::object()}});
  EXPECT_EQ(live().rankUp(), nullptr);
  EXPECT_EQ(live().currentCashLabel, nullptr);
  EXPECT_TRUE(holds("* XP bonus +0%"));
}

// Both pages exist from the start and differ only in alpha. The extra second after the page time
// lets the cross-fade finish, and the bounds of 0.01 and 0.99 leave room for a fade that does not
// land exactly on 0 or 1.
TEST_F(TrainingRoom, TheFiguresTakeTurnsEveryFourSeconds) {
  openRoom();
  const auto& parts = rowOf(kTop).parts;
  ASSERT_TRUE(parts.secondPage);
  EXPECT_DOUBLE_EQ(parts.firstPage->alpha, 1);
  EXPECT_DOUBLE_EQ(parts.secondPage->alpha, 0);
  run(overlays::kRosterPageMs + 1000);
  EXPECT_LT(parts.firstPage->alpha, 0.01);
  EXPECT_GT(parts.secondPage->alpha, 0.99);
}

// --- the earnings breakdown ---

TEST_F(TrainingRoom, EarningsShowOnlyTheLevelAndTheDaysCashWithoutTurns) {
  openRoom({{"action", "earnings"}});
  EXPECT_EQ(live().titleText(), "Earnings Breakdown");
  const auto& parts = rowOf(kTop).parts;
  EXPECT_FALSE(parts.secondPage);
  // Level 9 earns 900 a day, of which the hero's share is half.
  EXPECT_EQ(textsOf(*parts.right), (std::vector<std::string>{"Level:    9", "Earns:   $450 cash / 24h"}));
  // A full turn later the first page is still opaque: with no second page there is nothing to fade
  // to.
  run(overlays::kRosterPageMs + 1000);
  EXPECT_DOUBLE_EQ(parts.firstPage->alpha, 1);
  tapHero(kTop);
  EXPECT_EQ(overlayName(), overlays::kCharacterSheetName);
  EXPECT_EQ(shownRecord().at("isEditable"), true);
}

// --- the wearer picker ---

TEST_F(TrainingRoom, PickingAWearerForAGunOnlyItsWearerLeadsAndTaps) {
  // "attack" is chosen because it would order the heroes 40, 20, 30, 100. The expected 40, 100,
  // 20, 30 therefore shows that the heroes who can't wear the gun are placed by name and not by
  // the key.
  roster.setSetting(overlays::kRosterSortSetting, "attack");
  openRoom({{"action", "equip"}, {"item", {{"id", kGun}}}});
  EXPECT_EQ(live().titleText(), "Equip");
  // The wearer first; the others by name whatever the key.
  EXPECT_EQ(order(), (std::vector<int>{kWearer, 100, 20, 30}));
  tapSortRow();
  EXPECT_EQ(order(), (std::vector<int>{kWearer, 100, 20, 30}));
  EXPECT_FALSE(rowOf(kWearer).parts.markText);
  for (int other : {kTop, kSkill0, kBonused}) {
    ASSERT_TRUE(rowOf(other).parts.markText) << other;
    EXPECT_EQ(rowOf(other).parts.markText->text(), "Can't Equip");
  }
  tapHero(kTop);
  EXPECT_EQ(overlayName(), overlays::kTrainingRoomName) << "who cannot wear it does not tap";
  // The same tap that did nothing for hero 100 opens the sheet for the wearer, and the item goes
  // along in the sheet's parameters.
  tapHero(kWearer);
  ASSERT_EQ(overlayName(), overlays::kCharacterSheetName);
  EXPECT_EQ(shownRecord().at("charId"), kWearer);
  EXPECT_EQ(shownRecord().at("isEditable"), true);
  EXPECT_EQ(shownRecord().at("item"), (Json{{"id", kGun}}));
}

// When no hero is barred from the item, no row carries a mark and the usual order by level applies
// to the whole list, with no wearer moved to the front.
TEST_F(TrainingRoom, AnyHeroMayWearAPlainItemAndTheKeyOrdersThemAll) {
  openRoom({{"action", "equip"}, {"item", {{"id", kAttackItem}}}});
  EXPECT_EQ(order(), (std::vector<int>{100, 40, 20, 30}));
  for (const auto& row : live().heroRows()) EXPECT_FALSE(row.parts.markText) << row.hero.charId;
}

// --- the team-slot picker ---

class TrainingRoomPicker : public TrainingRoomFixture {
 protected:
  // The opener's team: 20 leads (and is forced), 30 second; slot `teamIndex` (from 1) is filled.
  void openPicker(int teamIndex) {
    openRoom(Json{{"action", "selectTeam"},
                  {"exclude", {{"20", true}}},
                  {"swaps", {{"0", true}, {"20", true}, {"30", true}}},
                  {"currentTeam", {20, 30, 0, 0}},
                  {"teamIndex", teamIndex}});
    // A pick is written into the opener's own parameters, so these must hold the same team before
    // a hero is tapped. openerTeam() reads them back.
    openerRecord->data["currentTeam"] = Json{20, 30, 0, 0};
  }
  Json openerTeam() { return openerRecord->data.at("currentTeam"); }
  // Picking edits only the opener's list; the roster's team must equal the copy taken at the start
  // of the test. Empty slots are compared as 0.
  void storedTeamUntouched() {
    std::vector<int> team;
    for (const TeamSlot& slot : roster.getTeam()) team.push_back(slot ? slot->charId : 0);
    EXPECT_EQ(team, before) << "the stored team never changes";
  }
  // Filled while the fixture is being constructed, after its base class and so after `roster`, and
  // before the test body can change anything.
  std::vector<int> before = [this] {
    std::vector<int> team;
    for (const TeamSlot& slot : roster.getTeam()) team.push_back(slot ? slot->charId : 0);
    return team;
  }();
};

TEST_F(TrainingRoomPicker, MarksTheForcedAsCantSelectAndTheTeamAsChange) {
  openPicker(3);
  EXPECT_EQ(live().titleText(), "Select Team");
  ASSERT_TRUE(rowOf(kSkill0).parts.markText);
  EXPECT_EQ(rowOf(kSkill0).parts.markText->text(), "Can't Select");
  ASSERT_TRUE(rowOf(kBonused).parts.markText);
  EXPECT_EQ(rowOf(kBonused).parts.markText->text(), "Change");
  EXPECT_FALSE(rowOf(kTop).parts.markText);
  // The forced hero's icon is dimmed to half, while a hero who can be picked keeps full alpha.
  EXPECT_DOUBLE_EQ(rowOf(kSkill0).parts.boostIcon->alpha, 0.5);
  EXPECT_DOUBLE_EQ(rowOf(kTop).parts.boostIcon->alpha, 1);
  EXPECT_EQ(live().rankUp(), nullptr) << "no rank control while picking";
  ASSERT_NE(live().noneRow(), nullptr);
}

TEST_F(TrainingRoomPicker, TheForcedHeroIgnoresTaps) {
  openPicker(3);
  tapHero(kSkill0);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(overlayName(), overlays::kTrainingRoomName);
}

// Hero 30 stands in slot 2 and is picked for slot 3. The team goes from 20, 30, 0, 0 to 20, 0, 30,
// 0: the old slot is emptied, so the hero is not listed twice.
TEST_F(TrainingRoomPicker, AssigningAHeroOfAnotherSlotMovesItThere) {
  openPicker(3);
  tapHero(kBonused);
  ASSERT_TRUE(press("Assign"));
  EXPECT_EQ(overlayName(), kOpener) << "the pick closes the room";
  EXPECT_EQ(openerTeam(), (Json{20, 0, 30, 0})) << "out of slot 2, into slot 3";
  storedTeamUntouched();
}

// teamIndex counts from 1, so 4 means the last entry of the list. The other three entries keep
// their values.
TEST_F(TrainingRoomPicker, AFreeHeroGoesIntoTheChosenSlot) {
  openPicker(4);
  tapHero(kTop);
  ASSERT_TRUE(press("Assign"));
  EXPECT_EQ(openerTeam(), (Json{20, 30, 0, kTop}));
  storedTeamUntouched();
}

// Slot 1 holds hero 20, who is excluded from being picked. The exclusion concerns the hero's row
// only, so "None" may still empty that slot.
TEST_F(TrainingRoomPicker, NoneEmptiesTheSlotTheLeadersToo) {
  openPicker(1);
  // The row closes the list: the player scrolls down to it first.
  live().scrollView->scrollTo(live().scrollView->maxScrollPosition());
  tap(*textOf(*live().noneRow(), "None"));
  run(kSettledMs);
  EXPECT_EQ(overlayName(), kOpener);
  EXPECT_EQ(openerTeam(), (Json{0, 30, 0, 0}));
  storedTeamUntouched();
}

// Two ways out without a pick: declining in the dialog, which closes the room as well, and the
// back key in a room opened afresh. The opener's list must read the same after both.
TEST_F(TrainingRoomPicker, NotYetAndTheBackKeyLeaveTheTeamAlone) {
  openPicker(3);
  tapHero(kTop);
  ASSERT_TRUE(press("Not yet"));
  EXPECT_EQ(overlayName(), kOpener);
  EXPECT_EQ(openerTeam(), (Json{20, 30, 0, 0}));

  opener().crossFadeOverlay(overlays::kTrainingRoomName,
                            makeOverlayParams(Json{{"action", "selectTeam"},
                                                   {"currentTeam", {20, 30, 0, 0}},
                                                   {"teamIndex", 3}}));
  run(kSettledMs);
  ASSERT_EQ(overlayName(), overlays::kTrainingRoomName);
  pressKey("back");
  run(kSettledMs);
  EXPECT_EQ(overlayName(), kOpener);
  EXPECT_EQ(openerTeam(), (Json{20, 30, 0, 0}));
  storedTeamUntouched();
}

// The detour through the sheet must not lose the picker's parameters: on return the mode is still
// SelectTeam, and "Assign" puts hero 100 into slot 3. The sheet is opened without isEditable here,
// unlike from the plain roster.
TEST_F(TrainingRoomPicker, ViewStatsComesBackToTheSameSlot) {
  openPicker(3);
  tapHero(kTop);
  ASSERT_TRUE(press("View Stats"));
  ASSERT_EQ(overlayName(), overlays::kCharacterSheetName);
  EXPECT_EQ(shownRecord().at("charId"), kTop);
  EXPECT_FALSE(shownRecord().contains("isEditable"));
  journal->live.at(overlays::kCharacterSheetName)->done();
  run(kSettledMs);
  ASSERT_EQ(overlayName(), overlays::kTrainingRoomName);
  EXPECT_EQ(live().mode(), overlays::RosterMode::SelectTeam);
  tapHero(kTop);
  ASSERT_TRUE(press("Assign"));
  EXPECT_EQ(overlayName(), kOpener);
  EXPECT_EQ(openerTeam(), (Json{20, 30, kTop, 0}));
}

// --- the head picker ---

class TrainingRoomHead : public TrainingRoomFixture {
 protected:
  static constexpr int kServerDown = 500;
  // Sets up a successful reply with `result` wrapped under the "result" key. Call it before the
  // hero is tapped, since the tap sends the request.
  void answer(const Json& result) {
    replies["setAgencyHead"] =
        platform::FakeReply{.body = platform::encodeJson(Json{{"result", result}})};
  }
};

TEST_F(TrainingRoomHead, TheServersYesMakesTheHeroTheHeadAndCloses) {
  answer(Json::object());
  openRoom({{"action", "selectHead"}});
  EXPECT_EQ(live().titleText(), "Select Head");
  EXPECT_EQ(live().rankUp(), nullptr);
  tapHero(kWearer);
  EXPECT_EQ(sent["setAgencyHead"], 1);
  ASSERT_TRUE(roster.getAgencyHead());
  EXPECT_EQ(roster.getAgencyHead()->charId, kWearer);
  EXPECT_EQ(overlayName(), kOpener);
}

// The request goes out once and fails with status 500. The order matters: the alert comes up over
// the open room, Enter dismisses it, and only then does the room close.
TEST_F(TrainingRoomHead, AFailureIsAlertedTheHeadStaysAndTheRoomClosesAfter) {
  replies["setAgencyHead"] = platform::FakeReply{.status = kServerDown, .body = "{}"};
  const std::optional<CharacterBase> head = roster.getAgencyHead();
  openRoom({{"action", "selectHead"}});
  tapHero(kWearer);
  EXPECT_EQ(sent["setAgencyHead"], 1);
  ASSERT_TRUE(runUntil([this] { return shows("Error: cant do it at this time"); }));
  EXPECT_EQ(overlayName(), overlays::kTrainingRoomName) << "open until the alert is dismissed";
  pressKey("enter");
  run(kSettledMs);
  EXPECT_EQ(overlayName(), kOpener);
  // There may be no head at all, so presence is compared first and the ids only when both sides
  // have one.
  EXPECT_EQ(roster.getAgencyHead().has_value(), head.has_value());
  if (head && roster.getAgencyHead()) {
    EXPECT_EQ(roster.getAgencyHead()->charId, head->charId);
  }
}

// --- pure parts ---

struct MarkCase {
  const char* what;
  Json exclude;
  Json swaps;
  overlays::Availability mark;
};

class TrainingRoomMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(TrainingRoomMarks, ComeFromTheSetsByKey) {
  EXPECT_EQ(overlays::availabilityOf(30, GetParam().exclude, GetParam().swaps), GetParam().mark);
}

// "anotherId" guards against partial matches, as 3 and 300 both resemble 30. "notSets" passes an
// array and a plain number: even an array containing 30 does not count as a set, and the hero
// stays available.
INSTANTIATE_TEST_SUITE_P(
    Sets, TrainingRoomMarks,
    ::testing::Values(
        MarkCase{"none", Json::object(), Json::object(), overlays::Availability::Available},
        MarkCase{"swapped", Json::object(), Json{{"30", true}}, overlays::Availability::Change},
        MarkCase{"excluded", Json{{"30", true}}, Json::object(), overlays::Availability::CannotSelect},
        MarkCase{"excludedWinsOverSwapped", Json{{"30", true}}, Json{{"30", true}},
                 overlays::Availability::CannotSelect},
        MarkCase{"anotherId", Json{{"3", true}}, Json{{"300", true}}, overlays::Availability::Available},
        MarkCase{"notSets", Json::array({30}), Json(30), overlays::Availability::Available}),
    [](const ::testing::TestParamInfo<MarkCase>& row) { return std::string(row.param.what); });

// Each figure is value plus bonus, cut off at zero: attack 120 + 3 = 123, defense 5 - 9 shows 0,
// move 1 - 2 shows 0, and the flow time 5 + 0.25 keeps its fraction.
TEST(TrainingRoomFigures, ShowValuePlusBonusNeverBelowZero) {
  CharacterRecord hero;
  hero.level = 12;
  hero.attack = 120;
  hero.bonuses.attackBonus = 3;
  hero.defense = 5;
  hero.bonuses.defenseBonus = -9;
  hero.movement = 1;
  hero.bonuses.movementBonus = -2;
  hero.minigameTime = 5;
  hero.bonuses.minigameTimeBonus = 0.25;
  hero.coverRatio = 50;
  hero.range = 3;
  hero.ranged = true;
  hero.sp = 4;
  hero.skillLevel = 3;
  const overlays::RosterFigures figures = overlays::rosterFigures(hero);
  EXPECT_EQ(figures.firstPage, (std::vector<std::string>{"Level:   12", "Skill:    3",
                                                         "Attack:  123", "Defense:   0",
                                                         "Health:    0", "Speed:     0"}));
  EXPECT_EQ(figures.secondPage[0], "Move:     0");
  EXPECT_EQ(figures.secondPage[1], "Flow:  5.25");
  EXPECT_EQ(figures.secondPage[5], "Cover:   50%");
  EXPECT_EQ(figures.secondPage[6], "Reach:   3 [R]");
  EXPECT_EQ(figures.freeSkillPoints, "Free Skill Points:4");
  EXPECT_TRUE(figures.skillPointsToSpend) << "4 reaches 1 + 3";
  // The next skill level costs one more than the current one. At skill level 3 that is 4 points,
  // so 4 are enough and 3 are not.
  hero.sp = 3;
  EXPECT_FALSE(overlays::rosterFigures(hero).skillPointsToSpend);
}

// Numbers below the top level are right-aligned over five columns after the colon. The top level,
// 100, drops the padding and gains the "(Max)" suffix.
TEST(TrainingRoomFigures, TheTopLevelSaysMaxWithoutThePadding) {
  EXPECT_EQ(overlays::rosterLevelLine(C::LEVELS::MAX), "Level:100 (Max)");
  EXPECT_EQ(overlays::rosterLevelLine(C::LEVELS::MAX - 1), "Level:   99");
  EXPECT_EQ(overlays::rosterLevelLine(3), "Level:    3");
}

// Level, attack and skill are negated so that an ascending sort puts the highest first. A skill of
// 0 becomes -0.1, which sorts after -1 and so places that hero last. Boost is kept as it is,
// lowest first.
TEST(TrainingRoomSortRecord, HoldsTheLevelsFiguresNegatedAndSkillZeroAsATenth) {
  CharacterRecord hero;
  hero.charId = 7;
  hero.fullName = "Ada";
  hero.level = 4;
  hero.attack = 30;
  hero.bonuses.attackBonus = 50;
  hero.skillLevel = 0;
  hero.boost = 2;
  const Json record = overlays::rosterSortRecord(hero, overlays::Availability::Change);
  EXPECT_EQ(record.at("level"), -4);
  EXPECT_EQ(record.at("attack"), -30) << "without the item";
  EXPECT_DOUBLE_EQ(record.at("skill").get<double>(), -0.1);
  EXPECT_EQ(record.at("boost"), 2);
  EXPECT_EQ(record.at("name"), "Ada");
  EXPECT_EQ(record.at("mark"), 2);
  EXPECT_FALSE(record.contains("wears"));
  hero.skillLevel = 3;
  EXPECT_EQ(overlays::rosterSortRecord(hero, overlays::Availability::Available).at("skill"), -3);
}

// A missing action and an unknown word both give the plain roster, so a mistyped action opens the
// room without an error.
TEST(TrainingRoomModes, ComeFromTheAction) {
  EXPECT_EQ(overlays::rosterModeOf(Json()), overlays::RosterMode::Roster);
  EXPECT_EQ(overlays::rosterModeOf("upgrade"), overlays::RosterMode::Roster);
  EXPECT_EQ(overlays::rosterModeOf("whatever"), overlays::RosterMode::Roster);
  EXPECT_EQ(overlays::rosterModeOf("earnings"), overlays::RosterMode::Earnings);
  EXPECT_EQ(overlays::rosterModeOf("equip"), overlays::RosterMode::Equip);
  EXPECT_EQ(overlays::rosterModeOf("selectTeam"), overlays::RosterMode::SelectTeam);
  EXPECT_EQ(overlays::rosterModeOf("selectHead"), overlays::RosterMode::SelectHead);
}

}  // namespace
}  // namespace vostrel::testing
