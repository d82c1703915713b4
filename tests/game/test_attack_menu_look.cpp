// The attack menu's own pictures over a fake battle: the cover icon and its tip, the blade
// preview, the combo-boost panel and the combo counters, the skill rows and their tips, the
// status blocks on the portraits and the flank line. Every tutorial is seen, so no story bit
// or hint covers the menu.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "command_menu_fixture.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"
#include "core/i18n.hpp"
#include "overlays/battle/command_menus/attack_menu.hpp"
#include "ui/tooltip.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using overlays::AttackMenuLook;
using overlays::AttackSkillView;
using overlays::SkillRowLook;
using platform::Json;
using C::BOOSTS::KINDS::ATTACK;
using C::BOOSTS::KINDS::DEFENSE;
using C::BOOSTS::KINDS::HEALTH;
using C::BOOSTS::KINDS::SPEED;

// The `2d` in the placeholder is a minimum width of two, so 75 reads "75%" while 0 reads " 0%"
// with a leading space. The tests pass this same text through `L` to build the tip they expect, so
// its wording must match the menu's exactly.
constexpr const char* kCoverTip =
    "The enemy has %(coverRatio)2d% cover from your position. Other characters and objects in "
    "your way, as well as weather and light conditions affect cover.";

// Tests set the fake units' answers first and open the menu afterwards, because the icons, rows
// and panel are built from what the units answer at that moment. Everything drawn is then read
// back through `look()`.
class AttackMenuLookTest : public CommandMenuFixture {
 protected:
  AttackMenuLookTest() {
    registerMenu<overlays::AttackMenu>(overlays::kAttackVariant);
    attackTutorialsSeen();
    targetIsAnEnemy();
  }

  // For tests of the settled menu. Those that time the counters use `openNow` instead, which hands
  // control back while the counters are still due.
  overlays::AttackMenu& open() {
    openMenu(overlays::kAttackVariant);
    return attackMenu();
  }
  // The cast is to a reference, so a live menu of another type throws and ends the test instead of
  // being read as an attack menu.
  overlays::AttackMenu& attackMenu() { return dynamic_cast<overlays::AttackMenu&>(liveMenu()); }
  AttackMenuLook& look() { return attackMenu().attackLook(); }

  // Looks at the stage's direct children and leaves out tips already closing or removed. A tip
  // still fading after the finger lifts therefore counts as gone, and tests can expect none right
  // after `touchUp`.
  std::vector<ui::ToolTipWindow*> openTips() {
    std::vector<ui::ToolTipWindow*> open;
    for (std::size_t k = 0; k < rt.stage().numChildren(); ++k) {
      auto* tip = dynamic_cast<ui::ToolTipWindow*>(&rt.stage().child(k));
      if (tip && !tip->closing() && !tip->removed()) open.push_back(tip);
    }
    return open;
  }
  // The one tip open, and its text.
  std::string tipText() {
    const std::vector<ui::ToolTipWindow*> tips = openTips();
    // With no tip or several, the count itself is returned, such as "(0 tips)", so a failed
    // comparison shows what was open instead of crashing on `tips[0]`.
    if (tips.size() != 1) return "(" + std::to_string(tips.size()) + " tips)";
    const std::vector<std::string> words = textsUnder(tips[0]->content());
    return words.empty() ? std::string() : words.front();
  }
  // Gives the texture the image was created from. An untagged image gives an empty string, in
  // which no picture name is found, so the checks that look for one fail.
  static std::string imageOf(const platform::DisplayObject& image) {
    const CreationTag* tag = creationTag(image);
    return tag ? tag->texture : std::string();
  }
  // Opens the menu without letting it settle; answers the time it was built at.
  double openNow() {
    const battle::ActionMenuParams params{.character = kMenuHero,
                                            .target = kMenuTarget,
                                            .team = mission.teamRecord,
                                            .boosts = mission.boostsRecord};
    OverlayParamsRef record = makeOverlayParams();
    params.writeTo(record->data);
    record->game = &game;
    // The record is built by hand here, so the answer has to be collected by hand too; tests that
    // close the menu count the entries in `answers`.
    record->onComplete = [this](const OverlayResult& result) { answers.push_back(result.values); };
    game.revealOverlay(std::string(overlays::kAttackVariant.name), record);
    // Steps one frame at a time so that the clock is read on the first frame the menu is seen.
    // After 100 frames it gives up and returns anyway, which is why a caller may check `menu()`
    // before using the time.
    for (int frame = 0; frame < 100 && !menu(); ++frame) rt.stepFrames();
    return rt.now();
  }
  // Lists the counters now on show, in the order the look keeps them, so a comparison checks their
  // order as well as their words.
  std::vector<std::string> counterWords() {
    std::vector<std::string> words;
    for (platform::Group* counter : look().counters()) words.push_back(look().counterText(*counter));
    return words;
  }
};

