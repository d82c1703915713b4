// Effect sheets over a unit: where they stand, when they complete (once, on the sheet's own time,
// even when the unit goes first), the power-up's two beams and the shield's tinted outline.
#include <gtest/gtest.h>

#include <vector>

#include <functional>

#include "battle/view/display_presenter.hpp"
#include "battle/view/floating_text.hpp"
#include "battle/view/unit_effects.hpp"
#include "core/colors.hpp"
#include "fx/sheets/sheet_info.hpp"
#include "test_fx_effects_rig.hpp"

namespace vostrel::testing {
namespace {

using battle::UnitToken;

// One frame in milliseconds at 60 per second. Completions land on frame boundaries, so times are
// compared with a margin of two frames.
constexpr double kFrame = 1000.0 / 60;

// Members are initialised in the order written, and that order matters: makeToken uses cosmetic,
// so cosmetic has to come before token.
struct EffectRig : fx::testing::EffectsRig {
  Random cosmetic{3};
  UnitToken& token = makeToken();
  battle::EffectStage stage{.effects = &effects, .timers = runtime.timers(), .floating = layer};

  // The runtime's stage owns the token and the rig keeps a reference. It is rendered here because
  // the tests look up its shadow, sprite and outline among its children; the position 120, 200 is
  // the base for floating effects.
  UnitToken& makeToken() {
    auto& t = runtime.stage().add<UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3, .height = 0.7});
    t.render(nullptr, {});
    t.x = 120;
    t.y = 200;
    return t;
  }
  // The time a sheet needs for the given loops, worked out from its real frame count, so the tests
  // hold no fixed durations.
  double passes(int sheet, double speed, int loops) {
    return fx_sheets::passTimeMs(fx_sheets::testing::sheet("fx" + std::to_string(sheet))->frameCount(), speed) *
           loops;
  }
};

TEST(FloatingTextEffects, AnEffectCompletesOnceWhenItsPassesArePlayedAndIsGone) {
  struct Case {
    int sheet, loops;
    double speed;
    bool removeUnit;
  };
  // Covers one and several loops, double speed, backwards play with speed -1, and a unit that is
  // removed halfway.
  const Case cases[] = {{2, 1, 1, false}, {7, 2, 1, false}, {7, 1, 2, false}, {7, 1, -1, false},
                        {2, 2, 1, true}};
  for (const Case& c : cases) {
    // A new rig starts its clock at 0, so the recorded time can be compared directly with the
    // sheet's length.
    EffectRig rig;
    std::vector<double> doneAt;
    platform::Sprite* sprite = battle::displayUnitEffect(
        rig.stage, rig.token, {.id = c.sheet, .loops = c.loops, .speed = c.speed},
        [&] { doneAt.push_back(rig.runtime.now()); });
    ASSERT_NE(sprite, nullptr);
    const double expected = rig.passes(c.sheet, c.speed, c.loops);
    // The token leaves at half time, but the completion is still due at the sheet's full length: a
    // caller waiting on the effect hears from it even if the unit goes.
    if (c.removeUnit) {
      rig.runtime.advance(expected / 2);
      rig.token.removeSelf();
    }
    rig.runtime.advance(expected + 1000);
    ASSERT_EQ(doneAt.size(), 1u) << c.sheet << " " << c.loops << " " << c.speed;
    EXPECT_NEAR(doneAt[0], expected, 2 * kFrame) << c.sheet << " " << c.loops << " " << c.speed;
    // With the effect gone, the focus icon is the topmost child again. This reads the token's
    // children, so it is skipped where the token was removed.
    if (!c.removeUnit) {
      EXPECT_EQ(rig.token.numChildren(), rig.token.indexOf(*rig.token.focusIcon()) + 1);
    }
  }
}

