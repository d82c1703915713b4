/*
 * Turns rows of text into a GridModel populated with fake units and effects, so that grid rules
 * can be checked without real battle objects. GridWorld reads the rows, creates a FakeUnit or
 * FakeEffect for each letter that calls for one, and puts it on its cell. From then on the grid
 * calls the fakes through the GridUnit and GridEffect interfaces, and they answer from their
 * traits and note what was asked. Units and effects write to one shared FrontLog, so the order
 * between the two kinds can be checked as well. Callbacks run at once, except the one given to
 * performAction, which waits for the test.
 */
#pragma once
// Hand-drawn battle grids with stand-in units and board effects that record what the grid
// asks of them.
//
// Letters: '.' open ground, '#' wall, 'O' hole, 's' smoke, 'f' fire, 't' an enemy trap, 'T' a
// hero trap. Units: 'S' the hero in focus (range 2 unless given), 'H' another hero, 'F' a
// friendly unit, 'c' a civilian, 'E' an enemy, 'n' a neutral object. A unit may stand on smoke
// or fire by writing 'e'/'h' (an enemy/hero in smoke).
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <platform/log.hpp>

#include "battle/rules/grid_model.hpp"
#include "core/defines_battle.hpp"
#include "core/defines_core.hpp"

namespace vostrel::testing {

namespace Kind = C::BOARD_EFFECTS::KINDS;
namespace Team = C::TEAM;

// Every line logged while it lives, as "TAG\tmessage".
class LogLines {
 public:
  // The tap captures this and appends to lines, which is declared before id_ and so already exists
  // when the tap is registered.
  LogLines()
      : id_(platform::addLogTap([this](std::string_view tag, std::string_view message) {
          lines.push_back(std::string(tag) + "\t" + std::string(message));
        })) {}
  ~LogLines() { platform::removeLogTap(id_); }
  // A copy would share id_ and remove the same tap a second time, while the tap itself kept
  // writing to the first object.
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  // Matches the whole line, tag and tab included, not a part of it.
  bool has(std::string_view line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  int id_;
};

// Who was brought to the front, in order.
using FrontLog = std::vector<std::string>;

// GridWorld fills this with designated initializers, so fields must be named in the order declared
// here.
struct FakeUnitTraits {
  int team = Team::HERO;
  int range = 1;
  bool hide = false;
  int accuracy = 100;
};

class FakeUnit : public GridUnit {
 public:
  FakeUnit(GridModel& grid, FrontLog& fronts, int id, FakeUnitTraits traits)
      : grid_(grid), fronts_(fronts), id_(id), t_(traits) {}

  // Stands on the cell at once, resting at its snap point.
  void stand(int i, int j) {
    // The cell is used unchecked, so i and j must lie on the grid; both count from 1.
    GridCell* cell = grid_.getArea(i, j);
    grid_.placeCharacter(*this, i, j);
    cell_ = Cell{i, j};
    x = cell->x;
    y = cell->y;
    snapX_ = x;
    snapY_ = y;
  }

  int getId() const override { return id_; }
  std::optional<Cell> getCell() const override { return cell_; }
  // Costs, passing, clearance and movement are the same for each fake unit, whatever its traits or
  // the cell asked about.
  MoveCost getMoveCost(int, int) const override { return {}; }
  HeightCost getHeightCost(int, int, int, int) const override { return {}; }
  bool canPass(const Mover&) const override { return false; }
  bool canStand(int, int) const override { return true; }
  bool isOtherZocArea(int, int) const override { return false; }
  int getClearance() const override { return 1; }
  int getMovement() const override { return 3; }
  int getTeam() const override { return t_.team; }
  // Compares sides rather than team ids, so two neutral units count as allies although neither is
  // a player or an enemy.
  bool isAlly(const Mover& other) const override { return sideOf(t_.team) == sideOf(other.getTeam()); }
  bool isOpen() const override { return false; }
  bool isHide() const override { return t_.hide; }
  int getAccuracy() const override { return t_.accuracy; }