// --- the cover icon

struct CoverCase {
  const char* label;
  // The ratio the hero's situation reports. `image` is the part of the texture name it should lead
  // to, and `figure` is the text drawn with the icon.
  int ratio;
  const char* image;
  const char* figure;
};

class AttackMenuCover : public AttackMenuLookTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(AttackMenuCover, ShowsTheStepsPictureAndTheRealRatioAndItsTipFillsTheRatio) {
  heroUnit().answers.extra.coverRatio = GetParam().ratio;
  open();
  ASSERT_NE(look().coverIcon(), nullptr);
  EXPECT_NE(imageOf(*look().coverIcon()).find(GetParam().image), std::string::npos)
      << imageOf(*look().coverIcon());
  EXPECT_EQ(look().coverText(), GetParam().figure);

  touchDown(*look().coverTouchArea());
  EXPECT_EQ(tipText(), L(kCoverTip, Json{{"coverRatio", GetParam().ratio}}));
  const std::vector<ui::ToolTipWindow*> tips = openTips();
  ASSERT_EQ(tips.size(), 1u);
  // The finger goes down at the centre of the touch area, and the tip stands 120 to the right of
  // it.
  EXPECT_DOUBLE_EQ(tips[0]->x, centreOf(*look().coverTouchArea()).x + 120);
  touchUp(*look().coverTouchArea());
  EXPECT_TRUE(openTips().empty());
}

// The third case separates picture from number: a ratio of 40 has no picture of its own and takes
// the one for 25, while the figure and the tip still say 40.
INSTANTIATE_TEST_SUITE_P(
    Ratios, AttackMenuCover,
    ::testing::Values(CoverCase{"none", 0, "shield_0", "0%"},
                      CoverCase{"threeQuarters", 75, "shield_75", "75%"},
                      CoverCase{"betweenSteps", 40, "shield_25", "40%"}),
    [](const auto& cover) { return std::string(cover.param.label); });

TEST_F(AttackMenuLookTest, TheCoverTipPadsTheRatioToTwoPlaces) {
  heroUnit().answers.extra.coverRatio = 0;
  open();
  touchDown(*look().coverTouchArea());
  // Twenty-two characters reach just past the padded number, ending inside the word "cover". The
  // two spaces after "has" are the sentence's own and the one that pads the 0.
  EXPECT_EQ(tipText().substr(0, 22), "The enemy has  0% cove");
}

// --- the blade preview

struct PreviewCase {
  const char* label;
  bool enemy;
  int danger;
  bool hidden, boss;
  // Empty when the target reports no broken shields at all; otherwise how many are broken.
  std::optional<int> broken;
  // The shields given to the target unit, counted apart from the icons in the menu because the two
  // can differ. `sizes` and `offsets` hold one entry per expected icon, in drawing order.
  std::size_t shields;
  std::vector<double> sizes, offsets;
  std::size_t brokenIcons;
};

class AttackMenuPreview : public AttackMenuLookTest,
                          public ::testing::WithParamInterface<PreviewCase> {};