// Zero loops means no end, so the completion is not called. Code that waits for an effect must
// pass a loop count.
TEST(FloatingTextEffects, AnEndlessEffectNeverCompletes) {
  EffectRig rig;
  int done = 0;
  platform::Sprite* sprite =
      battle::displayUnitEffect(rig.stage, rig.token, {.id = 41, .loops = 0}, [&] { ++done; });
  rig.runtime.advance(20000);
  EXPECT_EQ(done, 0);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(&rig.token.child(rig.token.numChildren() - 1), sprite);  // still shown, on top
}

TEST(FloatingTextEffects, EffectsStandBehindOnTopOrFloatOutside) {
  EffectRig rig;
  auto* behind = battle::displayUnitEffect(rig.stage, rig.token, {.behind = true}, {});
  // Behind means directly above the shadow and still below the unit's picture; by default an
  // effect becomes the last child, on top.
  EXPECT_EQ(rig.token.indexOf(*behind), rig.token.indexOf(*rig.token.shadow()) + 1);
  EXPECT_LT(rig.token.indexOf(*behind), rig.token.indexOf(*rig.token.sprite()));
  auto* top = battle::displayUnitEffect(rig.stage, rig.token,
                                        {.color = ColorValue(colors::red), .xScale = -1}, {});
  EXPECT_EQ(&rig.token.child(rig.token.numChildren() - 1), top);
  EXPECT_EQ(top->fillColor(), hexColor(colors::red));
  EXPECT_EQ(top->blendMode, platform::BlendMode::Screen);
  EXPECT_DOUBLE_EQ(top->xScale, -1);
  auto* floating = battle::displayUnitEffect(rig.stage, rig.token,
                                             {.floating = true, .x = 5, .y = -10}, {});
  EXPECT_EQ(floating->parent(), &rig.layer);
  // A floating effect is a child of the layer and not of the token, so its offset is added to the
  // token's position: 120 + 5 and 200 - 10.
  EXPECT_DOUBLE_EQ(floating->x, 125);
  EXPECT_DOUBLE_EQ(floating->y, 190);
}

TEST(FloatingTextEffects, WithoutTheLibraryOrTheSheetNothingShowsAndItCompletesNextFrame) {
  EffectRig rig;
  // Leaving effects unset stands for running without the sheet library.
  battle::EffectStage headless{.timers = rig.runtime.timers(), .floating = rig.layer};
  int done = 0;
  EXPECT_EQ(battle::displayUnitEffect(headless, rig.token, {}, [&] { ++done; }), nullptr);
  EXPECT_EQ(battle::displayUnitEffect(rig.stage, rig.token, {.id = "noSuchSheet"}, [&] { ++done; }),
            nullptr);
  // Although nothing is shown, the completion waits for the next frame and does not run inside the
  // call, so callers see the same order as with a real effect. Both pending completions run in
  // that single frame.
  EXPECT_EQ(done, 0);
  rig.runtime.stepFrames(1);
  EXPECT_EQ(done, 2);
}

TEST(FloatingTextEffects, ThePowerUpsSecondBeamEndsIt) {
  EffectRig rig;
  std::vector<double> doneAt;
  const std::size_t before = rig.token.numChildren();
  // The first beam is added at once and the second after kPowerUpSecondBeamMs. The completion
  // belongs to the second, so the total is that delay plus two passes of sheet 39.
  battle::renderPowerUp(rig.stage, rig.token, colors::yellow, [&] { doneAt.push_back(rig.runtime.now()); });
  ASSERT_EQ(rig.token.numChildren(), before + 1);
  auto& first = static_cast<platform::Sprite&>(rig.token.child(before));
  EXPECT_DOUBLE_EQ(first.yScale, -0.6);
  EXPECT_DOUBLE_EQ(first.xScale, 0.25);
  EXPECT_EQ(first.fillColor(), hexColor(colors::yellow));
  // One frame more than the delay, so that the timer has fired before the second beam is looked
  // for.
  rig.runtime.advance(battle::kPowerUpSecondBeamMs + kFrame);
  ASSERT_EQ(rig.token.numChildren(), before + 2);
  EXPECT_DOUBLE_EQ(rig.token.child(before + 1).yScale, -0.7);
  rig.runtime.advance(5000);
  ASSERT_EQ(doneAt.size(), 1u);
  EXPECT_NEAR(doneAt[0], battle::kPowerUpSecondBeamMs + rig.passes(39, 1, 2), 2 * kFrame);
  // Both beams have removed themselves; the child count is back where it started.
  EXPECT_EQ(rig.token.numChildren(), before);
}

