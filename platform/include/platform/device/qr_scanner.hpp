#pragma once
// The QR-code scanner: shows the camera and hands back the text of the code it read.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/device/alerts.hpp"
#include "platform/lifetime.hpp"

namespace platform {
class Runtime;
}

namespace platform::device {

// The decoded text; nothing when the player gave up or the code could not be read.
using QrScanCallback = std::function<void(const std::optional<std::string>& text)>;

class QrScanner {
 public:
  virtual ~QrScanner() = default;
  virtual bool available() const = 0;
  // The callback runs once, from the loop.
  virtual void scan(QrScanCallback callback) = 0;
};

// The desktop has no camera to read codes with, so it asks for the code's text in an alert with
// a field ("Cancel" or an empty field answers nothing). Scripted answers, when queued, are
// given instead of asking.
class DesktopQrScanner final : public QrScanner {
 public:
  DesktopQrScanner(Runtime& runtime, Alerts& alerts) : runtime_(runtime), alerts_(alerts) {}
  ~DesktopQrScanner() override;

  bool available() const override { return true; }
  void scan(QrScanCallback callback) override;

  void scriptAnswer(std::optional<std::string> text) { script_.push_back(std::move(text)); }
  // The prompt of the scan in progress, if any.
  AlertHandle prompt() const { return prompt_; }

 private:
  Runtime& runtime_;
  Alerts& alerts_;
  std::deque<std::optional<std::string>> script_;
  AlertHandle prompt_;
  Lifetime lifetime_;
};

}  // namespace platform::device
