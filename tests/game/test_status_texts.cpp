// The status panel's texts: the stat lines and their colours (an enemy at 120 % attack shows
// "Attack:  ??? 120%" in green), the HP line, the block's height with empty sections, the
// leader's name, the kind and team lines and the two sections' lines.
#include <gtest/gtest.h>

#include <string>

#include "battle/view/status_texts.hpp"
#include "core/colors.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {
namespace {

using battle::PanelStat;

// Checks the pure functions that turn raw battle values into the panel's texts, colours and block
// height. No battle world is built: each test passes plain numbers, flags or maps and compares the
// returned line. Hidden values become question marks, and an empty section still yields one line,
// which the height calculation must count as well.
TEST(StatusPanel, StatLinesShowTheRatioAwayFromTheRawValueInGreenOrRed) {
  struct Case {
    PanelStat stat;
    bool open;
    double current, raw;
    const char* text;
    std::uint32_t color;
  };
  // The percentage is current over raw, cut to a whole number: 45 of 60 gives 75%, and 66.6 of 100
  // gives 66%, not 67%. Equal values show no percentage. A hidden stat still shows its ratio and
  // the ratio's colour; only a hidden stat without one turns pale purple.
  const Case cases[] = {
      {PanelStat::Attack, false, 120, 100, "Attack:  ??? 120%", colors::green},
      {PanelStat::Attack, true, 120, 100, "Attack:  120 120%", colors::green},
      {PanelStat::Defense, true, 45, 60, "Defense:  45 75%", colors::red},
      {PanelStat::Speed, true, 30, 30, "Speed:    30", colors::yellow},
      {PanelStat::Speed, false, 30, 30, "Speed:   ???", colors::purpleWhite},
      {PanelStat::Defense, false, 66.6, 100, "Defense: ??? 66%", colors::red},
  };
  for (const Case& c : cases) {
    const battle::StatusLine line = battle::statLine(c.stat, c.open, c.current, c.raw);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.color, c.color) << c.text;
  }
}

TEST(StatusPanel, TheHpLineIsOrangeForAWeakUnitAndHiddenInPalePurple) {
  EXPECT_EQ(battle::hpLine(true, 20, 100, true).text, "HP:      20/ 100");
  EXPECT_EQ(battle::hpLine(true, 20, 100, true).color, colors::orange);
  EXPECT_EQ(battle::hpLine(true, 80, 100, false).color, colors::yellow);
  EXPECT_EQ(battle::hpLine(false, 80, 100, false).text, "HP:    ????" "/????");
  EXPECT_EQ(battle::hpLine(false, 80, 100, false).color, colors::purpleWhite);
}

TEST(StatusPanel, TheBlockKeepsOneLineOfHeightForEachEmptySection) {
  // Each section takes 14 per line and at least one line, so (0, 0) gives 88 like (1, 1), while
  // (3, 2) gives 130.
  EXPECT_EQ(battle::statusBlockHeight(0, 0), 44 + 14 + 2 + 12 + 14 + 2);
  EXPECT_EQ(battle::statusBlockHeight(1, 1), battle::statusBlockHeight(0, 0));
  EXPECT_EQ(battle::statusBlockHeight(3, 2), 44 + 42 + 2 + 12 + 28 + 2);
}

TEST(StatusPanel, SectionsListStatusesByNameOrNone) {
  EXPECT_EQ(battle::temporaryStatusLines({}), std::vector<std::string>{"- None"});
  EXPECT_EQ(battle::inherentStatusLines({}), std::vector<std::string>{"- None"});
  const std::map<std::string, platform::Json> temp{{"Stunned", true}, {"Poison", 3}};
  // The map's key order decides the line order, and only a numeric value adds the turns.
  EXPECT_EQ(battle::temporaryStatusLines(temp),
            (std::vector<std::string>{"- Poison (3 x turns)", "- Stunned"}));
  EXPECT_EQ(battle::inherentStatusLines({{"Flying", true}, {"Armored", true}}),
            (std::vector<std::string>{"- Armored", "- Flying"}));
}

TEST(StatusPanel, NameKindAndTypeLines) {
  EXPECT_EQ(battle::statusNameLine("Rei", true), "Rei [LEADER]");
  EXPECT_EQ(battle::statusNameLine("Ghoul", false), "Ghoul");
  battle::StatusInfo::Kind kind;
  EXPECT_EQ(battle::statusKindLine(kind, false), "( Organism )");
  // Flags are added without clearing earlier ones, which shows the precedence: Undead beats
  // Artificial, Human beats both, and the illusion argument beats them all.
  kind.Undead = kind.Artificial = true;
  EXPECT_EQ(battle::statusKindLine(kind, false), "( Undead )");
  kind.Human = true;
  EXPECT_EQ(battle::statusKindLine(kind, false), "( Human )");
  EXPECT_EQ(battle::statusKindLine(kind, true), "( Illusion )");
  EXPECT_EQ(battle::statusTypeLine(C::TEAM::ENEMY), "TYPE: ENEMY");
  EXPECT_EQ(battle::statusTypeLine(C::TEAM::HERO2), "TYPE: HERO2");
}

}  // namespace
}  // namespace vostrel::testing