// In these cases a hidden enemy gets one shield more than its danger rating, so danger 2 gives
// three and danger 6 gives seven. A target that is not an enemy gets neither shields nor icons,
// even when hidden with a danger of 3.
TEST_P(AttackMenuPreview, ShowsOneIconPerBladeTheBrokenFirst) {
  const PreviewCase& c = GetParam();
  FakeOverlayUnit& target = targetUnit();
  target.answers.isEnemy = c.enemy;
  target.answers.isObject = !c.enemy;
  target.answers.dangerRating = c.danger;
  target.answers.isHide = c.hidden;
  target.answers.isBoss = c.boss;
  target.answers.brokenShields = c.broken;
  open();
  EXPECT_EQ(target.shields.size(), c.shields);
  const auto& icons = look().bladeIcons();
  ASSERT_EQ(icons.size(), c.sizes.size());
  EXPECT_EQ(look().bladeCount(), static_cast<int>(c.sizes.size()));
  for (std::size_t k = 0; k < icons.size(); ++k) {
    const platform::Image& icon = *icons[k];
    EXPECT_NE(imageOf(icon).find("blades"), std::string::npos) << imageOf(icon);
    EXPECT_DOUBLE_EQ(icon.width(), c.sizes[k]) << k;
    EXPECT_DOUBLE_EQ(icon.x, c.offsets[k]) << k;
    EXPECT_DOUBLE_EQ(icon.y, -100) << k;
    // Broken blades take the first places in the list, so with one broken out of three, index 0 is
    // grey and indexes 1 and 2 are not.
    const bool broken = k < c.brokenIcons;
    const platform::Filter* filter = icon.filter();
    // Compared in both directions: an intact blade must not carry the desaturating filter either.
    // An icon without a filter counts as intact.
    EXPECT_EQ(filter && filter->kind() == platform::FilterKind::Desaturate, broken) << k;
    if (broken) {
      EXPECT_DOUBLE_EQ(icon.alpha, 0.8) << k;
      EXPECT_DOUBLE_EQ(filter->at("intensity"), 1) << k;
    }
  }
}

// Icons come in pairs from the outside in, growing towards the middle. Five give widths 16, 16,
// 24, 24, 32 at -30, 30, -15, 15, 0; four have no middle icon and end with the pair at -8 and 8.
// The boss has seven shields but shows five icons.
INSTANTIATE_TEST_SUITE_P(
    Targets, AttackMenuPreview,
    ::testing::Values(
        PreviewCase{"hiddenDangerTwo", true, 2, true, false, {}, 3, {24, 24, 32}, {-20, 20, 0}, 0},
        PreviewCase{"oneBroken", true, 2, true, false, 1, 3, {24, 24, 32}, {-20, 20, 0}, 1},
        PreviewCase{"hiddenBossOfSix", true, 6, true, true, {}, 7, {16, 16, 24, 24, 32},
                    {-30, 30, -15, 15, 0}, 0},
        PreviewCase{"dangerFour", true, 4, false, false, 2, 4, {16, 16, 24, 24}, {-25, 25, -8, 8}, 2},
        PreviewCase{"dangerOne", true, 1, false, false, {}, 1, {32}, {0}, 0},
        PreviewCase{"notAnEnemy", false, 3, true, false, {}, 0, {}, {}, 0}),
    [](const auto& preview) { return std::string(preview.param.label); });

// --- the combo-boost panel

TEST_F(AttackMenuLookTest, TheComboPanelShowsTheTargetsComboBoostsCountsAboveZeroWhite) {
  // The boosts are set in the situation against this particular target, the one the panel has to
  // ask about. Defense and health are left out of the map, and a missing kind must read as 0.
  heroUnit().answers.extraAgainst[kMenuTarget] = {.comboBoosts = std::map<int, int>{{ATTACK, 2}, {SPEED, 1}}};
  open();
  const overlays::MenuLayout& at = liveMenu().layout();
  const platform::Bounds panel = look().comboPanel()->contentBounds();
  // The panel is placed from the right edge and the banner, not from fixed screen positions; half
  // a unit of slack is allowed on its drawn bounds.
  EXPECT_NEAR(panel.xMin, at.right - 84, 0.5);
  EXPECT_NEAR(panel.yMin, at.bannerY - 85, 0.5);
  for (const auto& [kind, number, lit] : std::vector<std::tuple<int, const char*, bool>>{
           {ATTACK, "2", true}, {DEFENSE, "0", false}, {SPEED, "1", true}, {HEALTH, "0", false}}) {
    EXPECT_EQ(look().comboNumber(kind), number) << kind;
    const platform::Image& icon = *look().comboIcon(kind);
    if (lit) {
      EXPECT_EQ(icon.fillColor(), platform::Color::white()) << kind;
      EXPECT_DOUBLE_EQ(icon.alpha, 1) << kind;
      EXPECT_EQ(icon.filter(), nullptr) << kind;
    } else {
      EXPECT_EQ(icon.fillColor(), hexColor(colors::grey)) << kind;
      EXPECT_DOUBLE_EQ(icon.alpha, 0.5) << kind;
      EXPECT_DOUBLE_EQ(look().comboNumberObject(kind)->alpha, 0.5) << kind;
    }
  }
}

