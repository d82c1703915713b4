#pragma once
// The banners of a resolved tap, at the centre of the screen: "phaseBannerFailed" (red) for a
// late defence, "phaseBannerWeak" for a late attack and "phaseBannerPerfect" for a critical.
// Each opens from a line across the visible width, then swells and fades, and is removed.
#include <functional>

#include "platform/display/group.hpp"

namespace vostrel::overlays {

class CounterGameOverlay;

enum class CounterBanner { Failed, Weak, Perfect };

// The picture's name of `banner`: also the name of the group showBanner makes.
const char* bannerPicture(CounterBanner banner);

// Made in `parent`; `gone` runs once, when it has faded out and just before its removal.
platform::Group& showBanner(CounterGameOverlay& overlay, platform::Group& parent,
                            CounterBanner banner, std::function<void()> gone = {});

}  // namespace vostrel::overlays
