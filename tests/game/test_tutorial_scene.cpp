// The tutorial as the intro film leaves a new player in it: opened with no transition after
// the login, it types its briefing texts one a tap, shows the location notice over the
// tutorial cards, and hands over to the first battle once the position has been updated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "fx/tap_to_continue.hpp"
#include "fx/tutorial_cards.hpp"
#include "model/game.hpp"
#include "nav/navigation.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "scenes/tutorial/briefing_steps.hpp"
#include "scenes/tutorial/tutorial_scene.hpp"
#include "support/screen_rig.hpp"
#include "support/stage_text.hpp"
#include "ui/tooltip.hpp"
#include "ui/typer_wrap.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;
using scenes::TutorialScene;

constexpr double kStepMs = 50;  // a frame or two each
constexpr double kLimitMs = 20000;
// Long enough for a position update to answer, the client's retries of a failing look-up too.
constexpr double kPositionLimitMs = 40000;
constexpr const char* kStepFlags[] = {"intro:01", "intro:02", "intro:03", "intro:04", "intro:05"};
constexpr const char* kDoneFlag = "intro:done";
constexpr int kFirstHeroes[] = {10, 20};
// The test's own empty scene, to leave the tutorial for.
constexpr const char* kElsewhere = "elsewhere";
constexpr double kNoticeBelowCentre = 80;
constexpr double kNoticeSettledMs = 1000;  // the notice grown in, the cards faded in
constexpr double kCardsReadMs = 3000;      // the player reading the cards

class TutorialSceneTest : public ::testing::Test {
 protected:
  // A new player, logged in at the title, whose intro film hands over to the tutorial.
  void SetUp() override {
    rig.introDone = false;
    static_cast<AppRootRig&>(rig).start();
    rig.logIn();
    ASSERT_NE(rig.title(), nullptr);
    ASSERT_FALSE(game().isIntroTutorialDone());
    // The first two heroes a new account comes with.
    for (const int charId : kFirstHeroes) {
      CharacterBase hero;
      hero.charId = charId;
      game().updateCharacter(hero);
    }
    rig.root.scenes().registerScene(kElsewhere, [] { return std::make_unique<platform::Scene>(); });
    open();
  }

  // As the intro film opens it: without a transition.
  void open() {
    TutorialScene* before = scene();
    rig.game().gotoScene(std::string(scenes::kTutorialScene),
                         SceneOptions{.effect = platform::Transition::None});
    ASSERT_TRUE(runUntil([&] { return scene() != before || !scene(); })) << "never left";
    ASSERT_TRUE(runUntil([this] { return scene() && scene()->progress() > 0; }))
        << "the tutorial never started";
  }

  Game& game() { return rig.game(); }
  TutorialScene* scene() {
    auto* found = dynamic_cast<TutorialScene*>(
        rig.root.scenes().findScene(scenes::kTutorialScene));
    return found && found->game() ? found : nullptr;
  }
  platform::Point centre() { return rig.runtime.screenBounds().centre(); }
  void tapAnywhere() { rig.tap(centre().x, centre().y); }

  bool runUntil(const std::function<bool()>& reached, double limitMs = kLimitMs) {
    for (double ran = 0; ran < limitMs; ran += kStepMs) {
      if (reached()) return true;
      rig.run(kStepMs);
    }
    return reached();
  }
  bool untilReady() { return runUntil([this] { return scene() && scene()->ready(); }); }

  // Taps once the scene takes a tap, `count` times.
  void tapThrough(int count) {
    for (int k = 0; k < count; ++k) {
      ASSERT_TRUE(untilReady()) << "not ready for tap " << k + 1;
      tapAnywhere();
    }
  }
  // The five steps up to the location notice.
  void reachTheNotice() {
    tapThrough(4);
    ASSERT_TRUE(runUntil([this] { return noticeWindow() != nullptr; })) << "no notice";
    rig.run(kNoticeSettledMs);
  }

  // To another scene with the notice up, then its OK.
  void leaveAndAnswerTheNotice() {
    game().gotoScene(kElsewhere);
    ASSERT_TRUE(runUntil([this] { return scene() == nullptr; })) << "never left";
    rig.settle();  // the scene change's shield gone
    ui::ToolTipWindow* window = noticeWindow();
    ASSERT_NE(window, nullptr) << "the notice stays until answered";
    rig.tap(*window);
    ASSERT_TRUE(runUntil([this] { return noticeWindow() == nullptr; })) << "never answered";
  }