// The panel is still drawn without a combo, with each of the four cells at 0; it is the counters
// that are left out.
TEST_F(AttackMenuLookTest, NoComboGivesAPanelOfZerosAndNoCounter) {
  open();
  for (const int kind : {ATTACK, DEFENSE, SPEED, HEALTH}) EXPECT_EQ(look().comboNumber(kind), "0");
  EXPECT_EQ(look().totalCount(), 0);
  EXPECT_TRUE(look().counters().empty());
}

TEST_F(AttackMenuLookTest, TheComboPanelsTipOpensLeftOfTheTouch) {
  open();
  platform::Group& panel = *look().comboPanel();
  const platform::Point on = centreOf(panel);
  touchAt(platform::TouchPhase::Began, on);
  EXPECT_EQ(tipText(), "Bonus boosts earned through combos on this enemy");
  ASSERT_EQ(openTips().size(), 1u);
  // The cover tip opens to the right of the finger, this one 120 to the left, as the panel stands
  // at the right edge of the layout.
  EXPECT_DOUBLE_EQ(openTips()[0]->x, on.x - 120);
  touchAt(platform::TouchPhase::Ended, on);
  EXPECT_TRUE(openTips().empty());
}

// --- the combo counters

TEST_F(AttackMenuLookTest, AComboOfThreeCountsInEvery150MsAndOnlyTheLastStays) {
  // Counter n is due n times 150 ms after the menu is built, so three come at 150, 300 and 450 ms.
  // The checks fall about 10 ms to either side of those times, leaving room for the length of a
  // frame.
  targetUnit().answers.comboCount = 3;
  const double built = openNow();
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(look().totalCount(), 3);
  runTo(built + 140);
  EXPECT_TRUE(counterWords().empty());
  runTo(built + 160);
  EXPECT_EQ(counterWords(), (std::vector<std::string>{"1 x COMBO"}));
  runTo(built + 310);
  EXPECT_EQ(counterWords(), (std::vector<std::string>{"1 x COMBO", "2 x COMBO"}));
  runTo(built + 460);
  EXPECT_EQ(counterWords().size(), 3u);
  // Long enough for the first two counters to have gone and the third to have finished moving. The
  // values below are its resting pose, so an animation that stopped short would show up here.
  runTo(built + 2000);
  EXPECT_EQ(counterWords(), (std::vector<std::string>{"3 x COMBO"}));
  platform::Group& last = *look().counters().at(0);
  EXPECT_DOUBLE_EQ(last.rotation, 10);
  EXPECT_DOUBLE_EQ(last.alpha, 1);
  EXPECT_DOUBLE_EQ(last.xScale, 1);
  EXPECT_DOUBLE_EQ(last.x, liveMenu().layout().right - 110);
  EXPECT_DOUBLE_EQ(last.y, liveMenu().layout().top + 45);
}

TEST_F(AttackMenuLookTest, EachCounterRewritesTheComboCellsFromAFreshSituation) {
  targetUnit().answers.comboCount = 2;
  heroUnit().answers.extraAgainst[kMenuTarget] = {.comboBoosts = std::map<int, int>{{DEFENSE, 1}}};
  const double built = openNow();
  EXPECT_EQ(look().comboNumber(DEFENSE), "1");
  // Changed after the menu was built and has drawn its 1. The 4 can appear only if the arriving
  // counter asks for the situation again rather than reusing the first answer.
  heroUnit().answers.extraAgainst[kMenuTarget].comboBoosts = std::map<int, int>{{DEFENSE, 4}};
  runTo(built + 160);
  EXPECT_EQ(look().comboNumber(DEFENSE), "4");
  EXPECT_GT(look().comboIcon(DEFENSE)->xScale, 1) << "a cell with a count pops";
  EXPECT_DOUBLE_EQ(look().comboIcon(ATTACK)->xScale, 1);
  // The pop has to be over before 300 ms, when the second counter arrives and would start another;
  // hence a check at 280.
  runTo(built + 280);
  EXPECT_DOUBLE_EQ(look().comboIcon(DEFENSE)->xScale, 1);
}

