#pragma once
// What the three mail screens are made with.
#include "overlays/frame/overlay_context.hpp"

namespace vostrel::overlays {

struct MailUses {
  OverlayContext context;
};

}  // namespace vostrel::overlays
