// The command-menu frame's pictures over a fake battle: the support strip, the banner's HP
// bars and texts, the total-boost panel, the boost icons and their tool tips.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "command_menu_fixture.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "overlays/battle/command_menus/frame_look.hpp"
#include "support/capture.hpp"
#include "ui/tooltip.hpp"
#include "util/patches_tags.hpp"

namespace vostrel::testing {
namespace {

using overlays::SupportingAlly;

// Opens a command menu over fake units and checks the pictures its look object built. Cases set
// the hero's and target's answers or the team record before openProbe, since the assertions read
// what the menu drew while opening. Pictures are then reached through look(), while tool tips are
// looked up on the runtime's stage, because touches open them outside the look's own accessors.
// The touch cases send a finger down and then lift it, move it or cancel the menu, and count the
// tips still open.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A unit whose health figures are not numbers.
class BrokenHealthUnit : public FakeOverlayUnit {
 public:
  using FakeOverlayUnit::FakeOverlayUnit;
  // Both ratios are overridden, so the health bar and the wound bar each meet a NaN. Every ordered
  // comparison with NaN is false, so a clamp made only of comparisons can let it through to a
  // width.
  double getHpRatio() const override { return kNaN; }
  double getRedRatio() const override { return kNaN; }
};

class CommandMenuFrameLook : public CommandMenuFixture {
 protected:
  overlays::FrameLook& look() { return liveMenu().look(); }

