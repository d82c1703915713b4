/*
 * Builds the reading screen for one message out of the overlay's parameters and carries out what
 * its buttons ask for. onCreate copies the message into message_, and the texts, the buttons and
 * the server requests all work from that copy. A confirmed Delete, a granted Accept and an
 * acknowledged Report end in removeAndLeave, while Reply keeps the message stored and changes to
 * the send screen. Answers from the player or the server come later, so those callbacks first
 * check that the overlay still lives and still has parameters.
 */
#include "overlays/mail/mail_view_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/mail/mail_backdrop.hpp"
#include "overlays/mail/mail_reward_popup.hpp"
#include "overlays/mail/mail_rules.hpp"
#include "platform/widgets/theme.hpp"
#include "ui/button.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr const char* kMessageKey = "message";
constexpr const char* kRewardKey = "reward";

// From the window's top edge.
constexpr double kFromY = 58, kFromSize = 16;
constexpr double kBoxTop = 70, kBoxHeight = 150, kBoxMargin = 10;
constexpr double kButtonsY = 245, kButtonGap = 100;
constexpr double kButtonWidth = 120, kButtonHeight = 36, kButtonSize = 20;
// In the title bar, from the window's top left corner.
constexpr double kReportX = 40, kReportY = 23, kReportSize = 14;

}  // namespace

