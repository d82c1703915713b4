// The arc list on the Game: the shipped story order as keys are held, the fixed rows of each
// kind, the time left drawn once, the rows opening their lists in its place with their records,
// and the entry tutorials told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_progress.hpp"
#include "fx/story_bit.hpp"
#include "mission_lists_fixture.hpp"
#include "overlays/mission_lists/arc_select_overlay.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::testing {
namespace {

using overlays::ArcSelectOverlay;
using overlays::kArcSelectName;
using platform::Json;

// Opens the arc list over tables and a player that each test writes, and checks what it lists,
// draws and opens. A test first puts the arcs and their missions, then opens the list by kind, and
// reads it back as ids, row texts or the overlay a tap leads to. Changes to the player made while
// a list is up are followed by hiding it, settling and opening it again. Ids come from the list's
// data and texts from the stage, so the fixed rows show up only among the texts.
constexpr const char* kFirstVisit = "menu:missionArc:01";
constexpr const char* kAfterGoicci = "menu:missionArc:02";
constexpr const char* kHomeMapPointer = "menu:story:02";
// Bounds the tapping, so a story bit that never goes away ends in a wrong count and not in an
// endless loop.
constexpr int kMaxStoryTaps = 60;

// The id lists the tests expect follow this shipped table, so a change of its arcs or their order
// has to be matched in them.
Json shippedArcs() {
  std::ifstream file(std::filesystem::path(VOSTREL_DATA_DIR) / "spec" / "arcs.json");
  return Json::parse(file);
}

class ArcSelect : public MissionListsFixture {
 protected:
  // The mission list and the shop are registered as framed overlays, enough for a row to open them
  // and for a test to read the record they were given. The first visit counts as told from the
  // start, because its story bits would otherwise lie over the rows and take the taps.
  ArcSelect() {
    registerMore([this](nav::ScreenRegistry& more) {
      overlays::registerArcSelect(more, {.context = overlayContext(agency), .kit = &kit});
    });
    registerFramed(ArcSelectOverlay::kMissionListName, agency);
    registerFramed(ArcSelectOverlay::kShopName, agency);
    agency.setTutorial(kFirstVisit, true);
  }

  // `arcs` as the arcs table, each with one mission, cleared unless its id is in `fresh`.
  void putArcs(const Json& arcs, const std::vector<int>& fresh = {}) {
    putTable("arcs.json", arcs);
    Json missions = Json::array();
    Json player = agency.getPlayerCopy();
    for (const Json& arc : arcs) {
      const int id = arc["id"].get<int>();
      // A negative id is moved above 1000 to keep the minus sign out of the name: -3 gives
      // trial.arc1003, while 6 gives trial.arc6.
      const std::string sid = "trial.arc" + std::to_string(id < 0 ? 1000 - id : id);
      missions.push_back({{"sid", sid}, {"arc", id}});
      // An entry under progress.m is what makes a mission cleared, so a fresh one simply gets
      // none. Entries are only added: a mission cleared by an earlier call stays cleared even if
      // its arc is in `fresh` now.
      if (std::find(fresh.begin(), fresh.end(), id) == fresh.end())
        player["progress"]["m"][sid] = {{"i", 1}};
    }
    agency.setPlayer(player);
    putMissionCatalogue(missions);
  }
  // Adds to the keys already held. The edit is made on a copy, so the Game knows nothing of it
  // before setPlayer.
  void holdKeys(const std::vector<std::string>& held) {
    Json player = agency.getPlayerCopy();
    for (const std::string& key : held) player["progress"]["keys"][key] = 1;
    agency.setPlayer(player);
  }
  void clear(std::string_view sid) {
    Json player = agency.getPlayerCopy();
    player["progress"]["m"][std::string(sid)] = {{"i", 1}};
    agency.setPlayer(player);
  }

