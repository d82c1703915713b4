#include "render/capture_cache.hpp"

#include <algorithm>
#include <utility>

namespace platform {

const Capture* KeptPictures::find(std::uint64_t digest) {
  for (Entry& e : entries_) {
    if (e.signature.digest == digest) {
      e.used = true;
      return &e.capture;
    }
  }
  return nullptr;
}

void KeptPictures::keep(DrawSignature signature, Capture capture) {
  if (entries_.size() >= limit_) entries_.erase(entries_.begin());  // the oldest
  entries_.push_back(Entry{std::move(signature), std::move(capture), true});
}

void KeptPictures::endFrame() {
  std::erase_if(entries_, [](const Entry& e) { return !e.used; });
  for (Entry& e : entries_) e.used = false;
}

}  // namespace platform
