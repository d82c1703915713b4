/*
 * Keeps pictures by digest, oldest first, within a count and a byte limit. Finding or keeping a
 * picture marks it used; endFrame drops the unmarked and clears the marks for the next round.
 * Entries leave only through letGo, which keeps bytes_ equal to their sum.
 */
#include "render/capture_cache.hpp"

#include <algorithm>
#include <utility>

#include "platform/display/texture.hpp"

namespace platform {

// The pointer leads into the vector, so it is good only until the next keep or endFrame.
const Capture* KeptPictures::find(std::uint64_t digest) {
  for (Entry& e : entries_) {
    if (e.signature.digest == digest) {
      e.used = true;
      return &e.capture;
    }
  }
  return nullptr;
}

std::size_t KeptPictures::bytesOf(const Capture& capture) {
  if (!capture.texture) return 0;
  return static_cast<std::size_t>(capture.texture->pixelWidth()) *
         static_cast<std::size_t>(capture.texture->pixelHeight()) * sizeof(std::uint32_t);
}

void KeptPictures::letGo(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last) {
  for (auto e = first; e != last; ++e) bytes_ -= bytesOf(e->capture);
  entries_.erase(first, last);
}

void KeptPictures::keep(DrawSignature signature, Capture capture) {
  const std::size_t size = bytesOf(capture);
  // The oldest go first, until the new one fits both limits.
  auto keptFrom = entries_.begin();
  // Counts on copies, since letGo lowers bytes_ itself. With a budget of 100 holding 40 and 50, a
  // new 30 pushes out the 40, leaving 80.
  std::size_t bytes = bytes_;
  std::size_t count = entries_.size();
  while (keptFrom != entries_.end() && (count >= limit_ || bytes + size > maxBytes_)) {
    bytes -= bytesOf(keptFrom->capture);
    --count;
    ++keptFrom;
  }
  letGo(entries_.begin(), keptFrom);
  if (size > maxBytes_ || limit_ == 0) return;  // larger than the whole budget: drawn each time
  bytes_ += size;
  entries_.push_back(Entry{std::move(signature), std::move(capture), true});
}

void KeptPictures::endFrame() {
  // Stable, because keep relies on the order of age.
  const auto unused = std::stable_partition(entries_.begin(), entries_.end(),
                                            [](const Entry& e) { return e.used; });
  letGo(unused, entries_.end());
  for (Entry& e : entries_) e.used = false;
}

}  // namespace platform
