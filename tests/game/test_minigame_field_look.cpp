// The mini-game's field as the hero's state builds it (the skill list, the Amnesia and
// Intoxicate lines, the clock and its rays, the layers) and as play changes it: the clock
// running down, the skill rows lighting as real strokes take spheres, an activation's bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "minigame_fixture.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;
using overlays::AttackSkillView;
using overlays::FieldSkillRow;

// Alpha of an unlit combo icon in a usable row. A lit icon goes to 1, and the icons of a locked
// row stay at 0.4.
constexpr double kUnlit = 0.7;
constexpr double kStrokeY = 150;    // the line the test spheres are laid on
constexpr double kStrokeStep = 15;  // finger moves, above the 10 the play drops
constexpr double kStrokeStartX = 30;

// The default name matters to the Amnesia test, which searches the shown texts for it.
AttackSkillView skill(int id, int rank, std::vector<int> combo, const char* name = "Strike") {
  return {.id = id, .name = name, .description = "", .rank = rank, .combo = std::move(combo)};
}

// Gives an empty string when the picture has no creation tag, so a check that a texture name
// contains something fails on an untagged picture, while a check that it does not contain
// something passes.
std::string imageOf(const platform::DisplayObject& image) {
  const CreationTag* tag = creationTag(image);
  return tag ? tag->texture : std::string();
}

class FieldLookFixture : public MinigameFixture {
 protected:
  overlays::FieldLook& field() { return liveMinigame().field(); }
  double top() const { return rt.screenBounds().yMin; }
  // The slot is the skill's place in the hero's list, counting skills that draw no row; at()
  // throws if it is past the end.
  const FieldSkillRow& row(std::size_t slot) { return field().skillRows().at(slot); }

  // Lays the spheres of the kinds in `order` on one line, 100 apart from x = 100 in that order;
  // every other sphere goes well below the line. Play must have started.
  void layInOrder(const std::vector<int>& order) {
    // One flag per sphere lets a kind repeat in the order: with {ATTACK, ATTACK} the first attack
    // sphere goes to x = 100 and a different one to x = 200.
    std::vector<bool> laid(play().spheres().size(), false);
    for (std::size_t n = 0; n < order.size(); ++n) {
      for (std::size_t i = 0; i < laid.size(); ++i) {
        if (laid[i] || play().spheres()[i].spec.id != order[n]) continue;
        // The place comes from n, not from the sphere's index. A kind with no sphere left to lay
        // leaves a gap here, which shows up later as a short count in strokeUntilTaken.
        place(i, {100 + 100.0 * static_cast<double>(n), kStrokeY});
        laid[i] = true;
        break;
      }
    }
    // The spare spheres lie at y = 260, 110 below the stroke's line, so the finger passes them by.
    double spareX = 60;
    for (std::size_t i = 0; i < laid.size(); ++i) {
      if (laid[i]) continue;
      place(i, {spareX, 260});
      spareX += 80;
    }
    // The finger lands 70 short of the first laid sphere. fingerX_ is reset with it, since the
    // strokes that follow go on from that value.
    fingerDown({kStrokeStartX, kStrokeY});
    fingerX_ = kStrokeStartX;
  }
  // Sphere `index` and its picture (which a finger takes too) moved to `at`.
  void place(std::size_t index, overlays::FieldPoint at) {
    // The play's sphere and its picture hold separate positions, so both must be moved or touches
    // and play would disagree about where the sphere is.
    play().moveSphere(index, at);
    const std::vector<overlays::SphereShown>& shown = liveMinigame().spheres().spheres();
    ASSERT_LT(index, shown.size()) << "the sphere pictures are not shown";
    shown[index].group->x = at.x;
    shown[index].group->y = at.y;
  }
  // Moves the finger along the line until it has taken `count` spheres in all.
  void strokeUntilTaken(std::size_t count) {
    // The count is a total since play began: asking for 3 after 2 takes one more sphere. The limit
    // on x ends the loop when no sphere is met; from 30 in steps of 15 the last move is to 480.
    while (play().touchOrder().size() < count && fingerX_ < 470) {
      fingerX_ += kStrokeStep;
      fingerMove({fingerX_, kStrokeY});
    }
    ASSERT_EQ(play().touchOrder().size(), count) << "the stroke took fewer spheres";
    ASSERT_FALSE(play().isMiss()) << "the stroke hit a blade";
  }

 private:
  // Kept between calls so that successive strokeUntilTaken calls carry on one stroke without
  // lifting the finger.
  double fingerX_ = kStrokeStartX;
};

// --- the skill list

