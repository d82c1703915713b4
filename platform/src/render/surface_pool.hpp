#pragma once
// Pixel buffers for the renderer's own surfaces (captures and filter layers), kept between
// frames. A live post effect takes a full-screen capture and a layer every frame; fresh
// buffers of that size come straight from the kernel, and faulting their pages in and
// handing them back cost more than drawing into them.
//
// A buffer goes back to the pool when the last holder lets go: the surface drawn into it,
// or the blitter's view of a capture (see paddedView()).
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "render/sprite_blit.hpp"
#include "render/worker_pool.hpp"

namespace platform {

class SurfacePool {
 public:
  SurfacePool();
  ~SurfacePool();
  SurfacePool(const SurfacePool&) = delete;
  SurfacePool& operator=(const SurfacePool&) = delete;

  // A transparent ARGB32 image surface of width x height (both positive) over a pooled
  // buffer. Its pixels lie inside a border of one texel, so that once drawn the blitter can
  // sample it in place (paddedView()). A reused buffer is cleared by `clearers` when given: a
  // full-screen layer's clear is a tenth of a millisecond on one thread.
  cairo_surface_t* surface(int width, int height, WorkerPool* clearers = nullptr);

  // Buffers waiting to be reused, and their bytes.
  std::size_t buffersKept() const;
  std::size_t bytesKept() const;

  struct Shelf;

 private:
  std::shared_ptr<Shelf> shelf_;
};

// A transparent ARGB32 image surface of width x height (both positive) over a buffer of its
// own, its pixels inside a border of one texel like a pooled one: a decoded or cut picture
// then needs no padded copy for the blitter. Null when it cannot be made.
cairo_surface_t* borderedSurface(int width, int height);

// The blitter's pixels of a surface made by SurfacePool::surface() or borderedSurface(), read
// in place: fills the border with the edge texels and keeps the buffer alive. Nothing for any
// other surface.
// Call once the surface is drawn and no longer changes.
std::shared_ptr<const PaddedPixels> paddedView(cairo_surface_t* surface);

}  // namespace platform
