// The item row of the focus menu: slot places, the use-count labels and tints, and empty slots.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <string>

#include "assets/asset_manager.hpp"
#include "battle/view/command_aim.hpp"
#include "battle/view/item_row.hpp"
#include "battle/view/unit_callouts.hpp"
#include "battle/view/unit_pictures.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/image.hpp"
#include "platform/runtime.hpp"
#include "services/game_keys.hpp"
#include "services/null_audio.hpp"
#include "support/runtime_options.hpp"
#include "ui/bubble_text.hpp"
#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "picture_rig.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::testing {
namespace {

using battle::SlotLook;
using battle::SlotTint;

// Each row gives uses left, the maximum and the expected label and tint. The label is the text
// shown on the slot, so a change in its wording or spacing has to be made here too.
TEST(UnitPortraitsItems, CountsShowEndlessUsedUpAndWithoutUses) {
  struct Case {
    int usable, usableMax;
    SlotLook look;
  };
  // Endless use needs -1 in both numbers: -1/-1 gives the infinity sign, while 0/-1 is still
  // printed as "x0/-1" in red. Zero uses left turns red only when the maximum is not 0, because
  // 0/0 gives an empty label and grey.
  const Case cases[] = {{-1, -1, {" \u221e", SlotTint::Normal}},
                        {0, 2, {"x0/2", SlotTint::Red}},
                        {1, 2, {"x1/2", SlotTint::Normal}},
                        {0, 0, {"", SlotTint::Grey}},
                        {0, -1, {"x0/-1", SlotTint::Red}}};
  for (const Case& c : cases) {
    EXPECT_EQ(battle::slotLook(c.usable, c.usableMax), c.look) << c.usable << "/" << c.usableMax;
  }
}

// Slots count from 1 and stand 90 apart. The middle slot of three is at 2.5, not 0, so its
// neighbours come to 2.5 - 90 = -87.5 and 2.5 + 90 = 92.5.
TEST(UnitPortraitsItems, ThreeSlotsStandAroundTheCentre) {
  EXPECT_DOUBLE_EQ(battle::slotX(1, 3), -87.5);
  EXPECT_DOUBLE_EQ(battle::slotX(2, 3), 2.5);
  EXPECT_DOUBLE_EQ(battle::slotX(3, 3), 92.5);
}

TEST(UnitPortraitsItems, FourSlotsWithTwoItemsAndATouch) {
  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  assets::AssetManager assets{tree.folders(), pictureCache};
  platform::Group row;
  std::vector<int> touched;
  // Three entries go into four slots, so the row has two kinds of empty slot: a nullopt between
  // items and a place past the end of the list.
  const std::vector<std::optional<battle::SlotItem>> items{
      battle::SlotItem{.itemId = 5, .rarity = 2, .image = 5, .usable = 0, .usableMax = 2},
      std::nullopt,
      battle::SlotItem{.itemId = 9, .rarity = 1, .image = 9, .usable = 1, .usableMax = 0}};
  const auto views = battle::renderItemList(assets, row, items, 4,
                                            [&](const battle::SlotView& v) { touched.push_back(v.slot); });
  // This is an ASSERT because the lines below index views up to 3, which would read past the end
  // of a shorter result.
  ASSERT_EQ(views.size(), 4u);
  EXPECT_TRUE(views[0].filled);
  EXPECT_FALSE(views[1].filled);
  EXPECT_TRUE(views[2].filled);
  EXPECT_FALSE(views[3].filled);  // past the items
  // Item 9 stays third although the slot before it is empty, so gaps keep their place and later
  // items do not move up.
  EXPECT_EQ(views[2].itemId, 9);
  const auto& first = dynamic_cast<const platform::Group&>(row.child(0));
  // A filled slot holds its picture at child 1 and its label at child 2. A different child order
  // makes the reference cast throw std::bad_cast, which fails the test.
  const auto& label = dynamic_cast<const platform::Text&>(first.child(2));
  EXPECT_EQ(label.text(), "x0/2");
  EXPECT_EQ(label.fillColor(), hexColor(colors::red));
  const auto& third = dynamic_cast<const platform::Group&>(row.child(2));
  // This item has one use left but a maximum of 0, so the zero maximum alone is enough for grey.
  EXPECT_EQ(third.child(1).fillColor(), hexColor(colors::grey));  // the picture greys out
  // Only the end of a touch reports the slot: after Moved and Ended the list holds one entry.
  // Index 3 reports slot 4, since slots count from 1, and an empty slot answers touches as well.
  views[3].view->touch.emit({.phase = platform::TouchPhase::Moved});
  views[3].view->touch.emit({.phase = platform::TouchPhase::Ended});
  EXPECT_EQ(touched, std::vector<int>{4});
}

// Relies on the render functions putting the picture first in their group. If child 0 is something
// else, the reference cast throws and does not hand back a null.
const platform::Image& pictureOf(const platform::Group& group) {
  return dynamic_cast<const platform::Image&>(group.child(0));
}

// All formats share one function signature, so a single table can drive them and compare size,
// anchor and mask placement.
TEST(UnitPortraitsPictures, EachFormatTakesItsPictureSizeAnchorAndMask) {
  using Render = platform::Group& (*)(const battle::PictureContext&, platform::Group&,
                                      const battle::PictureFacts&);
  // renderIcon takes a further argument, and a function pointer cannot use a default value for it.
  // The lambda supplies the three-argument form, and because it captures nothing it converts to
  // Render.
  auto icon = [](const battle::PictureContext& c, platform::Group& p,
                 const battle::PictureFacts& u) -> platform::Group& { return battle::renderIcon(c, p, u); };
  struct Case {
    const char* name;
    Render render;
    battle::PictureFacts unit;
    double width, height, anchorY;
    // These say which object carries the mask, the group or the picture inside it. With both
    // false, as for the close-up, both scales are expected to stay at 1 and maskScale is not used.
    bool groupMasked, pictureMasked;
    double maskScale;
  };
  // Hero heights shift the anchor to either side of 0.5: 1.3 gives 0.4 in the close-up and 0.8
  // gives 0.6 in the zoom picture. The two objects in the zoom format differ only in their ids,
  // yet 20110 anchors at 0.5 and 20001 at 0.8, so the id decides there.
  const Case cases[] = {
      {"a hero's icon", icon, {.charId = 3, .visualId = 3}, 64, 64, 0.5, true, false, 0.35},
      {"an object's icon", icon, {.charId = 20001, .visualId = 20001}, 90, 160, 0.8, true, false, 0.35},
      {"the status portrait", battle::renderStatusPortrait, {.charId = 3, .visualId = 3}, 160, 160, 0.5, false,
       true, 0.8},
      {"the portrait", battle::renderPortrait, {.charId = 3, .visualId = 3}, 128, 128, 0.5, true, false, 0.7},
      {"a tall hero's close-up", battle::renderFullCloseup, {.charId = 3, .visualId = 3, .height = 1.3}, 360,
       640, 0.4, false, false, 1},
      {"a hero's zoom picture", battle::renderZoomPortrait, {.charId = 3, .visualId = 3, .height = 0.8}, 450,
       800, 0.6, true, false, 2},
      {"a standing object's zoom picture", battle::renderZoomPortrait, {.charId = 20110, .visualId = 20110},
       450, 800, 0.5, true, false, 2},
      {"another object's zoom picture", battle::renderZoomPortrait, {.charId = 20001, .visualId = 20001}, 450,
       800, 0.8, true, false, 2},
  };
  for (const Case& c : cases) {
    // A new rig for each case gives every format its own layer, with nothing left from the case
    // before.
    PictureRig rig;
    platform::Group& group = c.render(rig.context, rig.layer, c.unit);
    const platform::Image& picture = pictureOf(group);
    EXPECT_DOUBLE_EQ(picture.width(), c.width) << c.name;
    EXPECT_DOUBLE_EQ(picture.height(), c.height) << c.name;
    // The anchor is compared with a small tolerance, so rounding in a computed value does not fail
    // the case.
    EXPECT_NEAR(picture.anchorY, c.anchorY, 1e-9) << c.name;
    // The mask pictures are not in the test tree; where each mask goes shows in its scale.
    EXPECT_DOUBLE_EQ(group.maskScaleX, c.groupMasked ? c.maskScale : 1) << c.name;
    // Group and picture are both checked in every case, so a mask on the wrong one fails. The
    // status portrait, for instance, needs 0.8 here and 1 on the group.
    EXPECT_DOUBLE_EQ(picture.maskScaleX, c.pictureMasked ? c.maskScale : 1) << c.name;
  }
}

// A charId of 0 stands for a wave marker, whose flags pick the colour: green for the goal, red for
// the last wave and purple with neither. Other ids show a unit, tinted white unless it is greyed
// out.
TEST(UnitPortraitsPictures, IconsOfTheWaveMarkerMonstersAndTheKnockedOut) {
  struct Case {
    const char* name;
    battle::PictureFacts unit;
    std::uint32_t fill;
    double xScale;
    bool grey;
  };
  const Case cases[] = {
      {"the goal", {.charId = 0, .isGoal = true}, colors::green, 1, false},
      {"the last wave", {.charId = 0, .isLast = true}, colors::red, 1, false},
      {"the plain marker", {.charId = 0}, colors::purple, 1, false},
      {"a monster is mirrored", {.charId = 40, .visualId = 40, .playerSide = false}, colors::white, -1, false},
      {"a knocked-out hero greys out", {.charId = 3, .visualId = 3, .greyedOut = true}, colors::grey, 1, true},
  };
  for (const Case& c : cases) {
    PictureRig rig;
    // The last argument turns the mask off, so the group's mask scale stays at 1 where the icons
    // of the format test have 0.35.
    platform::Group& group = battle::renderIcon(rig.context, rig.layer, c.unit, true);
    const platform::Image& picture = pictureOf(group);
    EXPECT_DOUBLE_EQ(group.maskScaleX, 1) << c.name;  // asked for none
    EXPECT_EQ(picture.fillColor(), hexColor(c.fill)) << c.name;
    // Mirroring is done on the group, with an xScale of -1, so whatever else the group holds is
    // flipped together with the picture.
    EXPECT_DOUBLE_EQ(group.xScale, c.xScale) << c.name;
    // A knocked-out unit gets a filter on top of its grey fill. The marker colours are fills alone
    // and must leave the filter null.
    EXPECT_EQ(picture.filter() != nullptr, c.grey) << c.name;
    // Markers have a width of their own, 80, against the 64 of a hero's icon.
    if (c.unit.charId == 0) {
      EXPECT_DOUBLE_EQ(picture.width(), 80) << c.name;
    }
  }
}

// An illusion changes in two places: the filter sits on the picture and the flicker runs on the
// alpha of the group.
TEST(UnitPortraitsPictures, AnIllusionFlickersHalfDesaturated) {
  PictureRig rig;
  platform::Group& group =
      battle::renderPortrait(rig.context, rig.layer, {.charId = 3, .visualId = 3, .illusion = true});
  const platform::Image& picture = pictureOf(group);
  // Stops the test here if there is no filter, because the next lines dereference it.
  ASSERT_NE(picture.filter(), nullptr);
  EXPECT_EQ(picture.filter()->kind(), platform::FilterKind::Desaturate);
  EXPECT_DOUBLE_EQ(picture.filter()->at("intensity"), 0.5);
  std::vector<double> alphas;
  for (int frame = 0; frame < 6; ++frame) {
    // The alpha is read after each single frame, so the samples follow the flicker. Only the first
    // and the sixth are compared, which shows that the alpha moves but not by how much.
    rig.runtime.stepFrames(1);
    alphas.push_back(group.alpha);
  }
  EXPECT_NE(alphas.front(), alphas.back());
}

// Members are built in the order they are declared, after the PictureRig base. The services need
// alerts, audio and keys, and the callouts need the services, so these lines cannot be reordered
// freely.
struct TooltipRig : PictureRig {
  platform::device::DesktopAlerts alerts{runtime};
  dorvex::NullAudio audio;
  GameKeys keys{runtime.events()};
  ui::Services services{runtime, assets, alerts, cosmetic, audio, keys};
  std::vector<std::string> cues;
  // The cue callback writes into this rig's own list through this, so the rig has to outlive any
  // use of the callouts.
  battle::CalloutContext callouts{.ui = services, .cosmetic = cosmetic, .layer = layer,
                                  .screen = platform::Bounds::of(0, 0, 480, 320),
                                  .playCue = [this](const std::string& c) { cues.push_back(c); }};
  battle::UnitToken& token = makeToken();
  // Puts the token near the lower left corner of the 480 by 320 screen, where a tooltip centred on
  // it would not fit. The tests rely on this exact point, (20, 300).
  battle::UnitToken& makeToken() {
    auto& t = runtime.stage().add<battle::UnitToken>(
        battle::UnitTokenContext{.assets = assets, .tweens = runtime.tweens(), .timers = runtime.timers(),
                                 .cosmetic = cosmetic},
        battle::UnitLooks{.charId = 3, .visualId = 3});
    t.render(nullptr, {});
    t.x = 20;
    t.y = 300;
    return t;
  }
  // Walks the tree depth first, each object before its children. The pointer casts give null for
  // other kinds of object, which are passed over, so any display object can be the start.
  std::vector<const platform::Text*> texts(const platform::DisplayObject& from) {
    std::vector<const platform::Text*> found;
    if (auto* text = dynamic_cast<const platform::Text*>(&from)) found.push_back(text);
    if (auto* group = dynamic_cast<const platform::Group*>(&from)) {
      for (std::size_t k = 0; k < group->numChildren(); ++k) {
        for (auto* t : texts(group->child(k))) found.push_back(t);
      }
    }
    return found;
  }
};

// The place is worked out alone first, then compared with what the rendered tooltip uses.
TEST(UnitPortraitsTooltip, TheTooltipSitsInsideTheScreenAndShowsHitPointsForThePlayersSideOnly) {
  const platform::Bounds screen = platform::Bounds::of(0, 0, 480, 320);
  // Near the left edge x is pushed from 20 to 50, and y rises by 90 from 300 to 210. Near the top,
  // y = 20 comes down to 70, while x = 240 has room and stays.
  const platform::Point low = battle::tooltipPlace({20, 300}, screen);
  const platform::Point high = battle::tooltipPlace({240, 20}, screen);
  EXPECT_DOUBLE_EQ(low.x, 50);
  EXPECT_DOUBLE_EQ(low.y, 210);
  EXPECT_DOUBLE_EQ(high.x, 240);
  EXPECT_DOUBLE_EQ(high.y, 70);
  struct Case {
    bool player;
    const char* hpText;
  };
  for (const Case& c : {Case{true, "7 / 20"}, Case{false, ""}}) {
    TooltipRig rig;
    // The ratio agrees with the points: 7 / 20 = 0.35.
    battle::TooltipFacts facts{.picture = {.charId = 3, .visualId = 3, .playerSide = c.player},
                               .redRatio = 0.6, .hpRatio = 0.35, .hp = 7, .hpMax = 20};
    platform::Group* shown = battle::renderTooltip(rig.callouts, rig.token, facts, "Too far to interact", {});
    ASSERT_NE(shown, nullptr);
    // The token stands at (20, 300), the same point as low above, so the tooltip must land on the
    // same place.
    EXPECT_DOUBLE_EQ(shown->x, 50);
    EXPECT_DOUBLE_EQ(shown->y, 210);
    bool sawHp = false, sawReason = false;
    for (const auto* t : rig.texts(rig.runtime.stage())) {
      // The hit-point text is recognised by its font size of 8. Another text of that size in the
      // tooltip would be held to hpText as well.
      if (t->fontSize() == 8) {
        sawHp = true;
        EXPECT_EQ(t->text(), c.hpText);
      }
      if (t->text() == "Too far to interact") sawReason = true;
    }
    // The text object must exist for an enemy too, only with nothing in it. Leaving it out would
    // fail here.
    EXPECT_TRUE(sawHp);
    EXPECT_TRUE(sawReason);
    EXPECT_EQ(rig.cues, std::vector<std::string>{battle::kTooltipCue});
  }
}

TEST(UnitPortraitsTooltip, TheNextTouchEndingClosesItOnceAndFadedTokensShowNothing) {
  TooltipRig rig;
  int done = 0;
  // The outline is coloured first so that its return to black after closing can be seen.
  rig.token.tintOutline(colors::green);
  platform::Group* shown = battle::renderTooltip(rig.callouts, rig.token, {}, "Too far to interact",
                                                 [&] { ++done; });
  ASSERT_NE(shown, nullptr);
  // The object that catches touches is the last child of the tooltip, so anything appended after
  // it would break this lookup.
  auto& catcher = shown->child(shown->numChildren() - 1);
  catcher.touch.emit({.phase = platform::TouchPhase::Began});
  EXPECT_EQ(done, 0);
  catcher.touch.emit({.phase = platform::TouchPhase::Ended});
  // Cancelled counts as an end too, but the tooltip has already closed, so the completion must not
  // run a second time.
  catcher.touch.emit({.phase = platform::TouchPhase::Cancelled});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rig.token.outline()->fillColor(), hexColor(colors::black));
  // One cue belongs to opening and one to closing; the extra Cancelled adds none.
  EXPECT_EQ(rig.cues.size(), 2u);
  // Closing reports done at once, while the layer is checked only after 500 ms have passed.
  rig.runtime.advance(500);
  EXPECT_EQ(rig.layer.numChildren(), 0u);

