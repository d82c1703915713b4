// The drawn presenter's lunge, screen flashes, item pop-up and skill sheets on the stepped
// clock: each completes once at its time with nothing of it left on screen, also when the
// token or the pop-up is swept away first, and headless only the time is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/grid_model.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/screen_looks.hpp"
#include "battle/view/unit_lunge.hpp"
#include "core/colors.hpp"
#include "core/random.hpp"
#include "fx/sheets/sheet_info.hpp"
#include "platform/device/alerts.hpp"
#include "services/game_keys.hpp"
#include "services/null_audio.hpp"
#include "support/capture.hpp"
#include "test_fx_effects_rig.hpp"
#include "ui/bubble_text.hpp"
#include "ui/shields.hpp"
#include "ui/ui.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitToken;

constexpr double kFrame = 1000.0 / 30;  // the stepped clock runs at 30 frames a second
// The second id is never given to a presenter, so it stands for a unit that has left the field.
constexpr int kHero = 3, kGone = 9;

// The effects and the toolkit over one stepped runtime, a 9 x 5 grid drawn on the stage with
// the hero's token standing on cell (2, 3), and a presenter that reaches all of them.
struct LooksRig : fx::testing::EffectsRig {
  // The presenter is the last member, so the context it is built from can refer to all the others.
  // The token is placed and registered in the body, once the grid can tell where a cell's centre
  // is.
  explicit LooksRig(bool headless = false)
      : presenter(context(headless), layer) {
    token.x = view.cellCentre(2, 3)->x;
    token.y = view.cellCentre(2, 3)->y;
    presenter.addToken(kHero, token);
  }

  // Headless differs in two pointers alone: the effects and the toolkit are null. Tweens, timers
  // and sounds stay, which is how a look can keep its time without drawing. Cues are recorded with
  // the clock's time instead of being played.
  battle::DisplayContext context(bool headless) {
    return {.assets = assets,
            .tweens = runtime.tweens(),
            .timers = runtime.timers(),
            .cosmetic = cosmetic,
            .effects = headless ? nullptr : &effects,
            .playCue = [this](const std::string& cue) { cues.push_back({cue, runtime.now()}); },
            .screen = runtime.screenBounds(),
            .ui = headless ? nullptr : &ui,
            .cellCentre = [this](Cell c) { return view.cellCentre(c.x, c.y); }};
  }
  // Also runs while the rig is still being built, to initialise the token member, so it may use
  // just what is declared above that member: assets, runtime and cosmetic.
  UnitToken& makeToken() {
    auto& t = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3, .height = 0.7});
    t.render(nullptr, {});
    return t;
  }
  // Children of the stage that are plain groups other than the grid, the layer and tokens:
  // the pop-ups.
  int popups() {
    int n = 0;
    for (std::size_t k = 0; k < runtime.stage().numChildren(); ++k) {
      const platform::DisplayObject& child = runtime.stage().child(k);
      // The exclusions have to come before the group test, or the layer and the grid would be
      // counted as pop-ups themselves.
      if (&child == &layer || &child == &view.view() || dynamic_cast<const UnitToken*>(&child)) continue;
      if (dynamic_cast<const platform::Group*>(&child)) ++n;
    }
    return n;
  }
  int shields() {
    int n = 0;
    for (std::size_t k = 0; k < runtime.stage().numChildren(); ++k) {
      if (dynamic_cast<const ui::Shield*>(&runtime.stage().child(k))) ++n;
    }
    return n;
  }
  // The length comes from the sheet's own frame count, so the expected time follows the asset and
  // is not a fixed number: one pass at this speed, times the loops.
  double passes(int sheet, double speed, int loops) const {
    return fx_sheets::passTimeMs(
               fx_sheets::testing::sheet("fx" + std::to_string(sheet))->frameCount(), speed) *
           loops;
  }

  struct Cue {
    std::string name;
    double at;
  };
  platform::testing::LogCapture quiet{"nothing"};  // the placeholders' WARN lines stay out
  dorvex::NullAudio audio;
  platform::device::DesktopAlerts alerts{runtime};
  Random random{7};
  GameKeys keys{runtime.events()};
  ui::Ui ui{ui::Services{runtime, assets, alerts, random, audio, keys}};
  Random cosmetic{3};
  std::unique_ptr<GridModel> grid = createGrid(9, 5, {});
  battle::GridView view{*grid, assets, runtime.tweens(), runtime.stage()};
  // The stage holds the token and this is just a reference to it, declared after everything
  // makeToken needs.
  UnitToken& token = makeToken();
  std::vector<Cue> cues;
  battle::DisplayPresenter presenter;
};