TEST(FloatingTextEffects, TheShieldTintsTheOutlineUntilItEnds) {
  EffectRig rig;
  int done = 0;
  battle::displayShield(rig.stage, rig.token, colors::boostBlue, [&] { ++done; });
  // The outline takes the shield's colour for as long as the sheet plays and returns to black when
  // it completes.
  EXPECT_EQ(rig.token.outline()->fillColor(), hexColor(colors::boostBlue));
  auto& shield = static_cast<platform::Sprite&>(rig.token.child(rig.token.numChildren() - 1));
  // The vertical scale is the mean of 0.3 and the unit's height. The rig's unit is 0.7 high, which
  // gives 0.5, so a taller unit gets a taller shield.
  EXPECT_DOUBLE_EQ(shield.yScale, (0.3 + 0.7) / 2);
  EXPECT_DOUBLE_EQ(shield.anchorY, 0.8);
  rig.runtime.advance(rig.passes(38, 1, 1) + 3 * kFrame);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.token.outline()->fillColor(), hexColor(colors::black));
  // Waiting on shows that the completion does not run a second time.
  rig.runtime.advance(2000);
  EXPECT_EQ(done, 1);
}

// Counts the object itself as well as its descendants, walking down through groups, so a sheet
// nested inside another group is found too.
int spritesIn(const platform::DisplayObject& from) {
  int n = dynamic_cast<const platform::Sprite*>(&from) ? 1 : 0;
  if (const auto* group = dynamic_cast<const platform::Group*>(&from)) {
    for (std::size_t k = 0; k < group->numChildren(); ++k) n += spritesIn(group->child(k));
  }
  return n;
}

TEST(FloatingTextEffects, TheBossAuraLoopsBehindAndInFrontOfThePicture) {
  EffectRig rig;
  auto& boss = rig.runtime.stage().add<UnitToken>(
      battle::UnitTokenContext{.assets = rig.assets, .tweens = rig.runtime.tweens(),
                               .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic,
                               .effects = &rig.effects},
      battle::UnitLooks{.charId = 40, .visualId = 40, .isBoss = true, .scale = 1.1});
  boss.render(nullptr, {});
  // The indexes below depend on the order of the list: the first two entries stand behind the
  // picture and the third in front of it. The size is asserted first because those entries are
  // read without a further check.
  ASSERT_EQ(boss.aura().size(), 4u);
  const std::size_t picture = boss.indexOf(*boss.sprite());
  EXPECT_LT(boss.indexOf(*boss.aura()[0]), picture);
  EXPECT_LT(boss.indexOf(*boss.aura()[1]), picture);
  EXPECT_GT(boss.indexOf(*boss.aura()[2]), picture);
  EXPECT_DOUBLE_EQ(boss.aura()[3]->alpha, 0.33);
  EXPECT_DOUBLE_EQ(boss.aura()[1]->xScale, -1);
  rig.runtime.advance(20000);
  // After 20 seconds the count still equals the aura's four sheets, so none has ended and none was
  // started twice.
  EXPECT_EQ(spritesIn(boss), 4);  // they loop until the unit goes
}

