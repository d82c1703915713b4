/*
 * Turns rows of characters into a Board, the terrain beside it and the units standing on it. World
 * parses the rows once and owns all three; each TestUnit refers back to its World and works out
 * costs and passage at every call from the current terrain, spots and other units. A changed trait
 * or position therefore shows in the next query. Cells count from 1 in both directions, while rows
 * and terrain vectors count from 0. The random makers at the end yield rows and traits a World can
 * be built from.
 */
#pragma once
// Hand-drawn battle boards and a stand-in unit that follows the unit's movement rules.
//
// Terrain: '.' ground, '#' wall, 'O' hole, 'r' rubble, '~' water, 'f' fire, 's' smoke,
// '1'..'9' ground of that height (else 0). Units stand on ground: 'S' the mover, 'E' an
// enemy, 'F' a unit of the mover's team, 'c' a civilian (allied to heroes), 'd' a neutral
// with the Open status (a door), 'n' a neutral object.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/board.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"
#include "battle/rules/mover.hpp"

namespace vostrel::testing {

namespace Kind = C::BOARD_EFFECTS::KINDS;

struct Terrain {
  int width = 0, height = 0;
  std::vector<int> kind;    // 0 for plain ground
  std::vector<int> height_;  // the cell's k

  // Row by row from cell (1,1): with width 5, cell (2,3) is at 2 * 5 + 1 = 11. Nothing is
  // range-checked, so ask inside() first.
  std::size_t at(int x, int y) const { return static_cast<std::size_t>((y - 1) * width + (x - 1)); }
  bool inside(int x, int y) const { return x >= 1 && y >= 1 && x <= width && y <= height; }
  int kindAt(int x, int y) const { return kind[at(x, y)]; }
  int heightAt(int x, int y) const { return height_[at(x, y)]; }
};

struct UnitTraits {
  int team = C::TEAM::HERO;
  int movement = 3;
  int clearance = 1;
  bool flying = false, teleporting = false, immaterial = false, illusion = false;
  bool open = false, passable = false, hide = false, evading = false;
  bool ko = false, blind = false, fallen = false, sonar = false, ignoreObstacles = false,
       nightVision = false;
  int accuracy = 100, coverRatio = 50;
};

class World;

// Holds its World by reference, so the World must outlive the unit and stay at its address.
class TestUnit : public Mover {
 public:
  TestUnit(const World& world, int id, UnitTraits traits) : world_(world), id_(id), t_(traits) {}

  UnitTraits& traits() { return t_; }
  // Changes the unit's own record only; the board's spot is separate, and isOtherZocArea needs the
  // two to agree.
  void setCell(std::optional<Cell> c) { cell_ = c; }

  int getId() const override { return id_; }
  std::optional<Cell> getCell() const override { return cell_; }
  MoveCost getMoveCost(int i, int j) const override;
  HeightCost getHeightCost(int i1, int j1, int i2, int j2) const override;
  bool canPass(const Mover& other) const override;
  // Goes by the closed flag alone, not the cost: a flyer may stand over a hole, a teleporting unit
  // may not.
  bool canStand(int i, int j) const override { return !getMoveCost(i, j).closed; }
  bool isOtherZocArea(int i, int j) const override;
  int getClearance() const override { return t_.clearance; }
  int getMovement() const override { return std::max(1, t_.movement); }
  int getTeam() const override { return t_.team; }
  bool isAlly(const Mover& other) const override { return sideOf(t_.team) == sideOf(other.getTeam()); }
  bool isOpen() const override { return t_.open; }
  void setLastCell(Cell c) { last_ = c; }
  // Until setLastCell is called, the current cell stands in.
  std::optional<Cell> getLastCell() const override { return last_ ? last_ : cell_; }
  bool isKO() const override { return t_.ko; }
  bool isHide() const override { return t_.hide; }
  bool isBlind() const override { return t_.blind; }
  bool isFallen() const override { return t_.fallen; }
  bool isImmaterial() const override { return t_.immaterial; }
  bool isSonarVision() const override { return t_.sonar; }
  bool isIgnoreObstacles() const override { return t_.ignoreObstacles; }
  bool isNightVision() const override { return t_.nightVision; }
  int getAccuracy() const override { return t_.accuracy; }
  int getCoverRatio() const override { return t_.coverRatio; }

  bool isNeutral() const { return t_.team == C::TEAM::NEUTRAL; }

 private:
  static int sideOf(int team) {
    // Tested before the comparison, so neutrals form a side of their own whatever their team
    // number; they are allies of each other.
    if (team == C::TEAM::NEUTRAL) return 0;
    return team < C::TEAM::ENEMY ? 1 : 2;
  }

