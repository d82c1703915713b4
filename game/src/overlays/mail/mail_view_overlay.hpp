#pragma once
// "mailView", Read Message: one stored message (`message`) in a read-only text box, with Delete
// (local only) and, when it has a sender to answer, Accept for an alliance request or Reply
// for any other message, and the small "Report" label. A gift (`reward`, booked already when
// the message was opened) shows its pop-up once the screen is left, by done or by Reply; it is
// taken out of the parameters then, so that the screen built again on the way back from Send
// Message shows none. It hands nothing back.
#include <functional>
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "overlays/frame/base.hpp"
#include "overlays/mail/mail_uses.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "platform/lifetime.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/text_box.hpp"
#include "ui/touchable.hpp"

namespace vostrel::overlays {

class MailViewOverlay : public Overlay {
 public:
  static constexpr const char* kTitle = "Read Message";
  static constexpr const char* kFromText = "from: %(senderName)s";
  static constexpr const char* kAllyText = "Wants to form an alliance";
  static constexpr const char* kDeleteText = "Delete";
  static constexpr const char* kDeleteAsk = "Delete this mail?";
  static constexpr const char* kAcceptText = "Accept";
  static constexpr const char* kAcceptFailedText = "Sorry cant accept at this time, please try again";
  static constexpr const char* kReplyText = "Reply";
  static constexpr const char* kReportText = "Report";
  static constexpr const char* kReportAsk = "Report this Player? (Will no longer be allies)";
  static constexpr const char* kReportFailedText = "Sorry cant report at this time, please try again";
  static constexpr const char* kReportedText = "Player has been reported";
  static constexpr double kTextSize = 18;

  explicit MailViewOverlay(MailUses uses);

  platform::TextBox* textBox() const { return box_.get(); }
  platform::Button* deleteButton() const { return delete_.get(); }
  // Accept or Reply; null without a sender to answer.
  platform::Button* answerButton() const { return answer_.get(); }
  platform::Text* reportLabel() const { return report_.get(); }

  void cleanUp() override;

 protected:
  void onCreate(const platform::SceneParams& params) override;
  void onExit() override;

 private:
  platform::Json& params() const;
  const platform::Json& message() const { return message_; }
  void buildText();
  void buildButtons();
  void buildReport();
  void askDelete();
  void accept();
  void reply();
  void askReport();
  void report();
  void removeAndLeave();
  // The gift's pop-up, once; the gift leaves the parameters.
  void showGift();

  MailUses uses_;
  platform::Json message_;
  platform::Ref<platform::TextBox> box_;
  platform::Ref<platform::Button> delete_;
  platform::Ref<platform::Button> answer_;
  platform::Ref<platform::Text> report_;
  ui::Touchable reportTouch_;
};

}  // namespace vostrel::overlays
