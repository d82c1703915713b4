/*
 * Answers a scan request without a camera: from a queue of scripted answers while there are any,
 * otherwise from a text prompt. Both ways run the callback through guarded, and both are tied to
 * lifetime_, so no answer arrives after destruction.
 */
#include "platform/device/qr_scanner.hpp"

#include "platform/guard.hpp"
#include "platform/runtime.hpp"

namespace platform::device {

DesktopQrScanner::~DesktopQrScanner() {
  lifetime_.end();  // first, so the prompt's answer below goes nowhere
  runtime_.timers().cancelOwnedBy(lifetime_.watch());
  if (!prompt_.empty()) alerts_.cancel(prompt_);
}

void DesktopQrScanner::scan(QrScanCallback callback) {
  if (!script_.empty()) {
    std::optional<std::string> answer = std::move(script_.front());
    script_.pop_front();
    runtime_.timers().start(
        0,
        [callback = std::move(callback), answer = std::move(answer)](const TimerEvent&) {
          guarded("QR scan callback", [&] { callback(answer); });
        },
        1, lifetime_.watch());
    return;
  }
  AlertRequest request;
  request.title = "Scan QR code";
  request.message = "There is no camera scanner on the desktop. Type or paste the code's text.";
  request.buttons = {"Cancel", "Scan"};
  request.textField = "";
  const Watch alive = lifetime_.watch();
  prompt_ = alerts_.show(std::move(request), [this, alive, callback = std::move(callback)](const AlertResult& r) {
    if (!alive.alive()) return;
    // Cleared before the callback runs, so a scan started from the callback keeps its own prompt
    // handle.
    prompt_ = {};
    std::optional<std::string> text;
    // Button indexes count from 1, so 2 is "Scan"; cancelling or leaving the field empty answers
    // with no text.
    if (r.action == AlertAction::Clicked && r.index == 2 && !r.text.empty()) text = r.text;
    guarded("QR scan callback", [&] { callback(text); });
  });
}

}  // namespace platform::device