  const World& world_;
  int id_;
  UnitTraits t_;
  std::optional<Cell> cell_, last_;
};

class World {
 public:
  // The mover ('S') takes moverTraits; the other letters get their usual traits.
  World(const std::vector<std::string>& rows, UnitTraits moverTraits = {})
      : board_(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    terrain_.width = board_.info().width;
    terrain_.height = board_.info().height;
    terrain_.kind.assign(static_cast<std::size_t>(terrain_.width * terrain_.height), 0);
    terrain_.height_.assign(terrain_.kind.size(), 0);
    for (int y = 1; y <= terrain_.height; ++y) {
      for (int x = 1; x <= terrain_.width; ++x) {
        const char ch = rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
        const std::size_t at = terrain_.at(x, y);
        switch (ch) {
          case '#': terrain_.kind[at] = Kind::WALL; break;
          case 'O': terrain_.kind[at] = Kind::HOLE; break;
          case 'r': terrain_.kind[at] = Kind::RUBBLE; break;
          case '~': terrain_.kind[at] = Kind::WATER; break;
          case 'f': terrain_.kind[at] = Kind::FIRE; break;
          case 's': terrain_.kind[at] = Kind::SMOKE; break;
          // With several 'S' the last one read becomes the mover; with none, mover_ stays null and
          // mover() must not be called.
          case 'S': mover_ = &place(x, y, moverTraits); break;
          case 'E': place(x, y, {.team = C::TEAM::ENEMY}); break;
          // Takes only the team from the mover; movement and statuses keep their defaults.
          case 'F': place(x, y, {.team = moverTraits.team}); break;
          case 'c': place(x, y, {.team = C::TEAM::CIVILIAN}); break;
          case 'd': place(x, y, {.team = C::TEAM::NEUTRAL, .open = true}); break;
          case 'n': place(x, y, {.team = C::TEAM::NEUTRAL}); break;
          default:
            if (ch >= '1' && ch <= '9') terrain_.height_[at] = ch - '0';
        }
      }
    }
  }

  TestUnit& place(int x, int y, UnitTraits traits) {
    // The id is taken before the unit is appended, so ids run from 1 in reading order. Each unit
    // has its own allocation, which keeps references to it valid as the vector grows.
    units_.push_back(std::make_unique<TestUnit>(*this, static_cast<int>(units_.size()) + 1, traits));
    TestUnit& u = *units_.back();
    board_.addCharacter(u, x, y);
    u.setCell(Cell{x, y});
    return u;
  }

  Board& board() { return board_; }
  const Board& board() const { return board_; }
  const Terrain& terrain() const { return terrain_; }
  TestUnit& mover() { return *mover_; }
  bool hasEffect(int x, int y, int kind) const {
    return terrain_.inside(x, y) && terrain_.kindAt(x, y) == kind;
  }
  const std::vector<std::unique_ptr<TestUnit>>& units() const { return units_; }

  // The rows again with '*' on the given cells.
  std::vector<std::string> mark(const std::vector<Cell>& cells, std::vector<std::string> rows) const {
    for (const Cell& c : cells) rows[static_cast<std::size_t>(c.y - 1)][static_cast<std::size_t>(c.x - 1)] = '*';
    return rows;
  }

