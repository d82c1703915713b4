#pragma once
// The bottom-left corner of both challenge lists: the word "unlocked" over "(n/m)", the
// unlocked entries of all entries; and, for the daily list, the time-left label at the bottom
// right. Each sits on the window's bottom bar.
#include <cstddef>

#include "overlays/frame/base.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {

struct UnlockedCounter {
  platform::Text* word = nullptr;
  platform::Text* figures = nullptr;
};

// Flickering like the frame's other bottom labels when `flicker` is set.
UnlockedCounter drawUnlockedCounter(Overlay& overlay, std::size_t unlocked, std::size_t total,
                                    bool flicker);
// An empty label, right-aligned against the window's bottom-right corner.
platform::Text& drawTimeLeftLabel(Overlay& overlay, bool flicker);

}  // namespace vostrel::overlays
