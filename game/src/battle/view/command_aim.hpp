#pragma once
// The aim over an enemy while the attack menu is open: the cell's rotating attack marker gives
// way to a red aim icon that slides up into place, turns a quarter and settles; when the menu
// answers, the marker comes back and the aim fades away.
#include "assets/asset_manager.hpp"
#include "battle/view/unit_token.hpp"
#include "platform/display/image.hpp"
#include "platform/lifetime.hpp"
#include "platform/tween.hpp"

namespace vostrel::battle {

inline constexpr double kAimSize = 50, kAimAlpha = 0.8;
inline constexpr double kAimDrop = 30, kAimInMs = 250, kAimTurnDelayMs = 150, kAimTurnMs = 100;
inline constexpr double kAimTurn = 90;
inline constexpr double kAimOutMs = 400;

// Either part may be gone by the time the menu answers.
struct Aim {
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Image> marker;  // the target cell's attack marker, hidden meanwhile
  double markerAlpha = 0;
};

// The aim icon's rest height over the target: half its touch area over the hero's height,
// in the target's own scale.
double aimHeight(double targetTouchHeight, double heroHeight, double targetScale);

// Hides the marker (remembering its opacity) and shows the aim on the target's token.
Aim showAim(assets::AssetManager& assets, platform::Tweens& tweens, UnitToken& target,
            double heroHeight, platform::Image* marker);
// The marker fades back and the aim fades out and goes, both over 400 ms.
void dropAim(platform::Tweens& tweens, const Aim& aim);

}  // namespace vostrel::battle