battle::SkillEffectCue twice(const std::string& sheet) {
  battle::SkillEffectCue cue;
  cue.sheet = sheet;
  cue.loops = 2;
  return cue;
}

TEST(DisplayPresenterLooks, EachLookCompletesOnceAtItsTimeWithNothingLeftOfIt) {
  struct Case {
    const char* name;
    bool headless;
    std::function<void(LooksRig&, Completion)> call;
    // A function, because the skill sheet's time can be worked out only once a rig with its sheets
    // exists.
    std::function<double(const LooksRig&)> atMs;
    double lateFrames;  // how many frames the look's own end may come after its time
  };
  // Shown for 100 ms after a delay of 32, so the flash is over at 132.
  const battle::FlashCue bomb{100, "white", 32, "playBomb"};
  // The expected times add up the parts of each look: 75 in and 150 out make 225. A headless skill
  // sheet takes a single frame, whatever its loops, while a headless pop-up or flash keeps its
  // full time. For a unit that is gone the completion comes at 0, as there is nothing to wait for.
  const Case cases[] = {
      {"lunge", false, [](LooksRig& r, Completion d) { r.presenter.lunge(kHero, Cell{3, 3}, d); },
       [](const LooksRig&) { return battle::kLungeOutMs + battle::kLungeBackMs; }, 1},
      {"item pop-up", false, [](LooksRig& r, Completion d) { r.presenter.itemPopup(1, d); },
       [](const LooksRig&) { return battle::kItemPopupMs; }, 5},
      {"item pop-up headless", true, [](LooksRig& r, Completion d) { r.presenter.itemPopup(1, d); },
       [](const LooksRig&) { return battle::kItemPopupMs; }, 1},
      {"screen flash after its delay", false,
       [bomb](LooksRig& r, Completion d) { r.presenter.screenFlash(bomb, d); },
       [](const LooksRig&) { return 132.0; }, 1},
      {"screen flash headless", true,
       [bomb](LooksRig& r, Completion d) { r.presenter.screenFlash(bomb, d); },
       [](const LooksRig&) { return 132.0; }, 1},
      {"fade in and out", false,
       [](LooksRig& r, Completion d) { r.presenter.fadeInOut("cyan", 75, 150, d); },
       [](const LooksRig&) { return 225.0; }, 1},
      {"skill sheet played twice", false,
       [](LooksRig& r, Completion d) { r.presenter.playSkillEffect(kHero, twice("7"), d); },
       [](const LooksRig& r) { return r.passes(7, 1, 2); }, 1},
      {"skill sheet headless", true,
       [](LooksRig& r, Completion d) { r.presenter.playSkillEffect(kHero, twice("7"), d); },
       [](const LooksRig&) { return kFrame; }, 1},
      {"a gone unit's lunge", false,
       [](LooksRig& r, Completion d) { r.presenter.lunge(kGone, Cell{3, 3}, d); },
       [](const LooksRig&) { return 0.0; }, 0},
      {"a gone unit's skill sheet", false,
       [](LooksRig& r, Completion d) { r.presenter.playSkillEffect(kGone, twice("7"), d); },
       [](const LooksRig&) { return 0.0; }, 0},
  };
  for (const Case& c : cases) {
    LooksRig rig(c.headless);
    // Noted before the call, since a look may alter the token at once.
    const double startX = rig.token.x, startY = rig.token.y;
    const std::size_t tokenParts = rig.token.numChildren();
    std::vector<double> at;
    bool itemShown = false, itemGoneAtEnd = false, tokenBackAtEnd = false, sheetGoneAtEnd = false;
    // The state is read inside the completion, because that is the moment the battle goes on;
    // anything left over then would be missed by a look at the stage later. For a gone unit this
    // may run before the call returns, so all it writes to is declared above.
    c.call(rig, [&] {
      at.push_back(rig.runtime.now());
      itemGoneAtEnd = rig.popups() == 0 && !rig.ui.isShowShield(ui::kDefaultShield);
      tokenBackAtEnd = rig.token.x == startX && rig.token.y == startY;
      sheetGoneAtEnd = rig.token.numChildren() == tokenParts;
    });
    // At 600 ms the drawn item pop-up is still open with its shield behind it, and no other row
    // has one.
    rig.runtime.advance(600);
    itemShown = rig.popups() == 1 && rig.ui.isShowShield(ui::kDefaultShield);
    rig.runtime.advance(2000);
    // Checked before the first entry is read, and after 2600 ms in all, so a late second
    // completion would be counted too.
    ASSERT_EQ(at.size(), 1u) << c.name;
    const double expected = c.atMs(rig);
    // Never early, and late by no more than the row's frames: the pop-up's 5 frames are about 167
    // ms. The tiny margins absorb rounding in the clock's sums.
    EXPECT_GE(at[0], expected - 1e-6) << c.name;
    EXPECT_LE(at[0], expected + (c.lateFrames + 1e-6) * kFrame) << c.name;
    EXPECT_TRUE(tokenBackAtEnd) << c.name;
    EXPECT_TRUE(sheetGoneAtEnd) << c.name;
    EXPECT_TRUE(itemGoneAtEnd) << c.name;
    // Made into a string because comparing two char pointers would compare addresses.
    EXPECT_EQ(itemShown, std::string(c.name) == "item pop-up") << c.name;
    EXPECT_EQ(rig.shields(), 0) << c.name;  // every flash and shield has faded away
  }
}