TEST_F(AttackMenuLookTest, CountersStillWaitingWhenTheMenuLeavesNeverCome) {
  targetUnit().answers.comboCount = 3;
  const double built = openNow();
  // At 200 ms one counter has arrived, and two are still waiting for 300 and 450 ms. Cancelling
  // now leaves both timers to be stopped.
  runTo(built + 200);
  ASSERT_EQ(counterWords().size(), 1u);
  // The layer the counters go to, held for as long as it is drawn (its fade-out included).
  platform::Ref<platform::Group> layer(liveMenu().look().resultLayer());
  const std::size_t shown = layer->numChildren();
  liveMenu().doCancel();
  int frames = 0;
  // Checks the child count on each frame of the fade-out, so a late counter is caught even if it
  // would vanish with the layer. The loop ends when the layer is gone, and the frame limit keeps a
  // menu that never leaves from hanging the test.
  for (; layer && frames < 1000; ++frames) {
    EXPECT_EQ(layer->numChildren(), shown) << "at " << rt.now() - built << " ms";
    rt.stepFrames();
  }
  EXPECT_EQ(answers.size(), 1u);
}

// --- the skill list

AttackSkillView skill(int id, int rank, std::vector<int> combo, const char* name = "Strike") {
  // A rank of -1 stands for a locked skill, 0 for a grey one and anything above for a usable one,
  // unless its self condition fails. The description is made from the name, so "Rush" gives the
  // tip "Rush hits hard".
  return {.id = id, .name = name, .description = std::string(name) + " hits hard", .rank = rank,
          .combo = std::move(combo)};
}

TEST_F(AttackMenuLookTest, AHeroThatCannotUseSkillsShowsNoRow) {
  // The skill has rank 2 and would be usable, so it is the hero's `canSkill` alone that empties
  // the list. With no rows there is no usable row to anchor to, and null is the answer.
  heroUnit().answers.attackSkills = {skill(1, 2, {ATTACK})};
  heroUnit().answers.canSkill = false;
  open();
  EXPECT_TRUE(look().skillRows().empty());
  EXPECT_EQ(look().lastUsableRow(), nullptr);
}

TEST_F(AttackMenuLookTest, RowsAreLockedGreyOrUsableByTheFirstCaseThatHolds) {
  FakeOverlayUnit& hero = heroUnit();
  hero.answers.attackSkills = {skill(1, -1, {ATTACK}), skill(2, 0, {DEFENSE, SPEED}, "Guard"),
                               skill(3, 2, {HEALTH}, "Mend"), skill(4, 1, {ATTACK, HEALTH}, "Rush")};
  // Skill 3 has rank 2, so rank alone would make it usable; its failing condition turns it grey.
  // Row 2 is therefore grey for a different reason than row 1, whose rank is 0.
  hero.answers.failingSkills = {3};
  open();
  const std::vector<SkillRowLook>& rows = look().skillRows();
  ASSERT_EQ(rows.size(), 4u);
  const overlays::MenuLayout& at = liveMenu().layout();
  // The placing is the same for all kinds of row: 16 apart, so the four stand at 138, 154, 170 and
  // 186 below the top, with backs alternating between 0.7 and 0.6.
  for (std::size_t a = 0; a < rows.size(); ++a) {
    EXPECT_DOUBLE_EQ(rows[a].row->x, at.centre + 64) << a;
    EXPECT_DOUBLE_EQ(rows[a].row->y, at.top + 138 + 16.0 * static_cast<double>(a)) << a;
    EXPECT_DOUBLE_EQ(rows[a].back->alpha, a % 2 == 0 ? 0.7 : 0.6) << a;
    EXPECT_DOUBLE_EQ(rows[a].back->contentBounds().centre().x, at.centre) << a;
    EXPECT_DOUBLE_EQ(rows[a].icon->x, -216) << a;
  }

  const SkillRowLook& locked = rows[0];
  EXPECT_EQ(locked.kind, SkillRowLook::Kind::Locked);
  // A locked row shows 0 instead of its rank of -1, and neither the skill's name nor its combo is
  // given away.
  EXPECT_EQ(locked.text->text(), "   :0  SKILL LOCKED");
  EXPECT_EQ(locked.text->fillColor(), hexColor(colors::grey));
  EXPECT_DOUBLE_EQ(locked.icon->alpha, 0.6);
  EXPECT_TRUE(locked.combo.empty());

  for (const std::size_t a : {std::size_t{1}, std::size_t{2}}) {
    const SkillRowLook& grey = rows[a];
    EXPECT_EQ(grey.kind, SkillRowLook::Kind::Grey) << a;
    EXPECT_EQ(grey.text->fillColor(), hexColor(colors::grey)) << a;
    EXPECT_DOUBLE_EQ(grey.icon->alpha, 0.8) << a;
    // A grey row takes the white variant of each boost picture and tints it grey, where a usable
    // row keeps the coloured picture.
    for (const auto& icon : grey.combo) {
      EXPECT_NE(imageOf(*icon).find("-white"), std::string::npos) << imageOf(*icon);
      EXPECT_DOUBLE_EQ(icon->alpha, 0.4);
      EXPECT_EQ(icon->fillColor(), hexColor(colors::grey));
    }
  }
  EXPECT_EQ(rows[1].text->text(), "   :0  Guard");
  ASSERT_EQ(rows[1].combo.size(), 2u);
  EXPECT_NE(imageOf(*rows[1].combo[0]).find("boost-defense-white"), std::string::npos);
  EXPECT_NE(imageOf(*rows[1].combo[1]).find("boost-speed-white"), std::string::npos);
  // Combo icons stand 14 apart, starting at 40, so the second is at 54.
  EXPECT_DOUBLE_EQ(rows[1].combo[1]->x, 54);
  EXPECT_EQ(rows[2].text->text(), "   :2  Mend") << "a failing self condition greys the row";

  const SkillRowLook& usable = rows[3];
  EXPECT_EQ(usable.kind, SkillRowLook::Kind::Usable);
  EXPECT_EQ(usable.text->text(), "   :1  Rush");
  EXPECT_EQ(usable.text->fillColor(), hexColor(colors::white));
  EXPECT_EQ(usable.icon->fillColor(), hexColor(colors::yellow));
  EXPECT_EQ(usable.icon->blendMode, platform::BlendMode::Screen);
  ASSERT_EQ(usable.combo.size(), 2u);
  const std::string first = imageOf(*usable.combo[0]);
  EXPECT_NE(first.find("boost-attack"), std::string::npos) << first;
  // An empty texture name would pass this check as well; the search for "boost-attack" just above
  // rules that out.
  EXPECT_EQ(first.find("-white"), std::string::npos) << first;
  EXPECT_DOUBLE_EQ(usable.combo[0]->x, 40);
  EXPECT_DOUBLE_EQ(usable.combo[0]->alpha, 1);
  EXPECT_EQ(look().lastUsableRow(), usable.back.get());
}

