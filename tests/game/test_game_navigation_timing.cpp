// When each step of opening, replacing and closing an overlay happens, on a loop that runs a
// frame a millisecond. Times are counted from the call, made between frames; the scene manager
// takes up a request at its next frame, so a close begins 1 ms after the call.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

struct TimingCase {
  const char* label;
  bool overlayOpen;  // "settingsTop" is open before the call
  std::function<void(Game&)> call;
  std::map<std::string, double> at;  // handler -> ms after the call
  double completionAt;               // -1: no completion runs
};

class GameNavigationTiming : public GameNavigationFixture,
                             public ::testing::WithParamInterface<TimingCase> {};

TEST_P(GameNavigationTiming, EachStepComesOnTime) {
  const TimingCase& c = GetParam();
  std::vector<Json> got;
  double completedAt = -1;
  if (c.overlayOpen) {
    game.showOverlay("settingsTop", [&](const OverlayResult& r) {
      got.push_back(r.values);
      completedAt = rt.now();
    });
    settle();
  }
  journal.times.clear();
  const double start = rt.now();
  c.call(game);
  settle();

  for (const auto& [handler, ms] : c.at) {
    EXPECT_DOUBLE_EQ(journal.first(handler) - start, ms) << handler;
  }
  if (c.completionAt < 0) {
    EXPECT_EQ(completedAt, -1);
  } else {
    EXPECT_DOUBLE_EQ(completedAt - start, c.completionAt);
  }
}

OverlayParamsRef withTransitionTime(double ms) {
  return makeOverlayParams(Json{{"transitionTime", ms}});
}

INSTANTIATE_TEST_SUITE_P(
    GameNavigationTimings, GameNavigationTiming,
    ::testing::Values(
        TimingCase{"show", false, [](Game& g) { g.showOverlay("shop"); },
                   {{"shop.create", 100}, {"shop.enter", 400}}, -1},
        TimingCase{"revealByDefault", false, [](Game& g) { g.revealOverlay("shop"); },
                   {{"shop.create", 100}, {"shop.enter", 200}}, -1},
        TimingCase{"revealIn40", false,
                   [](Game& g) { g.revealOverlay("shop", {}, 40); },
                   {{"shop.create", 40}, {"shop.enter", 80}}, -1},
        TimingCase{"hide", true, [](Game& g) { g.hideOverlay(); },
                   {{"settingsTop.exit", 1}, {"settingsTop.destroy", 201}}, 301},
        TimingCase{"fade", true, [](Game& g) { g.fadeOverlay(); },
                   {{"settingsTop.exit", 1}, {"settingsTop.destroy", 301}}, 301},
        TimingCase{"change", true, [](Game& g) { g.changeOverlay("shop"); },
                   {{"settingsTop.destroy", 151}, {"shop.create", 251}, {"shop.enter", 551}},
                   -1},
        TimingCase{"crossFadeToItself", true,
                   [](Game& g) { g.crossFadeOverlay("settingsTop"); },
                   {{"settingsTop.destroy", 11},
                    {"settingsTop.create", 161},
                    {"settingsTop.enter", 311}},
                   -1},
        TimingCase{"crossFadeToAnother", true, [](Game& g) { g.crossFadeOverlay("shop"); },
                   {{"settingsTop.destroy", 151}, {"shop.create", 251}, {"shop.enter", 351}}, -1},
        TimingCase{"crossFadeWithItsTransitionTime", true,
                   [](Game& g) { g.crossFadeOverlay("shop", withTransitionTime(10)); },
                   {{"settingsTop.destroy", 11}, {"shop.create", 111}, {"shop.enter", 211}},
                   -1}),
    [](const auto& param) { return std::string(param.param.label); });

// The scene change: the shield fades in over 500 ms, then the scene manager changes scene over
// 500 ms (a fade: the old view out, then the new one in).
TEST_F(GameNavigationFixture, GotoSceneShowsTheNewSceneAfterTheShield) {
  const double start = rt.now();
  game.gotoScene("map");
  settle();
  EXPECT_DOUBLE_EQ(journal.first("map.create") - start, nav::Navigation::kSceneShieldInMs);
  EXPECT_DOUBLE_EQ(journal.first("map.enter") - start,
                   nav::Navigation::kSceneShieldInMs + nav::Navigation::kSceneTransitionMs);
  EXPECT_EQ(journal.count("home.destroy"), 1);
}

}  // namespace
}  // namespace vostrel::testing
