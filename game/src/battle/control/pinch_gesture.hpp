#pragma once
// The two-finger pinch over the battle screen: fingers together show the whole field, apart
// return to the close view. The rules only: what the fingers did decides whether the callback
// fires (0.5 together, 1.5 apart) and whether the touch is taken from the board. The detector's
// display object and the device's multitouch switch sit behind `PinchInput`.
#include <functional>
#include <map>
#include <optional>

namespace vostrel::battle {

enum class PinchPhase { Down, Move, Up, Cancelled };

struct PinchPoint {
  double x = 0, y = 0;
};

double lengthOf(PinchPoint a, PinchPoint b);

// The battle's use of a pinch: together while the camera is close shows the whole field (the
// side menu's zoomOut), apart while it shows the field returns to the acting unit (zoomIn).
void pinchZoom(double scale, bool cameraZoomed, const std::function<void()>& menuZoomOut,
               const std::function<void()>& menuZoomIn);

class PinchInput {
 public:
  virtual ~PinchInput() = default;
  virtual void setMultitouch(bool on) = 0;
  // Starts or stops delivering the detector's touches to `PinchGesture::touch`.
  virtual void listen(bool on) = 0;
  // Routes a touch's further events to the detector alone, or gives it back.
  virtual void focus(long long touchId) = 0;
  virtual void release(long long touchId) = 0;
  // Takes the detector off the display.
  virtual void remove() = 0;
};

class PinchGesture {
 public:
  using Callback = std::function<void(double scale)>;
  static constexpr double kThreshold = 20;
  static constexpr double kTogether = 0.5;
  static constexpr double kApart = 1.5;

  explicit PinchGesture(PinchInput& input) : input_(input) {}
  PinchGesture(const PinchGesture&) = delete;
  PinchGesture& operator=(const PinchGesture&) = delete;

  // Switches the detector on with its callback; while on, a second call keeps the first one.
  void enable(Callback callback);
  void disable();
  // Forgets the fingers and the reference distance.
  void clear();
  // Disables, then takes the detector off the display.
  void finish();

  // One touch event on the detector; answers whether it is taken (kept from the board).
  bool touch(PinchPhase phase, long long touchId, PinchPoint point);

  bool enabled() const { return enabled_; }
  int fingersDown() const { return touchCount_; }

 private:
  void measure();

  PinchInput& input_;
  bool enabled_ = false;
  int touchCount_ = 0;
  std::map<long long, PinchPoint> dots_;  // at most the first two fingers
  std::optional<double> oldDistance_;
  Callback callback_;
};

}  // namespace vostrel::battle
