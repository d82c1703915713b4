// The texts and icons over a unit, and when the drawn presenter completes each call: callers
// chain their next step on it, so each completion must come once, at its time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/view/display_presenter.hpp"
#include "battle/view/floating_text.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::DisplayPresenter;
using battle::FloatingTextOptions;

// kGone is never added to the presenter, so calls with it act on a unit that has already left.
constexpr int kHero = 3, kBoss = 4, kGone = 9;

// A presenter with two units on a stage that needs no window. The members are built in the order
// written and the later ones refer to the earlier, so assets, runtime and cosmetic must stay above
// presenter.
struct PresenterRig {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Runtime runtime{platform::testing::logicOnly()};
  // The fixed seed gives the cosmetic choices the same course in each run.
  Random cosmetic{11};
  DisplayPresenter presenter{{.assets = assets, .tweens = runtime.tweens(),
                              .timers = runtime.timers(), .cosmetic = cosmetic},
                             runtime.stage()};
  battle::UnitToken* hero = nullptr;
  battle::UnitToken* boss = nullptr;

  PresenterRig() {
    hero = &addToken(kHero, {.charId = 3, .visualId = 3});
    hero->x = 100;
    hero->y = 200;
    // The boss differs from the hero in its scale of 1.1, which the test of the text's size on
    // screen relies on.
    boss = &addToken(kBoss, {.charId = 40, .visualId = 40, .isBoss = true, .scale = 1.1});
    boss->x = 300;
    boss->xScale = boss->yScale = 1.1;  // as placed
    boss->y = 200;
  }
  // The token lives on the stage and is made known to the presenter by its id, so the returned
  // reference holds only as long as the token stays there.
  battle::UnitToken& addToken(int id, battle::UnitLooks looks) {
    auto& t = runtime.stage().add<battle::UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(),
                                 .timers = runtime.timers(), .cosmetic = cosmetic},
        std::move(looks));
    t.render(nullptr, {});
    presenter.addToken(id, t);
    return t;
  }
  // The texts of the floating group's labels.
  static std::vector<std::string> labels(const platform::Group& group) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < group.numChildren(); ++k) {
      // Other children, such as a bubble, are passed over. The labels keep their child order, with
      // the back one first.
      if (auto* text = dynamic_cast<const platform::Text*>(&group.child(k))) out.push_back(text->text());
    }
    return out;
  }
  // Takes the newest child for the floating group, so it must be called before anything else is
  // added to the token. The cast to a reference throws if that child is no group.
  platform::Group& lastGroup(battle::UnitToken& t) {
    return dynamic_cast<platform::Group&>(t.child(t.numChildren() - 1));
  }
};

