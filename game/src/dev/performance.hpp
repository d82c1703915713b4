#pragma once
// The developer's performance meter: one line of the frame rate, the texture memory, the heap
// in use and the number of the stage's children past the nine the game itself keeps, on a
// translucent strip, refreshed every frame. A touch that ends on the strip writes the display
// tree to the log, each object with its creation tag.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"

namespace vostrel::dev {

// The heap in use by the process, from the allocator.
std::size_t processHeapBytes();

// The figures the meter reads, each asked anew every frame.
struct PerformanceSources {
  std::function<double()> nowMs;  // the system timer; the first frame counts from 0
  std::function<std::size_t()> textureBytes;
  std::function<std::size_t()> heapBytes = processHeapBytes;
};

struct PerformanceOptions {
  double x = 0;
  std::optional<double> y{};  // the top of the screen when not given
  double rotation = 0;
};

// The stage children the game keeps besides what "Root:" counts.
inline constexpr int kStageBaseChildren = 9;

// "FPS:%3d Tex:%06.2f Mem:<KB> Root:<n>": megabytes of 1,000,000 bytes cut to two decimals,
// kilobytes of 1024 bytes cut, the stage's children less kStageBaseChildren.
std::string readoutText(int framesPerSecond, std::size_t textureBytes, std::size_t heapBytes,
                        std::size_t stageChildren);

// The dump's lines, without the START and END lines: depth 0 for the stage, then its children
// from the fifth from the top down to the second from the bottom (the developer tools on top
// and the bottom-most layer left out), every child of a group below it, topmost first.
std::vector<std::string> displayTreeLines(const platform::Stage& stage);

class PerformanceMeter {
 public:
  static constexpr const char* kStartLine = "-----------------START-----------------";
  static constexpr const char* kEndLine = "==================END==================";
  static constexpr const char* kFirstText = "00 00.00 000";

  PerformanceMeter(platform::Runtime& runtime, PerformanceSources sources,
                   PerformanceOptions options);
  ~PerformanceMeter();
  PerformanceMeter(const PerformanceMeter&) = delete;
  PerformanceMeter& operator=(const PerformanceMeter&) = delete;

  // The meter above everything else on the screen.
  void toFront() { group_->toFront(); }
  // What a frame does: the readout anew.
  void refresh();
  // Writes the display tree to the log.
  void dump() const;

  const std::string& readout() const { return text_->text(); }
  platform::Group& group() const { return *group_; }
  platform::Rect& strip() const { return *back_; }
  platform::Text& text() const { return *text_; }

 private:
  platform::Runtime& runtime_;
  PerformanceSources sources_;
  platform::Group* group_ = nullptr;
  platform::Rect* back_ = nullptr;
  platform::Text* text_ = nullptr;
  double previousMs_ = 0;
  int framesPerSecond_ = 0;  // kept when two frames come at the same time
  platform::Lifetime lifetime_;
};

}  // namespace vostrel::dev
