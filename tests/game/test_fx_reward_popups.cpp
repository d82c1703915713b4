// The reward pop-ups on the stepped clock: when they settle and end, in timed and tap mode;
// what touches reach while they are up; the cash pop-up's roll, cues and key traps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "services/audio_cues.hpp"
#include "services/desktop_audio.hpp"
#include "services/null_audio.hpp"
#include "fx/cash_popup.hpp"
#include "fx/reward_popups.hpp"
#include "services/game_keys.hpp"
#include "platform/audio/audio.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/text.hpp"
#include "core/random.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/ui.hpp"
#include "util/util_format.hpp"

namespace vostrel::fx {
namespace {

// Opens the item, icon, secret and cash pop-ups and follows each from its opening to its last
// callback, by the clock or by a tap. The rig joins the toolkit, the key traps and a sound service
// in which only cues with a file in the resource folder can play, so each fixture chooses what it
// counts by the files it names. Callbacks write into a Heard, and weak references tell when a
// group has gone. Within a test the clock runs on, so times are taken from each opening and a
// pop-up is closed before the next one opens.
static_assert(!std::is_default_constructible_v<CashOptions>, "the cash amount has no default");

namespace fs = std::filesystem;
constexpr double kFrame = 1000.0 / 30;

// Puts a sound under each cue's file name, so that those cues (and only those) play.
struct CueFiles {
  CueFiles(const platform::Folders& folders, std::initializer_list<const char*> stems) {
    for (const char* stem : stems) {
      const fs::path target =
          folders.base(platform::Folder::Resource) / dorvex::effectPath(stem);
      fs::create_directories(target.parent_path());
      fs::copy_file(fs::path(VOSTREL_TEST_DATA_DIR) / "sounds" / "tone_300ms.mp3", target);
    }
  }
};

// The effects and the toolkit over one stepped runtime, with the sound cues and key traps of
// a Game object. The null audio device is not stepped here, so every cue played stays active
// and activeCount() counts the plays.
class PopupRig : public ::testing::Test, protected testing::EffectsRig {
 protected:
  // The files come from the member initialiser, ahead of the sound members declared after
  // cueFiles. copy_file throws on an existing target, so the same stem must not be listed twice.
  explicit PopupRig(std::initializer_list<const char*> stems) : cueFiles(tree.folders(), stems) {
    audio.init();
    // Counts the overlay-done calls from the key handler; keys held by a pop-up's traps must leave
    // it at 0.
    keys.setOverlayDone([this] { ++overlayDone; });
  }