  void openList(const std::string& kind) { openOverlay(kArcSelectName, {{"kind", kind}}); }
  // Looked up anew at each call, since a tapped row puts another overlay in the list's place.
  // Throwing makes a test fail with a clear message when some other overlay, or none, is up.
  ArcSelectOverlay& list() const {
    auto* shown = dynamic_cast<ArcSelectOverlay*>(scenes.overlay());
    if (!shown) throw std::runtime_error("no arc list on screen");
    return *shown;
  }
  std::vector<int> listedIds() const {
    std::vector<int> ids;
    for (const Json& arc : list().arcs()) ids.push_back(arc["id"].get<int>());
    return ids;
  }
  // The words of each row's texts, the rows from the top.
  std::vector<std::vector<std::string>> rowTexts() const {
    std::vector<std::vector<std::string>> rows;
    for (const platform::Group* row : list().rows()) rows.push_back(textsUnder(*row));
    return rows;
  }
  // Counts the fixed rows too: in the normal list index 0 is the row for today's missions and
  // index 1 the first arc. An index past the end throws.
  void tapRow(std::size_t index) {
    tapAt(list().rows().at(index)->contentBounds().centre());
    run(kSettledMs);
  }
  // Every text on the stage that reads `words`.
  std::vector<const platform::Text*> textsReading(const std::string& words) {
    std::vector<const platform::Text*> found;
    collect(rt.stage(), words, found);
    return found;
  }

  fx::StoryGroup* story() { return findStory(rt.stage()); }
  // The story bits told one after the other, each tapped through, until none comes.
  int storyBitsTold() {
    // One bit may take several taps, so taps are not what is counted: the number rises only when
    // the group on the stage is another one than at the tap before.
    int told = 0;
    platform::Ref<fx::StoryGroup> current;
    for (int taps = 0; taps < kMaxStoryTaps; ++taps) {
      fx::StoryGroup* shown = story();
      if (!shown) break;
      if (current.get() != shown) {
        ++told;
        current = platform::Ref<fx::StoryGroup>(*shown);
      }
      tapAt(kAside);
      run(kSettledMs);
    }
    return told;
  }

 private:
  // Walks depth first with the children in their order, so the texts found are in stage order; the
  // colour checks on the time left rely on that.
  static void collect(const platform::DisplayObject& object, const std::string& words,
                      std::vector<const platform::Text*>& found) {
    if (const auto* text = dynamic_cast<const platform::Text*>(&object)) {
      if (text->text() == words) found.push_back(text);
    }
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) collect(group->child(k), words, found);
    }
  }
  static fx::StoryGroup* findStory(const platform::DisplayObject& object) {
    if (auto* story = dynamic_cast<fx::StoryGroup*>(const_cast<platform::DisplayObject*>(&object)))
      return story;
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (fx::StoryGroup* found = findStory(group->child(k))) return found;
      }
    }
    return nullptr;
  }
};

TEST_F(ArcSelect, TheShippedStoryArcsRunInTheirOrderAndTheKeyedOnesJoinWhenHeld) {
  putArcs(shippedArcs());
  openList("normal");
  EXPECT_EQ(listedIds(), (std::vector<int>{1, 2, 6, 3, 7, 5}));
  const auto rows = rowTexts();
  // Six arcs between the two fixed rows.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.front(), std::vector<std::string>{ArcSelectOverlay::kTodayText});
  EXPECT_EQ(rows.back(), std::vector<std::string>{ArcSelectOverlay::kMoreText});
  EXPECT_EQ(list().titleText(), ArcSelectOverlay::kTitle);

  holdKeys({"4", "8", "11"});
  agency.hideOverlay();
  settle();
  openList("normal");
  // The keyed arcs come after all the others, and in the order 11, 8, 4, not in the order the keys
  // were given.
  EXPECT_EQ(listedIds(), (std::vector<int>{1, 2, 6, 3, 7, 5, 11, 8, 4}));
}

TEST_F(ArcSelect, ArcsWithANewMissionLeadTheList) {
  putArcs(shippedArcs(), {6, 7});
  openList("normal");
  // Against the plain order 1, 2, 6, 3, 7, 5 the two fresh arcs move to the front, and both groups
  // keep their own order.
  EXPECT_EQ(listedIds(), (std::vector<int>{6, 7, 1, 2, 3, 5}));
  const auto rows = rowTexts();
  ASSERT_GE(rows.size(), 4u);
  // Row 0 is today's missions, so row 1 is arc 6 and row 3 is arc 1, the first without a new
  // mission. The badge shows up as two texts with the same words.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"FullName:60", "New!", "New!"}));
  EXPECT_EQ(rows[3], std::vector<std::string>{"FullName:10"}) << "no badge without a new mission";
}