  bool flagSet(const char* flag) { return !game().needsTutorial(flag); }
  // The analytics events a first-time flag logs.
  int loggedFlag(const std::string& flag) {
    int n = 0;
    for (const auto& event : rig.root.analytics().queue().entries()) {
      if (event.name.ends_with("tutorial:" + flag)) ++n;
    }
    return n;
  }

  fx::TutorialCards* openCards() {
    platform::Group& stage = rig.runtime.stage();
    for (std::size_t k = 0; k < stage.numChildren(); ++k) {
      auto* cards = dynamic_cast<fx::TutorialCards*>(&stage.child(k));
      if (cards && !cards->closing() && !cards->removed()) return cards;
    }
    return nullptr;
  }
  ui::ToolTipWindow* noticeWindow() { return findWindow(rig.runtime.stage()); }
  static ui::ToolTipWindow* findWindow(platform::DisplayObject& object) {
    if (auto* window = dynamic_cast<ui::ToolTipWindow*>(&object)) {
      return window->removed() || window->isClosed ? nullptr : window;
    }
    if (auto* group = dynamic_cast<platform::Group*>(&object)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        if (ui::ToolTipWindow* found = findWindow(group->child(k))) return found;
      }
    }
    return nullptr;
  }
  bool bannerShows(const std::string& words) {
    const platform::Group* tips = game().tipsGroup();
    return tips && platform::testing::showsText(*tips, words);
  }
  std::vector<int> stateTeam() {
    std::vector<int> ids;
    for (const Json& member : game().getMissionState().value("team", Json::array())) {
      ids.push_back(member.value("charId", 0));
    }
    return ids;
  }
  std::vector<int> storedTeam() {
    std::vector<int> ids;
    for (const auto& slot : game().getTeam()) ids.push_back(slot ? slot->charId : 0);
    return ids;
  }

  ScreenRig rig;
};

TEST_F(TutorialSceneTest, EntryTypesTheFirstTextWithoutATap) {
  EXPECT_EQ(scene()->progress(), 1);
  EXPECT_TRUE(flagSet("intro:01"));
  EXPECT_FALSE(flagSet("intro:02"));
  ASSERT_TRUE(untilReady());
  ASSERT_NE(scene()->typerText(), nullptr);
  EXPECT_EQ(scene()->typerText()->text(), ui::wrapTyped(L("intro:10"), 36));
  EXPECT_EQ(scene()->progress(), 1) << "no tap was made";
}

// Each step types its text in its place, and takes the next tap only once the new marker
// stands, fully faded in, at its place.
TEST_F(TutorialSceneTest, EachBriefingStepTypesItsTextAndThenShowsTheMarker) {
  const platform::Bounds screen = rig.runtime.screenBounds();
  for (int number = 1; number <= 4; ++number) {
    SCOPED_TRACE("step " + std::to_string(number));
    const scenes::tutorial::BriefingStep& step = scenes::tutorial::kBriefingSteps[number - 1];
    if (number > 1) tapAnywhere();
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(scene()->progress(), number);
    platform::Text* text = scene()->typerText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), ui::wrapTyped(L(std::string(step.textKey)), step.wrapAt.value_or(49)));
    EXPECT_DOUBLE_EQ(text->x, centre().x + step.fromCentre.x);
    EXPECT_DOUBLE_EQ(text->y, centre().y + step.fromCentre.y);
    EXPECT_DOUBLE_EQ(text->fontSize(), step.fontSize);
    platform::Group* marker = scene()->tapMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name, fx::kTapMarkerName);
    EXPECT_DOUBLE_EQ(marker->alpha, 1);
    EXPECT_DOUBLE_EQ(marker->x, screen.xMin + TutorialScene::kMarkerFromLeft);
    EXPECT_DOUBLE_EQ(marker->y, centre().y + TutorialScene::kMarkerBelowCentre);
    EXPECT_DOUBLE_EQ(marker->rotation, TutorialScene::kMarkerTurn);
    // One text and one marker at a time: the ones before have gone.
    int texts = 0, markers = 0;
    platform::Group& view = scene()->view();
    for (std::size_t k = 0; k < view.numChildren(); ++k) {
      const platform::DisplayObject& child = view.child(k);
      texts += dynamic_cast<const platform::Text*>(&child) ? 1 : 0;
      markers += child.name == fx::kTapMarkerName ? 1 : 0;
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(markers, 1);
  }
}