class MinigameFieldSkills : public FieldLookFixture {};

// Both skills have a rank above zero and would otherwise get rows, so their absence is due to
// Amnesia. The whole view is searched for their name, not just the row list.
TEST_F(MinigameFieldSkills, AmnesiaShowsItsLineAlone) {
  heroUnit().answers.isAmnesia = true;
  heroUnit().answers.attackSkills = {skill(1, 2, {ATTACK}), skill(2, 1, {SPEED})};
  openMinigame();
  ASSERT_NE(field().amnesiaLine(), nullptr);
  EXPECT_EQ(field().amnesiaLine()->text(), "-- Amnesia: Skills locked --");
  EXPECT_EQ(field().amnesiaLine()->fillColor(), hexColor(colors::purpleWhite));
  EXPECT_TRUE(field().skillRows().empty());
  for (const std::string& words : textsUnder(liveMinigame().view())) {
    EXPECT_EQ(words.find("Strike"), std::string::npos) << words;
  }
}

TEST_F(MinigameFieldSkills, ARankZeroSkillLeavesItsSlotEmpty) {
  heroUnit().answers.attackSkills = {skill(1, 2, {ATTACK}, "Jab"), skill(2, 0, {SPEED}),
                                     skill(3, 1, {HEALTH, SPEED}, "Mend")};
  openMinigame();
  EXPECT_EQ(field().amnesiaLine(), nullptr);
  ASSERT_EQ(field().skillRows().size(), 3u);
  EXPECT_FALSE(row(1).group) << "rank 0: no row";
  ASSERT_TRUE(row(0).group && row(2).group);
  EXPECT_DOUBLE_EQ(row(0).group->y, top() + 3);
  // Two slots down is 32, so each slot is 16 high. If the rows closed up over the empty slot, this
  // one would sit at 16 instead.
  EXPECT_DOUBLE_EQ(row(2).group->y, top() + 3 + 32) << "the next row keeps its slot's place";
  EXPECT_EQ(row(0).name->text(), "   :2  Jab");
  EXPECT_EQ(row(2).name->text(), "   :1  Mend");
  // The bands alternate by drawn row: the third slot's is the second drawn.
  const auto bandAlpha = [](const FieldSkillRow& r) { return r.group->child(0).alpha; };
  EXPECT_DOUBLE_EQ(bandAlpha(row(0)), 0.7);
  EXPECT_DOUBLE_EQ(bandAlpha(row(2)), 0.6);
  ASSERT_EQ(row(2).combo.size(), 2u);
  EXPECT_NE(imageOf(*row(2).combo[1]).find("boost-speed"), std::string::npos);
  EXPECT_DOUBLE_EQ(row(2).combo[1]->x - row(2).combo[0]->x, 14);
}

TEST_F(MinigameFieldSkills, AFailingSelfConditionGreysItsRowAndItNeverLights) {
  // Both skills have the same combo, so one attack sphere could start either, and the failing
  // condition is what sets them apart. The failing list holds skill ids: id 1 is slot 0.
  heroUnit().answers.attackSkills = {skill(1, 2, {ATTACK, SPEED}, "Jab"),
                                     skill(2, 1, {ATTACK, SPEED}, "Cut")};
  heroUnit().answers.failingSkills = {1};
  openAndPlay();
  const FieldSkillRow& grey = row(0);
  const FieldSkillRow& usable = row(1);
  EXPECT_FALSE(grey.usable);
  EXPECT_EQ(grey.name->fillColor(), hexColor(colors::grey));
  EXPECT_EQ(grey.icon->fillColor(), hexColor(colors::grey));
  for (const auto& icon : grey.combo) {
    EXPECT_NE(imageOf(*icon).find("-white"), std::string::npos) << imageOf(*icon);
    EXPECT_EQ(icon->fillColor(), hexColor(colors::grey));
    EXPECT_DOUBLE_EQ(icon->alpha, 0.4);
  }
  EXPECT_TRUE(usable.usable);
  EXPECT_EQ(usable.name->fillColor(), platform::Color::white());
  EXPECT_EQ(usable.icon->fillColor(), hexColor(colors::yellow));
  EXPECT_EQ(usable.icon->blendMode, platform::BlendMode::Screen);
  EXPECT_EQ(imageOf(*usable.combo[0]).find("-white"), std::string::npos);
  EXPECT_DOUBLE_EQ(usable.combo[0]->alpha, kUnlit);

  layInOrder({ATTACK});
  strokeUntilTaken(1);
  // The usable row lighting up proves that the sphere reached the combos, so the grey row's
  // unchanged alpha means something.
  EXPECT_DOUBLE_EQ(usable.combo[0]->alpha, 1);
  EXPECT_DOUBLE_EQ(grey.combo[0]->alpha, 0.4) << "a locked row takes no part";
}