// The base is initialised before the members, so uses.context is read before uses is moved from.
MailViewOverlay::MailViewOverlay(MailUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

// Callers must have checked overlayParams(), which is dereferenced here as it is. Data of another
// kind, such as null or an array, is replaced in the record itself by an empty object, because
// value() would throw on it.
Json& MailViewOverlay::params() const {
  Json& data = overlayParams()->data;
  if (!data.is_object()) data = Json::object();
  return data;
}

void MailViewOverlay::onCreate(const platform::SceneParams&) {
  // Should onCreate run again on this object, answer_ and report_ would otherwise keep the last
  // build's objects when the new message has no sender, since nothing below sets them then.
  box_.reset();
  delete_.reset();
  answer_.reset();
  report_.reset();
  reportTouch_ = {};
  buildFrame({.title = L(kTitle)});
  // Without parameters just the empty frame stands; params() must not be reached.
  if (!overlayParams()) return;
  message_ = params().value(kMessageKey, Json::object());
  addMailBackdrop(*this, uses_.context.assets);
  buildText();
  buildButtons();
  if (mailSenderId(message_) > 0) buildReport();
}

void MailViewOverlay::onExit() {
  // The handler captures this, so it is given up before the base does its own exit work.
  reportTouch_ = {};
  Overlay::onExit();
}

// After reply() the gift is already out of the parameters, so a call from here then shows nothing.
void MailViewOverlay::cleanUp() { showGift(); }

void MailViewOverlay::buildText() {
  const double top = originY - height / 2;
  auto& from = underFrame->add<platform::Text>(
      platform::TextOptions{.text = L(kFromText, Json{{"senderName", mailSenderName(message_)}}),
                            .font = std::string(fonts().text),
                            .fontSize = kFromSize});
  from.setFillColor(hexColor(colors::white));
  from.x = originX;
  from.y = top + kFromY;

  static const platform::ScrollViewStyle kScrollStyle{};
  platform::TextBoxStyle style;
  style.font = std::string(fonts().text);
  style.fontSize = kTextSize;
  style.text = hexColor(colors::white);
  style.backgroundHidden = true;
  // A request's own text is not displayed; the fixed sentence stands in for it.
  const std::string shown = isAllyRequest(message_) ? L(kAllyText) : mailText(message_);
  auto& box = underFrame->add<platform::TextBox>(runtime(), kScrollStyle, style,
                                                 width - 2 * kBoxMargin, kBoxHeight, shown);
  box.x = originX;
  // y is the box's middle: 70 + 150 / 2 puts it 145 below the window's top edge, so the box ends
  // at 220, above the buttons' 245.
  box.y = top + kBoxTop + kBoxHeight / 2;
  box_ = box;
}

void MailViewOverlay::buildButtons() {
  const double y = originY - height / 2 + kButtonsY;
  ui::Ui& ui = uses_.context.ui;
  const bool answerable = mailSenderId(message_) > 0;
  // With a sender the two buttons lie 200 apart, which leaves 80 between them at a width of 120
  // each. Delete alone takes the middle.
  delete_ = ui.createButton({.label = L(kDeleteText),
                             .fontSize = kButtonSize,
                             .width = kButtonWidth,
                             .height = kButtonHeight,
                             .x = answerable ? originX - kButtonGap : originX,
                             .y = y,
                             .parent = underFrame},
                            [this](const platform::TouchEvent&) { askDelete(); });
  if (!answerable) return;
  const bool ally = isAllyRequest(message_);
  answer_ = ui.createButton({.label = L(ally ? kAcceptText : kReplyText),
                             .fontSize = kButtonSize,
                             .width = kButtonWidth,
                             .height = kButtonHeight,
                             .x = originX + kButtonGap,
                             .y = y,
                             .parent = underFrame},
                            [this, ally](const platform::TouchEvent&) {
                              if (ally) {
                                accept();
                              } else {
                                reply();
                              }
                            });
}

void MailViewOverlay::buildReport() {
  auto& label = windowGroup()->add<platform::Text>(platform::TextOptions{
      .text = L(kReportText), .font = std::string(fonts().text), .fontSize = kReportSize});
  label.setFillColor(hexColor(colors::orangeRed));
  label.x = originX - width / 2 + kReportX;
  label.y = originY - height / 2 + kReportY;
  report_ = label;
  reportTouch_ = ui::touchable(uses_.context.ui.services(), label,
                               [this](const platform::TouchEvent&) -> ui::TouchAnswer {
                                 askReport();
                                 return true;
                               });
}

void MailViewOverlay::askDelete() {
  uses_.context.ui.confirm(Json(L(kDeleteAsk)), [this, alive = watch()](bool ok) {
    // alive has to be tested first: overlayParams() already reads this, which may be gone by the
    // time the player answers.
    if (!alive.alive() || !overlayParams() || !ok) return;
    removeAndLeave();
  });
}

void MailViewOverlay::accept() {
  game().requestServer(
      "user", "acceptAllyRequest", Json{{"otherId", mailSenderId(message_)}},
      [this, alive = watch()](const std::string& err, const Json& result) {
        if (!alive.alive() || !overlayParams()) return;
        ui::Ui& ui = uses_.context.ui;
        // A failed request and a refusal by the server are told apart. The refusal's "error"
        // string is looked up as a text key, and anything but a string falls back to the general
        // text. Either way the message stays stored, so the player can accept again.
        if (mailRequestFailed(err, result)) {
          ui.alert(Json(L(kAcceptFailedText)));
          return;
        }
        if (result.is_object() && result.contains("error")) {
          const Json& key = result["error"];
          ui.alert(Json(key.is_string() ? L(key.get<std::string>()) : L(kAcceptFailedText)));
          return;
        }
        // The server's whole answer is the new ally's record; it is booked before the request is
        // removed.
        game().addAlly(result);
        removeAndLeave();
      });
}

void MailViewOverlay::reply() {
  // A second tap while the screen is already closing must not start another change.
  if (isClosing()) return;
  showGift();
  Json other{{"name", mailSenderName(message_)}, {"id", mailSenderId(message_)}};
  changeOverlay(kMailSendName, makeOverlayParams(Json{{"other", std::move(other)}}));
}

void MailViewOverlay::askReport() {
  uses_.context.ui.confirm(Json(L(kReportAsk)), [this, alive = watch()](bool ok) {
    if (!alive.alive() || !overlayParams() || !ok) return;
    report();
  });
}

void MailViewOverlay::report() {
  game().requestServer(
      "user", "reportMessage", Json{{"otherId", mailSenderId(message_)}, {"msg", message_}},
      [this, alive = watch()](const std::string& err, const Json& result) {
        if (!alive.alive() || !overlayParams()) return;
        ui::Ui& ui = uses_.context.ui;
        if (mailRequestFailed(err, result)) {
          ui.alert(Json(L(kReportFailedText)));
          return;
        }
        // The message goes once the alert is answered, not when the server replies. The screen may
        // have ended in between, hence the second check with the same watch.
        ui.alert(Json(L(kReportedText)), [this, alive](bool) {
          if (alive.alive() && overlayParams()) removeAndLeave();
        });
      });
}

void MailViewOverlay::removeAndLeave() {
  // Removal needs the full message_, so it comes before done() starts the closing.
  game().removeMessage(message_);
  done();
}

void MailViewOverlay::showGift() {
  // Reads the record directly instead of through params(), because this can run without
  // parameters, where params() would dereference null.
  const OverlayParamsRef& record = overlayParams();
  if (!record || !record->data.is_object()) return;
  const auto found = record->data.find(kRewardKey);
  if (found == record->data.end()) return;
  // Copied first, since erase invalidates the iterator. Erasing before the pop-up is shown means a
  // repeated call finds no gift.
  const Json reward = *found;
  record->data.erase(found);
  showMailGift(uses_.context.effects, uses_.context.ui, game(), reward);
}

}  // namespace vostrel::overlays
