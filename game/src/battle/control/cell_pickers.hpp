#pragma once
// The battle's cell pickers: a skill or an item asks the player for a cell in the middle of an
// action (a throw's destination, a blast's centre, the ally to heal), and a fallen hero picks
// where it climbs out. Each picker opens the cells its rule allows on the grid, shows its
// alert and hands back the touched cell with the unit on it. When no cell is open the player
// is told "No open area within range" and the pick ends with nothing, so no pick can hang.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/control/dialogs.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/units/cell_picker.hpp"
#include "core/grid_geometry.hpp"
#include "platform/lifetime.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

enum class Picker {
  Ground,            // empty cells, strict sight
  GroundWithSelf,    // empty cells and the picker's own
  GroundNoHole,      // empty cells without a hole
  GroundOrOther,     // empty cells and units not on the picker's side
  GroundOrMine,      // empty cells and units on the picker's side
  Target,            // occupied cells with no test: the grid opens none
  TargetWithFilter,  // units the filter accepts
  Ally,              // units of the player's side
  Enemy,             // units of the enemy side
  Any,               // every empty or occupied cell
};

inline constexpr int kPickerCount = 10;
inline constexpr const char* kNoOpenArea = "No open area within range";

const char* pickerName(Picker picker);
// The alert the picker shows: "Select area", "Select target", "Select ally" or "Select enemy".
const char* pickerAlert(Picker picker);

// Where a pick is measured from: the acting unit's token when it stands on the grid, else
// (a fallen hero) the cell it left.
struct PickSource {
  const GridUnit* unit = nullptr;
  std::optional<Cell> cell;
  int team = 0;  // C::TEAM of the acting unit
};

using UnitFilter = std::function<bool(const GridUnit&)>;

// The grid's selection options of the picker's rule.
SelectAreaOptions pickerOptions(Picker picker, int range, const PickSource& source,
                                UnitFilter filter = {});

// What the pickers ask of the battle scene around them.
class PickerStage {
 public:
  virtual ~PickerStage() = default;
  virtual void showShield() = 0;
  virtual void hideShield() = 0;
  virtual void fadeTokens(Completion done) = 0;
  virtual void unfadeTokens(Completion done) = 0;
  // The unit whose turn runs.
  virtual PickSource pickSource() const = 0;
  // The battle unit behind a grid token.
  virtual Character* characterOn(const GridUnit& token) const = 0;
};

// Where the pick comes from: in the game the grid's own touch answers (through the selection's
// completion) and this waits; headless an answerer picks one of the open cells.
class CellTouch {
 public:
  virtual ~CellTouch() = default;
  virtual void awaitCell(const std::vector<Cell>& open, BasicCompletion<Cell> touched) = 0;
};

struct CellPickersUses {
  GridModel& grid;
  Dialogs& dialogs;
  PickerStage& stage;
  CellTouch& touch;
};

// Every completion runs exactly once while the pickers live; an answer that comes after they are
// gone is dropped.
class CellPickers final : public CellPicker {
 public:
  explicit CellPickers(CellPickersUses uses) : uses_(uses) {}

  void pick(Picker picker, int range, CellPicked done, Completion afterAlert = {},
            UnitFilter filter = {});

  void selectGround(int range, CellPicked done, Completion afterAlert) override {
    pick(Picker::Ground, range, std::move(done), std::move(afterAlert));
  }
  void selectGroundWithSelf(int range, CellPicked done, Completion afterAlert) override {
    pick(Picker::GroundWithSelf, range, std::move(done), std::move(afterAlert));
  }
  void selectGroundNoHole(int range, CellPicked done, Completion afterAlert = {}) {
    pick(Picker::GroundNoHole, range, std::move(done), std::move(afterAlert));
  }
  void selectGroundOrOther(int range, CellPicked done, Completion afterAlert = {}) {
    pick(Picker::GroundOrOther, range, std::move(done), std::move(afterAlert));
  }
  void selectGroundOrMine(int range, CellPicked done, Completion afterAlert = {}) {
    pick(Picker::GroundOrMine, range, std::move(done), std::move(afterAlert));
  }
  void selectTarget(int range, CellPicked done, Completion afterAlert) override {
    pick(Picker::Target, range, std::move(done), std::move(afterAlert));
  }
  void selectTargetWithFilter(int range, UnitFilter filter, CellPicked done,
                              Completion afterAlert = {}) {
    pick(Picker::TargetWithFilter, range, std::move(done), std::move(afterAlert),
         std::move(filter));
  }
  void selectAlly(int range, CellPicked done, Completion afterAlert) override {
    pick(Picker::Ally, range, std::move(done), std::move(afterAlert));
  }
  void selectEnemy(int range, CellPicked done, Completion afterAlert) override {
    pick(Picker::Enemy, range, std::move(done), std::move(afterAlert));
  }
  void selectAny(int range, CellPicked done, Completion afterAlert) override {
    pick(Picker::Any, range, std::move(done), std::move(afterAlert));
  }

 private:
  // Enters selection mode; the open cells, the grid's touch routed to `done`.
  std::vector<Cell> enterSelection(SelectAreaOptions options, const CellPicked& done);
  void selectFirst(Picker picker, SelectAreaOptions options, CellPicked done,
                   Completion afterAlert);
  void alertFirst(Picker picker, SelectAreaOptions options, CellPicked done,
                  Completion afterAlert);
  // With the grid in selection mode over `open`: the shield lifted, then the touch awaited.
  void awaitTouch(const std::vector<Cell>& open, const CellPicked& done);
  // The touched cell handed back once the shield is up and the tokens restored; a cell that
  // was not open is refused with a "WARN" and the pick ends with nothing.
  void finish(Cell cell, CellPicked done);
  // No cell to offer: the alert, selection mode left, the tokens restored when they were
  // faded, and no cell.
  void endWithNothing(bool faded, CellPicked done);
  void leaveSelection();

  CellPickersUses uses_;
  // The dialogs and the touch outlive the pickers: an answer after the battle is gone drops.
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::battle