  bool isPlayer() const override { return sideOf(t_.team) == 1; }
  bool isEnemy() const override { return sideOf(t_.team) == 2; }
  bool isNeutral() const override { return t_.team == Team::NEUTRAL; }
  // PLAYER and ENEMY are asked as whole sides; for another id the team must match exactly.
  bool isAllyOfTeam(int team) const override {
    if (team == Team::PLAYER) return isPlayer();
    if (team == Team::ENEMY) return isEnemy();
    return team == t_.team;
  }
  // False until the unit has stood somewhere. Exact comparison works because stand copies the same
  // numbers into both pairs; a test moves the unit off its snap point by changing x or y.
  bool restsAtSnapPoint() const override { return snapX_ && x == *snapX_ && snapY_ && y == *snapY_; }
  // With range 2, a unit on 3,3 reaches 4,4 (1 + 1 = 2) but not 5,4 (2 + 1 = 3). Without a cell
  // nothing is in range.
  bool withinRange(int i, int j) const override {
    return cell_ && manhattanDistance(cell_->x, cell_->y, i, j) <= t_.range;
  }
  void setOutline(OutlineTint tint) override { outline = tint; }
  // Forgets only the cell: the snap point stays, so returnToSnapPoint still works afterwards.
  void clearGridPosition() override { cell_.reset(); }
  void returnToSnapPoint(GridDone onComplete) override {
    calls.push_back("returnToSnapPoint");
    if (snapX_) x = *snapX_;
    if (snapY_) y = *snapY_;
    if (onComplete) onComplete();
  }
  void markArea(GridCell&) override {}
  void performAction(GridUnit& target, ActionDone onComplete) override {
    calls.push_back("performAction " + std::to_string(target.getId()));
    // Kept instead of called, so the test decides when the action ends by calling pendingAction. A
    // second action replaces the callback still held.
    pendingAction = std::move(onComplete);
  }
  bool hasEndAction() const override { return endActionInstalled; }
  void endAction(std::optional<Cell> move, const ActionInfo& action) override {
    // A move to 3,4 with action "attack" is noted as "endAction 3,4 attack", and without a move as
    // "endAction - attack".
    calls.push_back("endAction " + (move ? std::to_string(move->x) + "," + std::to_string(move->y)
                                         : std::string("-")) +
                    " " + action.value("action", ""));
  }

  std::optional<double> snapX() const override { return snapX_; }
  double currentX() const override { return x; }
  void toFront() override { fronts_.push_back("unit " + std::to_string(id_)); }
  void setGridPosition(GridCell& cell, GridDone onComplete) override {
    calls.push_back("setGridPosition " + std::to_string(cell.i) + "," + std::to_string(cell.j));
    // The unit is already on its new cell when the callback runs.
    stand(cell.i, cell.j);
    if (onComplete) onComplete();
  }

  double x = 0, y = 0;
  bool endActionInstalled = false;
  OutlineTint outline = OutlineTint::Default;
  ActionDone pendingAction;
  std::vector<std::string> calls;

 private:
  // Relies on the numeric order of team ids: those below ENEMY are side 1, ENEMY and above side 2.
  // Neutral is tested first so that its id is not sorted by that comparison.
  static int sideOf(int team) {
    if (team == Team::NEUTRAL) return 0;
    return team < Team::ENEMY ? 1 : 2;
  }

  GridModel& grid_;
  FrontLog& fronts_;
  int id_;
  FakeUnitTraits t_;
  std::optional<Cell> cell_;
  std::optional<double> snapX_, snapY_;
};

struct FakeEffectTraits {
  int kind = Kind::DECO;
  bool floor = false;
  int team = Team::ENEMY;
  bool activated = false;
  bool hurts = false, subKind = false;
};

class FakeEffect : public GridEffect {
 public:
  FakeEffect(FrontLog& fronts, int id, FakeEffectTraits traits) : fronts_(fronts), id_(id), t_(traits) {}

  void lieOn(GridCell& cell) {
    // The cell keeps a plain pointer to this effect, so the effect must stay at its address while
    // the cell is in use.
    cell.boardEffects.push_back(this);
    row_ = cell.j;
    snapX_ = cell.x;
  }

