// The tap duel after a perfect block, through the counter game on the stepped clock with the
// recording audio: its narration, when taps count, the computer's ticks and the match timer,
// the alarm loop, and the one answer it closes with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/i18n.hpp"
#include "counter_game_fixture.hpp"
#include "fx/story_bit.hpp"

namespace vostrel::testing {
namespace {

using platform::Json;

// From the perfect tap to the first push that counts: the mark grows, the frame folds, the wait.
constexpr double kToPushingMs =
    overlays::kDuelMarkGrowMs + overlays::kDuelFoldMs + overlays::kDuelWaitMs;
constexpr double kAfterEndMs = overlays::kDuelCloseDelayMs + overlays::kCounterFadeOutMs;
constexpr double kLimitMs = 20000;

class TapDuel : public CounterGameFixture {
 protected:
  overlays::TapDuel& duel() const { return liveCounter().duel(); }
  const overlays::DuelPlay& duelPlay() const { return duel().play(); }

  // Runs a millisecond at a time until `done` holds; the time that took.
  template <class Done>
  double runUntil(Done done, double limitMs = kLimitMs) {
    double ran = 0;
    while (!done() && ran < limitMs) {
      run(1);
      ++ran;
    }
    return ran;
  }
  double runUntilPushing() {
    return runUntil([this] { return duelPlay().pushing() || duel().over(); });
  }
  double runUntilOver() { return runUntil([this] { return duel().over(); }); }

  // Taps every `everyMs` until the match is over.
  void tapUntilOver(double everyMs) {
    runUntilPushing();
    while (!duel().over() && rt.now() < kLimitMs * 10) {
      tapTheScreen();
      run(everyMs);
    }
  }

  // The story bit on the stage, if one shows.
  fx::StoryGroup* story() {
    for (std::size_t i = rt.stage().numChildren(); i-- > 0;) {
      if (auto* shown = dynamic_cast<fx::StoryGroup*>(&rt.stage().child(i))) return shown;
    }
    return nullptr;
  }
  void touchStory(fx::StoryGroup& shown) {
    using platform::TouchPhase;
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
      shown.touch.emit(platform::TouchEvent{phase, kFinger, 240, 160, 240, 160, rt.now(), &shown});
    }
  }
  // Reads each line of the story once it is shown whole, and taps on to its end.
  std::vector<std::string> readTheStory() {
    std::vector<std::string> lines;
    for (int taps = 0; taps < 20; ++taps) {
      fx::StoryGroup* shown = story();
      if (!shown) break;
      run(kStoryInMs * 3);  // typed out
      if ((shown = story()) == nullptr) break;
      if (const platform::Text* line = shown->lineText()) lines.push_back(line->text());
      touchStory(*shown);
      run(kStoryInMs);
    }
    return lines;
  }

  void reopenAfterAnswer() {
    runUntilAnswered();
    settle();
    answers.clear();
    completions = 0;
  }

  // The channels the alarm cues answered, and the channels stopped, in order.
  std::vector<int> alarmChannels() const {
    std::vector<int> channels;
    for (const dorvex::PlayedCue& cue : audio.played()) {
      if (cue.cue.starts_with("playAlarm")) channels.push_back(cue.channel.number);
    }
    return channels;
  }
  std::vector<std::string> stops() const {
    std::vector<std::string> stopped;
    for (const dorvex::AudioCall& call : audio.calls()) {
      if (call.op == "stop") stopped.push_back(call.arg);
    }
    return stopped;
  }
};

struct UntappedCase {
  int danger;
  Json blockRatio;
  int counterRatio;
};

// No tap at all: the computer's ticks alone decide, by time or at the bar's end.
TEST_F(TapDuel, AnUntappedDuelAnswersWhatTheComputerLeft) {
  for (const UntappedCase& c : {UntappedCase{0, 0.9, 40}, UntappedCase{1, 0, 20},
                                UntappedCase{6, 0, 0}}) {
    SCOPED_TRACE(c.danger);
    openDuel(c.danger);
    runUntilAnswered();
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(answered(), (Json{{"blockRatio", c.blockRatio}, {"counterRatio", c.counterRatio}}));
    reopenAfterAnswer();
  }
}

// Taps push it the player's way: tapped fast enough the bar's end is reached before time,
// and the counter-attack is figured at the last ratio.
TEST_F(TapDuel, ManyTapsCounter) {
  openDuel(1);
  const double before = rt.now();
  tapUntilOver(20);
  EXPECT_LT(rt.now() - before, kToPushingMs + overlays::kDuelClockMs) << "ended at the bar's end";
  runUntilAnswered();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered()["blockRatio"], "counter");
  EXPECT_GE(answered()["counterRatio"].get<int>(), 100);
  EXPECT_LE(answered()["counterRatio"].get<int>(), 102);
}

