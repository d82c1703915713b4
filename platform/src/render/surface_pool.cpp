#include "render/surface_pool.hpp"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Enough for a post effect's capture and layer, a still shot's and a second effect's.
constexpr std::size_t kKeptBuffers = 4;

// Marks a surface made by the pool; the data is its buffer's lease.
const cairo_user_data_key_t kLease{};

using Lease = std::shared_ptr<std::uint32_t>;

void dropLease(void* lease) { delete static_cast<Lease*>(lease); }

}  // namespace

struct SurfacePool::Shelf {
  struct Buffer {
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t count = 0;
  };
  mutable std::mutex mutex;
  std::vector<Buffer> free;

  // Takes a buffer back; the smallest one goes when the shelf is full.
  void put(std::uint32_t* pixels, std::size_t count) {
    const std::lock_guard lock(mutex);
    free.push_back(Buffer{std::unique_ptr<std::uint32_t[]>(pixels), count});
    if (free.size() > kKeptBuffers) {
      free.erase(std::min_element(free.begin(), free.end(),
                                  [](const Buffer& a, const Buffer& b) { return a.count < b.count; }));
    }
  }
  // The smallest kept buffer of at least `count` pixels, or nothing.
  Buffer take(std::size_t count) {
    const std::lock_guard lock(mutex);
    auto best = free.end();
    for (auto it = free.begin(); it != free.end(); ++it) {
      if (it->count >= count && (best == free.end() || it->count < best->count)) best = it;
    }
    if (best == free.end()) return {};
    Buffer out = std::move(*best);
    free.erase(best);
    return out;
  }
};

namespace {

// Gives the buffer back to the shelf, or frees it once the pool is gone.
struct ReturnToShelf {
  std::weak_ptr<SurfacePool::Shelf> shelf;
  std::size_t count;
  void operator()(std::uint32_t* pixels) const {
    if (const auto kept = shelf.lock()) {
      kept->put(pixels, count);
    } else {
      delete[] pixels;
    }
  }
};

}  // namespace

SurfacePool::SurfacePool() : shelf_(std::make_shared<Shelf>()) {}

SurfacePool::~SurfacePool() = default;

cairo_surface_t* SurfacePool::surface(int width, int height) {
  const int stride = width + 2;
  const std::size_t count = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2);
  Shelf::Buffer buffer = shelf_->take(count);
  if (!buffer.pixels) buffer = Shelf::Buffer{std::make_unique_for_overwrite<std::uint32_t[]>(count), count};
  std::memset(buffer.pixels.get(), 0, count * sizeof(std::uint32_t));
  std::uint32_t* base = buffer.pixels.get();
  auto* lease = new Lease(buffer.pixels.release(), ReturnToShelf{shelf_, buffer.count});
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(base + stride + 1), CAIRO_FORMAT_ARGB32, width, height,
      stride * static_cast<int>(sizeof(std::uint32_t)));
  if (cairo_surface_set_user_data(s, &kLease, lease, dropLease) != CAIRO_STATUS_SUCCESS) {
    // A surface in error keeps no user data; it owns no pixels either.
    delete lease;
  }
  return s;
}

std::size_t SurfacePool::buffersKept() const {
  const std::lock_guard lock(shelf_->mutex);
  return shelf_->free.size();
}

std::size_t SurfacePool::bytesKept() const {
  const std::lock_guard lock(shelf_->mutex);
  std::size_t bytes = 0;
  for (const Shelf::Buffer& b : shelf_->free) bytes += b.count * sizeof(std::uint32_t);
  return bytes;
}

std::shared_ptr<const PaddedPixels> paddedView(cairo_surface_t* surface) {
  const auto* lease = static_cast<const Lease*>(cairo_surface_get_user_data(surface, &kLease));
  if (!lease) return nullptr;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = w + 2;
  std::uint32_t* base = lease->get();
  // The border repeats the edge texels, as PaddedPixels::from() makes it.
  for (int y = 1; y <= h; ++y) {
    std::uint32_t* row = base + static_cast<std::ptrdiff_t>(y) * stride;
    row[0] = row[1];
    row[w + 1] = row[w];
  }
  std::memcpy(base, base + stride, sizeof(std::uint32_t) * stride);
  std::memcpy(base + static_cast<std::ptrdiff_t>(h + 1) * stride,
              base + static_cast<std::ptrdiff_t>(h) * stride, sizeof(std::uint32_t) * stride);
  auto view = std::make_shared<PaddedPixels>();
  view->width = w;
  view->height = h;
  view->view = base;
  view->keep = *lease;
  return view;
}

}  // namespace platform
