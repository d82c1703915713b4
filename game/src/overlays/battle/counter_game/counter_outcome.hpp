#pragma once
// How a resolved tap looks and sounds: the marker's flip with its shrink or growth, effect
// sheet 18 at the marker, the flashes, the late tap's banner, the perfect attack's banner, the
// scoring attack's close-up of the attacker and the pop-up number of a block or a pierce. Each
// outcome asks the overlay to close when its own look says so.
#include <functional>
#include <optional>

#include "core/colors.hpp"
#include "overlays/battle/counter_game/counter_banner.hpp"
#include "overlays/battle/counter_game/counter_play.hpp"
#include "platform/display/group.hpp"
#include "platform/lifetime.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

// A close request: after this many ms, or the default wait when none is given.
using CounterCloseRequest = std::function<void(std::optional<double> delayMs)>;

// A block's or pierce's pop-up closes the play this long after it has grown; a late tap's
// banner this long after it opened.
inline constexpr double kAfterPopupMs = 1000;
inline constexpr double kAfterLateMs = 1000;

class CounterOutcome {
 public:
  explicit CounterOutcome(CounterGameOverlay& overlay) : overlay_(overlay) {}

  // The look of `tap` (Early, Late, Block, Pierce or Critical; a Counter's own look before its
  // duel; the others show nothing). `close` is asked once the outcome's look says so (never for
  // Counter: the duel closes the play).
  void show(const CounterTap& tap, CounterCloseRequest close);
  // An out-of-combat defender's touch: the boost-fail cue, nothing else.
  void refused();

  // --- what tests read; null until shown
  platform::Group* banner() const { return banner_.get(); }
  platform::Group* popup() const { return popup_.get(); }
  platform::Group* closeup() const { return closeup_.get(); }

 private:
  void early(CounterCloseRequest close);
  void late(CounterCloseRequest close);
  void defended(const CounterTap& tap, CounterCloseRequest close);
  void pierced(const CounterTap& tap, CounterCloseRequest close);
  // The fail sound of the mode: a defence's plain one, an attack's miss.
  void missCue();
  // The marker flips endlessly while it comes to `scale` of its size over 2000 ms.
  void turnMarker(double scale);
  // Effect sheet 18 once at the marker, shifted back towards where the marker came from.
  void sheetAtMarker(platform::BlendMode blend, ColorValue colour);
  // A missed attack's white and blue flashes; a late defence's two red ones.
  void missFlashes();
  // A scoring tap's cyan and white flashes.
  void scoreFlashes();
  void showCloseup();
  // The pop-up of the tap's per cent at the marker; `grown` when it has its full size.
  void showPopup(const CounterTap& tap, std::function<void()> grown);
  void openBanner(CounterBanner banner, std::function<void()> gone = {});
  platform::Point markerInLayer() const;

  CounterGameOverlay& overlay_;
  platform::Ref<platform::Group> banner_;
  platform::Ref<platform::Group> popup_;
  platform::Ref<platform::Group> closeup_;
};

}  // namespace vostrel::overlays
