// A new player's road through the program against the local game server, by taps, drags and
// the keyboard only: the first start's advice, the game network's offer, the title that makes
// the account, the intro film, the tutorial's briefing and its location notice, the first story
// mission's battle with each hero's first attack (the attack menu's button, a stroke over the
// spheres, the counter game's timed tap) and on to its win, the result, the agent's name the
// tutorial asks for, the day's login bonus and the home map; then the player closes the game and
// a second run on the same documents comes back at the home map with the same account. After
// each step the server's database is read and held against what the game shows; each step's
// frames are printed, and a step that never comes fails by its name. The peak resident memory
// is printed after the first battle and at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/defines_progress.hpp"
#include "road_steps.hpp"
#include "scenes/title/start_button.hpp"
#include "scenes/title/top_scene.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Json;

constexpr std::size_t kHeroesOfTheFirstBattle = 2;
constexpr const char* kAgentName = "Chief Ostrel";
constexpr double kFirstTurnsLimitMs = 180000;  // the monsters' turns come between
// The road's budget; a sanitized build's shadow memory and quarantine are past it, so there
// the figure is only printed.
constexpr std::int64_t kMemoryLimitKb = 150 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;
#else
constexpr bool kMemoryMeasured = true;
#endif

// The peak resident memory of this process in kB (VmHWM), 0 when unreadable.
std::int64_t peakResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoll(line.substr(line.find_first_of("0123456789")));
  }
  return 0;
}

class PlayThrough : public RoadSteps {};