  TooltipRig faded;
  int fadedDone = 0;
  // A faded token gives no tooltip and no cue, yet the completion still runs, so a caller waiting
  // for it can go on.
  EXPECT_EQ(battle::renderTooltip(faded.callouts, faded.token, {.picture = {}, .faded = true}, "x", [&] { ++fadedDone; }),
            nullptr);
  EXPECT_EQ(fadedDone, 1);
  EXPECT_TRUE(faded.cues.empty());
}

// Both rounds expect the same end time, so clearing the board early may neither lose the
// completion nor bring it forward.
TEST(UnitPortraitsTooltip, TheTalkBubbleEndsOnceAfterItsFadeHoldAndFade) {
  for (bool cleared : {false, true}) {
    TooltipRig rig;
    std::vector<double> doneAt;
    battle::renderTalkBubble(rig.callouts, "Dizzy", [&] { doneAt.push_back(rig.runtime.now()); });
    ASSERT_EQ(rig.layer.numChildren(), 1u);
    // At 700 ms the bubble is still up, well before its end at 1500.
    rig.runtime.advance(700);
    if (cleared) rig.layer.child(0).removeSelf();  // the board goes before the bubble ends
    // Runs on to 3700 ms, long past the end, so that a second completion would show up in doneAt.
    rig.runtime.advance(3000);
    ASSERT_EQ(doneAt.size(), 1u) << cleared;
    // The margin is two frames at 60 per second, about 33 ms, so any time from about 1467 to 1533
    // passes.
    EXPECT_NEAR(doneAt[0], 1500, 2 * 1000.0 / 60) << cleared;
    EXPECT_EQ(rig.layer.numChildren(), 0u);
  }
}