// --- the rows in play

TEST_F(MinigameFieldSkills, ACombosIconsLightPopAndActivateWithABubble) {
  // The runs below add up to 2.7 seconds besides the strokes; a 20 second clock keeps time from
  // ending play first.
  heroUnit().answers.minigameTime = 20;
  // The rank-zero skill takes slot 0 without a row, so Rush is the first row drawn but sits in
  // slot 1. Lighting must find it by slot.
  heroUnit().answers.attackSkills = {skill(1, 0, {ATTACK}),
                                     skill(2, 1, {ATTACK, ATTACK, SPEED}, "Rush")};
  boosts({{ATTACK, 3}, {SPEED, 1}, {HEALTH, 1}});
  openAndPlay();
  const FieldSkillRow& rush = row(1);
  ASSERT_EQ(rush.combo.size(), 3u);
  // The combo wants two attacks and then speed. The third attack repeats the kind just matched, so
  // it neither advances nor breaks the combo, and the speed sphere can still finish it.
  layInOrder({ATTACK, ATTACK, ATTACK, SPEED});

  strokeUntilTaken(1);  // started: icon 0 and the name pop
  EXPECT_DOUBLE_EQ(rush.combo[0]->alpha, 1);
  EXPECT_GT(rush.combo[0]->xScale, 2);
  EXPECT_GT(rush.name->yScale, 1.5);
  EXPECT_DOUBLE_EQ(rush.combo[1]->alpha, kUnlit);
  run(600);
  EXPECT_DOUBLE_EQ(rush.combo[0]->xScale, 1);
  EXPECT_DOUBLE_EQ(rush.name->yScale, 1);

  strokeUntilTaken(2);  // advanced: icon 1, a long pop
  EXPECT_DOUBLE_EQ(rush.combo[1]->alpha, 1);
  run(300);
  EXPECT_GT(rush.combo[1]->xScale, 1.1) << "still popping after 300 ms of its 500";
  run(300);
  EXPECT_DOUBLE_EQ(rush.combo[1]->xScale, 1);

  strokeUntilTaken(3);  // tolerated: icon 1 pops again
  EXPECT_GT(rush.combo[1]->xScale, 2);
  EXPECT_DOUBLE_EQ(rush.combo[2]->alpha, kUnlit);
  EXPECT_EQ(field().activationBubble(), nullptr);
  run(300);

  strokeUntilTaken(4);  // the speed sphere: icon 2 and the activation
  EXPECT_DOUBLE_EQ(rush.combo[2]->alpha, 1);
  EXPECT_EQ(rush.name->fillColor(), hexColor(colors::yellow));
  platform::Group* bubble = field().activationBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(textsUnder(*bubble), std::vector<std::string>{"Rush"});
  // y grows downward, so a larger y is lower on the screen; after 400 ms the bubble has settled at
  // 64 below the top.
  EXPECT_GT(bubble->y, top() + 64) << "it rises in from below";
  run(400);
  EXPECT_DOUBLE_EQ(bubble->y, top() + 64);
  run(800);
  // The field is asked again because the pointer kept above may not outlive the bubble's removal.
  EXPECT_EQ(field().activationBubble(), nullptr) << "gone after about 1.2 s";
}

TEST_F(MinigameFieldSkills, ABreakPutsTheIconsOutAndTheSameSphereRelightsTheFirst) {
  heroUnit().answers.attackSkills = {skill(1, 1, {ATTACK, DEFENSE, SPEED})};
  boosts({{ATTACK, 2}, {DEFENSE, 1}, {HEALTH, 1}});
  openAndPlay();
  const FieldSkillRow& r = row(0);
  // After attack and defense the combo waits for speed. The second attack is neither that nor a
  // repeat of defense, so it breaks the combo, yet it matches the first icon and starts it anew.
  layInOrder({ATTACK, DEFENSE, ATTACK});
  strokeUntilTaken(2);
  EXPECT_DOUBLE_EQ(r.combo[1]->alpha, 1);
  strokeUntilTaken(3);  // attack after [attack, defense]: broken, then started again
  EXPECT_DOUBLE_EQ(r.combo[1]->alpha, kUnlit);
  // The break also ends the icon's pop at once; no time is run between the stroke and this check.
  EXPECT_DOUBLE_EQ(r.combo[1]->xScale, 1);
  EXPECT_DOUBLE_EQ(r.combo[0]->alpha, 1);
  EXPECT_GT(r.combo[0]->xScale, 2);
}

