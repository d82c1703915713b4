#pragma once
// The test application's one screen on the platform widgets: the console at the top (a dark
// scroll view of coloured lines, each stamped with the local minutes and seconds, and the "L"
// switch that shows and hides it), the account and call labels, the buttons "New User",
// "Login User", "Request", "service", "api" and "data", and at most one of the service picker,
// the action picker and the data box at the bottom. Whatever is open is closed (its choice
// taken) before another opens and before a request is sent.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log_lines.hpp"
#include "platform/device/alerts.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/picker_wheel.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/text_field.hpp"
#include "services/server_client/testapp/test_app.hpp"

namespace vostrel::pelkora {

struct ConsoleLine {
  std::string text;
  platform::Color color;
};

class TestAppScreen {
 public:
  static constexpr int kDefaultLevel = log_lines::kDefaultLevel;
  static constexpr double kScrollDownMs = 1000;

  // `localNow` gives the local time that stamps each console line.
  TestAppScreen(platform::Runtime& runtime, platform::KeyboardFocus& keyboard,
                std::function<std::tm()> localNow);
  TestAppScreen(const TestAppScreen&) = delete;
  TestAppScreen& operator=(const TestAppScreen&) = delete;

  // The app the buttons drive; set once it is made (it logs through this screen).
  void attach(TestApp& app);
  // One console line, routed by its tag as the developer console routes it (log_lines.hpp).
  // Every line shows the console.
  void log(const std::string& tag, const std::string& line);
  void alert(platform::device::Alerts& alerts, const std::string& title, const std::string& text);

  void pressNewUser();
  void pressLoginUser();
  void pressRequest();
  void openServicePicker();
  void openActionPicker();
  void openDataBox();
  // Takes the open picker's choice or the data box's text.
  void closeOpen();
  // The account and call labels as the app now holds them.
  void refresh() { refreshLabels(); }
  const std::vector<ConsoleLine>& consoleLines() const { return lines_; }

  // The console itself. Showing scrolls to the last line; a touch on the switch toggles.
  void showConsole();
  void hideConsole();
  bool consoleShown() const { return console_ && console_->isVisible; }
  void setConsoleLevel(int level) { level_ = level; }
  // No further lines; the console and its switch leave the screen.
  void disableConsole();
  void consoleToFront();
  platform::Circle* consoleSwitch() { return switch_; }
  platform::ScrollView* console() { return console_; }
  std::string callLabel() const { return call_->text(); }

 private:
  enum class Open { Nothing, ServicePicker, ActionPicker, DataBox };

  void refreshLabels();
  void write(const std::string& text, platform::Color color);
  void openPicker(Open which, const std::vector<std::string>& labels, const std::string& current);

  platform::Runtime& runtime_;
  platform::KeyboardFocus& keyboard_;
  TestApp* app_ = nullptr;
  std::function<std::tm()> localNow_;
  platform::ScrollView* console_ = nullptr;
  platform::Circle* switch_ = nullptr;
  platform::Text* switchLabel_ = nullptr;
  int level_ = kDefaultLevel;
  double nextLineTop_ = 0;
  platform::Text* player_ = nullptr;
  platform::Text* call_ = nullptr;
  platform::PickerWheel* picker_ = nullptr;
  platform::TextField* dataBox_ = nullptr;
  Open open_ = Open::Nothing;
  std::vector<ConsoleLine> lines_;
};

}  // namespace vostrel::pelkora
