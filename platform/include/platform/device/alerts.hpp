#pragma once
// Native alerts: a title, a text and a few buttons over everything else, answered once through
// a callback. They never block: show() returns at once and the answer comes from the loop.
//
// Buttons count from 1 in the order given. An alert closed without a button (cancel(), the back
// key) answers Cancelled with index 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/events.hpp"
#include "platform/lifetime.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

struct AlertRequest {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;       // none: a single "OK"
  std::optional<std::string> textField;   // a one-line field holding this text at first
};

enum class AlertAction { Clicked, Cancelled };

struct AlertResult {
  AlertAction action = AlertAction::Cancelled;
  int index = 0;     // the button, from 1; 0 when cancelled
  std::string text;  // what the field held
};

using AlertCallback = std::function<void(const AlertResult&)>;

struct AlertHandle {
  std::uint64_t id = 0;
  bool empty() const { return id == 0; }
  friend bool operator==(AlertHandle, AlertHandle) = default;
};

class Alerts {
 public:
  static constexpr std::size_t kMaxButtons = 6;

  virtual ~Alerts() = default;
  // Buttons past kMaxButtons are dropped with a WARN.
  virtual AlertHandle show(AlertRequest request, AlertCallback callback) = 0;
  // Closes it as Cancelled (the callback runs now). False when it is not open.
  virtual bool cancel(AlertHandle handle) = 0;
  virtual bool isOpen(AlertHandle handle) const = 0;
  virtual std::size_t openCount() const = 0;
};

// Drawn by the game: a panel on a layer kept on top of the stage, over a full-screen blocker
// that takes every touch, so nothing beneath can be pressed while an alert is open. A button
// answers when a touch that began on it ends on it. While an alert is open, "back" cancels the
// topmost, "enter" presses its last button, typing edits its field, and no other key listener
// added after this object hears a key.
class DesktopAlerts final : public Alerts {
 public:
  explicit DesktopAlerts(Runtime& runtime);
  ~DesktopAlerts() override;

  AlertHandle show(AlertRequest request, AlertCallback callback) override;
  bool cancel(AlertHandle handle) override;
  bool isOpen(AlertHandle handle) const override;
  std::size_t openCount() const override { return open_.size(); }

  // Where a button is on the screen (content units), for tests and tools.
  std::optional<Point> buttonCentre(AlertHandle handle, int index) const;
  std::optional<std::string> fieldText(AlertHandle handle) const;

 private:
  struct Open {
    AlertHandle handle;
    AlertCallback callback;
    Ref<Group> group;
    std::vector<Ref<RoundedRect>> buttons;
    Ref<Text> field;
    std::optional<std::string> text;  // set when there is a field
  };
  Group& layer();
  void build(Open& open, const AlertRequest& request);
  void addButton(Open& open, Group& panel, const std::string& label, int index, Bounds box);
  Open* find(AlertHandle handle);
  const Open* find(AlertHandle handle) const;
  void finish(AlertHandle handle, AlertResult result);
  bool onKey(const KeyEvent& e);
  void onText(const std::string& text);
  void showField(const Open& open);
  void updateTextInput();
  void keepOnTop();

  Runtime& runtime_;
  Ref<Group> layer_;
  std::vector<Open> open_;  // bottom to top
  std::uint64_t lastId_ = 0;
  bool textInputOwned_ = false;
  bool textInputBefore_ = false;
  Lifetime lifetime_;
};

}  // namespace platform::device
