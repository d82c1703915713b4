#pragma once
// The camera's live image, as a texture that changes while the camera runs. Shapes attached to
// it are filled with each new image (the way a phone fills a rectangle with the camera).
#include <memory>
#include <vector>

#include "platform/display/shapes.hpp"
#include "platform/display/texture.hpp"
#include "platform/lifetime.hpp"
#include "platform/signal.hpp"
#include "platform/timer.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

class CameraService {
 public:
  virtual ~CameraService() = default;
  Signal<void(const std::shared_ptr<const Texture>&)> frames{"camera listener"};
  virtual bool available() const = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool running() const = 0;
  // The latest image; nothing before the first.
  virtual std::shared_ptr<const Texture> image() const = 0;
  // Fills the shape with every new image until the shape leaves the display. The latest image
  // fills it at once.
  virtual void attach(FilledShape& shape) = 0;
};

struct CameraSettings {
  int width = 160, height = 120;  // texels
  double intervalMs = 100;
};

// A made-up scene: a slowly turning colour gradient with drifting bands and grain, so a screen
// that shows the camera visibly moves.
class DesktopCamera final : public CameraService {
 public:
  DesktopCamera(Runtime& runtime, CameraSettings settings = {});
  ~DesktopCamera() override;

  bool available() const override { return true; }
  void start() override;
  void stop() override;
  bool running() const override { return !timer_.empty(); }
  std::shared_ptr<const Texture> image() const override { return image_; }
  void attach(FilledShape& shape) override;
  int framesMade() const { return frame_; }

 private:
  void makeFrame(double timeMs, bool announce);

  Runtime& runtime_;
  CameraSettings settings_;
  std::shared_ptr<const Texture> image_;
  std::vector<Ref<FilledShape>> attached_;
  std::vector<std::uint32_t> pixels_;
  int frame_ = 0;
  TimerHandle timer_;
  Lifetime lifetime_;
};

}  // namespace platform::device