TEST(DisplayPresenterLooks, TheLungeDartsHalfWayToTheCellCentreAndSpringsBack) {
  LooksRig rig;
  const platform::Point from{rig.token.x, rig.token.y};
  const platform::Point cell = *rig.view.cellCentre(3, 4);
  // The empty completion also checks that a look can be started with nobody waiting for it.
  rig.presenter.lunge(kHero, Cell{3, 4}, {});
  // The first frame after the dart: at its end, the way back a few milliseconds in.
  rig.runtime.advance(battle::kLungeOutMs + kFrame / 2);
  const platform::Point half{(from.x + cell.x) / 2, (from.y + cell.y) / 2};
  // The way back has already begun in this frame, so the token may be off the half-way point by up
  // to 15 percent of the distance it darted.
  EXPECT_NEAR(rig.token.x, half.x, 0.15 * std::abs(half.x - from.x) + 1e-6);
  EXPECT_NEAR(rig.token.y, half.y, 0.15 * std::abs(half.y - from.y) + 1e-6);
  // The tolerance above shrinks with the distance; this makes sure that there was a real movement
  // to measure.
  EXPECT_GT(std::abs(half.x - from.x), 10);
  // The overshooting ease carries it past its start on the way back.
  bool overshot = false;
  // The lunge went to the right, so overshooting on the return means an x smaller than the start.
  // Eight frames cover about 267 ms, and each is looked at because the overshoot is brief.
  for (int k = 0; k < 8; ++k) {
    rig.runtime.stepFrames(1);
    if (rig.token.x < from.x - 1e-6) overshot = true;
  }
  EXPECT_TRUE(overshot);
  rig.runtime.advance(500);
  // The overshoot must leave no offset behind, or repeated lunges would make the unit drift off
  // its cell.
  EXPECT_DOUBLE_EQ(rig.token.x, from.x);
  EXPECT_DOUBLE_EQ(rig.token.y, from.y);
}

TEST(DisplayPresenterLooks, AGlideThatTakesTheTokenOverKeepsIt) {
  LooksRig rig;
  int done = 0;
  rig.presenter.lunge(kHero, Cell{3, 3}, [&] { ++done; });
  rig.runtime.advance(100);
  // Cancelling removes the lunge's tweens in mid-flight. Its completion must not hang on them, or
  // the battle would wait for ever, and its end must not put the token back at its old place, as
  // the glide now owns the position.
  rig.runtime.tweens().cancel(rig.token);  // as the glide to a snap point does
  rig.runtime.tweens().to(rig.token, {{platform::Property::X, 400}}, {.time = 300});
  rig.runtime.advance(1000);
  EXPECT_EQ(done, 1);
  EXPECT_DOUBLE_EQ(rig.token.x, 400);
}

