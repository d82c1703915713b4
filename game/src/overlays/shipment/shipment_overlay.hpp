#pragma once
// "menuShipment": the free shipment the bosses send now and then. A car delivers it (the first
// time with the story of it, later with a banner ad and a typed line), the player taps the
// suitcase, the game server picks and grants the reward, which pops up with a bar offering a
// reminder for the next shipment; the pop-up's close ends the screen. A failed collection says
// sorry and ends the screen, saved. It covers the whole screen, has no frame and hands nothing
// back.
//
// Taps count only while the suitcase waits (they open it) and once the shipment is done (they
// end the screen). While shipments are off (the next one due in -1 ms) the reminder bar is not
// shown and nothing is scheduled.
#include <cstdint>
#include <functional>
#include <optional>

#include "model/game.hpp"
#include "nav/full_screen_overlay.hpp"
#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "overlays/shipment/shipment_looks.hpp"
#include "overlays/shipment/shipment_reminder.hpp"
#include "platform/json.hpp"

namespace vostrel::overlays {

inline constexpr const char* kShipmentName = "menuShipment";
inline constexpr const char* kShipmentTutorial = "menu:shipment:01";

struct ShipmentUses {
  OverlayContext context;
  // The ms until the next shipment, -1 while shipments are off; none: the Game's own.
  std::function<std::int64_t(Game&)> untilNextShipment{};
};

// 0: taps do nothing; 2: the suitcase is ready; 3: the shipment is done.
enum class ShipmentStep { Idle = 0, SuitcaseReady = 2, Done = 3 };

class ShipmentOverlay : public nav::FullScreenOverlay {
 public:
  static constexpr const char* kArrivedText = "The Bosses have sent you a special shipment";
  static constexpr const char* kFailedText =
      "Sorry, there was an unexpected problem, we'll reboot and you should have your shipment "
      "should be already stocked";
  static constexpr const char* kBannerLocation = "roulette";
  static constexpr int kNarrator = 10;

  explicit ShipmentOverlay(ShipmentUses uses);

  // --- what tests read
  ShipmentStep step() const { return step_; }
  platform::Text* label() const { return delivery_.label; }
  // The suitcase's picture while it is shown.
  platform::Image* suitcase() const { return suitcase_.picture; }
  // The reminder bar while the reward shows, if it was offered.
  const shipment::ReminderBar* reminder() const { return reminder_ ? &*reminder_ : nullptr; }

 protected:
  void createScene(const platform::SceneParams& params) final;
  void exitScene() final;
  void touch(const platform::TouchEvent& event) override;

 private:
  ui::Ui& ui() const { return uses_.context.ui; }
  dorvex::Audio& audio() const { return uses_.context.ui.services().audio; }
  shipment::LookUses looks();
  std::int64_t untilNext(Game& game) const;

  void intro();
  void delivered();
  void showSuitcase();
  void getReward(const platform::TouchEvent& event);
  void collected(const platform::Json& reply);
  void openSuitcase(const platform::Json& reward);
  void showReward(const platform::Json& reward);
  // The reward's pop-up; false for a kind that has none.
  bool popUp(const platform::Json& reward);
  void offerReminder(std::int64_t untilNextMs);
  void finish();

  ShipmentUses uses_;
  ShipmentStep step_ = ShipmentStep::Idle;
  shipment::Delivery delivery_{};
  shipment::Suitcase suitcase_{};
  std::optional<shipment::ReminderBar> reminder_;
  std::optional<std::int64_t> remindIn_;  // set once the reminder was offered
  bool suitcaseCalled_ = false;
  bool spinning_ = false;
  bool finished_ = false;
};

void registerShipment(nav::ScreenRegistry& screens, const ShipmentUses& uses);

}  // namespace vostrel::overlays
