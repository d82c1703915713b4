#pragma once
// "mailSend", Send Message: a text of at most kMailTextMaxBytes bytes to the agency `other`
// ({id, name}), with its length counted beside the field. A text handed over (the end of an
// edit, or the enter key) is confirmed and sent; an empty one is not asked about. Failure keeps
// the text for another try; success closes the screen, back to whichever screen opened it. It
// hands nothing back.
#include <memory>
#include <string>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/mail/mail_uses.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "ui/text_entry.hpp"

namespace vostrel::overlays {

class MailSendOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Send Message";
  static constexpr const char* kToText = "to: %(name)s";
  static constexpr const char* kConfirmText = "Send Mail";
  static constexpr const char* kFailedText = "Sorry cant send";
  static constexpr const char* kSentText = "Sent";
  static constexpr double kFieldSize = 25;

  explicit MailSendOverlay(MailUses uses);

  ui::TextEntry* entry() const { return entry_.get(); }
  platform::Text* counter() const { return counter_.get(); }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  const platform::Json& other() const;
  void showCount();
  void handOver(const std::string& text);
  void send(const std::string& text);
  void sendFailed();

  MailUses uses_;
  std::unique_ptr<ui::TextEntry> entry_;
  platform::Ref<platform::Text> counter_;
};

}  // namespace vostrel::overlays
