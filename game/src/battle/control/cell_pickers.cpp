/*
 * Runs a pick as a chain of callbacks: pick() builds the grid options and raises the shield, then
 * either opens cells first or shows the alert first. Both routes meet in awaitTouch, which lowers
 * the shield, and end in finish or, with no open cell, in endWithNothing. The shield is up again
 * whenever the caller's completion runs. The grid's selection mode is the shared state: it is
 * entered by enterSelection and left before the completion is called.
 */
#include "battle/control/cell_pickers.hpp"

#include "core/defines_core.hpp"
#include "platform/log.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kSelectArea = "Select area";
constexpr const char* kSelectTarget = "Select target";

// The select-first pickers look for open cells before they say anything.
bool selectsFirst(Picker picker) {
  // For these two an empty result is known before the alert or any fading, so the player gets just
  // the one alert about having no area.
  return picker == Picker::Ground || picker == Picker::GroundWithSelf;
}

std::vector<Cell> cellsOf(const std::vector<GridCell*>& cells) {
  std::vector<Cell> out;
  out.reserve(cells.size());
  for (const GridCell* c : cells) out.push_back({c->i, c->j});
  return out;
}

}  // namespace

const char* pickerName(Picker picker) {
  switch (picker) {
    case Picker::Ground: return "selectGround";
    case Picker::GroundWithSelf: return "selectGroundWithSelf";
    case Picker::GroundNoHole: return "selectGroundNoHole";
    case Picker::GroundOrOther: return "selectGroundOrOther";
    case Picker::GroundOrMine: return "selectGroundOrMine";
    case Picker::Target: return "selectTarget";
    case Picker::TargetWithFilter: return "selectTargetWithFilter";
    case Picker::Ally: return "selectAlly";
    case Picker::Enemy: return "selectEnemy";
    case Picker::Any: return "selectAny";
  }
  return "?";
}

const char* pickerAlert(Picker picker) {
  switch (picker) {
    case Picker::Ground:
    case Picker::GroundWithSelf:
    case Picker::GroundNoHole: return kSelectArea;
    case Picker::Ally: return "Select ally";
    case Picker::Enemy: return "Select enemy";
    default: return kSelectTarget;
  }
}

SelectAreaOptions pickerOptions(Picker picker, int range, const PickSource& source,
                                UnitFilter filter) {
  SelectAreaOptions o;
  o.range = range;
  o.source = source.unit;
  // The cell is a fallback only: with a token on the grid sourceCell stays unset, so the range has
  // a single origin.
  if (!source.unit) o.sourceCell = source.cell;
  switch (picker) {
    case Picker::Ground:
      o.empty = true;
      o.strict = true;
      break;
    case Picker::GroundWithSelf:
      o.empty = true;
      o.isSelf = true;
      break;
    case Picker::GroundNoHole:
      o.empty = true;
      o.excludeHole = true;
      break;
    case Picker::GroundOrOther:
      o.empty = o.occupied = true;
      // Sides here are relative to the acting unit, while Ally and Enemy below name fixed teams:
      // an enemy picking Ally still gets the player's side.
      o.notTeam = source.team;
      break;
    case Picker::GroundOrMine:
      o.empty = o.occupied = true;
      o.team = source.team;
      break;
    case Picker::Target: o.occupied = true; break;
    case Picker::TargetWithFilter:
      o.occupied = true;
      // The caller's filter is used by this picker alone; the others ignore it.
      o.filter = std::move(filter);
      break;
    case Picker::Ally:
      o.occupied = true;
      o.team = C::TEAM::PLAYER;
      break;
    case Picker::Enemy:
      o.occupied = true;
      o.team = C::TEAM::ENEMY;
      break;
    case Picker::Any:
      o.empty = o.occupied = true;
      // Accepts every unit outright. Target leaves the filter unset, and that is what separates
      // the two on occupied cells.
      o.filter = [](const GridUnit&) { return true; };
      break;
  }
  return o;
}

void CellPickers::pick(Picker picker, int range, CellPicked done, Completion afterAlert,
                       UnitFilter filter) {
  SelectAreaOptions options =
      pickerOptions(picker, range, uses_.stage.pickSource(), std::move(filter));
  // Keeps stray input out during the alert and the fades; awaitTouch lifts it once there are cells
  // to touch.
  uses_.stage.showShield();
  if (selectsFirst(picker)) {
    selectFirst(picker, std::move(options), std::move(done), std::move(afterAlert));
  } else {
    alertFirst(picker, std::move(options), std::move(done), std::move(afterAlert));
  }
}

