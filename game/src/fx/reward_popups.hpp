#pragma once
// The reward pop-ups: what the player has just received, shown over a dark shade on a shield,
// closing by themselves or on a tap. Each enters, settles (onMid), waits for a tap (`touch`)
// or a fixed time, then closes: the picture grows and fades, the shade fades, the group goes,
// and onComplete comes last.
//
// The item and cash pop-ups stand on the shared default shield and hide it by name, so the
// first of several overlapping users to finish lifts it for all. The icon and top-secret
// pop-ups take a shield of their own and swallow every touch while they are up.
#include <functional>
#include <optional>

#include "assets/asset_id.hpp"
#include "core/colors.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "ui/ui.hpp"

namespace vostrel::fx {

struct PopupOptions {
  // Initialised so that designated initialisers may leave any of them out.
  assets::AssetId image{};  // gainItem: the item picture (class "items")
  assets::AssetId icon{};   // gainIcon: the icon (class "icons")
  // gainItem tints the item; gainIcon tints only the glow behind the icon.
  std::optional<ColorValue> color{};
  // gainIcon, topSecret: the angle the picture and its glow turn to over 2000 ms.
  std::optional<double> rotation{};
  bool touch = false;                  // wait for a tap instead of a fixed time
  std::function<void()> onMid{};       // once the pop-up has settled
  std::function<void()> onComplete{};  // after the group is gone
};

// Each returns the pop-up's group, on top of the stage, its origin at the content origin and
// its parts at the centre. It removes itself when it closes.
// The item, 100 x 100, grows in; timed, it is gone 1250 ms after the call.
platform::Group& gainItem(Effects& effects, ui::Ui& ui, PopupOptions options);
// The icon, 128 x 128 and additive over a blurred glow, rises in; timed, gone after 1250 ms.
// While it waits for a tap it takes none in its first 300 ms.
platform::Group& gainIcon(Effects& effects, ui::Ui& ui, PopupOptions options);
// The "top secret" stamp with a yellow glow; timed, it holds 2000 ms and is gone after 2750.
platform::Group& topSecret(Effects& effects, ui::Ui& ui, PopupOptions options);

}  // namespace vostrel::fx