// The anchor follows the kind of row and not its position: a grey row added later neither takes
// its place nor clears it.
TEST_F(AttackMenuLookTest, TheLastUsableRowIsTheAnchorEvenWithAGreyRowAfterIt) {
  heroUnit().answers.attackSkills = {skill(1, 1, {ATTACK}), skill(2, 0, {ATTACK})};
  open();
  ASSERT_EQ(look().skillRows().size(), 2u);
  EXPECT_EQ(look().lastUsableRow(), look().skillRows()[0].back.get());
}

TEST_F(AttackMenuLookTest, ALockedRowsTipSaysHowToUnlockIt) {
  heroUnit().answers.attackSkills = {skill(1, -1, {ATTACK})};
  open();
  platform::Rect& back = *look().skillRows().at(0).back;
  touchDown(back);
  EXPECT_EQ(tipText(), "Must complete special mission to unlock");
  EXPECT_EQ(back.fillColor(), hexColor(colors::purpleDark));
  // 0.7 is also the resting alpha of the first row, so the touch changes the colour and the scale
  // but not the opacity.
  EXPECT_DOUBLE_EQ(back.alpha, 0.7);
  // Colour changes at once, but the scale is animated, both on touch and on lift, so each needs
  // time to run before it is checked.
  run(200);
  EXPECT_DOUBLE_EQ(back.xScale, 1.2);
  touchUp(back);
  EXPECT_TRUE(openTips().empty());
  EXPECT_EQ(back.fillColor(), platform::Color::black());
  run(200);
  EXPECT_DOUBLE_EQ(back.xScale, 1);
  EXPECT_TRUE(answers.empty()) << "rows are information only";
}

struct RowTipCase {
  const char* label;
  // Both distances are measured from the layout's centre, negative to the left.
  double touchFromCentre, tipFromCentre;
};

class AttackMenuRowTip : public AttackMenuLookTest, public ::testing::WithParamInterface<RowTipCase> {};

