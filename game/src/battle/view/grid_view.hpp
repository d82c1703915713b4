#pragma once
// The battle grid as drawn: a group of cells in perspective under the tokens, each a ground
// that takes the cell's style and receives its touches, an attack circle, a target ring and a
// marker. It animates each cell toward the look the grid's rules give it; the rules decide.
#include <functional>
#include <optional>
#include <vector>

#include "assets/asset_manager.hpp"
#include "battle/rules/grid_model.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

struct CellParts {
  platform::Group* cell = nullptr;
  platform::Image* ground = nullptr;
  platform::Image* circle = nullptr;
  platform::Image* ring = nullptr;
  platform::Image* marker = nullptr;
  // What the last restyle started, so a refresh that changes nothing starts no tween.
  std::optional<CellStyle> style;
  std::optional<bool> circleShown;
  RingLook ringLook = RingLook::Hidden;
};

struct GridViewOptions {
  // Developer builds with devDebugGrid: each cell outlines its parts and shows "i/j".
  bool debugGrid = false;
};

class GridView : public GridLook {
 public:
  // The view is added to `parent`; the model must outlive the view or clear it first.
  GridView(GridModel& model, assets::AssetManager& assets, platform::Tweens& tweens,
           platform::Group& parent, GridViewOptions options = {});
  ~GridView() override;
  GridView(const GridView&) = delete;
  GridView& operator=(const GridView&) = delete;

  platform::Group& view() const { return *view_; }
  // Units draw their move lines into it; it stays the view's first child.
  platform::Group& overlay() const { return *overlay_; }
  // Nothing off the grid or once cleared.
  const CellParts* parts(int i, int j) const;
  platform::Image* marker(int i, int j) const;
  // The cell's centre in content coordinates, where a lunge aims; nothing off the grid.
  std::optional<platform::Point> cellCentre(int i, int j) const;

  void restyle(const GridCell& cell, const GridUnit* focus) override;
  void cleared() override;
  void restacked(const std::vector<StackEntry>& stack) override {
    if (onRestack) onRestack(stack);
  }
  // Whoever draws the grid's tokens elsewhere follows the drawing order through it.
  std::function<void(const std::vector<StackEntry>& stack)> onRestack{};

 private:
  CellParts* partsAt(int i, int j);
  void build(const GridCell& cell);
  void addDebugMarks(platform::Group& group, const GridCell& cell);
  void showRing(CellParts& parts, RingLook ring, GridUnit* unit);
  void hideRing(CellParts& parts);
  void styleGround(CellParts& parts, CellStyle style);

  GridModel& model_;
  assets::AssetManager& assets_;
  platform::Tweens& tweens_;
  GridViewOptions options_;
  platform::Group* view_ = nullptr;
  platform::Group* overlay_ = nullptr;
  std::vector<CellParts> parts_;  // in the model's cell order
};

}  // namespace vostrel::battle