 private:
  Board board_;
  Terrain terrain_;
  std::vector<std::unique_ptr<TestUnit>> units_;
  TestUnit* mover_ = nullptr;
};

// Defined below World because it needs the complete type. Cost and closed are separate answers: an
// occupied cell is closed at its usual cost, so passing through it is left to canPass. The unit
// itself is not excepted, so the cell it stands on reads closed too.
inline MoveCost TestUnit::getMoveCost(int i, int j) const {
  const Terrain& terrain = world_.terrain();
  if (!terrain.inside(i, j)) return {10, true};
  MoveCost out{1, false};
  const Spot* s = world_.board().spot(i, j);
  if (s && s->character) out.closed = true;
  const int kind = terrain.kindAt(i, j);
  const bool ghostly = t_.teleporting || t_.immaterial;
  if (kind == Kind::HOLE) {
    // A hole is open at cost 1 to these; a teleporting unit pays 1 but cannot end there.
    if (t_.flying || t_.immaterial || t_.illusion) {
      out.cost = 1;
    } else if (t_.teleporting) {
      out.cost = 1;
      out.closed = true;
    } else {
      out.cost = 10;
      out.closed = true;
    }
  } else if (kind == Kind::WALL) {
    out.closed = true;
    out.cost = ghostly ? 1 : 10;
  }
  // Surcharges add up: a walker entering water next to an enemy pays 1 + 1 + 1 = 3. Flying avoids
  // those for rubble and water but not for fire, and the zone of control below is charged even to
  // teleporting and immaterial units.
  if (!ghostly) {
    if (kind == Kind::RUBBLE && !t_.flying) out.cost += 1;
    if ((kind == Kind::WATER && !t_.flying) || kind == Kind::FIRE) out.cost += 1;
  }
  if (isOtherZocArea(i, j)) out.cost += 1;
  return out;
}

inline HeightCost TestUnit::getHeightCost(int i1, int j1, int i2, int j2) const {
  const Terrain& terrain = world_.terrain();
  if (!terrain.inside(i1, j1) || !terrain.inside(i2, j2)) return {0, true};
  const int diff = std::abs(terrain.heightAt(i1, j1) - terrain.heightAt(i2, j2));
  // Differences of 0 and 1 are free and 2 costs 1, up or down alike. From 3 on, walkers get 5 with
  // false, while flying, teleporting and immaterial units pay 1.
  if (diff <= 2) return {std::max(0, diff - 1), true};
  if (t_.flying || t_.teleporting || t_.immaterial) return {1, true};
  return {5, false};
}

inline bool TestUnit::canPass(const Mover& other) const {
  // The cast is unchecked, so every unit put on this board must be a TestUnit.
  const auto& o = static_cast<const TestUnit&>(other);
  if (o.t_.open || o.t_.passable || o.t_.immaterial || o.t_.hide) return true;
  if (t_.teleporting || t_.immaterial) return true;
  if (isAlly(other)) return true;
  // Evading and hiding units slip past enemies but not neutrals; flying, below, is the reverse:
  // over an 'n' but not through an 'E'.
  if ((t_.evading || t_.hide) && !o.isNeutral()) return true;
  return o.isNeutral() && t_.flying;
}

// A standing unit's zone of control is the ring of 8 cells around it.
inline bool TestUnit::isOtherZocArea(int i, int j) const {
  if (isNeutral() || t_.evading) return false;
  for (const auto& u : world_.units()) {
    if (u.get() == this || u->isNeutral() || isAlly(*u) || !u->cell_) continue;
    const Cell at = *u->cell_;
    const Spot* s = world_.board().spot(at.x, at.y);
    // A unit whose spot is empty or held by another exerts no zone, even if its own cell is still
    // set. Knocked-out or hidden units still count while they hold their spot.
    if (!s || s->character != u.get()) continue;  // not standing on the field
    // Exactly 1, so the enemy's own cell is outside its ring.
    if (chebyshevDistance(at.x, at.y, i, j) == 1) return true;
  }
  return false;
}

// A seeded random board in the notation above, every kind of spot and unit mixed, the mover
// somewhere; and a mover of random movement, width and statuses.
inline std::vector<std::string> randomBoard(std::mt19937& rng, int width, int height) {
  static constexpr std::string_view kTerrain = "......#Or~fs123";
  static constexpr std::string_view kUnits = "EEFcdn";
  // A plain modulo on the generator, not a library distribution whose results vary between
  // implementations, so a seed repeats its board. Adding or reordering draws changes the board for
  // every seed. Both width and height must be at least 1.
  auto pick = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::string> rows(static_cast<std::size_t>(height),
                                std::string(static_cast<std::size_t>(width), '.'));
  for (auto& row : rows)
    for (char& ch : row) {
      // Six in ten cells draw from the terrain string, two in ten get a unit, and the rest stay
      // '.'.
      const std::size_t roll = pick(10);
      if (roll < 6) ch = kTerrain[pick(kTerrain.size())];
      else if (roll < 8) ch = kUnits[pick(kUnits.size())];
    }
  // Written last, over whatever was there, so the board has exactly one mover.
  rows[pick(rows.size())][pick(static_cast<std::size_t>(width))] = 'S';
  return rows;
}

inline UnitTraits randomMover(std::mt19937& rng) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  UnitTraits t{.movement = 1 + pick(8)};
  // One in ten gets a clearance of 2 or 3; of the others, one in twenty gets 0 and the rest 1.
  t.clearance = pick(10) == 0 ? 2 + pick(2) : (pick(20) == 0 ? 0 : 1);
  // One roll decides all five flags, so at most one is set; 5 to 11 leave the mover plain.
  const int status = pick(12);
  t.flying = status == 0;
  t.teleporting = status == 1;
  t.immaterial = status == 2;
  t.evading = status == 3;
  t.hide = status == 4;
  if (pick(4) == 0) t.team = C::TEAM::ENEMY;
  return t;
}

}  // namespace vostrel::testing
