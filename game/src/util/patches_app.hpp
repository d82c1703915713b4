#pragma once
// Ending the app after a fatal alert.
#include "platform/runtime.hpp"

namespace vostrel {

// Ends the app: the loop stops after the current frame, with the exit code 1, and the
// application's exit event runs as at any other end. A simulator build (the developer's
// desktop) keeps running, so the developer can read what led there.
void killApp(platform::Runtime& runtime, bool simulator);

}  // namespace vostrel