  void runTo(double ms) { runtime.advance(ms - runtime.now()); }
  // Both phases share one touch id and place, and no frame runs in between.
  void tap(double x = 240, double y = 160) {
    runtime.injectTouch(1, platform::TouchPhase::Began, x, y);
    runtime.injectTouch(1, platform::TouchPhase::Ended, x, y);
  }
  bool press(const std::string& key) {
    runtime.events().dispatchKey(key, platform::KeyPhase::Down);
    // Only the result of the key's release is returned; that of the press is dropped.
    return runtime.events().dispatchKey(key, platform::KeyPhase::Up);
  }
  std::vector<ui::Shield*> shields() {
    std::vector<ui::Shield*> found;
    for (std::size_t i = 0; i < runtime.stage().numChildren(); ++i) {
      if (auto* s = dynamic_cast<ui::Shield*>(&runtime.stage().child(i))) found.push_back(s);
    }
    return found;
  }
  // A square under the middle of the screen, below everything, counting what reaches it.
  void addTarget() {
    platform::Rect& r = runtime.stage().add<platform::Rect>(40, 40);
    r.x = 240;
    r.y = 160;
    r.touch.add([this](const platform::TouchEvent& e) {
      // Counts only the start of a touch. The tap listener below counts as well, so one tap that
      // gets through adds 2.
      if (e.phase == platform::TouchPhase::Began) ++reached;
      return true;
    });
    r.tap.add([this](const platform::TapEvent&) {
      ++reached;
      return true;
    });
    r.toBack();
  }

  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  CueFiles cueFiles;
  platform::Audio audioDevice;
  dorvex::DesktopAudio audio{audioDevice, tree.folders(), runtime.timers()};
  platform::device::DesktopAlerts alerts{runtime};
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  int overlayDone = 0;
  int reached = 0;
};

class FxRewardPopups : public PopupRig {
 protected:
  // The cash cue is left out here, so the cash pop-up opens silently and only its closing cue is
  // counted.
  FxRewardPopups() : PopupRig({"decision2", "question2"}) {}
};

// Only the cash cue sounds, so that the plays counted are its own.
class FxCashCues : public PopupRig {
 protected:
  FxCashCues() : PopupRig({"money1"}) {}
};

struct Heard {
  int mid = 0, complete = 0;
  // -1 marks a callback that has not come, since 0 is a valid loop time.
  double midAt = -1, completeAt = -1;
};

using Open = std::function<platform::Group&(Effects&, ui::Ui&, Heard&, bool touch)>;
struct Kind {
  const char* name;
  Open open;
  double midMs;  // negative: it has no middle
  double endMs;  // timed
};

std::vector<Kind> kinds(platform::Runtime& runtime) {
  // Heard is held by reference, so it must outlive the pop-up; the loops therefore run each one to
  // its end before their Heard goes out of scope.
  auto options = [&runtime](Heard& h, bool touch) {
    return PopupOptions{.image = "1",
                        .icon = "boost",
                        .touch = touch,
                        .onMid =
                            [&h, &runtime] {
                              ++h.mid;
                              h.midAt = runtime.now();
                            },
                        .onComplete =
                            [&h, &runtime] {
                              ++h.complete;
                              h.completeAt = runtime.now();
                            }};
  };
  return {
      {"gainItem",
       [options](Effects& e, ui::Ui& u, Heard& h, bool touch) -> platform::Group& {
         return gainItem(e, u, options(h, touch));
       },
       300, 1250},
      {"gainIcon",
       [options](Effects& e, ui::Ui& u, Heard& h, bool touch) -> platform::Group& {
         return gainIcon(e, u, options(h, touch));
       },
       300, 1250},
      {"topSecret",
       [options](Effects& e, ui::Ui& u, Heard& h, bool touch) -> platform::Group& {
         return topSecret(e, u, options(h, touch));
       },
       300, 2750},
      {"cash",
       [&runtime](Effects& e, ui::Ui& u, Heard& h, bool touch) -> platform::Group& {
         // Cash has no image, icon or middle callback, so it gets options of its own. Its 2950 ms
         // end belongs to the roll time of 2000 given here and moves with it.
         return cash(e, u,
                     {.cash = 250, .time = 2000, .touch = touch, .onComplete = [&h, &runtime] {
                        ++h.complete;
                        h.completeAt = runtime.now();
                      }});
       },
       -1, 2950},
  };
}

TEST_F(FxRewardPopups, TimedPopupsSettleCloseAndEndOnTime) {
  for (const Kind& kind : kinds(runtime)) {
    const double start = runtime.now();
    const int soundsBefore = audioDevice.activeCount();
    Heard heard;
    const platform::Ref<platform::Group> group(kind.open(effects, ui, heard, false));
    EXPECT_EQ(audioDevice.activeCount() - soundsBefore, kind.midMs < 0 ? 0 : 1)
        << kind.name << ": the opening cue";
    // For an item this is 1250 - 33.3 - 5 = 1211.7 ms, still open; the later check at 1288.3 ms
    // must find it closed. The end is thus pinned to about a frame on either side.
    runTo(start + kind.endMs - kFrame - 5);
    EXPECT_EQ(heard.complete, 0) << kind.name;
    EXPECT_TRUE(group) << kind.name;
    runTo(start + kind.endMs + kFrame + 5);
    EXPECT_EQ(heard.complete, 1) << kind.name;
    EXPECT_FALSE(group) << kind.name;
    if (kind.midMs >= 0) {
      EXPECT_EQ(heard.mid, 1) << kind.name;
      // Runs only for kinds with a middle, whose callback may be up to a frame off.
      EXPECT_NEAR(heard.midAt - start, kind.midMs, kFrame) << kind.name;
    }
    EXPECT_EQ(audioDevice.activeCount() - soundsBefore, kind.midMs < 0 ? 1 : 2)
        << kind.name << ": the closing cue";
    runTo(runtime.now() + 400);  // the shield's fade
    EXPECT_TRUE(shields().empty()) << kind.name;
    EXPECT_EQ(heard.complete, 1) << kind.name;
  }
}

TEST_F(FxRewardPopups, TapModeWaitsForATapWithoutLimit) {
  for (const Kind& kind : kinds(runtime)) {
    Heard heard;
    const platform::Ref<platform::Group> group(kind.open(effects, ui, heard, true));
    // Far beyond the longest timed end of 2950 ms, so a timer still running in tap mode would
    // show.
    runTo(runtime.now() + 10000);
    EXPECT_TRUE(group) << kind.name;
    EXPECT_EQ(heard.complete, 0) << kind.name;
    tap();
    // Time for the closing; the further 400 ms below are for the shield's fade, so that the next
    // kind starts on a clear stage.
    runTo(runtime.now() + 500);
    EXPECT_FALSE(group) << kind.name;
    EXPECT_EQ(heard.complete, 1) << kind.name;
    runTo(runtime.now() + 400);
    EXPECT_TRUE(shields().empty()) << kind.name;
  }
}

TEST_F(FxRewardPopups, AnIconWaitingForATapSwallowsTheTapsOfItsFirst300Ms) {
  addTarget();
  Heard heard;
  gainIcon(effects, ui, {.icon = "boost", .touch = true, .onComplete = [&] { ++heard.complete; }});
  // Without its shield, the group itself still holds the touches.
  const auto own = shields();
  ASSERT_EQ(own.size(), 1u);
  // Hidden with no fade, so from here on only the group can keep a touch from the target.
  ui.hideShield({.name = own[0]->shieldName(), .time = 0});
  runTo(100);
  tap();
  EXPECT_EQ(reached, 0);
  // Past 1250 ms, where a timed icon ends. It is still up, so the early tap was swallowed and not
  // remembered as a request to close.
  runTo(1500);
  EXPECT_EQ(heard.complete, 0);
  tap();
  EXPECT_EQ(reached, 0);
  runTo(2000);
  EXPECT_EQ(heard.complete, 1);
}

TEST_F(FxRewardPopups, AnItemLetsTouchesThroughToTheShieldUntilItWaitsForATap) {
  addTarget();
  Heard heard;
  gainItem(effects, ui, {.image = "1", .touch = true, .onComplete = [&] { ++heard.complete; }});
  ui.hideShield({.time = 0});  // the default shield, to see what passes the group
  runTo(100);
  tap();
  EXPECT_EQ(reached, 2);  // the touch and its tap
  EXPECT_EQ(heard.complete, 0);

  runTo(1000);  // waiting since 300 ms; its shield hidden then
  EXPECT_FALSE(ui.isShowShield(ui::kDefaultShield));
  // Drops the 2 counted above, so the next check sees the closing tap alone.
  reached = 0;
  tap();
  EXPECT_EQ(reached, 0) << "the closing tap reaches nothing beneath";
  runTo(1500);
  EXPECT_EQ(heard.complete, 1);
}

TEST_F(FxRewardPopups, CashRollsFromItsStartToTheAmountAdded) {
  struct Case {
    std::optional<double> init;
    double amount;
  };
  // Without init the roll starts at 0 and ends at 1500; with init 1000 the amount is added, giving
  // 1234.
  for (const Case& c : std::vector<Case>{{std::nullopt, 1500}, {1000, 234}}) {
    platform::Group& group = cash(effects, ui, {.init = c.init, .cash = c.amount});
    platform::Text* text = nullptr;
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
      // Keeps the last text among the children; the reference is good only while the pop-up is up.
      if (auto* t = dynamic_cast<platform::Text*>(&group.child(i))) text = t;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), util::formatCash(c.init.value_or(0)));
    runTo(runtime.now() + 2000 + kFrame);
    EXPECT_EQ(text->text(), util::formatCash(c.init.value_or(0) + c.amount));
    // Lets the pop-up end, so the next case opens with the keys and the shield free.
    runTo(runtime.now() + 2000);
  }
}