TEST_F(MinigameFieldSkills, AOneKindComboFinishedByATolerantSphereShowsNoHighlight) {
  heroUnit().answers.attackSkills = {skill(1, 1, {ATTACK}, "Jab")};
  boosts({{ATTACK, 2}, {HEALTH, 1}});
  openAndPlay();
  layInOrder({ATTACK, ATTACK});
  strokeUntilTaken(2);
  // The play does count the combo as done, so the missing bubble and the white name are the
  // field's choice and not a combo left unfinished.
  ASSERT_TRUE(play().skillCombos().done(0));
  EXPECT_EQ(field().activationBubble(), nullptr);
  EXPECT_EQ(row(0).name->fillColor(), platform::Color::white());
}

TEST_F(MinigameFieldSkills, TheActivationFlashLetsTheFingerGoOn) {
  heroUnit().answers.attackSkills = {skill(1, 1, {ATTACK, SPEED})};
  boosts({{ATTACK, 1}, {SPEED, 1}, {HEALTH, 2}});  // one left over: play goes on
  openAndPlay();
  layInOrder({ATTACK, SPEED, HEALTH});
  strokeUntilTaken(2);
  ASSERT_NE(field().activationBubble(), nullptr);
  // The check is inside the helper: if the flash held back finger moves, the count would stay at 2
  // and its assertion would fail.
  strokeUntilTaken(3);  // within the flash's 100 ms
}

// --- the rest of the field

class MinigameFieldLook : public FieldLookFixture {
 protected:
  std::size_t indexInView(const platform::DisplayObject* object) {
    platform::Group& view = liveMinigame().view();
    for (std::size_t k = 0; k < view.numChildren(); ++k) {
      if (&view.child(k) == object) return k;
    }
    // A function that returns a value cannot use ASSERT, so this marks the test failed and goes
    // on. The 0 returned is a filler, and order checks made with it mean nothing.
    ADD_FAILURE() << "not a child of the view";
    return 0;
  }
};

TEST_F(MinigameFieldLook, AnIntoxicatedHerosLineBlinks) {
  heroUnit().answers.isIntoxicate = true;
  openMinigame();
  platform::Text* line = field().intoxicateLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "Intoxicate");
  EXPECT_EQ(line->fillColor(), hexColor(colors::yellow));
  EXPECT_DOUBLE_EQ(line->y, top() + 80);
  // Both start at the opposite extreme so that the samples replace them. The 20 samples span 500
  // ms, in which the line must get both nearly clear and nearly solid.
  double low = 1, high = 0;
  for (int k = 0; k < 20; ++k) {
    run(25);
    low = std::min(low, line->alpha);
    high = std::max(high, line->alpha);
  }
  EXPECT_LT(low, 0.2);
  EXPECT_GT(high, 0.8);
}

TEST_F(MinigameFieldLook, ASoberHeroHasNoIntoxicateLine) {
  openMinigame();
  EXPECT_EQ(field().intoxicateLine(), nullptr);
  EXPECT_EQ(textUnder(liveMinigame().view(), "Intoxicate"), nullptr);
}

TEST_F(MinigameFieldLook, TheLayersStackPathUnderRaysAndListThenBladesSpheresMarksIntro) {
  // The hero needs a skill here, or there would be no row whose place in the stack could be looked
  // up.
  heroUnit().answers.attackSkills = {skill(1, 1, {ATTACK})};
  openMinigame();
  const std::size_t path = indexInView(&field().pathLayer());
  ASSERT_EQ(field().clockBars().size(), 2u);
  ASSERT_EQ(field().brightRays().size(), 3u);
  const std::size_t bar = indexInView(field().clockBars()[0].get());
  const std::size_t list = indexInView(row(0).group.get());
  const std::size_t blades = indexInView(&field().bladeLayer());
  EXPECT_LT(path, bar);
  EXPECT_LT(bar, list);
  EXPECT_LT(list, blades);
  // From the blades up the layers must be direct neighbours, while those below need just the right
  // order. A new layer among the top four breaks these checks.
  EXPECT_EQ(indexInView(&field().sphereLayer()), blades + 1);
  EXPECT_EQ(indexInView(&field().markLayer()), blades + 2);
  EXPECT_EQ(indexInView(&field().introLayer()), blades + 3);
  EXPECT_EQ(blades + 4, liveMinigame().view().numChildren()) << "the intro's layer is on top";
}

