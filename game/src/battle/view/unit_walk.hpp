#pragma once
// A unit walking the board: it claims its cells through the grid's rules and glides its token
// along the board's simple path, one straight glide per run, with the turn's path line drawn
// under it and its cell marker lit while it acts. Transient steps move only `i` and `j`; the
// cell the walk started on stays claimed until the last step takes the new one.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/board.hpp"
#include "battle/rules/board_simple_path.hpp"
#include "battle/rules/grid_model.hpp"
#include "battle/units/character.hpp"
#include "battle/view/grid_view.hpp"
#include "battle/view/unit_glide.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"
#include "util/completion.hpp"

namespace vostrel::battle {

inline constexpr const char* kMoveCue = "playCharacterMove";

// A place to stand: a cell, or an interaction's landing spot, which may be a teleport.
struct WalkPosition {
  int i = 0, j = 0;
  bool teleport = false;
};

// The board's simple path between two cells (start, turning points, goal); nothing when there
// is none. It may throw: the walk logs the error and ends.
using SimplePathSource = std::function<std::optional<std::vector<Cell>>(Cell from, Cell to)>;

// The searches of that board for the unit (the one the board holds); both outlive the walk.
SimplePathSource boardPaths(const Board& board, const Mover& unit);

struct WalkHooks {
  SimplePathSource simplePath{};
  std::function<void()> menuZoomIn{};                    // the side menu's zoom
  std::function<void(Cell cell, double ms)> zoomIn{};    // the battle view onto the cell
  std::function<void()> updateBoosts{};                  // the HUD's boost counters
  std::function<void(const std::string& cue)> playCue{};
  std::function<void()> flash{};                         // the white teleport flash
  std::function<void(UnitToken& unit, bool towardLeft)> dust{};
};

struct WalkParts {
  GridModel& grid;
  GridView* view = nullptr;  // the markers and the path line's layer; none headless
  platform::Tweens& tweens;
  platform::Timers& timers;
  // False where the battle's rules keep who stands on which cell (the game's battle): the
  // walk then only draws, and never claims or frees a cell of the grid.
  bool claimsCells = true;
};

inline constexpr double kPathZoomMs = 300, kPathZoomPerCellMs = 60;
inline constexpr double kCellZoomMs = 300;
inline constexpr double kLineFadeMs = 300;
inline constexpr double kMarkerFadeMs = 300, kMarkerAlpha = 0.8, kMarkerTurnMs = 10000;
inline constexpr double kLineEndRadius = 10, kLineWidth = 3, kLineAlpha = 0.5;

class UnitWalker {
 public:
  // The unit, its token and its state outlive the walker; the token may leave the display
  // first, and then the walk's steps complete at once.
  UnitWalker(WalkParts parts, GridUnit& unit, UnitToken& token, UnitState& state, TokenSide side,
             bool isWave, WalkHooks hooks);

  // Walks to the cell along the path from the turn's start, or puts a unit not yet on the
  // grid there at once.
  void setGridPosition(GridCell& area, Completion onComplete);
  // The same walk over paths already found: `turnPath` from the turn's start (drawn as the
  // path line), `steps` from where the unit stands, both start, turning points and goal.
  void walk(Cell goal, const std::vector<Cell>& turnPath, const std::vector<Cell>& steps,
            Completion onComplete);
  // Stands on the cell at once, scaled for its row: no sound, glide or dust.
  void place(const WalkPosition& position);
  // One step: a transient one passes through without claiming the cell.
  void setPosition(const WalkPosition& position, bool transient, Completion onComplete);
  // Each cell but the last is transient; the first is where the unit stands.
  void followPath(const std::vector<GridCell*>& path, Completion onComplete);
  void returnToSnapPoint(Completion onComplete, bool teleport = false);
  // Lights the marker of the cell, for an acting unit only.
  void markArea(GridCell* cell);
  // Fades the path line out and removes it; done once it is gone, at once when none is drawn.
  void fadePathLine(Completion done = {});
  // The unit leaves its cell: the marker goes dark, the line fades, the cell is let go.
  void leaveGrid();
  // The grid took the unit off its cell: the walker lets go of it too.
  void forgetCell();

  GridCell* area() const { return area_; }
  platform::Group* pathLine() const { return line_.get(); }
  std::optional<platform::Point> snapPoint() const { return snap_; }
  bool restsAtSnapPoint() const;
  void setSide(TokenSide side) { side_ = side; }

 private:
  struct PathWalk {
    std::vector<GridCell*> cells;
    Completion done;
  };
  void stepPath(std::shared_ptr<PathWalk> walk, std::size_t k);
  void drawPathLine(const std::vector<Cell>& cells);
  void darkenMarker();
  // Takes the cell: marker lit, the grid told (when the walk claims cells), the snap point.
  void claim(GridCell& cell);
  std::optional<std::vector<Cell>> guardedPath(Cell from, Cell to, bool& failed) const;
  int facing() const { return side_ == TokenSide::Player ? 1 : -1; }

  WalkParts parts_;
  GridUnit& unit_;
  platform::Ref<UnitToken> token_;
  UnitState& state_;
  TokenSide side_;
  bool isWave_;
  WalkHooks hooks_;
  GridCell* area_ = nullptr;
  std::optional<platform::Point> snap_;
  platform::Ref<platform::Group> line_;
};

}  // namespace vostrel::battle