TEST_F(FxRewardPopups, CashHoldsBothKeysWithANoOpAndReleasesThemAtTheEnd) {
  int done = 0;
  cash(effects, ui, {.cash = 10, .time = 100, .onComplete = [&] {
                       ++done;
                       // Checked inside the callback: the back trap must already be released when
                       // the caller hears of the end, so that it can set its own.
                       EXPECT_FALSE(keys.hasBackTrap());
                     }});
  EXPECT_TRUE(keys.hasBackTrap());
  EXPECT_TRUE(keys.hasConfirmTrap());
  // The 100 ms roll is over but the pop-up is still up, so the keys must still be held.
  runTo(300);
  EXPECT_TRUE(press("back"));
  EXPECT_TRUE(press("enter"));
  EXPECT_EQ(overlayDone, 0);
  runTo(2000);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_FALSE(keys.hasConfirmTrap());
}

TEST_F(FxRewardPopups, CashOnASilentToolkitStillHoldsTheKeysAndRunsToItsEnd) {
  dorvex::NullAudio silence;
  // Shares the key handler with the rig's toolkit and differs only in its sound, so the traps can
  // be read through keys as before.
  ui::Ui silent{ui::Services{runtime, assets, alerts, random, silence, keys}};
  int done = 0;
  cash(effects, silent, {.cash = 10, .time = 100, .onComplete = [&] { ++done; }});
  EXPECT_TRUE(keys.hasBackTrap());
  runTo(2000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(audioDevice.activeCount(), 0);
  EXPECT_FALSE(keys.hasBackTrap());
  EXPECT_EQ(overlayDone, 0);
}

TEST_F(FxRewardPopups, APopupTakenAwayEarlyCallsNothingBack) {
  int called = 0;
  auto count = [&] { ++called; };
  // Each group is removed in the same statement that opens it, before a frame has run, so its
  // timers are pending when it goes.
  gainItem(effects, ui, {.onMid = count, .onComplete = count}).removeSelf();
  gainIcon(effects, ui, {.onMid = count, .onComplete = count}).removeSelf();
  cash(effects, ui, {.cash = 5, .onComplete = count}).removeSelf();
  // Well past the end of any of the three in timed mode, so a timer left behind would have called
  // by now.
  runTo(5000);
  EXPECT_EQ(called, 0);
}

TEST_F(FxCashCues, TheCashCueRingsEvery500MsAsFarAsTheGivenTimeReaches) {
  struct Case {
    std::optional<double> time;
    std::vector<int> playedBy;  // plays so far at 0, 250, 750, 1250, 1750 and 2250 ms
  };
  // The first ring comes with the call and the last at the given time at the latest: 2000 rings at
  // 0, 500, 1000, 1500 and 2000, five in all, and 1500 stops at four. A time under 500, or none,
  // leaves only the first.
  const std::vector<Case> cases = {
      {2000, {1, 1, 2, 3, 4, 5}},
      {1500, {1, 1, 2, 3, 4, 4}},
      {100, {1, 1, 1, 1, 1, 1}},
      {std::nullopt, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    const double start = runtime.now();
    const int before = audioDevice.activeCount();
    // Tap mode only keeps the pop-up open; the number of rings still follows the time.
    cash(effects, ui, {.cash = 100, .time = c.time, .touch = true});  // stays up for counting
    std::vector<int> played{audioDevice.activeCount() - before};
    // The samples lie 250 ms from the nearest ring, so a ring that comes a frame late does not
    // change the counts.
    for (double at : {250, 750, 1250, 1750, 2250}) {
      runTo(start + at);
      played.push_back(audioDevice.activeCount() - before);
    }
    EXPECT_EQ(played, c.playedBy) << "time " << c.time.value_or(-1);
    // Closes the pop-up, and the second that follows lets it finish before the next case takes its
    // starting count.
    tap();
    runTo(runtime.now() + 1000);
  }
}

}  // namespace
}  // namespace vostrel::fx
