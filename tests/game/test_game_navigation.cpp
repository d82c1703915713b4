// What an overlay passes when it closes reaches its opener once, through every way of opening,
// replacing and closing it; and the game is paused exactly while an overlay is open.
#include <memory>
#include <string>
#include <vector>

#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

class GameNavigation : public GameNavigationFixture {};

struct CloseCase {
  const char* label;
  bool byFade;
  Json passed;  // the close's arguments, in order
};

class GameNavigationClose : public GameNavigationFixture,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GameNavigationClose, TheOpenerGetsWhatTheCloseWasGivenOnce) {
  const CloseCase& c = GetParam();
  std::vector<Json> got;
  game.showOverlay("settingsTop", recorder(got));
  settle();
  ASSERT_EQ(overlayOnScreen(), "settingsTop");

  OverlayResult result{.values = c.passed, .context = {}};
  if (c.byFade) {
    game.fadeOverlay(result);
  } else {
    game.hideOverlay(result);
  }
  settle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], c.passed);
  EXPECT_EQ(overlayOnScreen(), "");

  // A second close finds no shield holding a completion: nothing more reaches the opener.
  game.hideOverlay();
  settle();
  EXPECT_EQ(got.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    GameNavigationCloses, GameNavigationClose,
    ::testing::Values(CloseCase{"hideWithNothing", false, Json::array()},
                      CloseCase{"hideWithAbsentValues", false, Json::array({nullptr, 3, nullptr})},
                      CloseCase{"fadeWithTrueAndRecord", true,
                                Json::array({true, Json{{"gold", 5}}})}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(GameNavigation, ACompletionGivenAloneLeavesTheRecordWithItsOwnFieldsOnly) {
  std::vector<Json> got;
  game.showOverlay("settingsTop", recorder(got));
  settle();
  const OverlayParamsRef params = journal.params.at("settingsTop");
  EXPECT_EQ(params->data, (Json{{"overlayName", "settingsTop"}}));
  EXPECT_EQ(params->game, &game);
  EXPECT_TRUE(got.empty());
}

TEST_F(GameNavigation, ChangeOverlayHandsTheSlotToTheNewRecordsCompletion) {
  std::vector<Json> first, second;
  game.showOverlay("settingsTop", recordWith(recorder(first)));
  settle();
  game.changeOverlay("shop", recordWith(recorder(second)));
  settle();
  ASSERT_EQ(overlayOnScreen(), "shop");
  EXPECT_TRUE(first.empty()) << "a hand-over runs no completion";
  EXPECT_TRUE(game.isPaused());

  game.hideOverlay(OverlayResult{.values = Json::array({"bought"}), .context = {}});
  settle();
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], Json::array({"bought"}));
}

// Going on from A to B and back to A with A's own record, as the overlay frame's way back does.
// The completion A was opened with comes back with A, whether it came as a function or in the
// record.
TEST_F(GameNavigation, TheFirstCompletionComesBackWithTheFirstOverlay) {
  for (bool asFunction : {true, false}) {
    SCOPED_TRACE(asFunction ? "opened with a function" : "opened with a record");
    std::vector<Json> got;
    if (asFunction) {
      game.showOverlay("settingsTop", recorder(got));
    } else {
      game.showOverlay("settingsTop", recordWith(recorder(got)));
    }
    settle();
    const OverlayParamsRef first = journal.params.at("settingsTop");
    game.changeOverlay("shop", makeOverlayParams(Json{{"from", "settingsTop"}}));
    settle();
    game.changeOverlay("settingsTop", first);
    settle();
    ASSERT_EQ(overlayOnScreen(), "settingsTop");
    EXPECT_EQ(journal.params.at("settingsTop"), first) << "the very record travels back";
    EXPECT_TRUE(got.empty());

    game.hideOverlay();
    settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Json::array());
  }
}

TEST_F(GameNavigation, CrossFadeKeepsTheCompletionOfTheRecordItShows) {
  std::vector<Json> first, second;
  game.showOverlay("settingsTop", recordWith(recorder(first)));
  settle();
  const OverlayParamsRef own = journal.params.at("settingsTop");

  game.crossFadeOverlay("settingsTop", own);  // rebuilt from its own record
  settle();
  EXPECT_EQ(journal.count("settingsTop.create"), 2);
  EXPECT_EQ(own->data.value("_fromFade", false), true);

  game.crossFadeOverlay("mail", recordWith(recorder(second)));
  settle();
  ASSERT_EQ(overlayOnScreen(), "mail");
  EXPECT_EQ(journal.params.at("mail")->data.value("_fromFade", false), true);
  game.fadeOverlay(OverlayResult{.values = Json::array({false}), .context = {}});
  settle();
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], Json::array({false}));
}

