#pragma once
// The challenge screens over the Game's navigation on the stepped clock (a frame a
// millisecond), on a Game with the shipped tables and no game network: the menu and both lists
// registered as the app registers them. Lists open either from the menu, with what the Game's
// rules list, or straight away with hand-made entries; the clock can be set to a local time of
// today. What the player sees is read off the rows' lines and the stage.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "model/game.hpp"
#include "nav/screen_registry.hpp"
#include "overlay_screen_fixture.hpp"
#include "overlays/challenges/achievements_overlay.hpp"
#include "overlays/challenges/challenge_names.hpp"
#include "overlays/challenges/challenge_screens.hpp"
#include "overlays/challenges/challenge_top_overlay.hpp"
#include "overlays/challenges/daily_challenges_overlay.hpp"
#include "platform/json.hpp"
#include "shipped_data.hpp"
#include "text/kit.hpp"

namespace vostrel::testing {

using platform::Json;

class ChallengeScreensFixture : public OverlayScreenFixture {
 protected:
  static constexpr std::int64_t kMsPerDay = 86400000;

  ChallengeScreensFixture() {
    nav::ScreenRegistry screens;
    overlays::registerChallengeScreens(screens, {.context = context()});
    screens.installInto(scenes);
    challenged.listen();  // its seconds reach the overlay it shows
    // Past the tutorial: the daily rules count, and no tutorial mission is pending.
    challenged.setPlayer(Json{{"account", {{"id", kAccountId}}},
                              {"progress", {{"m", {{std::string(C::MISSIONS::TUTORIAL_1),
                                                    {{"c", 1}, {"i", 1}}}}}}}});
  }
  ~ChallengeScreensFixture() override {
    run(kSettledMs);
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }

  overlays::OverlayContext context() {
    overlays::OverlayContext made{challenged, ui, effects, assets, random, keyboard, browser, served};
    made.kit = &kit;
    return made;
  }

  // `name` shown as the home map shows the menu, with `data`, until it is on screen and settled.
  void open(const std::string& name, Json data = Json::object()) {
    OverlayParamsRef params = makeOverlayParams(std::move(data));
    params->game = &challenged;
    challenged.showOverlay(name, params);
    if (!runUntil([&] { return overlayName() == name && scenes.idle(); })) {
      throw std::runtime_error(name + " did not open");
    }
    run(kSettledMs);
  }

  overlays::ChallengeTopOverlay* menu() const {
    return dynamic_cast<overlays::ChallengeTopOverlay*>(scenes.overlay());
  }
  overlays::AchievementsOverlay* agency() const {
    return dynamic_cast<overlays::AchievementsOverlay*>(scenes.overlay());
  }
  overlays::DailyChallengesOverlay* daily() const {
    return dynamic_cast<overlays::DailyChallengesOverlay*>(scenes.overlay());
  }
  template <typename Shown>
  static Shown& live(Shown* shown) {
    if (!shown) throw std::runtime_error("not the screen on screen");
    return *shown;
  }

  // A tap and time for what it opens.
  void tapAndSettle(const platform::DisplayObject& object) {
    tap(object);
    run(kSettledMs);
  }

  // The game clock set to hour:minute:second of the local day it reads now.
  std::int64_t setLocalTime(int hour, int minute, int second) {
    const std::int64_t now = challenged.getTime();
    const CalendarTime today = challenged.getTimeAsTable(now);
    const std::int64_t midnight =
        now - now % 1000 - (today.hour * 3600 + today.minute * 60 + today.second) * 1000LL;
    const std::int64_t at = midnight + (hour * 3600 + minute * 60 + second) * 1000LL;
    clock.setTime(at);
    const CalendarTime set = challenged.getTimeAsTable();
    EXPECT_EQ(std::vector<int>({set.hour, set.minute, set.second}),
              std::vector<int>({hour, minute, second}))
        << "no change of the offset from UTC today";
    return at;
  }

  // An entry as the parameters carry it.
  static Json entry(int id, bool unlocked, std::int64_t count = 0, std::int64_t maxCount = 1,
                    Json rewards = Json::array({{{"cash", 500}}})) {
    return Json{{"id", id},           {"unlocked", unlocked}, {"count", count},
                {"maxCount", maxCount}, {"rewards", std::move(rewards)}};
  }
  // The ids of rows in the order given.
  template <typename Rows>
  static std::vector<int> idsOf(const Rows& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row.entry.value("id", 0));
    return ids;
  }

  ShippedData shipped;
  data::GameTables tables{shipped.spec()};
  typeloom::BitmapTextKit kit{rt, tree.folders(), textures};
  Game challenged{servedBy(gameUses(tables), served, shipped.spec())};
};

}  // namespace vostrel::testing
