#pragma once
// The order strip on the display: the top banner and shade behind a 320 x 70 clipping window
// at the top centre holding one icon per shown entry on a shallow curve, the advance after a
// turn, the cross-fade of each rebuild, and the strip's shield while an icon is inspected.
// Presses on icons and on the shield go to the strip's rules.
#include <functional>
#include <memory>

#include "battle/control/order_strip.hpp"
#include "platform/display/group.hpp"
#include "platform/geometry.hpp"
#include "platform/tween.hpp"
#include "ui/ui.hpp"

namespace vostrel::battle {

struct OrderStripLook {
  platform::Bounds visible;  // the visible screen in content units
  // The unit's order icon (the wave token's in the state last set), built into the group.
  std::function<void(Character&, platform::Group&)> icon{};
};

class OrderStripDisplay final : public OrderStripView {
 public:
  static constexpr const char* kShieldName = "orderListShield";
  static constexpr double kWindowWidth = 320, kWindowHeight = 70;
  static constexpr double kSpacing = 24;

  OrderStripDisplay(ui::Ui& ui, platform::Tweens& tweens, platform::Group& group,
                    OrderStripLook look);
  ~OrderStripDisplay() override;
  OrderStripDisplay(const OrderStripDisplay&) = delete;
  OrderStripDisplay& operator=(const OrderStripDisplay&) = delete;
  void attach(OrderStrip& strip) { strip_ = &strip; }

  void advance(bool animated, Completion done) override;
  void addIcon(const OrderIcon& icon) override;
  void crossFade(Completion done) override;
  void showShield() override;
  void hideShield() override;

  // The icons shown, head first; empty before the first rebuild.
  platform::Group* list() const { return list_.get(); }
  // The slot's height in the window: {50, 48, 46, 43, 40, 38, 36, 35, 37, 45} by slot from 1.
  static double slotHeight(std::size_t slot);

 private:
  platform::Group& newList();

  ui::Ui& ui_;
  platform::Tweens& tweens_;
  platform::Group& group_;
  OrderStripLook look_;
  OrderStrip* strip_ = nullptr;
  platform::Ref<platform::Group> window_;
  platform::Ref<platform::Group> list_;
  platform::Ref<platform::Group> building_;
};

// The scene's `orderListView` and `orderList`: the group in the HUD layer above the blood
// filter, its display and the rules over it.
struct OrderStripHud {
  platform::Group* view = nullptr;
  std::unique_ptr<OrderStripDisplay> display;
  std::unique_ptr<OrderStrip> control;
};
OrderStripHud drawOrderList(ui::Ui& ui, platform::Tweens& tweens, platform::Group& hudLayer,
                            OrderStripHost& host, Scheduler& scheduler, OrderStripLook look);

}  // namespace vostrel::battle