// Every completion once, at its time (one frame is 1000 / 60 ms).
TEST(FloatingTextTiming, EachCallCompletesOnceAtItsTime) {
  struct Case {
    const char* name;
    std::function<void(PresenterRig&, Completion)> call;
    // The earliest time at which the completion may come, in milliseconds from the call.
    double atMs;
  };
  const Case cases[] = {
      {"displayDamage", [](PresenterRig& r, Completion d) { r.presenter.displayDamage(kHero, 12, "red", d); }, 950},
      {"displayHeal", [](PresenterRig& r, Completion d) { r.presenter.displayHeal(kHero, 5, d); }, 950},
      {"displayCombo", [](PresenterRig& r, Completion d) { r.presenter.displayCombo(kBoss, 3, "yellow", d); }, 950},
      {"displayMessage", [](PresenterRig& r, Completion d) { r.presenter.displayMessage(kHero, {"miss", "white"}, d); }, 950},
      {"parallel",
       [](PresenterRig& r, Completion d) {
         // A parallel text does not hold the caller up: the completion is due after one frame and
         // not after the usual 950 ms.
         r.presenter.displayText(kHero, 7.0, {.parallel = true, .onComplete = d});
       },
       1000.0 / 60},
      {"displayIcon", [](PresenterRig& r, Completion d) { r.presenter.displayIcon(kHero, {"sleep", "purple"}, d); }, 800},
      {"displayIcon2", [](PresenterRig& r, Completion d) { r.presenter.displayIcon2(kHero, "shield", {}, d); }, 200},
      {"projectile", [](PresenterRig& r, Completion d) { r.presenter.displayProjectile(kHero, kBoss, {.time = 400}, d); }, 550},
      {"pause", [](PresenterRig& r, Completion d) { r.presenter.pause(200, d); }, 200},
      {"knocked-out look", [](PresenterRig& r, Completion d) { r.presenter.setLook(kHero, battle::Look::KnockedOut, d); }, 500},
      {"hidden look", [](PresenterRig& r, Completion d) { r.presenter.setLook(kHero, battle::Look::Hidden, d); }, 1000.0 / 60},
      {"zoomIn", [](PresenterRig& r, Completion d) { r.presenter.zoomIn(Cell{2, 3}, 300, d); }, 300},
      {"a gone unit's text", [](PresenterRig& r, Completion d) { r.presenter.displayDamage(kGone, 4, "red", d); }, 0},
      {"a gone unit's icon", [](PresenterRig& r, Completion d) { r.presenter.displayIcon(kGone, {"sleep", ""}, d); }, 0},
      {"skill banner", [](PresenterRig& r, Completion d) { r.presenter.displayBanner(kHero, {"Encore!", "yellow"}, d); }, 950},
      {"skill projectile", [](PresenterRig& r, Completion d) { r.presenter.displayProjectile(kHero, kBoss, battle::ProjectileCue{.image = "elecBall", .ms = 400}, d); }, 550},
      {"blade dance", [](PresenterRig& r, Completion d) { r.presenter.playBladeDance(kHero, 3, d); }, 1400},
      {"turning icon dismissed",
       [](PresenterRig& r, Completion d) {
         // The icon is dismissed as soon as it is shown, so the 500 ms are those of the dismissal
         // and do not depend on the 600 passed for its turning.
         r.presenter.dismissIcon(r.presenter.showTurningIcon(kHero, "magnet", "blue", 600), d);
       },
       500},
      {"an unknown icon dismissed", [](PresenterRig& r, Completion d) { r.presenter.dismissIcon(77, d); }, 1000.0 / 60},
  };
  for (const Case& c : cases) {
    // The recorded times are compared with atMs directly, so each case needs a clock that starts
    // afresh.
    PresenterRig rig;
    // Each call adds an entry, so a completion that comes twice fails on the size instead of
    // overwriting the first time.
    std::vector<double> at;
    c.call(rig, [&] { at.push_back(rig.runtime.now()); });
    // Runs well past the longest case, 1400 ms, so that a late second completion would be counted
    // too.
    rig.runtime.advance(3000);
    ASSERT_EQ(at.size(), 1u) << c.name;
    // The two checks together allow up to one frame of delay but no early call: 950 is met by
    // anything from 950 to about 966.7 ms.
    EXPECT_NEAR(at[0], c.atMs, 1000.0 / 60 + 1e-6) << c.name;
    EXPECT_GE(at[0], c.atMs - 1e-6) << c.name;
  }
}

TEST(FloatingTextTiming, TheCompletionComesEvenWhenTheTokenGoesFirst) {
  PresenterRig rig;
  int calls = 0;
  rig.presenter.displayDamage(kHero, 12, "red", [&] { ++calls; });
  rig.presenter.displayIcon(kHero, {"sleep", ""}, [&] { ++calls; });
  rig.runtime.advance(100);
  // The token goes at 100 ms, long before the 800 ms of the icon and the 950 ms of the damage
  // text. Both completions must still come, or the steps chained on them would never run.
  rig.presenter.removeToken(kHero, {});
  rig.runtime.advance(2000);
  EXPECT_EQ(calls, 2);
}

TEST(FloatingTextTiming, TheTextIsGoneAndTheOutlineBackAfterItsRun) {
  PresenterRig rig;
  const std::size_t before = rig.hero->numChildren();
  // The empty completion has to be accepted: nobody waits for this text.
  rig.presenter.displayDamage(kHero, 12, "green", {});
  // Partway through the run the outline has the text's colour and the group is the one extra
  // child. After 1800 ms in all, both must be undone.
  rig.runtime.advance(300);
  EXPECT_EQ(rig.hero->outline()->fillColor(), hexColor(colors::green));
  EXPECT_EQ(rig.hero->numChildren(), before + 1);
  rig.runtime.advance(1500);
  EXPECT_EQ(rig.hero->numChildren(), before);
  EXPECT_EQ(rig.hero->outline()->fillColor(), hexColor(colors::black));
}

