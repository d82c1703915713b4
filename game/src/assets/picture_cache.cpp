/*
 * Decodes picture files and shares the results for as long as something holds them. A request
 * finds its entry by normalised path, compares the file's time and size, and reuses the picture if
 * it is still alive; otherwise it decodes the file and records a new entry. Each use moves the
 * picture to the front of a recency list, and going over budget releases from the back.
 */
#include "assets/picture_cache.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/log.hpp"

namespace vostrel::assets {
namespace {

constexpr std::size_t kBytesPerPixel = 4;  // premultiplied ARGB

}  // namespace

PictureCache::Stamp PictureCache::stampOf(const std::filesystem::path& file) {
  std::error_code unreadable;
  Stamp stamp;
  stamp.written = std::filesystem::last_write_time(file, unreadable);
  if (unreadable) return {};
  stamp.size = std::filesystem::file_size(file, unreadable);
  if (unreadable) return {};
  return stamp;
}

std::size_t PictureCache::bytesOf(const platform::Texture& picture) {
  return kBytesPerPixel * static_cast<std::size_t>(picture.pixelWidth()) *
         static_cast<std::size_t>(picture.pixelHeight());
}

std::shared_ptr<const platform::Texture> PictureCache::load(const std::filesystem::path& file) {
  std::string key = file.lexically_normal().string();
  // Taken before decoding, so a file rewritten meanwhile differs from its stamp and is decoded
  // again next time.
  const Stamp stamp = stampOf(file);
  if (auto it = known_.find(key); it != known_.end()) {
    Known& known = it->second;
    if (known.stamp == stamp) {
      if (std::shared_ptr<const platform::Texture> picture = known.picture.lock()) {
        keep(key, known, picture);
        return picture;
      }
    }
    // Released before the erase, or its list node and byte count would stay behind.
    release(known);
    known_.erase(it);
  }

  std::shared_ptr<const platform::Texture> picture = platform::Texture::fromFile(file);
  if (!picture) {
    if (reported_.insert(key).second) platform::print("WARN", "image not found", file.string());
    return nullptr;
  }
  // Sweeps before the new entry exists: without its picture yet, that entry would count as
  // vanished.
  forgetVanished();
  Known& known = known_[key];
  known.picture = picture;
  known.stamp = stamp;
  keep(key, known, picture);
  return picture;
}

void PictureCache::keep(const std::string& key, Known& known,
                        std::shared_ptr<const platform::Texture> picture) {
  if (known.held) {
    kept_.splice(kept_.begin(), kept_, known.kept);
    return;
  }
  kept_.push_front(key);
  known.kept = kept_.begin();
  bytes_ += bytesOf(*picture);
  known.held = std::move(picture);
  trim();
}

void PictureCache::release(Known& known) {
  if (!known.held) return;
  bytes_ -= bytesOf(*known.held);
  kept_.erase(known.kept);
  known.held.reset();
}

// The newest picture stays even when it alone is past the budget: it was just asked for.
void PictureCache::trim() {
  // With 12,000,000 bytes, two 1024 x 1024 pictures (4,194,304 each) fit; a third makes 12,582,912
  // and releases the oldest.
  while (bytes_ > budget_ && kept_.size() > 1) {
    release(known_.at(kept_.back()));
  }
}

void PictureCache::letGo() {
  while (!kept_.empty()) release(known_.at(kept_.back()));
  sweep();
  reported_.clear();
}

void PictureCache::forgetVanished() {
  if (known_.size() >= forgetAt_) sweep();
}

void PictureCache::sweep() {
  std::erase_if(known_, [](const auto& entry) {
    return !entry.second.held && entry.second.picture.expired();
  });
  forgetAt_ = std::max(kFirstSweep, 2 * known_.size());
}

}  // namespace vostrel::assets