TEST_F(TutorialSceneTest, FourTapsLaterTheNoticeStandsOverTheCards) {
  reachTheNotice();
  EXPECT_EQ(scene()->progress(), 5);
  EXPECT_FALSE(scene()->ready()) << "the notice ends the taps";
  EXPECT_NE(openCards(), nullptr);
  ui::ToolTipWindow* window = noticeWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(platform::testing::showsText(*window, L("intro:40"))) << "drawn, not the device's";
  EXPECT_DOUBLE_EQ(window->y, centre().y + kNoticeBelowCentre);
  rig.run(2000);
  EXPECT_EQ(scene()->typerText(), nullptr) << "the last text faded";
  EXPECT_EQ(scene()->tapMarker(), nullptr);
  const int before = rig.sentCount("location", "geocode");
  for (int k = 0; k < 3; ++k) {
    rig.tap(rig.runtime.screenBounds().xMin + 5, rig.runtime.screenBounds().yMin + 5);
    rig.run(500);
  }
  EXPECT_EQ(scene()->progress(), 5) << "taps beside the notice count for nothing";
  EXPECT_EQ(rig.sentCount("location", "geocode"), before);
  EXPECT_FALSE(flagSet(kDoneFlag));
}

// A tap while a text types, while the old text fades or while the marker fades in is lost:
// the step stays, and the next tap once the marker stands brings the next step.
TEST_F(TutorialSceneTest, ATapBeforeTheMarkerStandsChangesNothing) {
  struct Moment {
    const char* name;
    std::function<bool(TutorialScene&)> reached;
  };
  const std::vector<Moment> moments = {
      {"the old text fading", [](TutorialScene& s) { return s.typerText() == nullptr; }},
      {"the text typing",
       [](TutorialScene& s) {
         return s.typerText() && !s.typerText()->text().empty() && s.tapMarker() == nullptr;
       }},
      {"the marker fading in",
       [](TutorialScene& s) { return s.tapMarker() && s.tapMarker()->alpha < 0.5; }},
  };
  int progress = 1;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    ASSERT_TRUE(untilReady());
    tapAnywhere();
    ++progress;
    ASSERT_TRUE(runUntil([&] { return scene() && moment.reached(*scene()); }));
    ASSERT_FALSE(scene()->ready());
    tapAnywhere();
    ASSERT_TRUE(untilReady());
    EXPECT_EQ(scene()->progress(), progress);
    EXPECT_EQ(flagSet(kStepFlags[progress]), false) << "the next step's flag stays unset";
  }
}

TEST_F(TutorialSceneTest, EachStepSetsItsFlagOnceAndASecondPlaySetsNone) {
  for (int step = 1; step <= 5; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    if (step > 1) tapThrough(1);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(flagSet(kStepFlags[k]), k < step) << kStepFlags[k];
    }
  }
  for (const char* flag : kStepFlags) EXPECT_EQ(loggedFlag(flag), 1) << flag;

  // As after a restart: the notice left unanswered, and answered only once the scene has gone.
  leaveAndAnswerTheNotice();
  EXPECT_FALSE(flagSet(kDoneFlag));
  open();
  reachTheNotice();
  EXPECT_EQ(scene()->progress(), 5) << "the second play runs all its steps";
  for (const char* flag : kStepFlags) EXPECT_EQ(loggedFlag(flag), 1) << "again " << flag;
}

// Leaving before the notice is confirmed: no mission, no position, and the intro not done, so
// the title leads through the intro again; an answer to the notice after that does nothing.
TEST_F(TutorialSceneTest, LeavingBeforeTheNoticeIsConfirmedLeavesTheIntroUndone) {
  reachTheNotice();
  const int lookUps = rig.sentCount("location", "geocode");
  leaveAndAnswerTheNotice();
  rig.run(kPositionLimitMs);
  EXPECT_FALSE(flagSet(kDoneFlag));
  EXPECT_FALSE(game().isIntroTutorialDone());
  EXPECT_TRUE(game().getMissionState().is_null() || game().getMissionState().empty());
  EXPECT_EQ(rig.sentCount("location", "geocode"), lookUps) << "no position update";
  EXPECT_EQ(openCards(), nullptr) << "no cards left over the next screen";
  EXPECT_EQ(rig.root.scenes().currentSceneName(), kElsewhere);
}