TEST(FloatingText, ANumberCountsUpToItsCeiling) {
  PresenterRig rig;
  rig.presenter.displayText(kHero, 12.2, {});
  platform::Group& group = rig.lastGroup(*rig.hero);
  // The label is read before any frame has run, and it already shows the ceiling of 12.2. The
  // counting starts with the first frame, which is why the expected list opens with "13" and then
  // goes on from "2".
  std::vector<std::string> shown{PresenterRig::labels(group).at(0)};
  // Fifty frames take about 833 ms, enough to reach the end of the count while the group that is
  // being read still exists.
  for (int frame = 0; frame < 50; ++frame) {
    rig.runtime.stepFrames(1);
    const std::string now = PresenterRig::labels(group).at(0);
    // A number can stand for several frames, so only changes are recorded.
    if (now != shown.back()) shown.push_back(now);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"13", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                             "11", "12", "13"}));
  // The back label has to keep step with the front one.
  EXPECT_EQ(PresenterRig::labels(group), (std::vector<std::string>{"13", "13"}));
}

// The size follows the length of the text: "miss" gets 24, while the eight characters of "Combo
// 10" and the seven digits of 1234567 get 18. A size given by the caller wins, so "Cheers!" has
// 36. Numbers get no bubble however long they are, and neither does "KO".
TEST(FloatingText, SizesAndBubbles) {
  struct Case {
    battle::FloatingValue value;
    FloatingTextOptions options;
    double fontSize;
    bool bubble;
  };
  const Case cases[] = {
      {std::string("Combo 10"), {}, 18, true},
      {std::string("miss"), {}, 24, true},
      {std::string("KO"), {}, 24, false},
      {13.0, {}, 24, false},
      {1234567.0, {}, 18, false},
      {std::string("Cheers!"), {.fontSize = battle::kImportantFontSize}, 36, true},
  };
  for (const Case& c : cases) {
    const std::string text = battle::floatingText(c.value);
    EXPECT_DOUBLE_EQ(battle::floatingFontSize(text, c.options), c.fontSize) << text;
    EXPECT_EQ(battle::showsBubble(c.value), c.bubble) << text;
  }
}

TEST(FloatingText, TheLargeMessageFillsOnlyWhatTheCallerLeftOpen) {
  struct Case {
    const char* name;
    FloatingTextOptions options;
    double fontSize, width;
  };
  const Case cases[] = {
      {"nothing given", {}, 36, 320},
      {"its own size", {.fontSize = 20}, 20, 320},
      {"its own width", {.width = 200}, 36, 200},
      {"both its own", {.fontSize = 50, .width = 90}, 50, 90},
  };
  for (const Case& c : cases) {
    // fillImportant changes its argument in place, so it works on a copy of the constant case.
    FloatingTextOptions options = c.options;
    battle::fillImportant(options);
    EXPECT_EQ(options.fontSize, c.fontSize) << c.name;
    EXPECT_EQ(options.width, c.width) << c.name;
  }
}

TEST(FloatingText, ABannerIsTheLargeMessage) {
  struct Case {
    const char* name;
    std::function<void(PresenterRig&)> call;
    double fontSize, width;
  };
  // At this length an ordinary message falls to size 18, so the banner's 36 can only come from the
  // large message's own settings.
  const battle::TextCue text{"ELECTRIC\nDISCHARGE", "yellow"};
  const Case cases[] = {
      {"skill banner", [&](PresenterRig& r) { r.presenter.displayBanner(kHero, text, {}); }, 36,
       320},
      {"ordinary message", [&](PresenterRig& r) { r.presenter.displayMessage(kHero, text, {}); },
       18, 180},
  };
  for (const Case& c : cases) {
    PresenterRig rig;
    c.call(rig);
    rig.runtime.advance(100);
    const platform::Group& group = rig.lastGroup(*rig.hero);
    // Both labels, back and front, must agree in text, size and width. The count makes sure that
    // the checks in the loop really ran.
    int labels = 0;
    for (std::size_t k = 0; k < group.numChildren(); ++k) {
      const auto* label = dynamic_cast<const platform::Text*>(&group.child(k));
      if (!label) continue;
      ++labels;
      EXPECT_EQ(label->text(), text.text) << c.name;
      EXPECT_DOUBLE_EQ(label->fontSize(), c.fontSize) << c.name;
      EXPECT_DOUBLE_EQ(label->wrapWidth(), c.width) << c.name;
      EXPECT_EQ(label->fillColor().a, 0.8) << c.name;
    }
    EXPECT_EQ(labels, 2) << c.name;
  }
}

