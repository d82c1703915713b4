#pragma once
// The purple dialog panel: a window at the top of the stage with a shadow, scan lines, a
// filter and a frame, and a content group into which the caller puts its texts and buttons
// (coordinates relative to the panel's centre). It opens growing out of a line and closes
// back into one.
#include <functional>
#include <optional>

#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "ui/services.hpp"

namespace vostrel::ui {

struct ToolTipOptions {
  double width = 200;
  double height = 150;
  std::optional<double> x{}, y{};  // default: the content centre
  double alpha = 1;                // of the panel and its scan lines
};

class ToolTipWindow final : public platform::Group {
 public:
  ToolTipWindow(platform::Runtime& runtime, double width, double height)
      : runtime_(runtime), panelWidth_(width), panelHeight_(height) {}

  platform::Group& content() const { return *content_; }
  double panelWidth() const { return panelWidth_; }
  double panelHeight() const { return panelHeight_; }

  // Only the first call counts: the window shrinks away over 200 ms, is removed, and then
  // onComplete runs. Later calls do nothing, their onComplete never runs.
  void close(std::function<void()> onComplete = {});
  bool closing() const { return closing_; }

  // Set by the dialogs once the player has answered: later answers do nothing.
  bool isClosed = false;

 private:
  friend ToolTipWindow& buildToolTip(const Services&, const ToolTipOptions&);
  platform::Runtime& runtime_;
  double panelWidth_, panelHeight_;
  platform::Group* content_ = nullptr;  // a child, so it lives as long as the window
  bool closing_ = false;
};

struct ToolTip {
  platform::Group& content;
  ToolTipWindow& window;
  void close(std::function<void()> onComplete = {}) const { window.close(std::move(onComplete)); }
};

ToolTip showToolTip(const Services& services, const ToolTipOptions& options = {});

}  // namespace vostrel::ui