std::vector<Cell> CellPickers::enterSelection(SelectAreaOptions options, const CellPicked& done) {
  // The unit the grid passes is dropped, because finish looks up the token itself and so treats
  // grid touches and CellTouch answers alike.
  options.onComplete = [this, done](int i, int j, GridUnit*) { finish({i, j}, done); };
  return cellsOf(uses_.grid.getTouchArea(std::move(options)));
}

void CellPickers::selectFirst(Picker picker, SelectAreaOptions options, CellPicked done,
                              Completion afterAlert) {
  const std::vector<Cell> open = enterSelection(std::move(options), done);
  if (open.empty()) {
    // Nothing has been faded at this point, hence false: endWithNothing must not restore tokens
    // that were never dimmed.
    endWithNothing(false, std::move(done));
    return;
  }
  // The selection is already active while this alert is up. The open cells and completions are
  // captured by value, since this call returns long before the dismissal.
  uses_.dialogs.alert(pickerAlert(picker), [this, alive = lifetime_.watch(), open, done, afterAlert] {
    if (!alive.alive()) return;
    uses_.stage.fadeTokens([this, open, done, afterAlert] {
      afterAlert();
      awaitTouch(open, done);
    });
  });
}

void CellPickers::alertFirst(Picker picker, SelectAreaOptions options, CellPicked done,
                             Completion afterAlert) {
  // Put off until after the alert, so the grid is searched as it stands once the follow-up has
  // run. The options are moved out on use, so this can serve one selection only.
  auto select = [this, options = std::move(options), done]() mutable {
    const std::vector<Cell> open = enterSelection(std::move(options), done);
    if (open.empty()) {
      // Both branches below fade the tokens before calling this, so an empty result has to restore
      // them.
      endWithNothing(true, done);
      return;
    }
    awaitTouch(open, done);
  };
  // GroundNoHole runs fade, follow-up, selection; the other alert-first pickers run follow-up,
  // fade, selection.
  const bool fadeBeforeFollowUp = picker == Picker::GroundNoHole;
  uses_.dialogs.alert(pickerAlert(picker), [this, alive = lifetime_.watch(), select, afterAlert,
                                            fadeBeforeFollowUp] {
    if (!alive.alive()) return;
    if (fadeBeforeFollowUp) {
      uses_.stage.fadeTokens([select, afterAlert]() mutable {
        afterAlert();
        select();
      });
    } else {
      afterAlert();
      uses_.stage.fadeTokens(select);
    }
  });
}

void CellPickers::awaitTouch(const std::vector<Cell>& open, const CellPicked& done) {
  uses_.stage.hideShield();
  // The lifetime is checked before any member is used, as the answer may come after the pickers
  // are destroyed.
  uses_.touch.awaitCell(open, [this, alive = lifetime_.watch(), done](Cell cell) {
    if (alive.alive()) finish(cell, done);
  });
}

void CellPickers::finish(Cell cell, CellPicked done) {
  const GridCell* area = uses_.grid.getArea(cell.x, cell.y);
  // Openness and token are read before leaveSelection, because ending the mode and resetting the
  // grid would spoil the test. A cell without an area counts as not open.
  const bool wasOpen = area && area->selectable && uses_.grid.getTouchAreaMode();
  const GridUnit* token = wasOpen ? area->character : nullptr;
  leaveSelection();
  uses_.stage.showShield();
  if (!wasOpen) {
    platform::print("WARN", "cell pick", "cell not open", cell.x, cell.y);
    uses_.stage.unfadeTokens([done] { done(std::nullopt, nullptr); });
    return;
  }
  Character* unit = token ? uses_.stage.characterOn(*token) : nullptr;
  uses_.stage.unfadeTokens([done, cell, unit] { done(cell, unit); });
}

void CellPickers::endWithNothing(bool faded, CellPicked done) {
  uses_.dialogs.alert(kNoOpenArea, [this, alive = lifetime_.watch(), faded, done] {
    if (!alive.alive()) return;
    leaveSelection();
    if (faded) {
      uses_.stage.unfadeTokens([done] { done(std::nullopt, nullptr); });
    } else {
      done(std::nullopt, nullptr);
    }
  });
}

void CellPickers::leaveSelection() {
  // Makes the call harmless when the mode has already ended, so the grid is not reset a second
  // time.
  if (!uses_.grid.getTouchAreaMode()) return;
  uses_.grid.cancelSelect();
  uses_.grid.resetGrid();
}

}  // namespace vostrel::battle
