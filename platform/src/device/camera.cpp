/*
 * Draws a moving picture of slanted colour bands with grain and shares it as a texture on a
 * repeating timer between start and stop. makeFrame computes the pixels into pixels_, builds
 * image_ from them, sets it as the fill of the attached shapes and then emits it to the frames
 * listeners.
 */
#include "platform/device/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/runtime.hpp"

namespace platform::device {
namespace {

// Clamping first keeps the result within 0 to 255, so one channel cannot spill into the next when
// packed. Adding 0.5 rounds: 0.5 gives 127.5 + 0.5 = 128.
std::uint32_t channel(double v) {
  return static_cast<std::uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}

// A small hash for the grain: the same frame always looks the same.
std::uint32_t noise(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

}  // namespace

DesktopCamera::DesktopCamera(Runtime& runtime, CameraSettings settings)
    : runtime_(runtime), settings_(settings) {
  // At least one pixel each way, since makeFrame divides by both sizes.
  settings_.width = std::max(1, settings_.width);
  settings_.height = std::max(1, settings_.height);
}

// The timer callback holds a bare this, so it must be cancelled before the object goes.
DesktopCamera::~DesktopCamera() { runtime_.timers().cancelOwnedBy(lifetime_.watch()); }

void DesktopCamera::start() {
  if (running()) return;
  makeFrame(runtime_.now(), false);  // an image at once; listeners hear from the loop
  timer_ = runtime_.timers().start(settings_.intervalMs, [this](const TimerEvent& e) { makeFrame(e.timeMs, true); },
                                   0, lifetime_.watch());
}

void DesktopCamera::stop() {
  runtime_.timers().cancel(timer_);
  timer_ = {};
}

void DesktopCamera::attach(FilledShape& shape) {
  std::erase_if(attached_, [](const Ref<FilledShape>& r) { return !r; });
  // A shape attached before the first frame gets its fill from the next makeFrame.
  attached_.emplace_back(shape);
  if (image_) shape.setFill(ImagePaint{image_});
}

void DesktopCamera::makeFrame(double timeMs, bool announce) {
  const int w = settings_.width, h = settings_.height;
  pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  const double t = timeMs / 1000;
  const double angle = t * 0.4;
  const double ca = std::cos(angle), sa = std::sin(angle);
  // Time moves the bands; the frame number seeds the grain, so it changes with each frame.
  const auto seed = static_cast<std::uint32_t>(frame_) * 0x9e3779b9U;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w - 0.5, v = double(y) / h - 0.5;
      const double along = u * ca + v * sa;
      const double band = 0.5 + 0.5 * std::sin(along * 18 - t * 3);
      // The low byte of the hash becomes -0.5 to 0.5, which shifts a channel by at most 0.04.
      const double grain =
          double(noise(seed ^ static_cast<std::uint32_t>(y * w + x)) & 0xff) / 255.0 - 0.5;
      const double r = 0.25 + 0.35 * (along + 0.5) + 0.15 * band + 0.08 * grain;
      const double g = 0.30 + 0.25 * band + 0.08 * grain;
      const double b = 0.45 - 0.30 * along + 0.08 * grain;
      pixels_[static_cast<std::size_t>(y * w + x)] =
          0xff000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  ++frame_;
  image_ = Texture::fromPixels(w, h, pixels_.data());
  // Empty references must go first, as the loop below dereferences without a check.
  std::erase_if(attached_, [](const Ref<FilledShape>& r) { return !r; });
  for (const auto& shape : attached_) shape->setFill(ImagePaint{image_});
  if (announce) frames.emit(image_);
}

}  // namespace platform::device