// The tip opens 120 from the touch, towards the other side, but stops at 50 from the centre on the
// touched side. A touch at -200 would put it at -80, so it is held at -50; a touch at -20 gives
// 100, which needs no holding. The right side mirrors this.
TEST_P(AttackMenuRowTip, AUsableRowsTipIsItsDescriptionBesideTheTouchKeptNearTheCentre) {
  heroUnit().answers.attackSkills = {skill(1, 2, {ATTACK}, "Rush")};
  open();
  const platform::Rect& back = *look().skillRows().at(0).back;
  const overlays::MenuLayout& at = liveMenu().layout();
  const platform::Point on{at.centre + GetParam().touchFromCentre, back.contentBounds().centre().y};
  touchAt(platform::TouchPhase::Began, on);
  EXPECT_EQ(tipText(), "Rush hits hard");
  ASSERT_EQ(openTips().size(), 1u);
  EXPECT_DOUBLE_EQ(openTips()[0]->x, at.centre + GetParam().tipFromCentre);
  EXPECT_DOUBLE_EQ(openTips()[0]->y, on.y);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, AttackMenuRowTip,
    ::testing::Values(RowTipCase{"farLeft", -200, -50}, RowTipCase{"farRight", 200, 50},
                      RowTipCase{"leftOfCentre", -20, 100}, RowTipCase{"rightOfCentre", 20, -100}),
    [](const auto& touch) { return std::string(touch.param.label); });

// --- the status blocks

TEST_F(AttackMenuLookTest, AFingerOnAPortraitOpensItsUnitsBlockBesideTheTouch) {
  open();
  // `statusArea` takes true for the hero's portrait and false for the target's.
  platform::DisplayObject& target = *look().statusArea(false);
  const platform::Point on = centreOf(target);
  touchAt(platform::TouchPhase::Began, on);
  ASSERT_EQ(mission.statusAsked.size(), 1u);
  EXPECT_EQ(mission.statusAsked[0].unitId, kMenuTarget);
  // The target stands right of the centre: the block opens left of the touch.
  EXPECT_DOUBLE_EQ(mission.statusAsked[0].options.x, on.x - 120);
  EXPECT_DOUBLE_EQ(mission.statusAsked[0].options.y, on.y + 50);
  EXPECT_DOUBLE_EQ(mission.statusAsked[0].options.alpha, 1);
  touchAt(platform::TouchPhase::Ended, on);
  EXPECT_EQ(mission.blocksClosed, 1);

  platform::DisplayObject& hero = *look().statusArea(true);
  const platform::Point onHero = centreOf(hero);
  touchAt(platform::TouchPhase::Began, onHero);
  ASSERT_EQ(mission.statusAsked.size(), 2u);
  EXPECT_EQ(mission.statusAsked[1].unitId, kMenuHero);
  // The hero stands on the left, so its block opens to the right of the touch, the mirror of the
  // target's.
  EXPECT_DOUBLE_EQ(mission.statusAsked[1].options.x, onHero.x + 120);
  touchAt(platform::TouchPhase::Ended, onHero);
  EXPECT_TRUE(answers.empty());
}

TEST_F(AttackMenuLookTest, TheTouchAreaIs200By150InThePortraitsScale) {
  open();
  const platform::DisplayObject& area = *look().statusArea(true);
  EXPECT_DOUBLE_EQ(area.width(), 200);
  EXPECT_DOUBLE_EQ(area.height(), 150);
  // The area is a child of the portrait, so it shrinks with it: 200 wide in its own units, but 200
  // * 0.52 = 104 on the stage.
  EXPECT_EQ(area.parent(), liveMenu().look().heroPortrait());
  EXPECT_NEAR(area.contentBounds().width(), 200 * 0.52, 0.01);
}

TEST_F(AttackMenuLookTest, ASecondFingerWhileABlockIsOpenOpensNone) {
  open();
  const platform::Point onTarget = centreOf(*look().statusArea(false));
  const platform::Point onHero = centreOf(*look().statusArea(true));
  touchAt(platform::TouchPhase::Began, onTarget);
  // A different finger id makes this a second touch beside the first, which is still down on the
  // target. It lands on the other portrait, so the open block is what holds it back.
  rt.injectTouch(kFinger + 1, platform::TouchPhase::Began, onHero.x, onHero.y);
  rt.stepFrames();
  EXPECT_EQ(mission.statusAsked.size(), 1u);
}

