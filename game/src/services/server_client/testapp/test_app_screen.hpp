#pragma once
// The test application's one screen on the platform widgets: the console of log lines at the
// top, the account and call labels, the buttons "New User", "Login User", "Request",
// "service", "api" and "data", and at most one of the service picker, the action picker and
// the data box at the bottom. Whatever is open is closed (its choice taken) before another
// opens and before a request is sent.
#include <memory>
#include <string>
#include <vector>

#include "platform/device/alerts.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/picker_wheel.hpp"
#include "platform/widgets/text_field.hpp"
#include "services/server_client/testapp/test_app.hpp"

namespace vostrel::pelkora {

class TestAppScreen {
 public:
  static constexpr std::size_t kConsoleLines = 24;

  TestAppScreen(platform::Runtime& runtime, platform::KeyboardFocus& keyboard);
  TestAppScreen(const TestAppScreen&) = delete;
  TestAppScreen& operator=(const TestAppScreen&) = delete;

  // The app the buttons drive; set once it is made (it logs through this screen).
  void attach(TestApp& app);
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
  const std::vector<std::string>& consoleLines() const { return lines_; }
  std::string callLabel() const { return call_->text(); }

 private:
  enum class Open { Nothing, ServicePicker, ActionPicker, DataBox };

  void refreshLabels();
  void openPicker(Open which, const std::vector<std::string>& labels, const std::string& current);

  platform::Runtime& runtime_;
  platform::KeyboardFocus& keyboard_;
  TestApp* app_ = nullptr;
  platform::Text* console_ = nullptr;
  platform::Text* player_ = nullptr;
  platform::Text* call_ = nullptr;
  platform::PickerWheel* picker_ = nullptr;
  platform::TextField* dataBox_ = nullptr;
  Open open_ = Open::Nothing;
  std::vector<std::string> lines_;
};

}  // namespace vostrel::pelkora
