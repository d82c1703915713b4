#pragma once
// Handles to loaded audio. A SoundHandle is an effect decoded whole into memory; a StreamHandle
// is a music file opened for streaming. Both are cheap to copy and share what they name: the
// loaded data lives while any handle or any channel playing it does, so dropping the last
// handle releases it (a channel still playing it finishes first). An empty handle plays nothing.
#include <memory>
#include <string>
#include <utility>

namespace platform {

namespace audio_detail {
struct Asset;
}

class AudioHandle {
 public:
  bool empty() const { return !asset_; }
  explicit operator bool() const { return !empty(); }
  // The path it was loaded from; empty for an empty handle.
  const std::string& path() const;
  // One pass, loops not counted; 0 for an empty handle or when the device cannot tell.
  double lengthMs() const;
  void reset() { asset_.reset(); }

  friend bool operator==(const AudioHandle&, const AudioHandle&) = default;

 protected:
  AudioHandle() = default;
  explicit AudioHandle(std::shared_ptr<const audio_detail::Asset> asset)
      : asset_(std::move(asset)) {}

 private:
  friend class Audio;
  std::shared_ptr<const audio_detail::Asset> asset_;
};

class SoundHandle final : public AudioHandle {
 public:
  SoundHandle() = default;

 private:
  friend class Audio;
  explicit SoundHandle(std::shared_ptr<const audio_detail::Asset> asset)
      : AudioHandle(std::move(asset)) {}
};

class StreamHandle final : public AudioHandle {
 public:
  StreamHandle() = default;

 private:
  friend class Audio;
  explicit StreamHandle(std::shared_ptr<const audio_detail::Asset> asset)
      : AudioHandle(std::move(asset)) {}
};

}  // namespace platform