// Taps count from the push on, 700 ms after the start: none before, each one after.
TEST_F(TapDuel, TapsBeforeThePushBeginsCountNothing) {
  openDuel(0);
  const double tappedAt = rt.now();
  int early = 0;
  while (!duelPlay().pushing() && rt.now() - tappedAt < kLimitMs) {
    tapTheScreen();
    ++early;
  }
  EXPECT_GT(early, 100);
  EXPECT_NEAR(rt.now() - tappedAt, kToPushingMs, 3);
  EXPECT_EQ(duelPlay().ratio(), 50);
  tapTheScreen();
  EXPECT_EQ(duelPlay().ratio(), 53);
}

// A zone change's flashes take every touch while they show: the taps made then are lost.
TEST_F(TapDuel, TapsDuringAZoneChangesFlashesAreLost) {
  openDuel(0);
  runUntilPushing();
  while (duelPlay().ratio() < 70 && !duel().over()) tapTheScreen();
  ASSERT_FALSE(duel().over());
  const int reached = duelPlay().ratio();
  tapTheScreen();
  EXPECT_EQ(duelPlay().ratio(), reached) << "the green flash took it";
  run(300);
  const int after = duelPlay().ratio();
  tapTheScreen();
  EXPECT_EQ(duelPlay().ratio(), after + 3) << "the flashes have gone";
}

// The computer's tick due as time runs out comes before the end: five at danger 0, and all
// 5 x (1 + 2 x danger) at a pace whose period is not a whole number of milliseconds.
TEST_F(TapDuel, TheTickDueAtTheEndComesFirst) {
  openDuel(0);
  const double pushed = runUntilPushing();
  ASSERT_LT(pushed, kLimitMs);
  run(overlays::kDuelClockMs - 1);
  EXPECT_EQ(duelPlay().ratio(), 42);
  EXPECT_FALSE(duel().over());
  run(1);
  EXPECT_TRUE(duel().over());
  EXPECT_EQ(duelPlay().ratio(), 40);
  reopenAfterAnswer();

  // At danger 4 (a tick every 111.1 ms) the taps hold the middle so time ends the match.
  openDuel(4);
  runUntilPushing();
  int taps = 0;
  while (!duel().over()) {
    if (duelPlay().ratio() <= 47) {
      tapTheScreen();
      ++taps;
    } else {
      run(1);
    }
  }
  const int ticks = (50 + 3 * taps - duelPlay().ratio()) / 2;
  EXPECT_EQ(ticks, 45);
  EXPECT_EQ(duelPlay().blockRatio(), 0.9);
}

