#pragma once
// Turning a capture into an image object that sits exactly where the captured pixels were.
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/render/renderer.hpp"

namespace platform {

// Adds the capture on top of `parent`, placed and sized so that it covers the content area it
// was taken from (the parent may be moved and scaled, not rotated).
Image& placeCapture(Group& parent, const Capture& capture);

}  // namespace platform