  int kind() const override { return t_.kind; }
  bool isFloor() const override { return t_.floor; }
  int team() const override { return t_.team; }
  bool isActivated() const override { return t_.activated; }
  void setVisible(bool v) override { visible = v; }
  bool hurts() const override { return t_.hurts; }
  bool hasSubKind() const override { return t_.subKind; }
  std::optional<int> gridRow() const override { return row_; }
  std::optional<double> snapX() const override { return snapX_; }
  double currentX() const override { return x; }
  void toFront() override { fronts_.push_back("effect " + std::to_string(id_)); }
  void setGridPosition(GridCell& cell, GridDone onComplete) override {
    lieOn(cell);
    // Set only here, which tells a placement made through the interface from the direct lieOn that
    // GridWorld uses for its drawing.
    placed = true;
    if (onComplete) onComplete();
  }

  std::optional<int> row_;
  std::optional<double> snapX_;
  double x = 0;
  // Empty until setVisible is called, so "never asked" differs from "hidden".
  std::optional<bool> visible;
  bool placed = false;

 private:
  FrontLog& fronts_;
  int id_;
  FakeEffectTraits t_;
};

class GridWorld {
 public:
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // the first. Given focusTraits replace the default entirely: {.hide = true} yields range 1, from
  // FakeUnitTraits, not 2.
  explicit GridWorld(const std::vector<std::string>& rows, FakeUnitTraits focusTraits = {.range = 2})
      : grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}) {
    for (int j = 1; j <= grid.height(); ++j)
      for (int i = 1; i <= grid.width(); ++i) {
        // Grid cells count from 1 and the strings from 0: cell 3,1 is rows[0][2].
        const char ch = rows[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
        switch (ch) {
          case '#': effect(i, j, {.kind = Kind::WALL}); break;
          case 'O': effect(i, j, {.kind = Kind::HOLE, .floor = true}); break;
          case 's': effect(i, j, {.kind = Kind::SMOKE}); break;
          case 'f': effect(i, j, {.kind = Kind::FIRE, .hurts = true}); break;
          case 't': effect(i, j, {.kind = Kind::TRAP, .floor = true, .team = Team::ENEMY}); break;
          case 'T': effect(i, j, {.kind = Kind::TRAP, .floor = true, .team = Team::HERO}); break;
          // Stays null when no 'S' is drawn; with several, the last one read is the focus.
          case 'S': focusUnit = &unit(i, j, focusTraits); break;
          case 'H': unit(i, j, {.team = Team::HERO}); break;
          case 'F': unit(i, j, {.team = Team::FRIENDLY}); break;
          case 'c': unit(i, j, {.team = Team::CIVILIAN}); break;
          case 'E': unit(i, j, {.team = Team::ENEMY}); break;
          case 'n': unit(i, j, {.team = Team::NEUTRAL}); break;
          case 'e':
            effect(i, j, {.kind = Kind::SMOKE});
            unit(i, j, {.team = Team::ENEMY});
            break;
          case 'h':
            effect(i, j, {.kind = Kind::SMOKE});
            unit(i, j, {.team = Team::HERO});
            break;
          default: break;
        }
      }
  }

  FakeUnit& unit(int i, int j, FakeUnitTraits traits) {
    // Ids start at 1 and follow reading order, so in "S.E" the hero is unit 1 and the enemy unit
    // 2. Effects are numbered separately.
    FakeUnit& u = units.emplace_back(grid, fronts, static_cast<int>(units.size()) + 1, traits);
    u.stand(i, j);
    return u;
  }
  FakeEffect& effect(int i, int j, FakeEffectTraits traits) {
    FakeEffect& e = effects.emplace_back(fronts, static_cast<int>(effects.size()) + 1, traits);
    e.lieOn(*grid.getArea(i, j));
    return e;
  }
  // Needs a unit on that cell, and one that is a FakeUnit, since neither is checked.
  FakeUnit& at(int i, int j) { return static_cast<FakeUnit&>(*grid.getCharacterAtPosition(i, j)); }
  GridCell& cell(int i, int j) { return *grid.getArea(i, j); }
  // Opens the cells for the focus unit's move, as the battle controller does.
  void open(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) cell(c.x, c.y).isClosed = false;
  }

  GridModel grid;
  FrontLog fronts;
  // A deque keeps its elements in place as it grows at the end, so focusUnit and references
  // returned by unit() stay valid when more units are added.
  std::deque<FakeUnit> units;
  std::deque<FakeEffect> effects;
  FakeUnit* focusUnit = nullptr;
};

}  // namespace vostrel::testing