// The OK starts the first mission whether or not the position update worked. The rig's
// developer build reads the device's position as the simulator does, so the update fails here
// as it does when the server cannot look the place up: the cards tell the player first, and
// the intro counts as done all the same. Either way the battle gets the first story mission
// under the key "tutorial", for the stored team.
class TutorialSceneGps : public TutorialSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialSceneGps, TheNoticeLeadsToTheFirstBattle) {
  const bool located = GetParam();
  if (!located) rig.fail("location", "geocode");
  reachTheNotice();
  EXPECT_FALSE(flagSet(kDoneFlag));
  ui::ToolTipWindow* window = noticeWindow();
  ASSERT_NE(window, nullptr);
  rig.tap(*window);
  const std::string banner = L("intro:50");
  ASSERT_TRUE(runUntil([&] { return bannerShows(banner) || openCards(); }, kPositionLimitMs))
      << "the position update never answered";
  EXPECT_TRUE(flagSet(kDoneFlag));
  EXPECT_TRUE(game().isIntroTutorialDone());
  EXPECT_GT(rig.sentCount("location", "geocode"), 0) << "the place looked up";
  if (!located) {
    ASSERT_NE(openCards(), nullptr) << "the cards for a failed update";
    EXPECT_FALSE(bannerShows(banner));
    rig.run(kCardsReadMs);
    EXPECT_EQ(rig.root.scenes().currentSceneName(), scenes::kTutorialScene)
        << "the battle waits for the cards";
    EXPECT_FALSE(bannerShows(banner));
    tapAnywhere();
    ASSERT_TRUE(runUntil([&] { return bannerShows(banner); }));
  } else {
    EXPECT_EQ(openCards(), nullptr);
  }
  ASSERT_TRUE(runUntil([this] { return rig.root.scenes().currentSceneName() == "mission"; }));
  const Json& state = game().getMissionState();
  EXPECT_EQ(state.value("key", ""), "tutorial");
  EXPECT_EQ(state.value("sid", ""), "story.main.1-1");
  EXPECT_EQ(stateTeam(), (std::vector<int>{10, 20}));
  EXPECT_EQ(storedTeam(), (std::vector<int>{10, 20, 0, 0}));
  EXPECT_EQ(loggedFlag(kDoneFlag), 1);
}

INSTANTIATE_TEST_SUITE_P(PlaceFoundOrNot, TutorialSceneGps, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "Located" : "UpdateFailed";
                         });

// The title music plays from the tutorial's entry to its exit. (Opened here as the intro film
// opens it, after a scene of other music: the title's own stop of the same piece would end it.)
TEST_F(TutorialSceneTest, TheTitleMusicPlaysFromEntryToExit) {
  constexpr double kPastTheFadesMs = 3000;  // a stopped piece fades over 2 s and is let go
  const auto title = [this] { return rig.root.audio().musicChannel("title"); };
  game().gotoScene(kElsewhere);
  ASSERT_TRUE(runUntil([this] { return scene() == nullptr; }));
  rig.run(kPastTheFadesMs);
  ASSERT_EQ(title(), platform::Channel{});
  open();
  rig.run(kPastTheFadesMs);
  EXPECT_NE(title(), platform::Channel{});
  reachTheNotice();
  EXPECT_NE(title(), platform::Channel{});
  leaveAndAnswerTheNotice();
  rig.run(kPastTheFadesMs);
  EXPECT_EQ(title(), platform::Channel{});
}

// Step 2 fully typed, its marker standing.
TEST_F(TutorialSceneTest, LooksAsGoldenWithTheSecondTextTyped) {
  tapThrough(1);
  ASSERT_TRUE(untilReady());
  EXPECT_TRUE(rig.matchesGolden("tutorial_step2.png"));
}

}  // namespace
}  // namespace vostrel::app::testing
