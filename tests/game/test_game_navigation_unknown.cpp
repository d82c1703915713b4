// A scene or overlay that nothing registered: the Game says so as an error naming it, and
// leaves nothing behind that the player could be stuck in. The game runs again, the scene is
// shown, no shield or still shot stays, the music is back, and the opener hears once, with
// nothing.
#include <functional>
#include <string>
#include <vector>

#include "support/capture.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

constexpr const char* kNowhere = "nowhere";

std::vector<std::string> linesNaming(const std::vector<std::string>& lines,
                                     const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.find(name) != std::string::npos) found.push_back(line);
  }
  return found;
}

bool loggedFlow(const dorvex::RecordingAnalytics& analytics, const std::string& flow) {
  for (const std::string& name : analytics.names()) {
    if (name == "design:flow:" + flow) return true;
  }
  return false;
}

class GameNavigationUnknown : public GameNavigationFixture {
 protected:
  // Nothing of an overlay is left on screen, and the game runs. (A scene change leaves the
  // music as the overlay it closed had it, whether or not the change goes anywhere.)
  void expectNothingLeft() {
    EXPECT_FALSE(game.isPaused());
    ASSERT_NE(game.getCurrentView(), nullptr);
    EXPECT_TRUE(game.getCurrentView()->isVisible);
    EXPECT_FALSE(ui.isShowShield(nav::Navigation::kOverlayShield));
    EXPECT_FALSE(ui.isShowShield(nav::Navigation::kSceneShield));
    EXPECT_EQ(game.stillShot(), nullptr);
    EXPECT_EQ(overlayOnScreen(), "");
    EXPECT_EQ(analytics.subArea(), "none");
  }
};

struct UnknownOverlayCase {
  const char* label;
  bool fromAnOpenOverlay;  // "settingsTop" is open first, and hands over
  std::function<void(Game&, OverlayCompletion)> open;
};

class GameNavigationUnknownOverlay : public GameNavigationUnknown,
                                     public ::testing::WithParamInterface<UnknownOverlayCase> {};

TEST_P(GameNavigationUnknownOverlay, SaysSoUndoesTheOpeningAndAnswersOnceWithNothing) {
  const UnknownOverlayCase& c = GetParam();
  std::vector<Json> first;
  if (c.fromAnOpenOverlay) {
    game.showOverlay("settingsTop", recorder(first));
    settle();
    ASSERT_EQ(overlayOnScreen(), "settingsTop");
  }
  platform::testing::LogCapture errors("ERROR");
  std::vector<Json> got;
  c.open(game, recorder(got));
  settle();

  EXPECT_EQ(linesNaming(errors.lines, kNowhere).size(), 1u) << ::testing::PrintToString(errors.lines);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], Json::array());
  EXPECT_TRUE(first.empty()) << "the hand-over had given the slot to the new record";
  expectNothingLeft();
  EXPECT_FALSE(audio.musicMuffled());
  EXPECT_FALSE(loggedFlow(analytics, std::string("start:overlay:") + kNowhere));

  // Nothing lingers to spoil the next opening.
  std::vector<Json> next;
  game.showOverlay("shop", recorder(next));
  settle();
  EXPECT_EQ(overlayOnScreen(), "shop");
  game.hideOverlay();
  settle();
  EXPECT_EQ(next.size(), 1u);
  EXPECT_EQ(got.size(), 1u);
  expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    GameNavigationUnknownOverlays, GameNavigationUnknownOverlay,
    ::testing::Values(
        UnknownOverlayCase{"show", false,
                           [](Game& g, OverlayCompletion done) {
                             g.showOverlay(kNowhere, std::move(done));
                           }},
        UnknownOverlayCase{"reveal", false,
                           [](Game& g, OverlayCompletion done) {
                             g.revealOverlay(kNowhere, std::move(done));
                           }},
        UnknownOverlayCase{"showOverTheOpenOne", true,
                           [](Game& g, OverlayCompletion done) {
                             g.showOverlay(kNowhere, std::move(done));
                           }},
        UnknownOverlayCase{"change", true,
                           [](Game& g, OverlayCompletion done) {
                             OverlayParamsRef record = makeOverlayParams();
                             record->onComplete = std::move(done);
                             g.changeOverlay(kNowhere, record);
                           }},
        UnknownOverlayCase{"crossFade", true,
                           [](Game& g, OverlayCompletion done) {
                             OverlayParamsRef record = makeOverlayParams();
                             record->onComplete = std::move(done);
                             g.crossFadeOverlay(kNowhere, record);
                           }}),
    [](const auto& param) { return std::string(param.param.label); });

// An overlay that leads on to one that does not exist, with a record that only knows its way
// back (as the overlay frame makes it): the chain ends, and the one who opened it hears.
TEST_F(GameNavigationUnknown, AChainThatLeadsNowhereAnswersItsFirstOpener) {
  std::vector<Json> first;
  game.showOverlay("settingsTop", recorder(first));
  settle();
  OverlayParamsRef onward = makeOverlayParams(Json{{"from", "settingsTop"}});
  onward->fromParams = journal.params.at("settingsTop");
  game.changeOverlay(kNowhere, onward);
  settle();

  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], Json::array());
  expectNothingLeft();
  EXPECT_FALSE(audio.musicMuffled());
}

TEST_F(GameNavigationUnknown, AWayBackThatGoesRoundInACircleEndsToo) {
  game.showOverlay("settingsTop");
  settle();
  OverlayParamsRef one = makeOverlayParams(Json{{"from", "shop"}});
  OverlayParamsRef two = makeOverlayParams(Json{{"from", "settingsTop"}});
  one->fromParams = two;
  two->fromParams = one;
  game.changeOverlay(kNowhere, one);
  settle();
  expectNothingLeft();
  two->fromParams.reset();
}

TEST_F(GameNavigationUnknown, ASceneSaysSoAndTheGameStaysWhereItWas) {
  std::vector<Json> got;
  game.showOverlay("settingsTop", recorder(got));
  settle();
  platform::testing::LogCapture errors("ERROR");
  game.gotoScene(kNowhere);
  settle();

  EXPECT_EQ(linesNaming(errors.lines, kNowhere).size(), 1u) << ::testing::PrintToString(errors.lines);
  EXPECT_EQ(scenes.currentSceneName(), "home");
  EXPECT_EQ(scenes.sceneNames(), (std::vector<std::string>{"home"}));
  ASSERT_EQ(got.size(), 1u) << "a scene change closes the open overlay first";
  EXPECT_EQ(got[0], Json::array());
  expectNothingLeft();
  EXPECT_FALSE(loggedFlow(analytics, std::string("start:scene:") + kNowhere));

  game.gotoScene("map");
  settle();
  EXPECT_EQ(scenes.currentSceneName(), "map");
}

}  // namespace
}  // namespace vostrel::testing