TEST(DisplayPresenterLooks, ALookSweptAwayStillCompletesOnceAtItsTime) {
  struct Case {
    const char* name;
    std::function<void(LooksRig&, Completion)> call;
    std::function<void(LooksRig&)> sweep;
    double atMs;
  };
  const auto sweepPopups = [](LooksRig& r) {
    // Goes from the last child down, since removing one shifts those after it. The test comes
    // before the decrement, so three children give 2, 1 and 0, and the unsigned index never wraps
    // inside the loop.
    for (std::size_t k = r.runtime.stage().numChildren(); k-- > 0;) {
      platform::DisplayObject& child = r.runtime.stage().child(k);
      // The same exclusions as in popups(), so that the sweep takes away just what that function
      // counts.
      if (&child == &r.layer || &child == &r.view.view() || dynamic_cast<UnitToken*>(&child)) continue;
      if (dynamic_cast<platform::Group*>(&child)) child.removeSelf();
    }
  };
  const Case cases[] = {
      {"item pop-up", [](LooksRig& r, Completion d) { r.presenter.itemPopup(1, d); }, sweepPopups,
       battle::kItemPopupMs},
      {"lunge", [](LooksRig& r, Completion d) { r.presenter.lunge(kHero, Cell{3, 3}, d); },
       [](LooksRig& r) { r.token.removeSelf(); }, battle::kLungeOutMs + battle::kLungeBackMs},
  };
  for (const Case& c : cases) {
    LooksRig rig;
    std::vector<double> at;
    c.call(rig, [&] { at.push_back(rig.runtime.now()); });
    // After 40 ms both looks have begun and neither is finished, so the sweep hits them in the
    // middle.
    rig.runtime.advance(40);
    c.sweep(rig);
    rig.runtime.advance(3000);
    ASSERT_EQ(at.size(), 1u) << c.name;
    // Losing its object may neither hurry the look nor hold it up: the same time applies, with one
    // frame's grace.
    EXPECT_GE(at[0], c.atMs - 1e-6) << c.name;
    EXPECT_LE(at[0], c.atMs + kFrame + 1e-6) << c.name;
  }
}

// A battle screen left while a look is still timed takes its presenter with it: what the
// look's completion would reach (the battle's unit services) is gone too, so it never runs.
TEST(DisplayPresenterLooks, ALookOfAPresenterThatIsGoneNeverCompletes) {
  struct Case {
    const char* name;
    std::function<void(battle::DisplayPresenter&, Completion)> call;
  };
  const Case cases[] = {
      {"floating message",
       [](battle::DisplayPresenter& p, Completion d) { p.displayMessage(kHero, {"FOCUS", "green"}, d); }},
      {"item pop-up", [](battle::DisplayPresenter& p, Completion d) { p.itemPopup(1, d); }},
  };
  for (const Case& c : cases) {
    LooksRig rig;
    // A presenter of its own, so that it can be destroyed while the rig's stage, timers and tweens
    // live on. Tokens are registered with each presenter, so the hero is added again.
    auto gone = std::make_unique<battle::DisplayPresenter>(rig.context(false), rig.layer);
    gone->addToken(kHero, rig.token);
    int runs = 0;
    c.call(*gone, [&runs] { ++runs; });
    rig.runtime.advance(40);
    // Both looks are still being timed here. The timers outlive the presenter, so the pending
    // completion has to be dropped with it; the 5 seconds that follow would bring it out
    // otherwise.
    gone.reset();
    rig.runtime.advance(5000);
    EXPECT_EQ(runs, 0) << c.name;
  }
}

TEST(DisplayPresenterLooks, AFlashShowsItsColourAndItsSoundAfterItsDelay) {
  LooksRig rig;
  rig.presenter.screenFlash({100, "red", 32, "playBomb"}, {});
  // Still 12 ms before the delay is over: neither colour nor sound may have come.
  rig.runtime.advance(20);
  EXPECT_EQ(rig.shields(), 0);
  EXPECT_TRUE(rig.cues.empty());
  // At 80 ms the delay of 32 has passed and the flash, which ends at 132, is still on the stage.
  rig.runtime.advance(60);
  ASSERT_EQ(rig.shields(), 1);
  ASSERT_EQ(rig.cues.size(), 1u);
  EXPECT_EQ(rig.cues[0].name, "playBomb");
  // The sound can start no sooner than the delay and falls on the first frame after it, so it
  // comes within one frame of 32 ms.
  EXPECT_GE(rig.cues[0].at, 32 - 1e-6);
  EXPECT_LT(rig.cues[0].at, 32 + kFrame);
  for (std::size_t k = 0; k < rig.runtime.stage().numChildren(); ++k) {
    if (auto* shield = dynamic_cast<ui::Shield*>(&rig.runtime.stage().child(k))) {
      EXPECT_EQ(shield->fillColor(), hexColor(colors::red));
    }
  }
}

