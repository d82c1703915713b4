#include "render/triangle_scratches.hpp"

#include <algorithm>

namespace platform {
namespace {

std::unique_ptr<TriangleScratch> newScratch(int width, int height) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  auto scratch = std::make_unique<TriangleScratch>();
  scratch->pixels = PixelBuffer(allocatePixels(count), FreePixels{count});
  if (!scratch->pixels) return nullptr;
  scratch->surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(scratch->pixels.get()), CAIRO_FORMAT_ARGB32, width, height,
      width * 4);
  if (cairo_surface_status(scratch->surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(scratch->surface);
    return nullptr;
  }
  scratch->width = width;
  scratch->height = height;
  return scratch;
}

void release(TriangleScratch& scratch) {
  cairo_surface_destroy(scratch.surface);
  scratch.surface = nullptr;
}

}  // namespace

TriangleScratches::~TriangleScratches() {
  for (auto& scratch : scratches_) release(*scratch);
}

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
    release(**other);
    scratches_.erase(other);
  }
  std::unique_ptr<TriangleScratch> scratch = newScratch(width, height);
  if (!scratch) return nullptr;
  scratch->taken = scratch->usedThisFrame = true;
  scratches_.push_back(std::move(scratch));
  return scratches_.back().get();
}

void TriangleScratches::giveBack(TriangleScratch* scratch) {
  scratch->taken = false;
}

void TriangleScratches::endFrame() {
  std::erase_if(scratches_, [](std::unique_ptr<TriangleScratch>& s) {
    if (s->taken || s->usedThisFrame) {
      s->usedThisFrame = false;
      return false;
    }
    release(*s);
    return true;
  });
}

int TriangleScratches::held() const {
  return static_cast<int>(scratches_.size());
}

}  // namespace platform
