/*
 * Asks every frame whether a drawn or device dialog is open and, when the watch reports a full
 * wait, counts an answer, logs it and sends an enter press through the runtime's events.
 */
#include "dev/dialog_answerer.hpp"

#include "platform/log.hpp"

namespace vostrel::dev {

DialogAnswerer::DialogAnswerer(platform::Runtime& runtime, const ui::Dialogs& dialogs,
                               const platform::device::Alerts& alerts)
    : runtime_(runtime), dialogs_(dialogs), alerts_(alerts) {
  runtime_.events().frame.add([this](const platform::FrameEvent& e) { onFrame(e.timeMs); },
                              lifetime_.watch());
}

// The watch knows only open or not, so a dialog replaced by another between two frames passes its
// wait on.
void DialogAnswerer::onFrame(double nowMs) {
  // The next one, or this one when enter did not answer it, waits again.
  if (!open_.due(dialogs_.anyOpen() || alerts_.openCount() > 0, nowMs)) return;
  ++answered_;
  platform::print("SYSTEM", "answer-dialogs", "answered a dialog with its last button");
  runtime_.events().dispatchKey("enter", platform::KeyPhase::Down);
  runtime_.events().dispatchKey("enter", platform::KeyPhase::Up);
}

}  // namespace vostrel::dev
