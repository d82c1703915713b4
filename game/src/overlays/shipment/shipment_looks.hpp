#pragma once
// What the special shipment shows, built into the overlay's view: the odds note at the top,
// the delivery (a band with the arriving car, its glow and the line beneath) and the suitcase.
// The builders only place the pictures; the screen runs their entrances.
#include "assets/asset_manager.hpp"
#include "core/random.hpp"
#include "fx/effects.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays::shipment {

inline constexpr double kBandHeight = 150;
inline constexpr double kSuitcaseSize = 148;
inline constexpr int kSuitcaseItem = 2401;  // the item picture of the suitcase

struct LookUses {
  platform::Group& view;
  assets::AssetManager& assets;
  fx::Effects& effects;
  ui::Ui& ui;
  platform::Bounds screen;
};

// The note on the odds, in a bar at the top, transparent until the screen fades it in.
platform::Group& buildOddsNote(const LookUses& uses);

struct Delivery {
  platform::Group* group = nullptr;  // at the centre, transparent until faded in
  platform::Image* car = nullptr;
  platform::Image* glow = nullptr;   // the car's additive copy, transparent
  platform::Group* labelBar = nullptr;  // hidden until the car has arrived
  platform::Text* label = nullptr;   // empty, dark yellow
};
Delivery buildDelivery(const LookUses& uses);

struct Suitcase {
  platform::Group* group = nullptr;  // at the centre: the darkened copy under the picture
  platform::Image* picture = nullptr;
};
Suitcase buildSuitcase(const LookUses& uses);

}  // namespace vostrel::overlays::shipment
