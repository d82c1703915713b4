// The mission list on screen: the hint row above the missions, which still begin at slot 1
// without it; what a row tells (agents, guest, ally and flag, "New!", fee, class in the danger's
// colour); the records that give no rows; and the way on to the team confirmation and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/i18n.hpp"
#include "mission_lists_fixture.hpp"
#include "overlays/mission_lists/mission_select_overlay.hpp"
#include "overlays/team_confirm/team_confirm_overlay.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "ui/layout.hpp"

namespace vostrel::testing {
namespace {

using overlays::MissionSelectOverlay;
using platform::Json;

// Measured between slots 1 and 2 but used for other neighbours too, slot 0 to 1 among them, so the
// tests rely on evenly spaced slots.
constexpr double kSlotStep = ui::getVerticleSlot(2) - ui::getVerticleSlot(1);

Json lisbon() { return Json{{"city", "Lisbon"}, {"code", "PT"}}; }

// Starts from a plain mission that is not new and has danger 1. Keys in `extra` are added or
// replace these, so {"danger", 3} gives danger 3.
Json missionNamed(const char* name, Json extra = Json::object()) {
  Json made{{"name", name}, {"new", false}, {"danger", 1}};
  for (auto& [key, value] : extra.items()) made[key] = value;
  return made;
}

// Wraps the missions in the record the overlay is opened with. The hint key is always present, and
// an empty text stands for no hint.
Json arcOf(Json missions, const char* hint = "") {
  return Json{{"arc", {{"name", "Harbour Story"}, {"hint", hint}, {"missions", missions}}}};
}

// Adds the mission list to the shared fixture, with helpers that find its rows, read their texts
// and tap them.
class MissionSelect : public MissionListsFixture {
 protected:
  MissionSelect() {
    registerMore([this](nav::ScreenRegistry& more) {
      overlays::registerMissionSelect(more, {.context = overlayContext(agency)});
    });
    // Translations that differ from the raw values, so a test can tell whether a text was looked
    // up: the title must read "Docks", and guest 60 must appear as "Vessa".
    i18n::useLanguage(i18n::texts(), "en", Json{{"Name:60", "Vessa"}, {"Harbour Story", "Docks"}});
  }
  // The texts outlive the fixture, so the test translations are taken out again before another
  // test can read them.
  ~MissionSelect() override { i18n::texts().setLocaleData(Json(), "en"); }

  // Shows the list with `data`, after closing any list still on screen.
  void openList(const Json& data) {
    if (auto* shown = dynamic_cast<MissionSelectOverlay*>(scenes.overlay())) {
      shown->done();
      // The closed list needs time to leave the screen before the next one opens, as several tests
      // open more than one.
      run(kSettledMs);
    }
    openOverlay(overlays::kMissionSelectName, data);
  }

  // Looks the overlay up at every call, because openList replaces it and a kept reference would go
  // stale. Throwing ends the test with a clear message instead of a null dereference.
  MissionSelectOverlay& list() const {
    auto* shown = dynamic_cast<MissionSelectOverlay*>(scenes.overlay());
    if (!shown) throw std::runtime_error("no mission list on screen");
    return *shown;
  }
  platform::Group& row(std::size_t index) const { return *list().rows().at(index); }
  std::vector<std::string> rowTexts(std::size_t index) const { return textsUnder(row(index)); }
  // Matches a whole text, not a part of one: "Agents" alone would not find "Agents: 4".
  static bool has(const std::vector<std::string>& texts, const std::string& words) {
    return std::find(texts.begin(), texts.end(), words) != texts.end();
  }
  // A tap on the row's bar, which the sweeping arrow may overhang.
  void tapRow(platform::Group& tapped) {
    // Relies on the bar being the row's first child.
    tapAt(tapped.child(0).contentBounds().centre());
    run(kSettledMs);
  }
  // The pictures under `object` tilted by `degrees`.
  static int tiltedPictures(const platform::DisplayObject& object, double degrees) {
    // Only a picture's own rotation counts, compared exactly; a tilt inherited from a parent group
    // is not seen.
    int count = dynamic_cast<const platform::Image*>(&object) && object.rotation == degrees;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k)
        count += tiltedPictures(group->child(k), degrees);
    }
    return count;
  }
};

