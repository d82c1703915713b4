#pragma once
// The large faint mail icon behind each mail screen's content.
#include "overlays/frame/base.hpp"

namespace vostrel::overlays {

void addMailBackdrop(Overlay& overlay, assets::AssetManager& assets);

}  // namespace vostrel::overlays
