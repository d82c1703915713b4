#include "render/surface_pool.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "render/pixel_memory.hpp"

namespace platform {
namespace {

// Enough for a post effect's capture and layer, a still shot's and a second effect's.
constexpr std::size_t kKeptBuffers = 4;
// A buffer serves a surface of at least this share of its pixels: a small surface must not pin
// a big buffer for as long as it lives (a placeholder lives for the whole screen).
constexpr std::size_t kMostSlack = 2;
// A buffer no surface took over this many requests goes: the film's big pictures are not
// drawn again once it is over, and a live effect asks for its sizes every frame.
constexpr std::uint64_t kIdleRequests = 16;
// Pixels worth clearing on a thread of their own: some tens of microseconds of writes.
constexpr std::size_t kPixelsClearedByAThread = 128 * 1024;

// Marks a surface made by the pool; the data is its buffer's lease.
const cairo_user_data_key_t kLease{};

using Lease = std::shared_ptr<std::uint32_t>;

void dropLease(void* lease) { delete static_cast<Lease*>(lease); }

}  // namespace

struct SurfacePool::Shelf {
  struct Buffer {
    PixelBuffer pixels;
    std::size_t count = 0;
    std::uint64_t shelvedAt = 0;  // the request count when it came back
  };
  mutable std::mutex mutex;
  std::vector<Buffer> free;
  std::uint64_t requests = 0;

  // Takes a buffer back; the smallest one goes when the shelf is full.
  void put(std::uint32_t* pixels, std::size_t count) {
    const std::lock_guard lock(mutex);
    free.push_back(Buffer{PixelBuffer(pixels, FreePixels{count}), count, requests});
    if (free.size() > kKeptBuffers) {
      free.erase(std::min_element(free.begin(), free.end(),
                                  [](const Buffer& a, const Buffer& b) { return a.count < b.count; }));
    }
  }
  // The smallest kept buffer of `count` pixels up to kMostSlack times that, or nothing. Buffers
  // left idle too long are freed first.
  Buffer take(std::size_t count) {
    const std::lock_guard lock(mutex);
    ++requests;
    std::erase_if(free, [this](const Buffer& b) { return requests - b.shelvedAt > kIdleRequests; });
    auto best = free.end();
    for (auto it = free.begin(); it != free.end(); ++it) {
      if (it->count < count || it->count / kMostSlack > count) continue;
      if (best == free.end() || it->count < best->count) best = it;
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
      freePixels(pixels, count);
    }
  }
};

}  // namespace

SurfacePool::SurfacePool() : shelf_(std::make_shared<Shelf>()) {}

SurfacePool::~SurfacePool() = default;

namespace {

// An ARGB32 surface over `base`, inside its border of one texel, holding `lease` on the buffer.
cairo_surface_t* surfaceInBorder(std::uint32_t* base, Lease* lease, int width, int height) {
  const int stride = width + 2;
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(base + stride + 1), CAIRO_FORMAT_ARGB32, width, height,
      stride * static_cast<int>(sizeof(std::uint32_t)));
  if (cairo_surface_set_user_data(s, &kLease, lease, dropLease) != CAIRO_STATUS_SUCCESS) {
    // A surface in error keeps no user data; it owns no pixels either.
    delete lease;
  }
  return s;
}

// Sets `count` pixels to transparent, in as many pieces as are worth a thread.
void clear(std::uint32_t* pixels, std::size_t count, WorkerPool* workers) {
  const std::size_t pieces =
      workers ? std::clamp<std::size_t>(count / kPixelsClearedByAThread, 1,
                                        static_cast<std::size_t>(workers->parts()))
              : 1;
  if (pieces == 1) {
    std::memset(pixels, 0, count * sizeof(std::uint32_t));
    return;
  }
  workers->run(static_cast<int>(pieces), [&](int piece) {
    const std::size_t from = count * static_cast<std::size_t>(piece) / pieces;
    const std::size_t to = count * static_cast<std::size_t>(piece + 1) / pieces;
    std::memset(pixels + from, 0, (to - from) * sizeof(std::uint32_t));
  });
}

std::size_t borderedCount(int width, int height) {
  return static_cast<std::size_t>(width + 2) * static_cast<std::size_t>(height + 2);
}

}  // namespace

cairo_surface_t* SurfacePool::surface(int width, int height, WorkerPool* clearers) {
  const std::size_t count = borderedCount(width, height);
  Shelf::Buffer buffer = shelf_->take(count);
  if (buffer.pixels) {
    clear(buffer.pixels.get(), buffer.count, clearers);
  } else {
    buffer = Shelf::Buffer{PixelBuffer(allocatePixels(count), FreePixels{count}), count};
    if (!buffer.pixels) throw std::bad_alloc();
  }
  std::uint32_t* base = buffer.pixels.get();
  auto* lease = new Lease(buffer.pixels.release(), ReturnToShelf{shelf_, buffer.count});
  return surfaceInBorder(base, lease, width, height);
}

cairo_surface_t* borderedSurface(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // Zeroed: transparent, as cairo's own surfaces start.
  const std::size_t count = borderedCount(width, height);
  std::uint32_t* base = allocatePixels(count);
  if (!base) return nullptr;
  auto* lease = new Lease(base, FreePixels{count});
  cairo_surface_t* s = surfaceInBorder(base, lease, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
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