TEST_F(MissionSelect, AnEmptyHintLeavesSlotZeroEmptyAndAHintSitsAboveSlotOne) {
  openList(arcOf(Json::array({missionNamed("M1")})));
  EXPECT_EQ(list().hintRow(), nullptr);
  ASSERT_EQ(list().rows().size(), 1u);
  // Kept as a number, because opening the second list closes this one and its rows with it.
  const double firstY = row(0).y;
  EXPECT_EQ(list().titleText(), "Docks");

  openList(arcOf(Json::array({missionNamed("M1")}), "Bring a healer"));
  ASSERT_NE(list().hintRow(), nullptr);
  EXPECT_EQ(textsUnder(*list().hintRow()), std::vector<std::string>{"Bring a healer"});
  ASSERT_EQ(list().rows().size(), 1u);
  EXPECT_EQ(row(0).y, firstY) << "the first mission keeps slot 1 either way";
  // The hint lies one step above the first mission, which puts it in slot 0.
  EXPECT_EQ(row(0).y - list().hintRow()->y, kSlotStep);
}

TEST_F(MissionSelect, TheHintRowDoesNothingWhenTapped) {
  openList(arcOf(Json::array({missionNamed("M1")}), "Bring a healer"));
  tapRow(*list().hintRow());
  EXPECT_EQ(overlayName(), overlays::kMissionSelectName);
  EXPECT_EQ(completions, 0);
}

// One mission and what its row must tell. `extra` is laid over the plain mission, so a case lists
// only what differs.
struct RowCase {
  const char* what;
  Json extra;
  std::vector<std::string> shown;   // among the row's texts
  std::vector<std::string> absent;  // none of the row's texts
  int flags;                        // pictures tilted as the flag is
};

class MissionSelectRows : public MissionSelect, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MissionSelectRows, TellWhatTheMissionHas) {
  const RowCase& c = GetParam();
  openList(arcOf(Json::array({missionNamed("Dock Raid", c.extra)})));
  ASSERT_EQ(list().rows().size(), 1u);
  const std::vector<std::string> texts = rowTexts(0);
  for (const std::string& words : c.shown) EXPECT_TRUE(has(texts, words)) << words;
  for (const std::string& words : c.absent) {
    // Unwanted words are sought inside each text, so "Guest" would also catch "Guest: Vessa",
    // whereas the wanted ones must equal a whole text.
    for (const std::string& text : texts) EXPECT_EQ(text.find(words), std::string::npos) << text;
  }
  // The flag is recognised by its tilt of 5 degrees; only the ally's row is expected to have one.
  EXPECT_EQ(tiltedPictures(row(0), 5), c.flags);
}

// The plain case fixes the defaults: four agents without a teamSize, and CLASS-C for danger 1. A
// guest leaves the count at four, and a new mission with an ally shows the protect line in place
// of "New!". The last argument names each test after `what`, which must therefore be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, MissionSelectRows,
    ::testing::Values(
        RowCase{"plain", Json::object(), {"Dock Raid", "Agents: 4", "CLASS-C"},
                {"New!", "Entry Fee", "Guest", "Protect"}, 0},
        RowCase{"teamSize", {{"teamSize", 2}}, {"Agents: 2"}, {"Agents: 4"}, 0},
        RowCase{"new", {{"new", true}}, {"New!"}, {}, 0},
        RowCase{"guest", {{"guest", {{"charId", 60}}}}, {"Agents: 4", "Guest: Vessa"}, {}, 0},
        RowCase{"fee", {{"cost", 1500}, {"danger", 3}}, {"Entry Fee:\n$1,500", "CLASS-A"}, {}, 0},
        RowCase{"newAlly",
                {{"new", true}, {"ally", {{"name", "Rook"}, {"location", lisbon()}}}},
                {"Protect Rook's Agency @Lisbon"},
                {"New!"},
                1}),
    [](const ::testing::TestParamInfo<RowCase>& param) { return std::string(param.param.what); });

