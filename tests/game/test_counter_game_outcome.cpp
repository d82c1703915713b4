// The looks of a resolved tap in the counter game: which outcome shows a banner, a pop-up or
// the attacker's close-up, the cues it plays, and when its look asks the play to close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "counter_game_fixture.hpp"
#include "platform/display/sprite.hpp"

namespace vostrel::testing {
namespace {

using overlays::CounterOutcome;
using overlays::CounterTapKind;
using platform::Json;

// A slow crossing (1000 + 2000 + 3000 ms), so that every outcome's window is wider than a
// frame's step of the marker and no look is cut short by the crossing's end.
constexpr int kSpeedK = 2000;
constexpr double kSlowMs = 3000;
constexpr int kFactor = 100;

class CounterGameOutcome : public CounterGameFixture {
 protected:
  CounterOutcome& outcome() const { return liveCounter().outcome(); }

  void openSlow(const Json& action) {
    answers.clear();
    completions = 0;
    counterTutorialsSeen();
    openCounterGame(action, kSlowMs);
    runUntilArmed();
  }
  // Frame by frame from a tap until the overlay calls its fade; the time that took.
  double runUntilFadeCalled() {
    double ran = 0;
    while (counter() && !counter()->answered() && ran < kAnswerLimitMs) {
      run(kFrameMs);
      ran += kFrameMs;
    }
    return ran;
  }
  // The pop-up's three copies must all show `words`.
  void expectPopupShows(const std::string& words) const {
    const platform::Group* popup = outcome().popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textsUnder(*popup), (std::vector<std::string>{words, words, words}));
  }
  // The per cent a scoring record shows: its ratio's size in whole per cent.
  static std::string percentOf(const Json& blockRatio) {
    return std::to_string(std::lround(std::abs(blockRatio.get<double>()) * 100)) + "%";
  }
};

struct OutcomeCase {
  const char* name;
  bool defence;
  double markerTo;  // where the tap comes
  CounterTapKind kind;
  const char* banner;  // nullptr: none
  bool popup;
  bool closeup;
  std::vector<std::string> cues;  // from the tap to the fade
  double closeAfterMs;            // from the tap to the fade: the look's wait, then closing's
};

// The closing's own part: its default wait, or none after a look's own, then the 200 ms fade.
constexpr double kClose = overlays::kCounterCloseDelayMs + overlays::kCounterFadeOutMs;
constexpr double kLookClose = overlays::kCounterFadeOutMs;

const std::vector<OutcomeCase>& outcomeCases() {
  static const std::vector<OutcomeCase> cases{
      {"defence early", true, 250, CounterTapKind::Early, nullptr, false, false,
       {"playFail", "playCutinOut"}, kClose},
      {"defence late", true, 20, CounterTapKind::Late, "phaseBannerFailed", false, false,
       {"playFail", "playCutinOut"}, 1000 + kLookClose},
      {"block", true, 140, CounterTapKind::Block, nullptr, true, false,
       {"playBoostTouch", "playCutinOut"}, 250 + 1000 + kLookClose},
      // The duel runs its full time untapped: alarm 4 from the fold, again at the first push.
      {"perfect block", true, 70, CounterTapKind::Counter, nullptr, false, false,
       {"playBoostGreat", "playAlarm4", "playAlarm4", "playCutinOut"},
       overlays::kDuelMarkGrowMs + overlays::kDuelFoldMs + overlays::kDuelWaitMs +
           overlays::kDuelClockMs + overlays::kDuelCloseDelayMs + kLookClose},
      {"attack early", false, 200, CounterTapKind::Early, nullptr, false, false,
       {"playBoostMiss", "playCutinOut"}, kClose},
      {"attack late", false, 460, CounterTapKind::Late, "phaseBannerWeak", false, false,
       {"playBoostMiss", "playCutinOut"}, 1000 + kLookClose},
      {"pierce", false, 360, CounterTapKind::Pierce, nullptr, true, true,
       {"playBoostTouch", "playCutinOut"}, 250 + 1000 + kLookClose},
      {"critical", false, 418, CounterTapKind::Critical, "phaseBannerPerfect", false, true,
       {"playBoostGreat", "playCutinOut"}, 250 + 1000 + kClose},
  };
  return cases;
}

// Each outcome's looks, cues and the moment its look closes the play; the record it answers.
TEST_F(CounterGameOutcome, EachOutcomeShowsItsLookAndClosesWhenItSays) {
  for (const OutcomeCase& c : outcomeCases()) {
    SCOPED_TRACE(c.name);
    openSlow(c.defence ? defenceAction(kFactor, kSpeedK) : attackAction(kFactor, kSpeedK));
    runMarkerTo(c.markerTo);
    audio.clear();
    tapTheScreen();
    run(kFrameMs);

    const CounterOutcome& shown = outcome();
    EXPECT_EQ(shown.popup() != nullptr, c.popup);
    EXPECT_EQ(shown.closeup() != nullptr, c.closeup);
    if (c.banner) {
      ASSERT_NE(shown.banner(), nullptr);
      EXPECT_EQ(shown.banner()->name, c.banner);
      EXPECT_NE(shown.banner()->parent(), nullptr);
    } else {
      EXPECT_EQ(shown.banner(), nullptr);
    }
    const Json blockRatio = play().record().blockRatio;
    if (c.popup) expectPopupShows(percentOf(blockRatio));

    const double closedAfter = runUntilFadeCalled() + kFrameMs;
    EXPECT_GE(closedAfter, c.closeAfterMs - 1);
    EXPECT_LE(closedAfter, c.closeAfterMs + 3 * kFrameMs);
    EXPECT_EQ(audio.cues(), c.cues);

    runUntilAnswered();
    ASSERT_EQ(completions, 1);
    const Json answer = answered()["blockRatio"];
    switch (c.kind) {
      case CounterTapKind::Early: EXPECT_EQ(answer, 0); break;
      case CounterTapKind::Late: EXPECT_EQ(answer, c.defence ? "fail" : "weak"); break;
      case CounterTapKind::Block: EXPECT_GT(answer.get<double>(), 0); break;
      case CounterTapKind::Counter: EXPECT_EQ(answer, 0.9); break;
      case CounterTapKind::Pierce: EXPECT_LT(answer.get<double>(), 0); break;
      default: EXPECT_EQ(answer, "critical"); break;
    }
    settle();
  }
}

struct TurnCase {
  const char* name;
  bool defence;
  double markerTo;
  std::uint32_t markerColour;
  double markerScale;  // what the marker comes to over 2000 ms
  platform::BlendMode sheetBlend;
  std::uint32_t sheetColour;
};

// The marker flips endlessly while it shrinks (a miss) or grows (a score), in the outcome's
// colour; sheet 18 plays at it, 15 back towards where it came from, mirrored in attack.
TEST_F(CounterGameOutcome, MarkerTurnsAndSheetPlaysBehindIt) {
  using platform::BlendMode;
  const std::vector<TurnCase> cases{
      {"defence early", true, 250, colors::red, 0.75, BlendMode::Screen, colors::red},
      {"block", true, 140, colors::blue, 1.5, BlendMode::Add, colors::blue},
      {"attack late", false, 460, colors::orange, 0.75, BlendMode::Screen, colors::orange},
      {"pierce", false, 360, colors::cyan, 1.5, BlendMode::Add, colors::white},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    openSlow(c.defence ? defenceAction(kFactor, kSpeedK) : attackAction(kFactor, kSpeedK));
    runMarkerTo(c.markerTo);
    const double x = markerX();
    tapTheScreen();

    const platform::Sprite* sheet = nullptr;
    const double sheetX = x + (c.defence ? 15 : -15);
    platform::Group& layer = liveCounter().playLayer();
    for (std::size_t i = 0; i < layer.numChildren(); ++i) {
      auto* sprite = dynamic_cast<platform::Sprite*>(&layer.child(i));
      if (sprite && std::abs(sprite->localToContent({0, 0}).x - sheetX) < 1e-6) sheet = sprite;
    }
    ASSERT_NE(sheet, nullptr) << "no sheet 15 back from the marker";
    EXPECT_EQ(sheet->blendMode, c.sheetBlend);
    EXPECT_EQ(sheet->fillColor(), hexColor(c.sheetColour));
    EXPECT_EQ(sheet->xScale < 0, !c.defence);

    const platform::Image& marker = *liveCounter().rail().marker();
    EXPECT_EQ(marker.fillColor(), hexColor(c.markerColour));
    bool shownPlain = false, shownMirrored = false;
    for (double ran = 0; ran < 400; ran += kFrameMs) {
      run(kFrameMs);
      (marker.xScale > 0 ? shownPlain : shownMirrored) = true;
    }
    EXPECT_TRUE(shownPlain && shownMirrored) << "the marker does not flip";
    // Past 400 ms of 2000: on its way, a fifth of the change made or more.
    const double size = std::abs(marker.yScale);
    EXPECT_GT(std::abs(size - 1), 0.2 * std::abs(c.markerScale - 1) - 1e-9);
    EXPECT_LT(std::abs(size - 1), 0.3 * std::abs(c.markerScale - 1));
    EXPECT_LE(std::abs(marker.xScale), size + 1e-9);  // flipping: never wider than its size
    runUntilAnswered();
    ASSERT_EQ(completions, 1);
    settle();
  }
}

// The pop-up starts small at the marker, has grown and risen when its caller closes, and is
// gone once it has faded.
TEST_F(CounterGameOutcome, PopupGrowsRisingFromTheMarkerAndLeaves) {
  openSlow(defenceAction(kFactor, kSpeedK));
  runMarkerTo(140);
  const double markerY = liveCounter().rail().marker()->localToContent({0, 0}).y;
  tapTheScreen();
  const platform::Group* popup = outcome().popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_NEAR(popup->xScale, 0.1, 0.05);
  EXPECT_NEAR(popup->localToContent({0, 0}).y, markerY, 1);
  EXPECT_NEAR(popup->localToContent({0, 0}).x, markerX(), 1e-9);

  run(300);
  ASSERT_NE(outcome().popup(), nullptr);
  EXPECT_DOUBLE_EQ(outcome().popup()->xScale, 1);
  EXPECT_LT(outcome().popup()->localToContent({0, 0}).y, markerY);
  run(1000);
  EXPECT_TRUE(outcome().popup() == nullptr || outcome().popup()->parent() == nullptr);
  runUntilAnswered();
  EXPECT_EQ(completions, 1);
}

// A late defence's banner opens across the visible width, 200 tall and red, swells away and
// is removed.
TEST_F(CounterGameOutcome, FailedBannerOpensAcrossTheScreenAndLeaves) {
  openSlow(defenceAction(kFactor, kSpeedK));
  runMarkerTo(20);
  tapTheScreen();
  run(200);
  const platform::Group* banner = outcome().banner();
  ASSERT_NE(banner, nullptr);
  ASSERT_EQ(banner->numChildren(), 1u);
  const auto& picture = dynamic_cast<const platform::Image&>(banner->child(0));
  EXPECT_DOUBLE_EQ(picture.width(), liveCounter().effects().screen().width());
  EXPECT_DOUBLE_EQ(picture.height(), 200);
  EXPECT_EQ(picture.fillColor(), hexColor(colors::red));
  EXPECT_DOUBLE_EQ(banner->alpha, 1);
  const platform::Point centre = banner->localToContent({0, 0});
  EXPECT_DOUBLE_EQ(centre.x, 240);
  EXPECT_DOUBLE_EQ(centre.y, 160);
  run(750);  // its opening (100 ms) and wait (750 ms) are over: it swells as it fades
  ASSERT_NE(outcome().banner(), nullptr);
  EXPECT_GT(outcome().banner()->xScale, 1);
  EXPECT_LT(outcome().banner()->alpha, 1);
  runUntilAnswered();
  EXPECT_EQ(completions, 1);
}

// A fast crossing ends while a pierce's pop-up still plays: the pop-up's close, asked first,
// is the one close, and the pierce is answered once.
TEST_F(CounterGameOutcome, CrossingEndingDuringAPopupAnswersOnce) {
  openArmed(attackAction(kFactor));
  runMarkerTo(360);
  tapTheScreen();
  const double arrivesInMs = play().crossing().durationMs;  // the whole crossing, at most
  run(arrivesInMs);
  ASSERT_NE(outcome().popup(), nullptr);
  EXPECT_NE(outcome().popup()->parent(), nullptr);
  const double portraitX = liveCounter().cutin().portraitOnScreen().x;
  run(kFrameMs);
  EXPECT_DOUBLE_EQ(liveCounter().cutin().portraitOnScreen().x, portraitX) << "still crossing";
  const double closedAfter = arrivesInMs + kFrameMs + runUntilFadeCalled();
  EXPECT_GE(closedAfter, 250 + 1000 + kLookClose - 1);
  runUntilAnswered();
  settle();
  ASSERT_EQ(completions, 1);
  EXPECT_LT(answered()["blockRatio"].get<double>(), 0);
  EXPECT_EQ(answered()["counterRatio"], 0);
}

// An out-of-combat defender's touches each play the boost-fail cue and show nothing.
TEST_F(CounterGameOutcome, RefusedTouchesOnlySound) {
  heroUnit().answers.isOutOfCombat = true;
  openSlow(defenceAction(kFactor, kSpeedK));
  runMarkerTo(140);
  audio.clear();
  for (int touch = 0; touch < 3; ++touch) {
    tapTheScreen();
    run(kFrameMs);
  }
  EXPECT_EQ(audio.cues(), (std::vector<std::string>(3, "playBoostFail")));
  EXPECT_EQ(outcome().banner(), nullptr);
  EXPECT_EQ(outcome().popup(), nullptr);
  runUntilAnswered();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(answered()["blockRatio"], "fail");
}

}  // namespace
}  // namespace vostrel::testing