TEST(FloatingText, TheBackLabelMixesWithWhiteInADarkBattleAndGreyOtherwise) {
  for (const bool dark : {true, false}) {
    PresenterRig rig;
    // A second presenter over the same hero, because isDark is given when a presenter is built.
    // The rig's own presenter stays idle here, so the newest group on the token comes from this
    // one.
    DisplayPresenter presenter{{.assets = rig.assets, .tweens = rig.runtime.tweens(),
                                .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic,
                                .isDark = [dark] { return dark; }},
                               rig.runtime.stage()};
    presenter.addToken(kHero, *rig.hero);
    presenter.displayMessage(kHero, {"Sleep", "purple"}, {});
    const platform::Group& group = rig.lastGroup(*rig.hero);
    std::vector<platform::Color> fills;
    for (std::size_t k = 0; k < group.numChildren(); ++k) {
      if (auto* label = dynamic_cast<const platform::Text*>(&group.child(k))) {
        fills.push_back(label->fillColor());
      }
    }
    ASSERT_EQ(fills.size(), 2u) << dark;
    const ColorValue back = dark ? colors::white : colors::grey;
    // The back label is added first so that the front one is drawn over it: index 0 holds the
    // mixed colour and index 1 the plain one.
    EXPECT_EQ(fills[0], blendColors(colors::purple, back, 0.8, 0.8)) << dark;
    EXPECT_EQ(fills[1], hexColor(colors::purple, 0.8)) << dark;
  }
}

// A cut needs three things at once: a single line, enough characters and a measured width over the
// limit. "Paralysis Immune" is cut at 190 but not at 170, the line break spares "ATTACK\n+25%" at
// 190, and "Shielded" is too short to be cut at that same width.
TEST(FloatingText, OnlyALongSingleLineIsCut) {
  struct Case {
    const char* text;
    double measured;
    bool cut;
  };
  const Case cases[] = {
      {"Paralysis Immune", 190, true},
      {"ATTACK\n+25%", 190, false},
      {"Paralysis Immune", 170, false},
      {"Shielded", 190, false},  // eight characters
  };
  for (const Case& c : cases) EXPECT_EQ(battle::cutsLabels(c.text, c.measured), c.cut) << c.text;
}

TEST(FloatingText, ABossTextEndsAtTheSameScreenSize) {
  PresenterRig rig;
  rig.presenter.displayDamage(kHero, 5, "red", {});
  rig.presenter.displayDamage(kBoss, 5, "red", {});
  platform::Group& small = rig.lastGroup(*rig.hero);
  platform::Group& big = rig.lastGroup(*rig.boss);
  // Late enough for the text to have its final size, yet before the groups are removed, since both
  // are still read below.
  rig.runtime.advance(1590);
  EXPECT_NEAR(small.xScale * rig.hero->xScale, big.xScale * rig.boss->xScale, 1e-6);
  // The text is a child of the token and takes on its scale, so the boss's 1.1 has to be divided
  // out: 1.2 / 1.1 is about 1.091, and times 1.1 it gives 1.2 on screen, the same as over the
  // hero.
  EXPECT_NEAR(big.xScale, 1.2 / 1.1, 1e-3);
}

TEST(FloatingText, ATurningIconStaysUntilDismissed) {
  PresenterRig rig;
  const std::size_t before = rig.hero->numChildren();
  // The handle is the only way to end this icon. After 2000 ms, more than three times the 600
  // passed here, it is still up.
  const int handle = rig.presenter.showTurningIcon(kHero, "magnet", "", 600);
  rig.runtime.advance(2000);
  EXPECT_EQ(rig.hero->numChildren(), before + 1);
  rig.presenter.dismissIcon(handle, [] {});
  // Longer than the 500 ms after which a dismissal completes, so the icon must be gone by then.
  rig.runtime.advance(600);
  EXPECT_EQ(rig.hero->numChildren(), before);
}

TEST(FloatingText, TheSecondIconStaysAndTheFirstGoes) {
  PresenterRig rig;
  const std::size_t before = rig.hero->numChildren();
  rig.presenter.displayIcon2(kHero, "shield", {}, {});
  rig.presenter.displayIcon(kHero, {"sleep", ""}, {});
  rig.runtime.advance(2000);
  // One child more than before: the icon of displayIcon has removed itself, and that of
  // displayIcon2 is still there long after its completion at 200 ms.
  EXPECT_EQ(rig.hero->numChildren(), before + 1);
}

}  // namespace
}  // namespace vostrel::testing