TEST_F(MissionSelect, TheFeeAndTheClassPulseInTheDangersColour) {
  openList(arcOf(Json::array({missionNamed("Dock Raid", {{"cost", 500}, {"danger", 4}})})));
  // Each wording is drawn twice in the row, once in grey and once in the danger's colour, so the
  // colours are gathered from every text that matches.
  for (const char* words : {"Entry Fee:\n$500", "CLASS-S"}) {
    std::vector<platform::Color> colours;
    platform::Group& shown = row(0);
    for (std::size_t k = 0; k < shown.numChildren(); ++k) {
      const auto* group = dynamic_cast<const platform::Group*>(&shown.child(k));
      // The `group &&` in the condition skips children that are not groups. Only texts lying
      // directly in a group are looked at.
      for (std::size_t j = 0; group && j < group->numChildren(); ++j) {
        const auto* text = dynamic_cast<const platform::Text*>(&group->child(j));
        if (text && text->text() == words) colours.push_back(text->fillColor());
      }
    }
    // Comparing whole lists checks the number and the order as well: exactly two texts, the grey
    // one before the red.
    const std::vector<platform::Color> greyThenRed{hexColor(colors::grey), hexColor(colors::red)};
    EXPECT_EQ(colours, greyThenRed) << words;
  }
}

TEST_F(MissionSelect, RowsFollowTheOrderAndAnAllyWithoutALocationTakesNoSlot) {
  // As the arc holds them: the last catalogue entry first.
  const Json missions = Json::array(
      {missionNamed("M4", {{"new", true}}), missionNamed("M3"),
       missionNamed("Lost", {{"new", true}, {"ally", {{"name", "Rook"}}}}),
       missionNamed("M2", {{"new", true}}), missionNamed("M1")});
  openList(arcOf(missions));
  ASSERT_EQ(list().rows().size(), 4u);
  // New missions come first, and each half is turned round from the arc's order: M4, M2 become M2,
  // M4, and M3, M1 become M1, M3. "Lost" is new as well but drops out, since its ally has no
  // location.
  const std::vector<const char*> expected{"M2", "M4", "M1", "M3"};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    // The mission's name is the first text in its row.
    EXPECT_EQ(rowTexts(k).front(), expected[k]);
    if (k > 0) {
      EXPECT_EQ(row(k).y - row(k - 1).y, kSlotStep) << "no gap for the one left out";
    }
  }
  for (const std::string& words : shownTexts()) EXPECT_NE(words, "Lost");
}

TEST_F(MissionSelect, RecordsWithoutMissionsGiveNoRows) {
  // First a record with no arc at all, then one whose missions are a number instead of a list.
  // Both must still open an empty list.
  for (const Json& data : {Json::object(), Json{{"arc", {{"name", "A"}, {"missions", 7}}}}}) {
    openList(data);
    EXPECT_TRUE(list().rows().empty()) << data.dump();
    EXPECT_EQ(list().hintRow(), nullptr);
  }
}

TEST_F(MissionSelect, ARowCrossFadesToTheTeamConfirmationWhoseCancelComesBack) {
  const Json arc = arcOf(Json::array({missionNamed("M2", {{"new", true}}), missionNamed("M1")}));
  openList(arc);
  // Row 1 is M1, since the new M2 takes the first row.
  tapRow(row(1));
  ASSERT_EQ(overlayName(), overlays::kTeamConfirmName);
  const Json sent = shownRecord().at("mission");
  const Json tapped = missionNamed("M1");
  // Only the tapped mission's own keys are compared, so the record sent on may hold more.
  for (const auto& [key, value] : tapped.items()) EXPECT_EQ(sent.at(key), value) << key;
  // The confirmation must be ready before its cancel button is tapped.
  ASSERT_TRUE(live().ready());

  tap(*live().cancelButton());
  run(kSettledMs);
  ASSERT_EQ(overlayName(), overlays::kMissionSelectName);
  // The whole arc has to come back with the cancel, as the list is built again from it.
  EXPECT_EQ(shownRecord().at("arc"), arc.at("arc"));
  ASSERT_EQ(list().rows().size(), 2u);
  EXPECT_EQ(rowTexts(0).front(), "M2");
  EXPECT_EQ(completions, 0) << "the list gives no result of its own";
}

}  // namespace
}  // namespace vostrel::testing
