#pragma once
// The overlays a deep link opens until their own screens are built: "alliesAdd" (the ally
// search, its id field filled from the params field "allyId"), the overlay frame with the
// filled field and the close button.
#include <array>
#include <string_view>

#include "nav/screen_registry.hpp"
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

struct FieldOverlayPage {
  std::string_view name;      // the overlay's name
  std::string_view titleKey;  // looked up for the title
  std::string_view field;     // the params field shown in the overlay's one text field
};

inline constexpr std::array<FieldOverlayPage, 1> kFieldOverlayPages{{
    {"alliesAdd", "Add Ally", "allyId"},
}};

void registerDeepLinkOverlays(nav::ScreenRegistry& screens, const OverlayContext& context);

}  // namespace vostrel::overlays
