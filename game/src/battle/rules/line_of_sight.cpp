/*
 * Walks the straight line of cells between two ends, adds up the cover of units, walls and bad
 * conditions, and turns the sum into a cover step and a verdict. Both overloads end in the one
 * taking a SightGround; the board's version only wraps its unit lookup. Statuses that settle the
 * matter are tested first and return early. The viewer's accuracy is applied last, to the step and
 * not to the sum.
 */
#include "battle/rules/line_of_sight.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel {
namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;
namespace Env = C::ENVIRONMENT;

constexpr double kWallCover = std::numeric_limits<double>::infinity();

struct CellCover {
  double cover = 0;
  std::optional<Obstacle> obstacle;
};

// A unit masks a wall on the same cell, since the unit is looked up first. An immaterial or hidden
// unit gives no cover yet is still listed as an obstacle.
CellCover coverOf(const SightGround& field, int x, int y) {
  if (const Mover* unit = field.unitAt ? field.unitAt(x, y) : nullptr) {
    const bool seeThrough = unit->isImmaterial() || unit->isHide();
    return {seeThrough ? 0.0 : static_cast<double>(unit->getCoverRatio()), Obstacle{unit}};
  }
  if (field.hasEffect && field.hasEffect(x, y, Kind::WALL)) return {kWallCover, Obstacle{Cell{x, y}}};
  return {};
}

// A KO unit looks from the cell it last held. Only the origin is resolved this way; a target needs
// a current cell.
std::optional<Cell> cellOf(const SightEnd& end) {
  if (!end.unit) return end.cell;
  return end.unit->isKO() ? end.unit->getLastCell() : end.unit->getCell();
}

bool targetAllied(const SightEnd& target, const SightEnd& origin) {
  return target.unit && origin.unit && target.unit->isAlly(*origin.unit);
}

// The penalty of one cell, added once for each cell between the ends, so fog alone over three such
// cells makes 75.
double penaltyAt(const SightGround& field, const Mover* viewer, Cell p) {
  const bool blind = viewer && viewer->isBlind();
  const bool sonar = viewer && viewer->isSonarVision();
  double penalty = 0;
  if (field.wind == Env::STORM || field.wind == Env::STRONG)
    penalty += 25;
  else if (field.wind == Env::WINDY)
    penalty += 15;
  if (field.light == Env::DARK && !(viewer && viewer->isNightVision()) && !blind && !sonar)
    penalty += 25;
  // Smoke, fire, blindness, fog, rain and snow share one 25 and don't add up. Sonar cancels the
  // first four but not rain or snow.
  const bool murk = !sonar && ((field.hasEffect && (field.hasEffect(p.x, p.y, Kind::SMOKE) ||
                                                    field.hasEffect(p.x, p.y, Kind::FIRE))) ||
                               blind || field.wind == Env::FOG);
  if (murk || field.weather == Env::RAIN || field.weather == Env::SNOW) penalty += 25;
  return penalty;
}

// One unit with cover 50 in between gives step 50. Three give 150, hence step 300, which blocks
// the view at accuracy 100.
int coverStep(double cover) {
  if (cover > 100) return 300;
  if (cover > 75) return 100;
  if (cover > 50) return 75;
  if (cover > 25) return 50;
  if (cover > 0) return 25;
  return 0;
}

// Cover 100 comes with visible false here, while a full walk ending at 100 counts as visible, so
// callers can't judge by cover alone.
SightResult unseen() { return {false, 100, {}, {}}; }

}  // namespace

SightResult hasLineOfSight(const SightField& field, const SightEnd& origin, const SightEnd& target,
                           bool includeTarget, bool strict) {
  const Board& board = field.board;
  const SightGround ground{[&board](int x, int y) -> const Mover* {
                             return board.getCharacterAtPosition(x, y);
                           },
                           field.hasEffect, field.weather, field.wind, field.light};
  return hasLineOfSight(ground, origin, target, includeTarget, strict);
}

SightResult hasLineOfSight(const SightGround& field, const SightEnd& origin,
                           const SightEnd& target, bool, bool strict) {
  const std::optional<Cell> to = target.unit ? target.unit->getCell() : target.cell;
  const std::optional<Cell> from = cellOf(origin);
  if (!to || !from) return unseen();
  const Mover* viewer = origin.unit;
  const bool seesAll = viewer && (viewer->isSonarVision() || viewer->isIgnoreObstacles());
  const bool near = chebyshevDistance(from->x, from->y, to->x, to->y) <= 1;
  if (target.unit && target.unit->isHide() && !targetAllied(target, origin) && !seesAll && !near)
    return unseen();
  if (viewer && viewer->isBlind() && !targetAllied(target, origin) && !seesAll && !near)
    return unseen();
  if (target.unit && target.unit->isFallen()) return unseen();
  const int accuracy = viewer ? viewer->getAccuracy() : 100;

  SightResult result;
  result.line = bresenhamLine(from->x, from->y, to->x, to->y);
  result.line.erase(result.line.begin());

  double cover = 0;
  Cell previous = *from;
  const std::size_t count = result.line.size();
  for (std::size_t n = 1; n <= count; ++n) {
    const Cell p = result.line[n - 1];
    const bool between = n < count;
    if (between) {
      CellCover c = coverOf(field, p.x, p.y);
      cover += c.cover;
      if (c.obstacle) result.obstacles.push_back(*c.obstacle);
    }
    // This also runs for the last step, so walls at (2, 3) and (3, 2) block (2, 2) from the
    // adjacent (3, 3). A wall on one corner adds nothing.
    if (p.x != previous.x && p.y != previous.y) {
      // A diagonal step is blocked only by walls on both corners.
      const CellCover first = coverOf(field, previous.x, p.y);
      if (std::isinf(first.cover)) {
        const CellCover second = coverOf(field, p.x, previous.y);
        if (std::isinf(second.cover)) {
          cover += first.cover + second.cover;
          result.obstacles.push_back(*first.obstacle);
          result.obstacles.push_back(*second.obstacle);
        }
      }
    }
    previous = p;
    if (between) cover = std::ceil(cover + penaltyAt(field, viewer, p));
  }

  int step = coverStep(cover);
  result.visible = false;
  if (!strict && viewer && viewer->isIgnoreObstacles()) {
    result.visible = true;
    step = 0;
  }
  // Accuracy 120 turns step 100 into 80; accuracy 80 turns it into 120, which fails the test
  // below.
  result.cover = std::max(0, step - (accuracy - 100));
  if (result.cover <= 100) result.visible = true;
  return result;
}

}  // namespace vostrel