TEST(FloatingTextEffects, ATextBubbleGlowsOnceAndANumberDoesNot) {
  struct Case {
    battle::FloatingValue value;
    int glows;
  };
  // The glow is not decided by type alone: "miss" and "KO" are both text, yet KO gets none, the
  // same as a number.
  for (const Case& c : {Case{std::string("miss"), 1}, Case{std::string("KO"), 0}, Case{12.0, 0}}) {
    EffectRig rig;
    // Counted before the change, so sprites the token already has do not affect the result.
    const int before = spritesIn(rig.token);
    battle::displayCharacterChange({.assets = rig.assets, .tweens = rig.runtime.tweens(),
                                    .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic,
                                    .effects = &rig.effects},
                                   &rig.token, c.value, {});
    EXPECT_EQ(spritesIn(rig.token) - before, c.glows) << battle::floatingText(c.value);
    rig.runtime.advance(rig.passes(49, 1, 1) + 100);
    EXPECT_EQ(spritesIn(rig.token), before) << battle::floatingText(c.value);  // played once, gone
  }
}

TEST(FloatingTextEffects, ThePresenterPlaysTheUnitsSheetsThroughTheLibrary) {
  using Call = std::function<void(battle::DisplayPresenter&, Completion)>;
  // The expected time is a function and not a number because it needs a rig to ask for the sheet's
  // length, and each case makes its own.
  struct Case {
    const char* name;
    Call call;
    std::function<double(EffectRig&)> ms;
  };
  const Case cases[] = {
      {"an effect",
       [](auto& p, Completion d) {
         battle::EffectCue effect;
         effect.effect = 7;
         effect.color = "red";
         p.displayEffect(1, effect, d);
       },
       [](EffectRig& r) { return r.passes(7, 1, 1); }},
      {"a sheet twice after a delay",
       [](auto& p, Completion d) {
         battle::SheetCue sheet;
         sheet.sheet = "7";
         sheet.loops = 2;
         sheet.delayMs = 100;
         p.addSheet(1, sheet, d);
       },
       [](EffectRig& r) { return 100 + r.passes(7, 1, 2); }},
      {"a sheet at double speed",
       [](auto& p, Completion d) {
         battle::SheetPlay sheet;
         sheet.sheet = "7";
         sheet.speed = 2;
         p.playSheet(1, sheet, d);
       },
       [](EffectRig& r) { return r.passes(7, 2, 1); }},
      {"the power-up", [](auto& p, Completion d) { p.renderPowerUp(1, battle::PowerUpCue{"pink"}, d); },
       [](EffectRig& r) { return battle::kPowerUpSecondBeamMs + r.passes(39, 1, 2); }},
      {"the shield", [](auto& p, Completion d) { p.displayShield(1, colors::boostBlue, d); },
       [](EffectRig& r) { return r.passes(38, 1, 1); }},
  };
  for (const Case& c : cases) {
    EffectRig rig;
    battle::DisplayPresenter presenter({.assets = rig.assets, .tweens = rig.runtime.tweens(),
                                        .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic,
                                        .effects = &rig.effects},
                                       rig.layer);
    // Cues address units by number, so the token has to be registered under 1 before the first
    // call.
    presenter.addToken(1, rig.token);
    const std::size_t before = rig.token.numChildren();
    std::vector<double> doneAt;
    c.call(presenter, [&] { doneAt.push_back(rig.runtime.now()); });
    rig.runtime.advance(50);
    // After 50 ms the delayed sheet, due at 100 ms, is not on the token yet, so the check that
    // something is showing leaves that case out.
    if (std::string(c.name) != "a sheet twice after a delay") {
      EXPECT_GT(rig.token.numChildren(), before) << c.name;
    }
    // Well past the longest case, which makes a second completion or a leftover sprite show up in
    // the checks that follow.
    rig.runtime.advance(5000);
    ASSERT_EQ(doneAt.size(), 1u) << c.name;
    EXPECT_NEAR(doneAt[0], c.ms(rig), 2 * kFrame) << c.name;
    EXPECT_EQ(rig.token.numChildren(), before) << c.name;
  }
}

}  // namespace
}  // namespace vostrel::testing