TEST_F(MinigameFieldLook, TheBackKeyDoesNothing) {
  openAndPlay();
  pressKey("back");
  // Half a second gives an exit set off by the key time to show itself.
  run(500);
  ASSERT_NE(minigame(), nullptr);
  EXPECT_TRUE(playing());
  EXPECT_EQ(completions, 0);
}

// --- the clock

class MinigameFieldClock : public FieldLookFixture {
 protected:
  void runUntilLeft(double ms) {
    // Stops at the first step with the given time or less left. The cap of 1000 steps, 10 seconds,
    // keeps a clock that does not run down from hanging the test.
    for (int k = 0; k < 1000 && play().time() > ms; ++k) run(10);
  }
};

TEST_F(MinigameFieldClock, TheClockStartsAtTheMaxTimeAndShowsWhatIsLeft) {
  heroUnit().answers.minigameTime = 5;
  openMinigame();
  ASSERT_NE(field().clockSeconds(), nullptr);
  EXPECT_EQ(field().clockSeconds()->text(), "5");
  EXPECT_EQ(field().clockFraction()->text(), ".00");
  runUntilPlaying();
  run(700);
  const double left = play().time();
  // Makes sure the clock has really moved before the texts and bars are compared with it. With
  // 4300 ms left, the seconds read 4 and the bars are at 0.86.
  ASSERT_LT(left, 4400);
  EXPECT_EQ(field().clockSeconds()->text(), std::to_string(static_cast<int>(left / 1000)));
  EXPECT_DOUBLE_EQ(field().clockBars()[0]->xScale, left / 5000);
  EXPECT_DOUBLE_EQ(field().clockBars()[1]->xScale, left / 5000);

  // Called directly with fixed values, so the result does not hang on frame timing: 4321 / 5000
  // gives bars at 0.8642.
  field().showClock(4321, 5000);
  EXPECT_EQ(field().clockSeconds()->text(), "4");
  EXPECT_EQ(field().clockFraction()->text(), ".21");
  EXPECT_DOUBLE_EQ(field().clockBars()[0]->xScale, 0.8642);
}

TEST_F(MinigameFieldClock, TheTextsTurnOrangeAtTwoSecondsAndRedAtOne) {
  heroUnit().answers.minigameTime = 3;
  openAndPlay();
  platform::Text& seconds = *field().clockSeconds();
  platform::Text& fraction = *field().clockFraction();
  // Stops just short of the two-second limit to show that the colour has not changed early.
  runUntilLeft(2010);
  EXPECT_EQ(seconds.fillColor(), hexColor(colors::yellow));
  runUntilLeft(2000);
  EXPECT_EQ(seconds.fillColor(), hexColor(colors::orange));
  EXPECT_EQ(fraction.fillColor(), hexColor(colors::orange));
  // Gives the growth time to finish while about 1650 ms are left, still clear of the change at one
  // second. The same wait after that leaves about 650 ms, so play is still on.
  run(350);
  EXPECT_DOUBLE_EQ(seconds.xScale, 1.1);
  EXPECT_DOUBLE_EQ(fraction.yScale, 1.1);
  runUntilLeft(1000);
  EXPECT_EQ(seconds.fillColor(), hexColor(colors::red));
  run(350);
  EXPECT_DOUBLE_EQ(seconds.xScale, 1.2);
  EXPECT_DOUBLE_EQ(fraction.xScale, 1.2);
}

TEST_F(MinigameFieldClock, NoClockModeShowsNoClockNeverEndsAndTheRaysStillRedden) {
  heroUnit().answers.minigameTime = 2;
  openAndPlay(true);
  EXPECT_EQ(field().clockSeconds(), nullptr);
  EXPECT_EQ(field().clockFraction(), nullptr);
  const std::vector<platform::Ref<platform::DisplayObject>>& rays = field().brightRays();
  ASSERT_EQ(rays.size(), 3u);
  // Half of the two seconds: the rays must be on their way, no longer white and not yet red.
  run(1000);
  for (const auto& ray : rays) {
    EXPECT_NE(ray->fillColor(), platform::Color::white());
    EXPECT_NE(ray->fillColor(), hexColor(colors::red));
  }
  // Four seconds in all, twice the hero's time, so a clock that still ended play would have done
  // so by now.
  run(3000);
  EXPECT_TRUE(playing());
  EXPECT_EQ(completions, 0);
  for (const auto& ray : rays) EXPECT_EQ(ray->fillColor(), hexColor(colors::red));
  EXPECT_DOUBLE_EQ(field().clockBars()[0]->xScale, 1) << "the bars stay whole";
}

}  // namespace
}  // namespace vostrel::testing