// The target has a scale of 1.1, so the height and the size of the icon both have to take it into
// account.
TEST(PerformActionAim, TheAimSlidesUpTurnsAndGivesTheMarkerBack) {
  PictureRig rig;
  auto& target = rig.runtime.stage().add<battle::UnitToken>(
      battle::UnitTokenContext{.assets = rig.assets, .tweens = rig.runtime.tweens(),
                               .timers = rig.runtime.timers(), .cosmetic = rig.cosmetic},
      battle::UnitLooks{.charId = 40, .visualId = 40, .scale = 1.1});
  target.render(nullptr, {});
  auto& marker = rig.assets.newImage(rig.layer, assets::AssetClass::Icons, "attack-button", 10, 10);
  // An alpha other than 1 shows that the marker gets its earlier value back and not simply full
  // opacity.
  marker.alpha = 0.7;
  const battle::Aim aim = battle::showAim(rig.assets, rig.runtime.tweens(), target, 0.5, &marker);
  EXPECT_DOUBLE_EQ(marker.alpha, 0);
  ASSERT_TRUE(aim.icon);
  const double rest = battle::aimHeight(target.touchArea()->height(), 0.5, 1.1);
  // The icon starts kAimDrop away from its resting height and covers that distance during the
  // slide.
  EXPECT_DOUBLE_EQ(aim.icon->y, rest + battle::kAimDrop);
  // Undoes the scale of the target: 1.1 * (1 / 1.1) = 1, so the icon keeps its own size on a
  // larger unit.
  EXPECT_DOUBLE_EQ(aim.icon->xScale, 1 / 1.1);
  rig.runtime.advance(400);
  EXPECT_NEAR(aim.icon->y, rest, 1e-9);
  EXPECT_NEAR(aim.icon->alpha, battle::kAimAlpha, 1e-9);
  EXPECT_NEAR(aim.icon->rotation, 90, 1e-9);
  battle::dropAim(rig.runtime.tweens(), aim);
  rig.runtime.advance(500);
  EXPECT_NEAR(marker.alpha, 0.7, 1e-9);
  // aim is const, yet its icon now tests false: the handle follows the life of the object and
  // turns empty once the icon is removed. Check it before use.
  EXPECT_FALSE(aim.icon);
}

}  // namespace
}  // namespace vostrel::testing