TEST_F(GameNavigation, PausedFromTheOpeningUntilTheStillShotHasFaded) {
  game.showOverlay("settingsTop");
  EXPECT_TRUE(game.isPaused());
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"pause"}));
  settle();
  game.changeOverlay("shop");
  game.crossFadeOverlay("mail");
  settle();
  EXPECT_TRUE(game.isPaused());
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"pause"})) << "hand-overs stay paused";

  const double closedAt = rt.now();
  game.hideOverlay();
  runTo(closedAt + StillShot::kFadeOutMs - 1);
  EXPECT_TRUE(game.isPaused());
  runTo(closedAt + StillShot::kFadeOutMs);
  EXPECT_FALSE(game.isPaused());
  settle();
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"pause", "unpause"}));
}

TEST_F(GameNavigation, NestedPausesCollapseIntoOne) {
  game.pause();
  game.pause();
  game.unpause();
  game.unpause();
  EXPECT_FALSE(game.isPaused());
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"pause", "unpause"}));
}

TEST_F(GameNavigation, ClosingWithNothingOpenUnpausesAndCallsNothing) {
  game.pause();
  game.hideOverlay(OverlayResult{.values = Json::array({1}), .context = {}});
  settle();
  EXPECT_FALSE(game.isPaused());
  EXPECT_EQ(game.stillShot(), nullptr);
}

TEST_F(GameNavigation, TheSceneIsHiddenBehindTheOverlayAndShownAfter) {
  platform::Group* view = game.getCurrentView();
  ASSERT_NE(view, nullptr);
  game.showOverlay("settingsTop");
  settle();
  EXPECT_FALSE(view->isVisible);
  ASSERT_NE(game.stillShot(), nullptr);
  EXPECT_EQ(rt.stage().indexOf(*game.stillShot()), 0u) << "the still shot lies under everything";
  EXPECT_TRUE(audio.musicMuffled());
  EXPECT_EQ(analytics.subArea(), "settingsTop");

  game.hideOverlay();
  settle();
  EXPECT_TRUE(view->isVisible);
  EXPECT_EQ(game.stillShot(), nullptr);
  EXPECT_FALSE(audio.musicMuffled());
  EXPECT_EQ(analytics.subArea(), "none");
  EXPECT_FALSE(ui.isShowShield(nav::Navigation::kOverlayShield));
}

TEST_F(GameNavigation, RevealLeavesTheMusicAloneAndMarksTheRecord) {
  game.revealOverlay("settingsTop");
  settle();
  EXPECT_FALSE(audio.musicMuffled());
  EXPECT_EQ(journal.params.at("settingsTop")->data,
            (Json{{"overlayName", "settingsTop"}, {"_fromFade", true}}));
}

// The scene change keeps the game paused from its start until the new scene is on its way, even
// when it first closes an open overlay, whose opener hears an empty result.
TEST_F(GameNavigation, GotoSceneClosesTheOverlayAndStaysPausedUntilTheShieldIsIn) {
  std::vector<Json> got;
  game.showOverlay("settingsTop", recorder(got));
  settle();
  systemEvents.clear();

  const double start = rt.now();
  game.gotoScene("map", {.data = Json{{"area", 3}}});
  runTo(start + nav::Navigation::kSceneShieldInMs - 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], Json::array());
  EXPECT_TRUE(game.isPaused());
  EXPECT_TRUE(systemEvents.empty());
  EXPECT_EQ(journal.count("map.create"), 0);

  runTo(start + nav::Navigation::kSceneShieldInMs + 1);
  EXPECT_FALSE(game.isPaused());
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"unpause"}));
  settle();
  EXPECT_EQ(scenes.currentSceneName(), "map");
  EXPECT_EQ(scenes.sceneNames(), (std::vector<std::string>{"map"})) << "the others are removed";
  EXPECT_EQ(journal.sceneGame.at("map"), &game);
  EXPECT_EQ(scenes.currentScene()->params().data, (Json{{"area", 3}}));
  EXPECT_FALSE(ui.isShowShield(nav::Navigation::kSceneShield));
}

TEST_F(GameNavigation, GotoSceneWithNothingOpenPausesForTheChange) {
  const double start = rt.now();
  game.gotoScene("map", {.effect = platform::Transition::None});
  runTo(start + nav::Navigation::kSceneShieldInMs - 1);
  EXPECT_TRUE(game.isPaused());
  settle();
  EXPECT_FALSE(game.isPaused());
  EXPECT_EQ(systemEvents, (std::vector<std::string>{"pause", "unpause"}));
  EXPECT_EQ(scenes.currentSceneName(), "map");
}

// A Game that goes (a reboot makes a new one) leaves nothing behind that could still call it:
// neither a hand-over in flight, nor a scene change under way, nor the key routing.
TEST_F(GameNavigation, AGameThatGoesLeavesNoCallbackBehind) {
  auto gone = std::make_unique<Game>(gameUses(noTables));
  gone->listen();
  gone->showOverlay("settingsTop");
  settle();
  gone->changeOverlay("shop");
  gone->gotoScene("map");
  gone.reset();
  settle();
  rt.events().dispatchKey("back", platform::KeyPhase::Down);
  rt.events().dispatchKey("back", platform::KeyPhase::Up);
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_EQ(journal.count("shop.create"), 0);
  EXPECT_EQ(journal.count("map.create"), 0);
}

}  // namespace
}  // namespace vostrel::testing