TEST(DisplayPresenterLooks, ASkillSheetStandsWhereItsCueSays) {
  LooksRig rig;
  battle::SkillEffectCue behind;
  behind.sheet = "22";
  behind.color = "red";
  behind.scaleX = -0.75;
  behind.anchorY = 0.8;
  behind.offsetX = 12;
  behind.offsetY = -50;
  behind.rotation = 25;
  behind.alpha = 0.5;
  behind.behind = true;
  behind.blendMode = "add";
  rig.presenter.playSkillEffect(kHero, behind, {});
  // A sheet marked as behind goes between the shadow and the unit's sprite, so it is looked up as
  // the child right after the shadow. The next check confirms that it lies under the sprite.
  auto& shown = static_cast<platform::Sprite&>(rig.token.child(rig.token.indexOf(*rig.token.shadow()) + 1));
  EXPECT_LT(rig.token.indexOf(shown), rig.token.indexOf(*rig.token.sprite()));
  EXPECT_EQ(shown.fillColor(), hexColor(colors::red));
  EXPECT_DOUBLE_EQ(shown.xScale, -0.75);
  EXPECT_DOUBLE_EQ(shown.anchorY, 0.8);
  EXPECT_DOUBLE_EQ(shown.x, 12);
  EXPECT_DOUBLE_EQ(shown.y, -50);
  EXPECT_DOUBLE_EQ(shown.rotation, 25);
  EXPECT_DOUBLE_EQ(shown.alpha, 0.5);
  EXPECT_EQ(shown.blendMode, platform::BlendMode::Add);

  // An empty cue falls back on the default sheet and the screen blend, and is added as the token's
  // last child, above the sprite.
  rig.presenter.playSkillEffect(kHero, battle::SkillEffectCue{}, {});  // the default sheet, on top
  auto& top = static_cast<platform::Sprite&>(rig.token.child(rig.token.numChildren() - 1));
  EXPECT_EQ(top.blendMode, platform::BlendMode::Screen);
  EXPECT_EQ(top.frameCount(),
            fx_sheets::testing::sheet("fx" + std::to_string(battle::kDefaultEffectSheet))->frameCount());
}

TEST(DisplayPresenterLooks, AnEffectAndADartTakeTheBlendOpacityAndAnchorsOfTheirCue) {
  LooksRig rig;
  battle::EffectCue veil;
  veil.effect = 67;
  veil.color = "purpleDark";
  veil.anchorX = 0.65;
  veil.anchorY = 0.9;
  veil.alpha = 0.7;
  veil.blendMode = "normal";
  rig.presenter.displayEffect(kHero, veil, {});
  // The newest effect is the token's last child, which is why each one is fetched before the next
  // is started.
  auto& shown = static_cast<platform::Sprite&>(rig.token.child(rig.token.numChildren() - 1));
  EXPECT_EQ(shown.blendMode, platform::BlendMode::Normal);
  EXPECT_DOUBLE_EQ(shown.alpha, 0.7);
  EXPECT_DOUBLE_EQ(shown.anchorX, 0.65);
  EXPECT_DOUBLE_EQ(shown.anchorY, 0.9);

  battle::EffectCue plain;
  plain.effect = 3;
  // With nothing set in the cue, the effect keeps the blend and full opacity it has by itself.
  rig.presenter.displayEffect(kHero, plain, {});
  auto& lit = static_cast<platform::Sprite&>(rig.token.child(rig.token.numChildren() - 1));
  EXPECT_EQ(lit.blendMode, platform::BlendMode::Screen);  // the library's own
  EXPECT_DOUBLE_EQ(lit.alpha, 1);

  constexpr int kOther = 5;
  // A dart needs two registered tokens at different places, so a second one stands 100 to the
  // right of the hero.
  UnitToken& other = rig.makeToken();
  other.x = rig.token.x + 100;
  rig.presenter.addToken(kOther, other);
  const struct {
    const char* blend;
    // An empty blend name is not an error: the dart is then drawn with the additive blend.
    platform::BlendMode drawn;
  } darts[] = {{"multiply", platform::BlendMode::Multiply}, {"", platform::BlendMode::Add}};
  for (const auto& dart : darts) {
    rig.presenter.displayProjectile(kHero, kOther,
                                    battle::ProjectileCue{.color = "black", .ms = 200,
                                                          .blendMode = dart.blend},
                                    {});
    // Darts are drawn on the presenter's layer, not on a token. The first may still be in flight
    // when the second starts, so the last child is the one to look at.
    ASSERT_GT(rig.layer.numChildren(), 0u);
    EXPECT_EQ(rig.layer.child(rig.layer.numChildren() - 1).blendMode, dart.drawn) << dart.blend;
  }
}

