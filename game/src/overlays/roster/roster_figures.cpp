/*
 * Turns a character record into the finished texts that a roster row places without further
 * arithmetic. Figures that take an item bonus go through one clamp before they are formatted, and
 * both kinds of row share the same level line. No state is kept between calls, and fields left
 * empty in the result tell the row what not to draw.
 */
#include "overlays/roster/roster_figures.hpp"

#include <algorithm>

#include "core/defines_progress.hpp"
#include "core/i18n.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kBelowTopPad = "   ";
constexpr const char* kRangedMark = "[R]";
constexpr const char* kMeleeMark = "[M]";

// `field` must be the name used in the text's placeholder, since the value is filled in by that
// name.
std::string line(const char* text, const char* field, double value) {
  return L(text, Json{{field, value}});
}

}  // namespace

std::string rosterLevelLine(int level) {
  const util::LevelText shown = util::formatLevel(level, C::LEVELS::MAX);
  const std::string levelText = (shown.atMax ? "" : kBelowTopPad) + shown.text;
  return L("Level:%(levelText)", Json{{"levelText", levelText}});
}

// A value of 12 with a bonus of -15 shows 0 instead of -3; with a bonus of 3 it shows 15.
double shownFigure(double value, double bonus) { return std::max(0.0, value + bonus); }

RosterFigures rosterFigures(const CharacterRecord& hero) {
  const ItemBonuses& b = hero.bonuses;
  RosterFigures figures;
  // The order matters: the row sets three lines to a column, so level, skill and attack form the
  // first column and the other three the second. The third is left to the free skill points.
  figures.firstPage = {
      rosterLevelLine(hero.level),
      line("Skill:  %(skillLevel)3d", "skillLevel", hero.skillLevel),
      line("Attack:  %(attack)3d", "attack", shownFigure(hero.attack, b.attackBonus)),
      line("Defense: %(defense)3d", "defense", shownFigure(hero.defense, b.defenseBonus)),
      line("Health:  %(health)3d", "health", shownFigure(hero.health, b.healthBonus)),
      line("Speed:   %(speed)3d", "speed", shownFigure(hero.speed, b.speedBonus)),
  };
  figures.freeSkillPoints = L("Free Skill Points:%(sp)d", Json{{"sp", hero.sp}});
  // At skill level 3 the threshold is 4, so 3 free points give false and 4 give true.
  figures.skillPointsToSpend = hero.sp >= 1 + hero.skillLevel;
  figures.secondPage = {
      line("Move:    %(movement)2d", "movement", shownFigure(hero.movement, b.movementBonus)),
      line("Flow:  %(minigameTime)1.2f", "minigameTime",
           shownFigure(hero.minigameTime, b.minigameTimeBonus)),
      line("Lethal:   %(lethal)2d", "lethal", shownFigure(hero.lethal, b.lethalBonus)),
      line("Pierce:   %(pierce)2d", "pierce", shownFigure(hero.piercing, b.piercingBonus)),
      line("Accuracy:%(accuracy)3d", "accuracy", shownFigure(hero.accuracy, b.accuracyBonus)),
      line("Cover:   %(cover)2d%", "cover", shownFigure(hero.coverRatio, b.coverRatioBonus)),
      L("Reach:  %(range)2d %(kind)s",
        Json{{"range", shownFigure(hero.range, b.rangeBonus)},
             {"kind", hero.ranged ? kRangedMark : kMeleeMark}}),
      line("Support:%(supportRange)2d", "supportRange",
           shownFigure(hero.supportRange, b.supportRangeBonus)),
  };
  return figures;
}

// The second page and the free points stay empty, so the row builds one page and startPages has
// nothing to alternate.
RosterFigures earningsFigures(const CharacterRecord& hero, double dailyCash) {
  RosterFigures figures;
  figures.firstPage = {rosterLevelLine(hero.level),
                       L("Earns:   %(cash) cash / 24h", Json{{"cash", util::formatCash(dailyCash)}})};
  return figures;
}

}  // namespace vostrel::overlays
