#pragma once
// The blood filter's rules: at most one heartbeat filter runs, from `show` to `hide`. The view
// plays the pulsing red vignette and the heartbeat and breathing loops.
namespace vostrel::battle {

class BloodFilterView {
 public:
  virtual ~BloodFilterView() = default;
  virtual void startHeartbeat() = 0;
  // Stops both sounds and fades the vignette out.
  virtual void stopHeartbeat() = 0;
};

class BloodFilter {
 public:
  explicit BloodFilter(BloodFilterView& view) : view_(view) {}
  BloodFilter(const BloodFilter&) = delete;
  BloodFilter& operator=(const BloodFilter&) = delete;

  // Keeps the running filter when one runs.
  void show();
  // Nothing when none runs.
  void hide();
  bool running() const { return running_; }

 private:
  BloodFilterView& view_;
  bool running_ = false;
};

}  // namespace vostrel::battle
