// The status blocks a finger on a portrait opens, one at a time for both portraits.
#include <memory>
#include <utility>

#include "overlays/battle/command_menus/attack_menu.hpp"

namespace vostrel::overlays {
namespace {

constexpr double kAreaWidth = 200, kAreaHeight = 150;  // in the portrait's own scale
constexpr double kBesideTouch = 120;
constexpr double kBelowTouch = 50;

}  // namespace

// The one block both portraits share. A block that is closing still counts, so the next opens
// only once its close has ended.
struct AttackMenuLook::StatusState {
  std::unique_ptr<StatusBlock> block;  // the last one opened, kept until the next replaces it
  bool shown = false;
  bool closing = false;
};

AttackMenuLook::~AttackMenuLook() {
  // A block the menu leaves open would stay over the battle.
  if (status_ && status_->shown) status_->block->close();
}

void AttackMenuLook::attachStatusBlocks() {
  status_ = std::make_shared<StatusState>();
  attachStatusArea(menu_.look().targetPortrait(), menu_.target(), false);
  attachStatusArea(menu_.look().heroPortrait(), menu_.hero(), true);
}

void AttackMenuLook::attachStatusArea(platform::Group* portrait, const OverlayUnit& unit, bool hero) {
  if (!portrait) return;
  auto& area = portrait->add<platform::Rect>(kAreaWidth, kAreaHeight);
  area.isVisible = false;
  area.isHitTestable = true;
  (hero ? heroStatus_ : targetStatus_) = area;
  const int unitId = unit.id();
  std::shared_ptr<StatusState> state = status_;
  menu_.commit().add(menu_.ui().touchable(
      area, {.onFocus = [this, state, unitId](const platform::TouchEvent& event,
                                              bool down) -> ui::TouchAnswer {
        if (down) {
          if (state->shown || state->closing || !menu_.built()) return std::nullopt;
          const double x = event.x < menu_.layout().centre ? event.x + kBesideTouch
                                                           : event.x - kBesideTouch;
          state->block = menu_.mission().drawStatusBlock(
              unitId, {.x = x, .y = event.y + kBelowTouch, .alpha = 1});
          state->shown = state->block != nullptr;
          return std::nullopt;
        }
        if (!state->shown) return std::nullopt;
        state->shown = false;
        state->closing = true;
        state->block->close([held = std::weak_ptr<StatusState>(state)] {
          if (std::shared_ptr<StatusState> shared = held.lock()) shared->closing = false;
        });
        return std::nullopt;
      }}));
}

}  // namespace vostrel::overlays
