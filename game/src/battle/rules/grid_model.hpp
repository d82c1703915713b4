#pragma once
// The battle grid without its display: one cell per board spot with the unit on it and the
// board effects lying on it, which cells are open or selectable, the attack marks, the
// drawing order of the tokens, area selection, touches and taps, and the board queries. The
// view (battle/view) draws the cells from it and hears of every restyle through GridLook.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "battle/rules/grid_restack.hpp"
#include "battle/rules/grid_styles.hpp"
#include "battle/rules/grid_unit.hpp"
#include "battle/rules/line_of_sight.hpp"

namespace vostrel {

class GridModel;

struct GridCell {
  int i = 0, j = 0, k = 0;
  double x = 0, y = 0, xScale = 1, yScale = 1;
  bool isClosed = true;
  bool selectable = false;
  GridUnit* character = nullptr;
  std::vector<GridEffect*> boardEffects;  // in placement order
  bool canAttack = false;                 // the cell's own attack mark
  CellLook look;                          // as the last restyle left it
  GridModel* grid = nullptr;
};

// A raised cell of the mission's background.
struct RaisedCell {
  int i = 0, j = 0, k = 0;
};

struct SelectAreaOptions {
  // Range and sight are measured from the unit, else from the cell; neither: nothing selected.
  const GridUnit* source = nullptr;
  std::optional<Cell> sourceCell{};
  std::optional<int> range{};  // Manhattan; the eight neighbours are always in range
  bool strict = false;
  bool empty = false;
  bool occupied = false;
  std::optional<int> team{};     // C::TEAM: the unit counts it as its side
  std::optional<int> notTeam{};  // C::TEAM: the unit does not
  std::function<bool(const GridUnit&)> filter{};
  bool isSelf = false;
  bool excludeHole = false, excludeSmoke = false, excludeFire = false;
  bool excludeSafety = false;  // only cells with a wall, hole, smoke or fire stay
  // For getTouchArea: the picked cell and the unit on it.
  std::function<void(int i, int j, GridUnit* unit)> onComplete{};
};

struct SelectedArea {
  std::vector<GridCell*> cells;  // in scan order
  std::vector<GridUnit*> units;  // that passed the team tests and the filter
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Where the last touch began: a unit (or nothing, for an empty cell), or a flag. `true`
// refuses every tap until a new touch begins.
using TouchStart = std::variant<bool, const GridUnit*>;

// What the grid's display hears of the rules.
class GridLook {
 public:
  virtual ~GridLook() = default;
  virtual void restyle(const GridCell& cell, const GridUnit* focus) = 0;
  virtual void cleared() = 0;
  // The tokens in their new drawing order, far rows first; each was brought to the front.
  virtual void restacked(const std::vector<StackEntry>& stack) { (void)stack; }
};

struct GridOptions {
  double screenCentreX = 240;  // restacking draws tokens from the sides toward this x
};

class GridModel {
 public:
  GridModel(int width, int height, const std::vector<RaisedCell>& extra, GridOptions options = {});
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<double>& rows() const { return rows_; }
  void setLook(GridLook* look) { look_ = look; }

  void setWeather(int weather) { ground_.weather = weather; }
  void setWind(int wind) { ground_.wind = wind; }
  void setLumination(int light) { ground_.light = light; }
  int weather() const { return ground_.weather; }
  int wind() const { return ground_.wind; }
  int light() const { return ground_.light; }

  void updateGrid();
  void setFocus(GridUnit* unit);
  GridUnit* focus() const { return focus_; }
  void resetGrid();
  void close();
  void clear();
  void setInteractive(bool on) { interactive_ = on; }
  bool interactive() const { return interactive_; }

  GridCell* getArea(int i, int j);
  const GridCell* getArea(int i, int j) const;
  // A missing column or row counts as within.
  bool isWithinGrid(std::optional<int> i, std::optional<int> j) const;
  // Off the grid: logged as an error, nothing placed.
  bool setToken(GridToken& token, int i, int j);
  // What setGridPosition does to the cells: the unit takes cell (i, j) and leaves its former one.
  void placeCharacter(GridUnit& unit, int i, int j);
  GridUnit* getCharacterAtPosition(int i, int j) const;
  GridUnit* isOccupied(int i, int j) const { return getCharacterAtPosition(i, j); }
  GridEffect* getBoardEffectAtPosition(int i, int j, int kind) const;
  bool canAttack(const GridUnit& unit) const;

  SightResult hasLineOfSight(const SightEnd& origin, const SightEnd& target, bool strict = false) const;

  SelectedArea selectArea(const SelectAreaOptions& options);
  // The cells selectArea would open on a grid without earlier marks, as a plain list: no cell
  // changes, and a cell out of sight is left out.
  std::vector<Cell> areaCells(const SelectAreaOptions& options) const;
  std::vector<GridCell*> getTouchArea(SelectAreaOptions options);
  void cancelSelect() { selection_.reset(); }
  const SelectAreaOptions* getTouchAreaMode() const { return selection_ ? &*selection_ : nullptr; }

  bool touchCell(GridCell& cell, TouchPhase phase);
  bool tapCell(GridCell& cell, int numTaps);
  // A touch that begins on a unit's own token.
  void touchBeganOnUnit(const GridUnit& unit) { touchStart_ = &unit; }
  TouchStart touchStart() const { return touchStart_; }
  void updateTouch(GridCell* cell);

  void removeCharacterAtPosition(GridUnit& unit, int i, int j);
  std::vector<GridUnit*> getCharactersWithinArea(int i, int j, bool includeSelf) const;
  std::vector<GridEffect*> getBoardEffectInZOC(int i, int j, int kind) const;
  GridEffect* getTrigger(int i, int j) const;
  std::vector<GridEffect*> getWalls() const;
  std::vector<GridEffect*> getDamageEffectsAtPosition(int i, int j) const;
  std::vector<GridEffect*> getBoostEffectsAtPosition(int i, int j) const;
  // Off the grid: logged as an error, nothing cleared.
  std::vector<GridEffect*>* clearEffectsAtPosition(int i, int j);

  // Every cell, column by column.
  std::vector<GridCell>& cells() { return cells_; }
  const std::vector<GridCell>& cells() const { return cells_; }

 private:
  // What the area rules make of one cell: out of sight, open or closed, and whether its unit
  // passed the team tests.
  struct AreaVerdict {
    bool seen = true;
    bool open = false;
    bool unitPassed = false;
  };
  AreaVerdict judgeCell(const GridCell& cell, const SelectAreaOptions& options,
                        std::optional<Cell> from, const SightEnd& origin) const;
  void markAttacks(GridCell& cell);
  void restyle(GridCell& cell);
  void setUnitMark(const GridUnit& unit, bool on);

  int width_, height_;
  GridOptions options_;
  std::vector<double> rows_;
  std::vector<GridCell> cells_;
  SightGround ground_;
  GridUnit* focus_ = nullptr;
  std::vector<const GridUnit*> unitMarks_;  // units whose attack mark is set
  std::optional<SelectAreaOptions> selection_;
  TouchStart touchStart_ = false;
  bool interactive_ = false;
  bool refreshing_ = false;
  GridLook* look_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for callbacks that outlive it
  // Reused by every updateGrid, so a refresh allocates nothing once warm.
  std::vector<StackEntry> stack_;
};

// The grid of a battle, all cells built and closed, not interactive, without a focus.
std::unique_ptr<GridModel> createGrid(int width, int height, const std::vector<RaisedCell>& extra,
                                      GridOptions options = {});

}  // namespace vostrel