TEST_F(AttackMenuLookTest, ABlockStillOpenWhenTheMenuLeavesIsClosed) {
  open();
  // The finger is never lifted, so the usual close on release does not happen. Leaving the menu
  // has to close the block itself, and exactly once.
  touchDown(*look().statusArea(false));
  ASSERT_EQ(mission.statusAsked.size(), 1u);
  liveMenu().doCancel();
  settle();
  EXPECT_EQ(menu(), nullptr);
  EXPECT_EQ(mission.blocksClosed, 1);
}

// A status block whose close ends only when the test says so.
class SlowBlocks : public FakeMissionView {
 public:
  std::unique_ptr<overlays::StatusBlock> drawStatusBlock(
      int unitId, const overlays::StatusBlockOptions& options) override {
    // Records the request just as the tests read it from the plain fake, then hands out a block
    // that does not finish closing by itself.
    statusAsked.push_back({unitId, options});
    return std::make_unique<Block>(*this);
  }
  // Filled when a block is asked to close; calling it tells the menu that the close has ended.
  // Until then the menu must treat the block as still open.
  std::function<void()> pendingClose;

 private:
  class Block : public overlays::StatusBlock {
   public:
    explicit Block(SlowBlocks& view) : view_(view) {}
    void close(std::function<void()> closed) override { view_.pendingClose = std::move(closed); }

   private:
    // A reference to the view that made the block, which must therefore outlive it.
    SlowBlocks& view_;
  };
};

class AttackMenuSlowBlocks : public AttackMenuLookTest {
 protected:
  AttackMenuSlowBlocks() {
    // Registers the attack menu under its usual name with a factory that swaps the view, so
    // `open()` works unchanged but the menu draws its blocks through `slow`.
    registerMenu(std::string(overlays::kAttackVariant.name), [this](overlays::CommandMenuUses uses) {
      uses.view = [this](Game&) { return std::make_unique<LentMissionView>(slow); };
      return std::make_unique<overlays::AttackMenu>(std::move(uses));
    });
    // The menu now looks up its units in `slow`, so they are moved there with the answers already
    // set on them. The old map is cleared because it is left with moved-from pointers.
    for (auto& [id, unit] : mission.units) slow.units[id] = std::move(unit);
    mission.units.clear();
  }
  FakeOverlayUnit& slowUnit(int id) { return dynamic_cast<FakeOverlayUnit&>(*slow.units.at(id)); }
  // `slow` belongs to this class and is destroyed before the base's scenes and runtime. A menu
  // still on stage uses the view lent from it, so the scenes are removed and two frames run while
  // `slow` is still alive.
  ~AttackMenuSlowBlocks() override {
    scenes.removeAllScenes();
    rt.stepFrames(2);
  }
  SlowBlocks slow;
};

TEST_F(AttackMenuSlowBlocks, TheNextBlockOpensOnlyOnceTheLastCloseHasEnded) {
  open();
  const platform::Point on = centreOf(*look().statusArea(false));
  tapAt(on);
  ASSERT_EQ(slow.statusAsked.size(), 1u);
  ASSERT_TRUE(slow.pendingClose) << "the lift closes it";
  tapAt(on);
  EXPECT_EQ(slow.statusAsked.size(), 1u) << "still closing";
  // The stored callback is taken out before it is called, so `pendingClose` is already empty while
  // the menu reacts and a new close could be stored without being overwritten.
  std::exchange(slow.pendingClose, nullptr)();
  touchAt(platform::TouchPhase::Began, on);
  EXPECT_EQ(slow.statusAsked.size(), 2u);
}

// --- the flank line

TEST_F(AttackMenuLookTest, AFlankedTargetIsSaidSoInYellow) {
  // One entry in the list is enough to count as flanked; the next test leaves the list as it is by
  // default and gets the other sentence.
  heroUnit().answers.extra.targetFlankList = {5};
  open();
  const platform::Text& line = *liveMenu().look().helpLine();
  EXPECT_EQ(line.text(), "Target is Flanked");
  EXPECT_EQ(line.fillColor(), hexColor(colors::yellow));
  EXPECT_DOUBLE_EQ(line.width(), 200);
}

TEST_F(AttackMenuLookTest, ATargetNotFlankedIsSaidSoUntinted) {
  open();
  const platform::Text& line = *liveMenu().look().helpLine();
  EXPECT_EQ(line.text(), "Target is not Flanked");
  // White is the colour of untinted text here, so this also shows that the yellow belongs to the
  // flanked case alone.
  EXPECT_EQ(line.fillColor(), platform::Color::white());
}

}  // namespace
}  // namespace vostrel::testing
