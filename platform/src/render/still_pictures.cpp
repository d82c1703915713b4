/*
 * Moves rectangles of 32-bit pixels between strided targets and tightly packed buffers, finds
 * which rows of a target no longer match such a buffer, and keeps per-group picture records from
 * frame to frame. A buffer filled by copyPixels() can be compared by differingRows(), refreshed in
 * part by copyRows() and written back by layPixels() or layRows(), provided the same box is passed
 * throughout. Large boxes are split into bands of rows for the worker pool. Records are fetched
 * through of() during a frame, and endFrame() drops those that were not asked for.
 */
#include "render/still_pictures.hpp"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Below this many pixels one thread goes through the rows faster than waking the others.
constexpr std::size_t kPixelsForWorkers = 64 * 1024;

// `y` is a row of the target, not of the box. The stride counts bytes, so the row is found through
// a byte pointer before stepping box.x0 pixels in.
std::uint32_t* rowOf(TargetPixels target, const PixelBox& box, int y) {
  auto* row = reinterpret_cast<unsigned char*>(target.pixels) +
              static_cast<std::ptrdiff_t>(y) * target.strideBytes;
  return reinterpret_cast<std::uint32_t*>(row) + box.x0;
}

// Calls rows(y0, y1) over bands of the box's rows, on the workers when it is large.
template <class Rows>
void overRows(const PixelBox& box, WorkerPool& workers, const Rows& rows) {
  if (box.pixels() < kPixelsForWorkers || workers.parts() == 1) {
    rows(box.y0, box.y1);
    return;
  }
  const int parts = workers.parts();
  const int height = box.y1 - box.y0;
  workers.run([&](int part) {
    // Multiplying before dividing makes neighbouring bands share their edge, so no row is missed
    // or done twice: 10 rows in 4 parts give 0-2, 2-5, 5-7 and 7-10. With fewer rows than parts
    // some bands are empty.
    rows(box.y0 + height * part / parts, box.y0 + height * (part + 1) / parts);
  });
}

}  // namespace

void copyPixels(TargetPixels target, const PixelBox& box, std::vector<std::uint32_t>& kept,
                WorkerPool& workers) {
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  // Sized before the bands start, since the workers write into this storage at the same time and
  // it must not move.
  kept.resize(box.pixels());
  overRows(box, workers, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::memcpy(kept.data() + static_cast<std::size_t>(y - box.y0) * width,
                  rowOf(target, box, y), width * sizeof(std::uint32_t));
    }
  });
}

// `kept` must already hold box.pixels() texels laid out for this box; its size is not checked
// here.
void layPixels(TargetPixels target, const PixelBox& box, const std::vector<std::uint32_t>& kept,
               WorkerPool& workers) {
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  overRows(box, workers, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::memcpy(rowOf(target, box, y),
                  kept.data() + static_cast<std::size_t>(y - box.y0) * width,
                  width * sizeof(std::uint32_t));
    }
  });
}

void copyBox(TargetPixels from, TargetPixels to, const PixelBox& box, WorkerPool& workers) {
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  overRows(box, workers, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      std::memcpy(rowOf(to, box, y), rowOf(from, box, y), width * sizeof(std::uint32_t));
    }
  });
}

RowSpans differingRows(TargetPixels target, const PixelBox& box,
                       const std::vector<std::uint32_t>& kept, WorkerPool& workers) {
  RowSpans all;
  // A buffer of another size cannot be compared row by row, so the whole box counts as changed.
  if (kept.size() != box.pixels()) {
    all.add(box.y0, box.y1);
    return all;
  }
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  const int parts = box.pixels() < kPixelsForWorkers ? 1 : workers.parts();
  // One list per part, so the workers record their spans without locking.
  std::vector<RowSpans> found(static_cast<std::size_t>(parts));
  const auto rows = [&](int part, int y0, int y1) {
    RowSpans& mine = found[static_cast<std::size_t>(part)];
    // First row of the open run of differing rows, or -1 for none. If rows 3 and 4 differ and 5
    // matches, the span added is [3, 5).
    int from = -1;
    for (int y = y0; y < y1; ++y) {
      const bool same = std::memcmp(kept.data() + static_cast<std::size_t>(y - box.y0) * width,
                                    rowOf(target, box, y), width * sizeof(std::uint32_t)) == 0;
      if (!same && from < 0) from = y;
      if (same && from >= 0) {
        mine.add(from, y);
        from = -1;
      }
    }
    // A run that reaches the band's end has no matching row to close it.
    if (from >= 0) mine.add(from, y1);
  };
  if (parts == 1) {
    rows(0, box.y0, box.y1);
  } else {
    const int height = box.y1 - box.y0;
    workers.run([&](int part) {
      rows(part, box.y0 + height * part / parts, box.y0 + height * (part + 1) / parts);
    });
  }
  for (const RowSpans& f : found) all.add(f);
  return all;
}

// Rows outside the box are ignored. `kept` is not resized, so it must already have the box's full
// size.
void copyRows(TargetPixels target, const PixelBox& box, int y0, int y1,
              std::vector<std::uint32_t>& kept) {
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  for (int y = std::max(y0, box.y0); y < std::min(y1, box.y1); ++y) {
    std::memcpy(kept.data() + static_cast<std::size_t>(y - box.y0) * width, rowOf(target, box, y),
                width * sizeof(std::uint32_t));
  }
}

void layRows(TargetPixels target, const PixelBox& box, int y0, int y1,
             const std::vector<std::uint32_t>& kept) {
  const auto width = static_cast<std::size_t>(box.x1 - box.x0);
  for (int y = std::max(y0, box.y0); y < std::min(y1, box.y1); ++y) {
    std::memcpy(rowOf(target, box, y), kept.data() + static_cast<std::size_t>(y - box.y0) * width,
                width * sizeof(std::uint32_t));
  }
}

StillPicture& StillPictures::of(const Group& group, std::size_t first) {
  // Looked up by the group's address and `first`; a missing record is created empty.
  StillPicture& p = records_[Key{&group, first}];
  p.used = true;
  return p;
}

void StillPictures::letGo(StillPicture& p) {
  // Taken off the total first, while the record still has the contents that bytesOf() measures.
  bytes_ -= bytesOf(p);
  p.kept = false;
  p.before = {};
  p.after = {};
  p.held = {};
}

void StillPictures::endFrame() {
  history_.endFrame();
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.used) {
      // Cleared so that the record must be asked for again through of() to outlast the next
      // endFrame().
      it->second.used = false;
      ++it;
    } else {
      // Releasing before erasing keeps bytes_ in step with the records that remain.
      letGo(it->second);
      it = records_.erase(it);
    }
  }
}

}  // namespace platform