TEST_F(PlayThrough, ANewPlayerWinsTheFirstBattleByTapsAndComesBackAtTheHomeMap) {
  ASSERT_TRUE(run->root.launch());
  run->runtime.events().dispatchSystem("applicationStart");

  ASSERT_TRUE(step("the first start's advice", [&] {
    const auto shown = until([&] { return run->dialogOpen() && run->shows("OK"); }, "the advice");
    if (!shown) return shown;
    run->run(kDialogSettleMs);
    return ::testing::AssertionResult(run->answerDialog("OK"));
  }));

  ASSERT_TRUE(step("the game network's offer", [&] {
    const auto shown = until([&] { return title() && run->dialogOpen(); }, "the offer over the title");
    if (!shown) return shown;
    run->run(kDialogSettleMs);
    return ::testing::AssertionResult(run->answerDialog("OK"));
  }));

  ASSERT_TRUE(step("the title stands connected with the new account", [&] {
    const auto connected = until(
        [&] { return title() && title()->startButton() && run->root.scenes().idle(); },
        "the start button");
    if (!connected) return connected;
    if (accountId() <= 0) return ::testing::AssertionFailure() << "no account was made";
    if (!run->shows("Agent Id: " + std::to_string(accountId()))) {
      return ::testing::AssertionFailure() << "the title does not show the new agent id";
    }
    return serverAgrees();
  }));
  // The start button springs in, the logo grows in: taken once both stand.
  run->run(kBetweenTapsMs);
  EXPECT_TRUE(run->matchesGolden("road/title.png"));

  ASSERT_TRUE(step("the start button leads into the intro film", [&] {
    return until(
        [&] {
          scenes::title::StartButton* start = title() ? title()->startButton() : nullptr;
          if (start && !start->pressed()) run->tap(start->button());
          return run->sceneName() == "intro";
        },
        "the intro film");
  }));

  ASSERT_TRUE(step("the film plays into the tutorial's briefing", [&] {
    return until([&] { return run->sceneName() == "tutorial"; }, "the briefing");
  }));
  EXPECT_FALSE(run->game().isIntroTutorialDone());

  ASSERT_TRUE(step("the briefing's taps bring the location notice", [&] {
    // Each briefing takes its tap once its marker stands; the taps that fall while a text
    // types are not counted.
    const platform::Point centre = run->runtime.screenBounds().centre();
    const auto notice = until(
        [&] {
          if (run->dialogOpen()) return true;
          run->run(kBetweenTapsMs);
          run->tap(centre);
          return false;
        },
        "the location notice");
    if (!notice) return notice;
    run->run(kDialogSettleMs);
    return ::testing::AssertionResult(run->answerDialog("OK"));
  }));

  ASSERT_TRUE(step("the first story mission's battle opens", [&] {
    const auto opened = until([&] { return run->sceneName() == "mission"; }, "the battle");
    if (!opened) return opened;
    if (!run->game().isIntroTutorialDone()) {
      return ::testing::AssertionFailure() << "the intro is not booked as done";
    }
    const Json& state = run->game().getMissionState();
    if (state.value("sid", "") != std::string(C::MISSIONS::TUTORIAL_1)) {
      return ::testing::AssertionFailure() << "the battle is " << state.value("sid", "");
    }
    return serverAgrees();
  }));

  ASSERT_TRUE(step("the battle's looks are tapped on until its first hero waits", [&] {
    return until(
        [&] {
          const auto shown = battle();
          if (battleLookWaits()) {
            run->tap(besideEverything());
            return false;
          }
          return shown && shown->isReady() && shown->waitingHero() && shown->grid() &&
                 shown->grid()->interactive() && run->overlayName().empty() &&
                 run->root.scenes().idle();
        },
        "a waiting hero");
  }));
  run->run(kBetweenTapsMs);
  EXPECT_TRUE(run->matchesGolden("road/first_battle.png"));
  EXPECT_TRUE(serverAgrees());

  ASSERT_TRUE(step("each hero's first attack by taps: the menu, the stroke, the counter game", [&] {
    const std::size_t logged = battle()->turnState().playLog.size();
    // The first attack of each hero the play log has committed, by the hero's id.
    const auto attacks = [&] {
      std::map<int, Json> made;
      const Json& log = battle()->turnState().playLog;
      for (std::size_t k = logged; k < log.size(); ++k) {
        const Json entry = log[k].size() > 1 ? log[k][1] : Json();
        if (entry.is_object() && entry.value("action", "") == "attack") {
          made.emplace(entry.value("source", 0), entry);
        }
      }
      return made;
    };
    const auto turned = until(
        [&] {
          if (attacks().size() >= kHeroesOfTheFirstBattle) return true;
          if (answerTheBattle()) run->run(kAfterAnswerMs);
          return false;
        },
        "the heroes' attacks", kFirstTurnsLimitMs);
    if (!turned) return turned;
    for (const auto& [hero, attack] : attacks()) {
      const Json& results = attack.value("results", Json());
      if (!results.is_object() || results.value("touchScore", 0) <= 0) {
        return ::testing::AssertionFailure() << "the stroke took no sphere: " << attack.dump();
      }
    }
    return ::testing::AssertionSuccess();
  }));
  EXPECT_TRUE(serverAgrees());

  mission_ = std::string(C::MISSIONS::TUTORIAL_1);
  ASSERT_TRUE(fightTheBattle(""));
  ASSERT_TRUE(readTheResult("road/first_result.png"));
  EXPECT_FALSE(lost_) << "the heroes lost the first battle";
  ASSERT_TRUE(nameTheAgent(kAgentName));
  ASSERT_TRUE(collectTheLoginBonus(""));
  ASSERT_TRUE(homeMapStands("the home map stands after the first battle", ""));
  std::cout << "[ road ] peak resident memory after the first run (VmHWM): "
            << peakResidentKb() / 1024 << " MB\n";
  EXPECT_EQ(run->errors(), std::vector<std::string>{});
  EXPECT_TRUE(run->unhandled.errors.empty());

  // The second run on the same documents: the same account, at the home map.
  ASSERT_TRUE(startAgainAtTheHomeMap());
  ASSERT_TRUE(homeMapStands("the second run's home map stands", ""));

  EXPECT_EQ(run->errors(), std::vector<std::string>{});
  EXPECT_TRUE(run->unhandled.errors.empty());
  const std::int64_t peakKb = peakResidentKb();
  std::cout << "[ road ] peak resident memory (VmHWM): " << peakKb / 1024 << " MB\n";
  if (kMemoryMeasured) {
    EXPECT_LE(peakKb, kMemoryLimitKb);
  }
}

}  // namespace
}  // namespace vostrel::app::testing
