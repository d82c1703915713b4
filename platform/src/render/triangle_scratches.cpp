/*
 * Lends out surfaces of an exact size, reusing an idle match before making a new one. `taken`
 * keeps an entry from a second borrower and from being freed; `usedThisFrame` carries an idle one
 * past the next endFrame(). The vector holds owning pointers, so borrowed addresses survive its
 * growth.
 */
#include "render/triangle_scratches.hpp"

#include <algorithm>

namespace platform {
namespace {

std::unique_ptr<TriangleScratch> newScratch(int width, int height) {
  // Widened before multiplying, so a large area cannot overflow int.
  const std::size_t count = static_cast<std::size_t>(width) * height;
  auto scratch = std::make_unique<TriangleScratch>();
  scratch->pixels = PixelBuffer(allocatePixels(count), FreePixels{count});
  if (!scratch->pixels) return nullptr;
  scratch->surface.reset(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(scratch->pixels.get()), CAIRO_FORMAT_ARGB32, width, height,
      width * 4));
  // Cairo reports failure through an error surface, not null.
  if (cairo_surface_status(scratch->surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  scratch->width = width;
  scratch->height = height;
  return scratch;
}

}  // namespace

TriangleScratch* TriangleScratches::take(int width, int height) {
  for (auto& scratch : scratches_) {
    if (!scratch->taken && scratch->width == width && scratch->height == height) {
      scratch->taken = scratch->usedThisFrame = true;
      return scratch.get();
    }
  }
  if (static_cast<int>(scratches_.size()) >= kMost) {
    // A free one of another size makes room.
    const auto other = std::find_if(scratches_.begin(), scratches_.end(),
                                    [](const auto& s) { return !s->taken; });
    if (other == scratches_.end()) return nullptr;
    // Erased before the allocation below, so a failure there still costs this entry.
    scratches_.erase(other);
  }
  std::unique_ptr<TriangleScratch> scratch = newScratch(width, height);
  if (!scratch) return nullptr;
  scratch->taken = scratch->usedThisFrame = true;
  scratches_.push_back(std::move(scratch));
  return scratches_.back().get();
}

void TriangleScratches::giveBack(TriangleScratch* scratch) {
  // Pixels stay untouched: they must already be transparent, as take() reuses them uncleared.
  scratch->taken = false;
}

void TriangleScratches::endFrame() {
  // Used in frame 1 and returned, a scratch survives that frame's call and goes at frame 2's if
  // idle.
  std::erase_if(scratches_, [](const std::unique_ptr<TriangleScratch>& s) {
    return !s->taken && !s->usedThisFrame;
  });
  for (auto& s : scratches_) s->usedThisFrame = false;
}

int TriangleScratches::held() const {
  return static_cast<int>(scratches_.size());
}

}  // namespace platform