TEST_F(ArcSelect, TheSpecialListEndsWithTheShopRowAlone) {
  putArcs(shippedArcs());
  openList("special");
  EXPECT_EQ(listedIds(), (std::vector<int>{10003, 10002, 10001}));
  const auto rows = rowTexts();
  // Three arcs and the shop row; with no row for today's missions the front row is already arc
  // 10003.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.front(), std::vector<std::string>{"Cross Files"});
  EXPECT_EQ(rows.back(), std::vector<std::string>{ArcSelectOverlay::kMoreText});
}

TEST_F(ArcSelect, AnUnknownKindOrNoneListsOnlyTheShopRow) {
  putArcs(shippedArcs());
  // A kind that is unknown, missing or not even a string must end in the same short list, without
  // an error.
  for (const Json& data : {Json{{"kind", "premium"}}, Json::object(), Json{{"kind", 3}}}) {
    openOverlay(kArcSelectName, data);
    EXPECT_TRUE(listedIds().empty()) << data.dump();
    EXPECT_EQ(rowTexts(), std::vector<std::vector<std::string>>{{ArcSelectOverlay::kMoreText}})
        << data.dump();
    agency.hideOverlay();
    settle();
  }
}

TEST_F(ArcSelect, AHiddenOrOutOfTimeArcIsNotListedThoughTheGameReturnsIt) {
  const std::int64_t now = agency.getTime();
  const auto arc = [](int id, const char* name) {
    return Json{{"id", id}, {"kind", "normal"}, {"name", name}};
  };
  Json hidden = arc(2, "Hidden"), later = arc(3, "Later"), gone = arc(4, "Gone"),
       begun = arc(5, "Begun");
  hidden["isHidden"] = true;
  later["timeframe"] = {{"min", now + 60'000}};
  gone["timeframe"] = {{"max", now - 1}};
  begun["timeframe"] = {{"min", now - 1}};
  putArcs(Json{arc(1, "Open"), hidden, later, gone, begun});
  // All five come from the Game, so it is the list itself that drops the hidden, the later and the
  // ended arc.
  ASSERT_EQ(agency.getArcMissionList().size(), 5u);
  openList("normal");
  EXPECT_EQ(listedIds(), (std::vector<int>{5, 1}));
  EXPECT_EQ(rowTexts().at(1), std::vector<std::string>{"Begun"}) << "no time left without an end";
}

TEST_F(ArcSelect, TheTimeLeftIsDrawnOnceInItsColour) {
  const std::int64_t now = agency.getTime();
  const auto endingIn = [now](int id, std::int64_t leftMs) {
    return Json{
        {"id", id}, {"kind", "normal"}, {"name", "Arc"}, {"timeframe", {{"max", now + leftMs}}}};
  };
  // The ends lie 7 minutes, 2 hours and 25 hours ahead; the last is shown as 1 day. Only the one
  // counted in minutes is red.
  putArcs(Json{endingIn(1, 420'000), endingIn(2, 7'200'000), endingIn(3, 90'000'000)});
  openList("normal");
  struct Expected {
    const char* words;
    std::uint32_t colour;
  };
  for (const Expected& e : {Expected{"1 days left", colors::yellow},
                            Expected{"2 hours left", colors::yellow},
                            Expected{"07 minutes left", colors::red}}) {
    const std::vector<const platform::Text*> texts = textsReading(e.words);
    // Each time is two texts, a half transparent white one and then the coloured one over it.
    ASSERT_EQ(texts.size(), 2u) << e.words;
    EXPECT_EQ(texts[0]->fillColor(), hexColor(colors::white, 0.5)) << e.words;
    EXPECT_EQ(texts[1]->fillColor(), hexColor(e.colour)) << e.words;
  }
  // Read once: the clock moving on changes nothing shown.
  run(120'000);
  EXPECT_EQ(textsReading("07 minutes left").size(), 2u);
}

TEST_F(ArcSelect, TodaysMissionsOpensTheSpecialListInPlaceAndClosingComesBack) {
  putArcs(shippedArcs());
  openList("normal");
  tapRow(0);
  // The name is the same before and after the tap, so only the record's kind and the ids prove
  // that the list has changed.
  ASSERT_EQ(overlayName(), kArcSelectName);
  EXPECT_EQ(shownRecord()["kind"], "special");
  EXPECT_EQ(listedIds(), (std::vector<int>{10003, 10002, 10001}));

  list().done();
  run(kSettledMs);
  ASSERT_EQ(overlayName(), kArcSelectName);
  EXPECT_EQ(shownRecord()["kind"], "normal");
  EXPECT_EQ(listedIds().front(), 1);
  EXPECT_EQ(completions, 0) << "the list answers nobody on its way back";
}

TEST_F(ArcSelect, AnArcRowOpensItsMissionListWithTheArc) {
  putArcs(shippedArcs());
  openList("normal");
  tapRow(2);  // the second arc
  ASSERT_EQ(overlayName(), ArcSelectOverlay::kMissionListName);
  const Json arc = shownRecord()["arc"];
  EXPECT_EQ(arc["id"], 2);
  EXPECT_EQ(arc["name"], "FullName:20");
  // One, because putArcs gives each arc a single mission.
  EXPECT_EQ(arc["missions"].size(), 1u);

  OverlayBaseFixture::live(ArcSelectOverlay::kMissionListName).done();
  run(kSettledMs);
  ASSERT_EQ(overlayName(), kArcSelectName);
  // The way back has to restore the kind as well, or the list would come up with the shop row
  // alone.
  EXPECT_EQ(shownRecord()["kind"], "normal");
}

TEST_F(ArcSelect, TheLastRowOpensTheMissionShopForPremiumArcs) {
  putArcs(shippedArcs());
  openList("special");
  // The row asks the shop for premium arcs whatever kind the list itself has; here that is
  // special.
  tapRow(list().rows().size() - 1);
  ASSERT_EQ(overlayName(), ArcSelectOverlay::kShopName);
  EXPECT_EQ(shownRecord()["kind"], "premium");
}

TEST_F(ArcSelect, TheFirstVisitTellsThreeStoryBitsOnce) {
  putArcs(shippedArcs());
  agency.setTutorial(kFirstVisit, false);
  // Needed before the opening, so that the check after it shows the opening itself settled this
  // tutorial.
  ASSERT_TRUE(agency.needsTutorial(kHomeMapPointer));
  openList("normal");
  EXPECT_FALSE(agency.needsTutorial(kHomeMapPointer)) << "the home map stops pointing here";
  EXPECT_EQ(storyBitsTold(), 3);

  agency.hideOverlay();
  settle();
  openList("normal");
  EXPECT_EQ(story(), nullptr);
}

TEST_F(ArcSelect, AfterTheGoicciArcOpensFourStoryBitsOnce) {
  putArcs(shippedArcs());
  openList("normal");
  EXPECT_EQ(story(), nullptr) << "nothing before the mission is cleared";
  // The visit before the clearing must not use the tutorial up, or the four bits would never be
  // told.
  EXPECT_TRUE(agency.needsTutorial(kAfterGoicci));
  agency.hideOverlay();
  settle();

  clear(C::MISSIONS::GOICCI_1);
  openList("normal");
  EXPECT_EQ(storyBitsTold(), 4);
  agency.hideOverlay();
  settle();
  openList("normal");
  EXPECT_EQ(story(), nullptr);
}

TEST_F(ArcSelect, WhileAStoryBitIsUpTheRowsTakeNoTap) {
  putArcs(shippedArcs());
  agency.setTutorial(kFirstVisit, false);
  openList("normal");
  ASSERT_NE(story(), nullptr);
  // Row 1 is an arc, whose tap would bring up the mission list under another name. Row 0 would
  // prove nothing, as it opens the special list under this same name.
  tapRow(1);
  EXPECT_EQ(overlayName(), kArcSelectName);
}

}  // namespace
}  // namespace vostrel::testing
