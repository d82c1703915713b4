#pragma once
// The application's event channels: frames, system events, keys and named custom events.
#include <cstdint>
#include <map>
#include <string>

#include "platform/json.hpp"
#include "platform/signal.hpp"

namespace platform {

struct FrameEvent {
  std::int64_t frame = 0;  // counted from 1
  double timeMs = 0;       // clock time of this frame
  double deltaMs = 0;      // since the previous frame; 0 on the first frame after a resume
};

// System event types by the names the game listens for. The game raises names of its own
// ("pause", "unpause", "reboot", ...) through the same channel.
namespace system_event {
inline constexpr const char* kStart = "applicationStart";
inline constexpr const char* kSuspend = "applicationSuspend";
inline constexpr const char* kResume = "applicationResume";
inline constexpr const char* kExit = "applicationExit";
inline constexpr const char* kOpen = "applicationOpen";
}  // namespace system_event

struct SystemEvent {
  std::string type;
  std::string url;  // for "applicationOpen"
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
  // "back" (Escape; Backspace too unless text input is on), "enter" (Return), "deleteBack"
  // (Backspace while text input is on), else the key's own name in lower case ("left", "a").
  std::string keyName;
  KeyPhase phase = KeyPhase::Down;
};

// Text typed while text input is on, as UTF-8 (a character, or a composed string).
struct TextInputEvent {
  std::string text;
};

class Events {
 public:
  Signal<void(const FrameEvent&)> frame{"frame listener"};
  Signal<void(const SystemEvent&)> system{"system event listener"};
  // A listener answering true has handled the key; later listeners are not asked. Modal
  // layers (alerts, dialogs) listen on `modalKey`, which is asked before `key`.
  Signal<bool(const KeyEvent&)> modalKey{"modal key listener"};
  Signal<bool(const KeyEvent&)> key{"key listener"};
  Signal<void(const TextInputEvent&)> textInput{"text input listener"};

  // Whether typed text is wanted (a text field has the keyboard focus). The window turns its
  // text input on and off to match, and Backspace then edits instead of going back.
  void setTextInputActive(bool active) { textInputActive_ = active; }
  bool textInputActive() const { return textInputActive_; }

  ListenerId addCustomListener(const std::string& name, std::function<Json(const Json&)> fn,
                               Watch owner = {});
  void removeCustomListener(const std::string& name, ListenerId id);
  // Calls the listeners of `name` in order until one returns a non-null value, which it returns.
  Json dispatchCustom(const std::string& name, const Json& event = Json::object());

  void dispatchSystem(const std::string& type, const std::string& url = {}) {
    system.emit(SystemEvent{type, url});
  }
  bool dispatchKey(const std::string& keyName, KeyPhase phase) {
    const KeyEvent event{keyName, phase};
    return modalKey.emitUntilHandled(event) || key.emitUntilHandled(event);
  }

 private:
  std::map<std::string, Signal<Json(const Json&)>, std::less<>> custom_;
  bool textInputActive_ = false;
};

}  // namespace platform
