/*
 * Answers what a step costs a unit, whom it may pass, and which heights it can climb or see over.
 * A cell's cost starts from its terrain, and an enemy zone of control adds 1. The same sum is made
 * in two places: getMoveCost works it out for a single cell, while the rules object from moveRules
 * gathers the zone holders once for a whole search. The two must stay in step, or a path search
 * and a single query would disagree.
 */
#include "battle/units/character.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "core/random.hpp"

namespace vostrel::battle {

namespace {

namespace Kind = C::BOARD_EFFECTS::KINDS;

constexpr int kBlocked = 10;  // the board takes any cost above 5 as impassable
constexpr int kOpenGround = 1;
constexpr int kEasyClimb = 1;     // a step of up to one level costs nothing
constexpr int kClimbBlocked = 3;  // from three levels on only fliers and the like pass
constexpr int kSteepStepCost = 5;
constexpr int kSightLevels = 3;  // a unit sees three levels up from next door

}  // namespace

// The target's own state is asked first, then this unit's, then their sides. Evading or hiding
// gets a unit past others but not past neutral ones, which only flying still clears at the end. A
// mover that is no Character is judged through the Mover interface.
bool Character::canPass(const Mover& target) const {
  const Character* other = asCharacter(target);
  const bool targetOpen = other ? other->hasStatus(Status::Open) : target.isOpen();
  const bool targetPassable = other && other->hasStatus(Status::Passable);
  if (targetOpen || targetPassable || target.isImmaterial() || target.isHide()) return true;
  if (isTeleporting() || isImmaterial()) return true;
  if (isAlly(target)) return true;
  const bool targetNeutral = other ? other->isNeutral() : target.getTeam() == C::TEAM::NEUTRAL;
  if (!targetNeutral && (isEvading() || isHide())) return true;
  return targetNeutral && isFlying();
}

HeightCost Character::getHeightCost(int ai, int aj, int bi, int bj) const {
  // The difference is absolute, so going down costs the same as going up: 0 or 1 level adds
  // nothing, 2 levels add 1, and 3 or more add 1 for fliers and the like but stop the rest.
  const int d = std::abs(sv_.board.heightAt(ai, aj) - sv_.board.heightAt(bi, bj));
  if (d <= kEasyClimb) return {0, true};
  if (d < kClimbBlocked) return {d - 1, true};
  if (isFlying() || isTeleporting() || isImmaterial()) return {1, true};
  return {kSteepStepCost, false};
}

bool Character::hasHeightLOS(int ai, int aj, int bi, int bj, int distance) const {
  // Each cell of distance adds a level: from height 0, a unit sees up to height 3 at distance 1
  // and height 5 at distance 3.
  return sv_.board.heightAt(ai, aj) + kSightLevels + (distance - 1) >= sv_.board.heightAt(bi, bj);
}

MoveCost Character::getMoveCost(int i, int j) const {
  if (isOutOfField(i, j)) return {kBlocked, true};
  MoveCost cost = terrainCost(i, j);
  if (isOtherZocArea(i, j)) ++cost.cost;  // never for Evading or neutral units
  return cost;
}

namespace {

// The enemies' zones are gathered once for the query; every cell then asks only them.
class UnitMoveRules : public MoveRules {
 public:
  // Keeps a reference to the unit, which must outlive the rules. The holders are a snapshot, so
  // build new rules after units have moved or changed.
  UnitMoveRules(const Character& unit, std::vector<Character::ZocHolder> holders)
      : unit_(unit), holders_(std::move(holders)) {}

  MoveCost moveCost(int i, int j) const override {
    if (unit_.isOutOfField(i, j)) return {kBlocked, true};
    MoveCost cost = unit_.terrainCost(i, j);
    if (isOtherZocArea(i, j)) ++cost.cost;
    return cost;
  }
  bool isOtherZocArea(int i, int j) const override {
    return std::any_of(holders_.begin(), holders_.end(), [&](const Character::ZocHolder& h) {
      return Character::zocCovers(h, Cell{i, j});
    });
  }

 private:
  const Character& unit_;
  std::vector<Character::ZocHolder> holders_;
};

}  // namespace

std::unique_ptr<MoveRules> Character::moveRules() const {
  return std::make_unique<UnitMoveRules>(*this, zocHolders(sv_.mission.getTokens()));
}

MoveCost Character::terrainCost(int i, int j) const {
  const bool flying = isFlying();
  const bool teleporting = isTeleporting();
  const bool immaterial = isImmaterial();
  int weight = kOpenGround;
  // Any unit on the cell closes it without raising its cost; the flag and the cost are separate
  // answers.
  bool closed = sv_.board.board().getCharacterAtPosition(i, j) != nullptr;

  if (sv_.board.hasEffect(i, j, Kind::HOLE)) {
    if (flying || immaterial || hasStatus(Status::Illusion)) {
      weight = kOpenGround;
    } else if (teleporting) {
      // A teleporter may cross a hole at the normal cost but not stop on it, so the cell stays
      // closed.
      weight = kOpenGround;
      closed = true;
    } else {
      weight = kBlocked;
      closed = true;
    }
  }
  // Checked after the hole so that a wall decides the weight where both are present. It closes the
  // cell even to units that can pass through it.
  if (sv_.board.hasEffect(i, j, Kind::WALL)) {
    closed = true;
    weight = (teleporting || immaterial) ? kOpenGround : kBlocked;
  }
  int rubble = 0;
  int terrain = 0;
  if (!teleporting && !immaterial) {
    if (!flying && sv_.board.hasEffect(i, j, Kind::RUBBLE)) rubble = 1;
    const bool water = !flying && sv_.board.hasEffect(i, j, Kind::WATER);
    // Water and fire share one surcharge, while rubble adds its own: rubble with fire on open
    // ground costs 1 + 1 + 1 = 3. Flying avoids rubble and water but not fire.
    if (water || sv_.board.hasEffect(i, j, Kind::FIRE)) terrain = 1;
  }
  return {weight + rubble + terrain, closed};
}

// Looks at the cost alone, not at whether the cell is closed. A zone surcharge on a blocked cell
// gives 11, which still fails.
bool Character::canMove(int i, int j) const { return getMoveCost(i, j).cost < kBlocked; }

std::optional<Cell> Character::getRandomMove(const std::optional<std::vector<Cell>>& moveList) {
  // No list means staying on the current cell, which differs from a list that yields no pick.
  if (!moveList) return getCell();
  const auto index = anyIndex(sv_.random.rules(), moveList->size());
  if (!index) return std::nullopt;
  return (*moveList)[*index];
}

bool Character::isEdgeOfField() const {
  if (!s_.i) return false;
  // Columns count from 1, and only the left and right edges matter here; rows are not looked at.
  return *s_.i == 1 || *s_.i == sv_.board.board().info().width;
}

bool Character::isOutOfField(std::optional<int> i, std::optional<int> j) const {
  const std::optional<int> ci = i ? i : s_.i;
  // Without `i` the unit's own cell is used whole and a given `j` is ignored, so the two
  // coordinates never come from different cells.
  const std::optional<int> cj = i ? j : s_.j;
  if (!ci || !cj) return false;  // a cell without coordinates counts as on the grid
  const BoardInfo& info = sv_.board.board().info();
  return *ci < 1 || *cj < 1 || *ci > info.width || *cj > info.height;
}

}  // namespace vostrel::battle