  // The tool tips open on the stage and not closing.
  std::vector<ui::ToolTipWindow*> openTips() {
    std::vector<ui::ToolTipWindow*> open;
    // A tip that has begun to close may still be a child of the stage, so closing ones are
    // filtered out. That lets a case expect an empty list straight after the finger lifts, without
    // running the clock.
    for (std::size_t k = 0; k < rt.stage().numChildren(); ++k) {
      auto* tip = dynamic_cast<ui::ToolTipWindow*>(&rt.stage().child(k));
      if (tip && !tip->closing() && !tip->removed()) open.push_back(tip);
    }
    return open;
  }
  // Supporting allies of these boost kinds, ids from 3 on.
  void supportedBy(const std::vector<int>& kinds) {
    // The id doubles as the support range, so kinds {1, 3, 4} become allies 3, 4 and 5 with ranges
    // 3, 4 and 5. Call this before openProbe, and only once per case, as a second call would start
    // again from id 3.
    int id = 3;
    for (const int kind : kinds) {
      mission.addUnit({.id = id, .isHero = true, .isPlayer = true, .supportRange = id});
      heroUnit().answers.extra.boosts.push_back(SupportingAlly{.unitId = id, .boost = kind});
      ++id;
    }
  }
  static std::string imageOf(const platform::DisplayObject& image) {
    // An image without a tag gives an empty string, so a search for a texture name fails its
    // expectation instead of dereferencing null.
    const CreationTag* tag = creationTag(image);
    return tag ? tag->texture : std::string();
  }
};

TEST_F(CommandMenuFrameLook, TheProbeOpensBuiltOverItsBattle) {
  overlays::CommandMenuFrame& shown = openProbe();
  EXPECT_TRUE(shown.built());
  EXPECT_EQ(shown.hero().id(), kMenuHero);
  EXPECT_EQ(shown.target().id(), kMenuTarget);
  EXPECT_EQ(overlayOnScreen(), overlays::kAssistVariant.name);
  EXPECT_TRUE(answers.empty());
}

// The slots are centres spread evenly about 0: one ally sits at 0, three at -80, 0 and 80. There
// must be one slot per kind, in the same order.
struct SupportCase {
  const char* label;
  std::vector<int> kinds;
  std::vector<double> slots;
};

class CommandMenuFrameSupport : public CommandMenuFrameLook,
                                public ::testing::WithParamInterface<SupportCase> {};

TEST_P(CommandMenuFrameSupport, AlliesTakeSlotsEightyApartOrTheRedNoticeStandsAlone) {
  supportedBy(GetParam().kinds);
  openProbe();
  const auto& boosts = look().supportBoosts();
  // This has to be fatal, because the loop below indexes the expected slots by the number of icons
  // drawn. With three allies the first icon is at x = -95, which is slot -80.
  ASSERT_EQ(boosts.size(), GetParam().slots.size());
  for (std::size_t k = 0; k < boosts.size(); ++k) {
    // The boost icon stands 15 left of its slot's centre, the ally's icon 15 right of it.
    EXPECT_DOUBLE_EQ(boosts[k]->x + 15, GetParam().slots[k]) << k;
  }
  platform::Text* notice = look().noSupportText();
  if (GetParam().kinds.empty()) {
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "No Support\nYou are not close to any active allies");
    EXPECT_EQ(notice->fillColor(), hexColor(colors::red, 0.8));
    EXPECT_EQ(heroUnit().pictures, 2) << "the hero's two cut-ins, no ally icon";
  } else {
    EXPECT_EQ(notice, nullptr);
    for (std::size_t k = 0; k < GetParam().kinds.size(); ++k) {
      // The ids follow supportedBy's numbering, which starts at 3.
      EXPECT_EQ(unitOf(3 + static_cast<int>(k)).pictures, 1) << "one round icon per ally";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Allies, CommandMenuFrameSupport,
    ::testing::Values(SupportCase{"none", {}, {}}, SupportCase{"one", {2}, {0}},
                      SupportCase{"three", {1, 3, 4}, {-80, 0, 80}}),
    [](const auto& allies) { return std::string(allies.param.label); });

// The two rows stand on either side of the limit: 249 / 1000 is 0.249 and yellow, 250 / 1000 is
// exactly 0.25 and already green. A change from "below" to "at or below" would fail the second
// row.
struct WeakCase {
  int hp;
  std::uint32_t colour;
  const char* text;
};

class CommandMenuFrameHp : public CommandMenuFrameLook,
                           public ::testing::WithParamInterface<WeakCase> {};

TEST_P(CommandMenuFrameHp, BelowAQuarterTheBarAndTextAreYellowElseGreen) {
  heroUnit().answers.hp = GetParam().hp;
  heroUnit().answers.hpMax = 1000;
  openProbe();
  const overlays::UnitBars& bars = look().heroBars();
  ASSERT_TRUE(bars.hp && bars.wound && bars.text);
  EXPECT_EQ(bars.hp->ray().fillColor(), hexColor(GetParam().colour));
  EXPECT_EQ(bars.text->fillColor(), hexColor(GetParam().colour));
  EXPECT_EQ(bars.text->text(), GetParam().text);
  // A full bar is 130 wide, so 249 gives 32.37 and 250 gives 32.5.
  EXPECT_NEAR(bars.hp->ray().width(), 130 * GetParam().hp / 1000.0, 1e-9);
  EXPECT_EQ(bars.wound->ray().fillColor(), hexColor(colors::red));
}

INSTANTIATE_TEST_SUITE_P(Ratios, CommandMenuFrameHp,
                         ::testing::Values(WeakCase{249, colors::yellow, "249 / 1000"},
                                           WeakCase{250, colors::green, "250 / 1000"}));

TEST_F(CommandMenuFrameLook, TheAttackRowShowsTheTargetsShareAsATruncatedPercentage) {
  // 459 of 1000 is 45.9 percent: truncation shows 45 where rounding would show 46. The number is
  // padded to three places, hence the leading space in the expected text.
  targetUnit().answers.hp = 459;
  targetUnit().answers.hpMax = 1000;
  openProbe(overlays::kAttackVariant);
  ASSERT_TRUE(look().targetBars().text);
  EXPECT_EQ(look().targetBars().text->text(), " 45%");
  EXPECT_EQ(look().heroBars().text->text(), "100 / 100");
}

TEST_F(CommandMenuFrameLook, AHealthRatioThatIsNotANumberShowsEmptyBarsAndWarnsOnce) {
  // The capture must exist before the menu opens, as the warning is logged while the bars are
  // drawn.
  platform::testing::LogCapture warnings{"WARN"};
  // The plain figures, 5 of 10, would fill half a bar, so a width of 0 can only come from the
  // overridden ratios. The swap replaces the fixture's target and must come before openProbe.
  mission.units[kMenuTarget] = std::make_unique<BrokenHealthUnit>(
      FakeUnitAnswers{.id = kMenuTarget, .isHero = true, .isPlayer = true, .hp = 5, .hpMax = 10});
  openProbe(overlays::kAttackVariant);
  const overlays::UnitBars& bars = look().targetBars();
  ASSERT_TRUE(bars.hp && bars.wound);
  EXPECT_EQ(bars.hp->ray().width(), 0);
  EXPECT_EQ(bars.wound->ray().width(), 0);
  EXPECT_EQ(bars.text->text(), "  0%");
  // Only lines that start with the variant's name count, so other warnings don't disturb the
  // total. Two bad ratios still make one warning.
  int ours = 0;
  for (const std::string& line : warnings.lines) {
    ours += line.starts_with(overlays::kAttackVariant.name) ? 1 : 0;
  }
  EXPECT_EQ(ours, 1);
  EXPECT_GT(look().heroBars().hp->ray().width(), 0) << "the hero's own bars are untouched";
}

TEST_F(CommandMenuFrameLook, TheLeaderIconIsTheTeamsFirstEntryEvenWhenTheHeroIsNotTheLeader) {
  // Three different kinds keep the sources apart: 4 from the first entry is the leader's speed, 2
  // from the hero's own answers is its defense, and the 1 in the hero's team entry must appear in
  // neither badge.
  mission.teamRecord = platform::Json::array({{{"id", 9}, {"boost", 4}}, {{"id", kMenuHero}, {"boost", 1}}});
  heroUnit().answers.boost = 2;
  openProbe();
  ASSERT_NE(look().leaderBoostIcon(), nullptr);
  ASSERT_NE(look().agentBoostIcon(), nullptr);
  EXPECT_NE(imageOf(*look().leaderBoostIcon()).find("boost-speed"), std::string::npos)
      << imageOf(*look().leaderBoostIcon());
  EXPECT_NE(imageOf(*look().agentBoostIcon()).find("boost-defense"), std::string::npos)
      << imageOf(*look().agentBoostIcon());
}

TEST_F(CommandMenuFrameLook, WithoutATeamOrABoostNoBadgeIsShown) {
  openProbe();
  EXPECT_EQ(look().leaderBoostIcon(), nullptr);
  EXPECT_EQ(look().agentBoostIcon(), nullptr);
}

TEST_F(CommandMenuFrameLook, ThePanelShowsTheTotalsAndIsEmptiedWithNoUnit) {
  heroUnit().answers.extra.totalBoosts = {{1, 2}, {3, 1}, {4, 5}};
  // The assist row asks with no target: totals against the ally are not the panel's.
  heroUnit().answers.extraAgainst[kMenuTarget].totalBoosts = {{1, 9}, {2, 9}, {3, 9}, {4, 9}};
  overlays::CommandMenuFrame& menu = openProbe();
  // Kind 2 is missing from the hero's totals and must read "0", not blank. A 9 anywhere would mean
  // the totals against the ally were used.
  const std::map<int, std::string> shown{{1, "2"}, {2, "0"}, {3, "1"}, {4, "5"}};
  for (const auto& [kind, number] : shown) {
    EXPECT_EQ(look().boostNumber(kind), number) << kind;
    ASSERT_NE(look().boostIcon(kind), nullptr);
    EXPECT_EQ(look().boostIcon(kind)->filter(), nullptr) << "filled icons are plain";
    EXPECT_EQ(look().boostIcon(kind)->alpha, 1);
  }

  // With no unit the numbers become empty strings, which differs from the "0" of a unit that lacks
  // a kind.
  menu.updateBoosts(nullptr);
  for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(look().boostNumber(kind), "") << kind;
}

TEST_F(CommandMenuFrameLook, ABadgesTipOpensOnTheFingerGoingDownAndClosesOnItsLift) {
  mission.teamRecord = platform::Json::array({{{"boost", 1}}});
  openProbe();
  platform::Image& leader = *look().leaderBoostIcon();
  touchDown(leader);
  std::vector<ui::ToolTipWindow*> tips = openTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NE(textUnder(tips[0]->content(), "Leader provides a bonus boost for the mission."), nullptr);
  EXPECT_DOUBLE_EQ(tips[0]->y, liveMenu().layout().top + 6);
  // The badge grows over time, so the clock has to run before its scale can be compared with 1.2.
  run(200);
  EXPECT_DOUBLE_EQ(leader.xScale, 1.2);

  touchUp(leader);
  EXPECT_TRUE(openTips().empty());
  run(200);
  EXPECT_DOUBLE_EQ(leader.xScale, 1);
  EXPECT_TRUE(answers.empty()) << "a tip answers nothing";
}

TEST_F(CommandMenuFrameLook, AnAllysTipTellsItsRangeAndClosesWhenTheFingerLeaves) {
  // The lone ally gets id 3 and therefore range 3, the number expected in the tip.
  supportedBy({3});
  openProbe();
  platform::Image& boost = *look().supportBoosts().at(0);
  const platform::Point on = boost.contentBounds().centre();
  touchAt(platform::TouchPhase::Began, on);
  std::vector<ui::ToolTipWindow*> tips = openTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NE(textUnder(tips[0]->content(), "Ally Support Range: 3"), nullptr);
  EXPECT_DOUBLE_EQ(tips[0]->y, on.y - 50);

  // No lift is sent: moving 100 to the right takes the finger off the icon, and that alone must
  // close the tip.
  touchAt(platform::TouchPhase::Moved, {on.x + 100, on.y});
  EXPECT_TRUE(openTips().empty());
}

TEST_F(CommandMenuFrameLook, ATipStillOpenWhenTheMenuLeavesGoesWithIt) {
  mission.teamRecord = platform::Json::array({{{"boost", 1}}});
  overlays::CommandMenuFrame& shown = openProbe();
  // The finger is never lifted, so only the menu's leaving can close this tip.
  touchDown(*look().leaderBoostIcon());
  ASSERT_EQ(openTips().size(), 1u);
  shown.doCancel();
  settle();
  EXPECT_EQ(menu(), nullptr);
  EXPECT_TRUE(openTips().empty());
}

// The width is the whole tip's. Its text wraps 10 narrower, at 190 for the attack row and 140 for
// the assist row.
struct PanelTipCase {
  const char* label;
  const overlays::MenuVariant* variant;
  double width;
  platform::TextAlign align;
};

class CommandMenuFramePanelTip : public CommandMenuFrameLook,
                                 public ::testing::WithParamInterface<PanelTipCase> {};

TEST_P(CommandMenuFramePanelTip, ThePanelsTipIsTheVariantsBesideTheTouchInItsFont) {
  const overlays::MenuVariant& variant = *GetParam().variant;
  openProbe(variant);
  const platform::Point on = look().boostPanel()->contentBounds().centre();
  touchAt(platform::TouchPhase::Began, on);
  const std::vector<ui::ToolTipWindow*> tips = openTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_DOUBLE_EQ(tips[0]->x, on.x + 120);
  EXPECT_DOUBLE_EQ(tips[0]->panelWidth(), GetParam().width);
  const platform::Text* text = textUnder(tips[0]->content(), std::string(variant.boostTip));
  ASSERT_NE(text, nullptr);
  EXPECT_DOUBLE_EQ(text->fontSize(), 12);
  EXPECT_DOUBLE_EQ(text->wrapWidth(), GetParam().width - 10);
  EXPECT_EQ(text->align(), GetParam().align);
  // A throwaway text built from the expected font name gives a resolved font to compare with, so
  // the check doesn't depend on how a name is turned into a font.
  platform::Text sameFont(platform::TextOptions{
      .text = "", .font = std::string(variant.calculatorFont ? fonts().calculator : fonts().text)});
  EXPECT_EQ(text->font(), sameFont.font());

  touchAt(platform::TouchPhase::Ended, on);
  EXPECT_TRUE(openTips().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CommandMenuFramePanelTip,
    ::testing::Values(
        PanelTipCase{"attack", &overlays::kAttackVariant, 200, platform::TextAlign::Left},
        PanelTipCase{"assist", &overlays::kAssistVariant, 150, platform::TextAlign::Center}),
    [](const auto& variants) { return std::string(variants.param.label); });

}  // namespace
}  // namespace vostrel::testing
