/*
 * Builds the order strip's display objects and animates them as the strip's rules ask. A turn goes
 * through advance, which slides the current icons one place on, then addIcon for each entry of a
 * new hidden list, then crossFade, which swaps that list in. The list on show and the one being
 * built are kept apart, so the old icons stay visible until the swap. Touches on icons and on the
 * shield are passed to the attached rules.
 */
#include "battle/view/order_strip_view.hpp"

#include <array>
#include <utility>

#include "core/colors.hpp"
#include "platform/display/image.hpp"

namespace vostrel::battle {

namespace {

using platform::Property;

// Heights run downwards from the window's top, so the curve rises to 35 at slot 8 and dips again
// towards the head's 45.
constexpr std::array<double, 10> kSlotHeights{50, 48, 46, 43, 40, 38, 36, 35, 37, 45};
constexpr double kHeadHeight = 45;
constexpr double kHeadScale = 0.8, kIconScale = 0.6, kLeavingScale = 0.5;
constexpr double kHeadShift = 10;
constexpr double kCentreOffset = 200;
constexpr double kAdvanceMs = 300, kCrossFadeMs = 500;
constexpr double kBannerHeight = 96, kBackAlpha = 0.8;
constexpr double kShadeWidth = 500, kShadeHeight = 100;

// Stored in each icon's userData so that advance can tell the head, the next to act and the rest
// apart.
struct IconMark {
  Character* unit = nullptr;
  std::size_t slot = 1;
  bool head = false;
  double mirror = 1;  // -1 for the rival agency's heroes
};

}  // namespace

double OrderStripDisplay::slotHeight(std::size_t slot) {
  // Slot 0 and slots past 10 get 45, the same as the head's height.
  if (slot < 1 || slot > kSlotHeights.size()) return kSlotHeights.back();
  return kSlotHeights[slot - 1];
}

OrderStripDisplay::OrderStripDisplay(ui::Ui& ui, platform::Tweens& tweens, platform::Group& group,
                                     OrderStripLook look)
    : ui_(ui), tweens_(tweens), group_(group), look_(std::move(look)) {
  assets::AssetManager& assets = ui_.services().assets;
  const double centre = (look_.visible.xMin + look_.visible.xMax) / 2;
  platform::Image& banner = assets.newImage(group_, assets::AssetClass::Base, "mission_topB",
                                            look_.visible.width(), kBannerHeight);
  banner.x = centre;
  banner.y = look_.visible.yMin + kBannerHeight / 2;
  banner.alpha = kBackAlpha;
  banner.blendMode = platform::BlendMode::Multiply;
  platform::Image& shade =
      assets.newImage(group_, assets::AssetClass::Base, "shade", kShadeWidth, kShadeHeight);
  shade.x = centre;
  shade.y = look_.visible.yMin + kShadeHeight / 2;
  shade.alpha = kBackAlpha;

  platform::Container& window = group_.add<platform::Container>(kWindowWidth, kWindowHeight);
  window.anchorX = 0;
  window.anchorY = 0;
  // The window is anchored at its top left corner, so half its width is taken off to centre it.
  window.x = centre - kWindowWidth / 2;
  window.y = look_.visible.yMin;
  window_ = platform::Ref<platform::Group>(&window);
}

OrderStripDisplay::~OrderStripDisplay() {
  // Stops the tweens of both lists and of their icons; the groups themselves stay in the display
  // tree.
  for (const auto& list : {list_, building_}) {
    if (platform::Group* g = list.get()) {
      tweens_.cancel(*g);
      for (std::size_t k = 0; k < g->numChildren(); ++k) tweens_.cancel(g->child(k));
    }
  }
}

// Plays the step after a turn and reports once after 300 ms, also when nothing is animated or no
// list exists yet; only a missing window reports at once. The icons' marks keep their old slots,
// so a rebuild has to follow before the next animated advance.
void OrderStripDisplay::advance(bool animated, Completion done) {
  platform::Group* list = list_.get();
  platform::Group* window = window_.get();
  if (!window) {
    done();
    return;
  }
  if (animated && list) {
    for (std::size_t k = 0; k < list->numChildren(); ++k) {
      platform::DisplayObject& icon = list->child(k);
      const auto* mark = std::any_cast<IconMark>(&icon.userData);
      if (!mark) continue;
      if (mark->head) {
        // The list moves 24 left at the same time, so the leaving head drifts only 14 to the left
        // while it shrinks and fades. Multiplying by mirror keeps a mirrored icon from flipping
        // over.
        tweens_.to(icon, {{Property::X, icon.x + kHeadShift},
                          {Property::XScale, kLeavingScale * mark->mirror},
                          {Property::YScale, kLeavingScale},
                          {Property::Alpha, 0}},
                   {.time = kAdvanceMs});
      } else if (mark->slot + 1 == list->numChildren()) {
        // The next to act takes the head's place and size.
        tweens_.to(icon, {{Property::X, icon.x - kHeadShift},
                          {Property::Y, kHeadHeight},
                          {Property::XScale, kHeadScale * mark->mirror},
                          {Property::YScale, kHeadScale}},
                   {.time = kAdvanceMs});
      } else {
        // The others change only their height, to that of the following slot: slot 1 goes from 50
        // to 48. The sideways step comes from the list's own tween.
        tweens_.to(icon, {{Property::Y, slotHeight(mark->slot + 1)}}, {.time = kAdvanceMs});
      }
    }
    tweens_.to(*list, {{Property::X, list->x - kSpacing}}, {.time = kAdvanceMs});
  }
  // The wait itself runs on the window, which lives as long as the strip.
  tweens_.to(*window, {}, {.time = kAdvanceMs, .onComplete = [done](auto&) { done(); }});
}

platform::Group& OrderStripDisplay::newList() {
  // Returns the list under construction if there is one, so all icons added before a crossFade
  // share one group. It starts at alpha 0 and stays unseen until the fade.
  if (platform::Group* g = building_.get()) return *g;
  platform::Group& g = window_.get()->add<platform::Group>();
  g.alpha = 0;
  building_ = platform::Ref<platform::Group>(&g);
  return g;
}

void OrderStripDisplay::addIcon(const OrderIcon& icon) {
  if (!window_.get() || !icon.character) return;
  platform::Group& list = newList();
  platform::Group& holder = list.add<platform::Group>();
  // Entry 1 lies on top: each new icon goes under the ones before it.
  holder.toBack();
  const double centre = (look_.visible.xMin + look_.visible.xMax) / 2;
  const double mirror = icon.mirrored ? -1 : 1;
  const double scale = icon.head ? kHeadScale : kIconScale;
  // With the window 160 left of the centre, this is -40 + 24 per entry, less 10 for the head:
  // entry 1 as head stands at -26 and entry 2 at 8. An advance moves entry 2 by -10 and -24, which
  // lands it exactly on -26.
  holder.x = centre - kCentreOffset - window_.get()->x + kSpacing * static_cast<double>(icon.entry) -
             (icon.head ? kHeadShift : 0);
  holder.y = icon.head ? kHeadHeight : slotHeight(icon.slot);
  holder.xScale = scale * mirror;
  holder.yScale = scale;
  holder.userData = IconMark{icon.character, icon.slot, icon.head, mirror};
  if (look_.icon) look_.icon(*icon.character, holder);
  Character* unit = icon.character;
  // The unit is held as a plain pointer, so it must outlive its icon. strip_ is tested because
  // attach comes only after construction.
  holder.touch.add([this, unit](const platform::TouchEvent& e) {
    if (e.phase == platform::TouchPhase::Began && strip_) strip_->press(*unit);
    return true;
  });
  // The press's own tap must not reach the shield below and close what it opened.
  holder.tap.add([](const platform::TapEvent&) { return true; });
}

void OrderStripDisplay::crossFade(Completion done) {
  // If no icon was added this makes an empty list, so a rebuild without entries simply fades the
  // old icons out.
  platform::Group& incoming = newList();
  // Released before the fade starts, so icons added from now on go into a fresh list, not into the
  // one being shown.
  building_.reset();
  platform::Ref<platform::Group> outgoing = list_;
  list_ = platform::Ref<platform::Group>(&incoming);
  tweens_.to(incoming, {{Property::Alpha, 1}}, {.time = kCrossFadeMs});
  platform::Group* old = outgoing.get();
  if (!old) {
    // On the first rebuild there is no old list to carry the completion, so an empty tween on the
    // new one waits the same 500 ms.
    tweens_.to(incoming, {}, {.time = kCrossFadeMs, .onComplete = [done](auto&) { done(); }});
    return;
  }
  // Ends any slide or fade still running on the old list, so that it does not work against the
  // fade-out.
  tweens_.cancel(*old);
  tweens_.to(*old, {{Property::Alpha, 0}},
             {.time = kCrossFadeMs, .onComplete = [done](platform::DisplayObject& gone) {
                gone.removeSelf();
                done();
              }});
}

void OrderStripDisplay::showShield() {
  ui::Shield& shield = ui_.showShield(&group_, {.name = kShieldName, .onTouch = [this](const ui::ShieldEvent&) {
                                                  if (strip_) strip_->shieldTouched();
                                                }});
  // Over the board and the blood filter, under the strip's own icons.
  shield.toBack();
}

void OrderStripDisplay::hideShield() {
  // Tested first, so the call does nothing when the shield is not up.
  if (ui_.isShowShield(kShieldName)) ui_.hideShield({.name = kShieldName, .time = 0});
}

OrderStripHud drawOrderList(ui::Ui& ui, platform::Tweens& tweens, platform::Group& hudLayer,
                            OrderStripHost& host, Scheduler& scheduler, OrderStripLook look) {
  OrderStripHud hud;
  hud.view = &hudLayer.add<platform::Group>();
  hud.view->name = "orderList";
  hud.display = std::make_unique<OrderStripDisplay>(ui, tweens, *hud.view, std::move(look));
  // The rules need the display and the display needs the rules, so the display is built first and
  // attached afterwards. Both live behind unique_ptr, so their references to each other hold when
  // the hud is moved.
  hud.control = std::make_unique<OrderStrip>(*hud.display, host, scheduler);
  hud.display->attach(*hud.control);
  return hud;
}

}  // namespace vostrel::battle
