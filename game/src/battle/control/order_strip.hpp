#pragma once
// The order strip's rules: which entries of the predicted order get an icon, in which slot and
// for which wave, the advance and rebuild after a turn, and the inspection a press on an icon
// opens (idle; opening or switching, while a press is handled; open). The view draws the icons
// and runs the slides and fades; the scene fades tokens, shows the status and plays banners.
#include <cstddef>
#include <optional>
#include <vector>

#include "battle/control/turn_order.hpp"
#include "util/completion.hpp"
#include "util/scheduler.hpp"

namespace vostrel::battle {

// One icon of the strip. Slots count from the tail: with n icons the head has slot n.
struct OrderIcon {
  Character* character = nullptr;
  std::size_t entry = 1;  // place in the order, from 1 (the unit about to act)
  std::size_t slot = 1;
  bool head = false;
  bool mirrored = false;        // the rival agency's heroes face the other way
  std::optional<int> wave;      // for the wave token: the wave its arrival brings
};

// The entries shown: all but the last kHiddenTail (10 of the usual 14; none of 4 or fewer).
inline constexpr std::size_t kOrderHiddenTail = 4;
std::vector<OrderIcon> orderIcons(const std::vector<ActOrderEntry>& order, int currentWave);

class OrderStripView {
 public:
  virtual ~OrderStripView() = default;
  // The 300 ms before a rebuild: the old head leaves and the rest moves one slot on when
  // `animated`, else only the wait.
  virtual void advance(bool animated, Completion done) = 0;
  // Adds an icon to the list being built, hidden until the cross-fade.
  virtual void addIcon(const OrderIcon& icon) = 0;
  // 500 ms: the new list fades in over the old, which is then removed.
  virtual void crossFade(Completion done) = 0;
  // The strip's named shield over the board while a press is handled or an inspection is open.
  virtual void showShield() = 0;
  virtual void hideShield() = 0;
};

// What the strip asks of the battle scene.
class OrderStripHost {
 public:
  virtual ~OrderStripHost() = default;
  virtual int wave() const = 0;
  // Sets the wave token's icon state for the wave it brings (goal, last wave or plain).
  virtual void updateWaveIcon(int wave) = 0;
  virtual void fadeTokens(Character* keep) = 0;
  virtual void unfadeTokens() = 0;
  virtual bool isMenuFocusing() const = 0;
  virtual void menuZoomIn() = 0;
  virtual void showStatus(Character& unit, Completion slidIn) = 0;
  virtual void hideStatus(Completion slidOut) = 0;
  virtual void showPhaseBanner(const char* name, Completion closed) = 0;
  // Whether a side-menu button took this touch already; reading it clears the mark.
  virtual bool isInstanceShield() = 0;
};

class OrderStrip {
 public:
  static constexpr const char* kNextWaveBanner = "phaseBannerNextWave";

  OrderStrip(OrderStripView& view, OrderStripHost& host, Scheduler& scheduler)
      : view_(view), host_(host), scheduler_(scheduler) {}
  OrderStrip(const OrderStrip&) = delete;
  OrderStrip& operator=(const OrderStrip&) = delete;

  // After a turn: the advance, then the rebuild. An empty order changes nothing and completes
  // on the next tick (the turn loop waits for it).
  void updateOrder(const std::vector<ActOrderEntry>& order, Completion done);
  // The rebuild alone, after a trigger changed the units.
  void updateOrderFXOff(const std::vector<ActOrderEntry>& order, Completion done);

  // A press on an icon: opens, switches or closes the inspection; ignored while one is handled.
  void press(Character& unit);
  // A touch on the strip's shield closes an open inspection.
  void shieldTouched();
  // Whether an inspection is open (or opening).
  bool isDone() const { return done_; }
  bool isHandling() const { return handling_; }
  Character* inspected() const { return inspected_; }
  // Closes the inspection: clears its marks and takes the shield away.
  void hideShield();

 private:
  void updateOrderBase(const std::vector<ActOrderEntry>& order, bool animated, Completion done);
  void rebuild(const std::vector<ActOrderEntry>& order, Completion done);
  void open(Character& unit);

  OrderStripView& view_;
  OrderStripHost& host_;
  Scheduler& scheduler_;
  bool done_ = false;
  bool handling_ = false;
  bool shieldShown_ = false;
  Character* inspected_ = nullptr;
};

}  // namespace vostrel::battle
