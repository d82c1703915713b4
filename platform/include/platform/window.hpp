#pragma once
// The desktop window: shows each frame's canvas letterboxed and turns the mouse, touch screen
// and keyboard into the loop's touch, key and system events. Headless runs never open one.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/touch_event.hpp"
#include "platform/events.hpp"
#include "platform/render/canvas.hpp"

namespace platform {

struct WindowInput {
  std::function<void()> quit;
  std::function<void(TouchId, TouchPhase, double contentX, double contentY)> touch;
  std::function<void(const std::string& keyName, KeyPhase)> key;
  std::function<void()> suspend;
  std::function<void()> resume;
  std::function<void(const std::string& utf8)> text;
  bool textInputActive = false;  // Backspace edits text instead of going back
};

class Window {
 public:
  // Opens a window sized for the canvas; nullptr with a message in `error` when SDL cannot.
  static std::unique_ptr<Window> open(const std::string& title, const Canvas& canvas,
                                      std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void present(const Canvas& canvas);
  // Handles every pending window event.
  void pump(const WindowInput& input);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
