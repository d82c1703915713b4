#pragma once
// A post effect captures its base every frame, and the frame then draws the same base again
// beneath the effect. From the base's cover up (the backdrop that hides whatever lies below
// it), both drawings start from the same pixels; when the same children follow the cover in
// both and each draws as it did for the capture, the frame lays the capture's pixels instead
// of drawing them a second time. Kept for one frame only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/texture.hpp"
#include "render/draw_digest.hpp"

namespace platform {

struct FreshCapture {
  const Group* group = nullptr;
  // The group's children from its cover to its last that drew anything when it was captured,
  // and their digests.
  std::vector<const DisplayObject*> run;
  std::vector<std::uint64_t> digests;
  HeldResources held;  // what the digests name by address
  std::shared_ptr<const Texture> texture;
  int width = 0, height = 0;
};

// What a capture of `object` through `parentToPixels` into `texture` lets the frame lay
// again: nothing unless the object is a plain group with a cover among its children, each
// child from the cover on with a digest. Children at the end that drew nothing are not part
// of the run.
std::optional<FreshCapture> freshCapture(const DisplayObject& object, const Affine& parentToPixels,
                                         std::shared_ptr<const Texture> texture);

// Where `group`'s children from its cover `first` on, drawn through `toDevice` into a
// width x height target, stop being the run `fresh` holds: the index after that run when
// they draw as they did for the capture, else `first`.
std::size_t capturedRunEnd(const FreshCapture& fresh, const Group& group, std::size_t first,
                           const Affine& toDevice, int width, int height);

}  // namespace platform