// A knocked-out unit's count and a leaving unit's farewell: the toolkit's bubble at the
// screen's centre, gone by the time the caller goes on.
TEST(DisplayPresenterLooks, TheBubbleTextPopsUpAtTheScreenCentreAndIsDoneOnceItHasGone) {
  for (const bool headless : {false, true}) {
    LooksRig rig(headless);
    std::vector<double> at;
    // Starts at full opacity, so the check at the end cannot pass unless the completion has
    // written a value.
    double alphaAtEnd = 1;
    rig.presenter.bubbleText(kHero, "revive in 2 turns", [&] {
      at.push_back(rig.runtime.now());
      // The bubble may already have been removed when the completion runs; that counts as fully
      // faded.
      alphaAtEnd = rig.layer.numChildren() > 0 ? rig.layer.child(0).alpha : 0;
    });
    rig.runtime.advance(700);  // faded in and holding
    // Headless draws no bubble, yet the completion below is still due at 1500 ms, so a battle runs
    // at the same pace either way.
    if (headless) {
      EXPECT_EQ(rig.layer.numChildren(), 0u);
    } else {
      ASSERT_EQ(rig.layer.numChildren(), 1u);
      auto* bubble = dynamic_cast<ui::BubbleText*>(&rig.layer.child(0));
      ASSERT_NE(bubble, nullptr);
      EXPECT_EQ(bubble->text().text(), "revive in 2 turns");
      const platform::Bounds screen = rig.runtime.screenBounds();
      EXPECT_DOUBLE_EQ(bubble->x, (screen.xMin + screen.xMax) / 2);
      EXPECT_DOUBLE_EQ(bubble->y, (screen.yMin + screen.yMax) / 2);
      EXPECT_DOUBLE_EQ(bubble->alpha, 1);
    }
    rig.runtime.advance(3000);
    ASSERT_EQ(at.size(), 1u) << headless;
    EXPECT_GE(at[0], 1500 - 1e-6) << headless;
    EXPECT_LE(at[0], 1500 + kFrame + 1e-6) << headless;
    EXPECT_EQ(rig.layer.numChildren(), 0u) << headless;
    EXPECT_LT(alphaAtEnd, 0.15) << headless;  // faded out, its last frame at most to come
  }
}

// Unlike a message or a pop-up, whose completion is dropped with the presenter, a delayed sheet
// still reports its end when the presenter has gone. A caller waiting for it therefore goes on.
TEST(DisplayPresenterLooks, ADelayedSheetOutlivingThePresenterStillCompletesOnce) {
  LooksRig rig;
  auto presenter = std::make_unique<battle::DisplayPresenter>(rig.context(false), rig.layer);
  presenter->addToken(kHero, rig.token);
  battle::SheetCue sheet;
  sheet.sheet = "7";
  sheet.delayMs = 100;
  // Counted before the sheet is asked for, so that a part added too early would be noticed as
  // well.
  const std::size_t tokenParts = rig.token.numChildren();
  int done = 0;
  presenter->addSheet(kHero, sheet, [&] { ++done; });
  // Gone before the 100 ms delay is over, so the step that would start the sheet runs without a
  // presenter.
  presenter.reset();
  // Past the delay by 50 ms: a sheet started in spite of this would now be a child of the token.
  rig.runtime.advance(150);
  EXPECT_EQ(rig.token.numChildren(), tokenParts);  // nothing started by a presenter gone
  // Long enough for the sheet's own time as well, so that a second completion would raise the
  // count above 1.
  rig.runtime.advance(2000);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vostrel::testing