// Until a duel ends "counter" the defender tells the rules first, and the duel waits on it.
TEST_F(TapDuel, TheNarrationPrecedesEveryDuelUntilOneCounters) {
  openDuel(0, false);
  run(kStoryInMs);
  ASSERT_NE(story(), nullptr) << "the defender tells the duel's rules";
  run(3000);
  EXPECT_FALSE(duelPlay().pushing()) << "the duel waits on the story";
  EXPECT_EQ(alarmChannels().size(), 0U);
  EXPECT_EQ(readTheStory(),
            (std::vector<std::string>{L("missionCountergame:100"), L("missionCountergame:110"),
                                      "\n\t\t3,\t2,\t1\n\t\t...", "\n\t\t\tGO!"}));
  EXPECT_LT(runUntilPushing(), kLimitMs) << "dismissed, the duel goes on";
  runUntilAnswered();
  EXPECT_EQ(answered()["blockRatio"], 0.9);
  EXPECT_TRUE(game.needsTutorial(overlays::kDuelTutorialFlag)) << "not won: told again";
  reopenAfterAnswer();

  openDuel(0, false);
  run(kStoryInMs);
  fx::StoryGroup* again = story();
  ASSERT_NE(again, nullptr) << "told again before the next duel";
  readTheStory();
  tapUntilOver(20);
  runUntilAnswered();
  EXPECT_EQ(answered()["blockRatio"], "counter");
  EXPECT_FALSE(game.needsTutorial(overlays::kDuelTutorialFlag)) << "won: the flag is set";
  reopenAfterAnswer();

  openDuel(0, false);
  run(kStoryInMs);
  EXPECT_EQ(story(), nullptr) << "won once: no more narration";
  EXPECT_LE(runUntilPushing(), kToPushingMs + 2) << "and the duel goes straight on";
}

// The alarm: 4 from the fold, again at the first push, 5 in the player's zone; each change
// stops the loop held, and the end stops the last one.
TEST_F(TapDuel, TheAlarmLoopChangesWithTheZoneAndStopsAtTheEnd) {
  openDuel(0);
  audio.clear();
  tapUntilOver(20);
  std::vector<std::string> cues;
  for (const dorvex::PlayedCue& cue : audio.played()) {
    if (!cue.cue.starts_with("playAlarm")) continue;
    cues.push_back(cue.cue);
    EXPECT_EQ(cue.loops, -1) << cue.cue << " loops endlessly";
  }
  EXPECT_EQ(cues, (std::vector<std::string>{"playAlarm4", "playAlarm4", "playAlarm5"}));
  std::vector<std::string> played;
  for (const int channel : alarmChannels()) played.push_back(std::to_string(channel));
  EXPECT_EQ(stops(), played) << "each loop stopped once, the last at the end";
  const std::size_t stoppedAtTheEnd = stops().size();
  runUntilAnswered();
  settle();
  EXPECT_EQ(stops().size(), stoppedAtTheEnd) << "the exit stops nothing more";
}

// With the effects at volume 0 no cue starts a loop: changing or stopping it stops nothing.
TEST_F(TapDuel, AtEffectsVolumeZeroChangingLoopsStopsNothing) {
  audio.setSoundVolume(0);
  openDuel(0);
  audio.clear();
  tapUntilOver(20);
  runUntilAnswered();
  settle();
  EXPECT_EQ(audio.count("playAlarm5"), 1);
  EXPECT_EQ(stops(), std::vector<std::string>{});
}

// One answer, 700 ms after the end and the closing's fade.
TEST_F(TapDuel, TheOverlayAnswersOnce700MsAfterTheEnd) {
  openDuel(0);
  runUntilOver();
  const double endedAt = rt.now();
  runUntil([this] { return !counter() || counter()->answered(); });
  EXPECT_NEAR(rt.now() - endedAt, kAfterEndMs, 2);
  settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(answered(), (Json{{"blockRatio", 0.9}, {"counterRatio", 40}}));
}

// Leaving mid-duel: the loop stops and nothing of the duel runs after, no tick, no cue, no
// answer.
TEST_F(TapDuel, LeavingMidDuelRunsNothingAfter) {
  openDuel(1);
  runUntilPushing();
  run(1000);
  const std::vector<int> channels = alarmChannels();
  ASSERT_FALSE(channels.empty());
  scenes.removeAllScenes();
  run(10);
  ASSERT_FALSE(stops().empty());
  EXPECT_EQ(stops().back(), std::to_string(channels.back())) << "the loop stops at the exit";
  const std::size_t calls = audio.calls().size();
  run(8000);
  EXPECT_EQ(audio.calls().size(), calls);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace vostrel::testing
