/*
 * Lets the player write a short message, confirm it and send it to another agency. The text entry
 * hands its text to handOver, which asks for confirmation with the field hidden; send then makes
 * the server request, and its reply either brings the field back through sendFailed or closes the
 * screen. entry_ and counter_ exist only between onCreate and onExit, and the later steps run from
 * callbacks, so they test for them before use.
 */
#include "overlays/mail/mail_send_overlay.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "overlays/mail/mail_backdrop.hpp"
#include "overlays/mail/mail_rules.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// From the window's top edge and centre.
constexpr double kToY = 62, kToX = -205, kLineSize = 18;
// The counter's right edge, since its anchor is 1: it grows to the left.
constexpr double kCounterY = 62, kCounterRight = 205;
// The field leaves room on its right for the "Enter" label.
constexpr double kFieldY = 130, kFieldLeftOfCentre = 50;
constexpr double kFieldWidth = 280, kFieldHeight = 39;

// A missing name, or one that is not a text, gives an empty name in the "to:" line.
std::string nameOf(const Json& other) {
  const Json name = other.is_object() ? other.value("name", Json()) : Json();
  return name.is_string() ? name.get<std::string>() : "";
}

}  // namespace

// The base is built before uses_, so it reads uses.context before `uses` is moved from.
MailSendOverlay::MailSendOverlay(MailUses uses) : Overlay(uses.context), uses_(std::move(uses)) {}

// Needs overlay params, so callers check them or run only on a screen built with them. The value
// under "other" is returned as it is and need not be a record.
const Json& MailSendOverlay::other() const {
  static const Json kNobody = Json::object();
  const Json& data = overlayParams()->data;
  if (!data.is_object()) return kNobody;
  const auto found = data.find("other");
  return found == data.end() ? kNobody : *found;
}

void MailSendOverlay::onCreate(const platform::SceneParams&) {
  // Cleared before the early return below: without params the screen is just a titled frame, and a
  // leftover entry must not seem to belong to it.
  entry_.reset();
  counter_.reset();
  buildFrame({.title = L(kTitle)});
  if (!overlayParams()) return;
  const OverlayContext& context = uses_.context;
  addMailBackdrop(*this, context.assets);
  // originY is the window's centre, so half the height above it is the top edge the offsets count
  // from.
  const double top = originY - height / 2;

  auto& to = underFrame->add<platform::Text>(
      platform::TextOptions{.text = L(kToText, Json{{"name", nameOf(other())}}),
                            .font = std::string(fonts().text),
                            .fontSize = kLineSize});
  to.setFillColor(hexColor(colors::white));
  to.anchorX = 0;
  to.x = originX + kToX;
  to.y = top + kToY;

  auto& counter = underFrame->add<platform::Text>(platform::TextOptions{
      .text = mailCounter(0), .font = std::string(fonts().text), .fontSize = kLineSize});
  counter.setFillColor(hexColor(colors::white));
  counter.anchorX = 1;
  counter.x = originX + kCounterRight;
  counter.y = top + kCounterY;
  counter_ = counter;

  entry_ = std::make_unique<ui::TextEntry>(
      context.ui, context.keyboardFocus, context.random, *underFrame,
      ui::TextEntryOptions{.x = originX - kFieldLeftOfCentre,
                           .y = top + kFieldY,
                           .width = kFieldWidth,
                           .height = kFieldHeight,
                           .font = std::string(fonts().text),
                           .fontSize = kFieldSize,
                           .maxBytes = kMailTextMaxBytes},
      [this](const std::string& text) { handOver(text); });
  // After the entry's own listener, so that the count reads the text as the entry kept it.
  if (platform::TextField* field = entry_->field()) {
    field->input.add([this](const platform::TextFieldEvent&) { showCount(); }, watch());
  }
}

// Closes the entry but keeps the object, so entry() still answers until onExit drops it.
void MailSendOverlay::cleanUp() {
  if (entry_) entry_->close();
}

void MailSendOverlay::onExit() {
  cleanUp();
  entry_.reset();
  Overlay::onExit();
}

// Counts bytes, as the limit does: a single "é" in UTF-8 adds 2 to the counter.
void MailSendOverlay::showCount() {
  if (platform::Text* counter = counter_.get(); counter && entry_) {
    counter->setText(mailCounter(entry_->text().size()));
  }
}

// An empty text only settles the field. Otherwise the field stays hidden from the question until a
// refusal or a failed send shows it again.
void MailSendOverlay::handOver(const std::string& text) {
  entry_->blur();
  if (text.empty()) {
    entry_->settle();
    return;
  }
  entry_->show(false);
  uses_.context.ui.confirm(Json(L(kConfirmText)), [this, text, alive = watch()](bool ok) {
    // The answer can come after the screen has gone, so the watch is asked before entry_, a
    // member, is read.
    if (!alive.alive() || !entry_) return;
    if (!ok) {
      entry_->show(true);
      entry_->settle();
      return;
    }
    send(text);
  });
}

void MailSendOverlay::send(const std::string& text) {
  ui::Ui& ui = uses_.context.ui;
  ui.showSpinner();
  // value() throws on anything but a record, hence the check; without an id, null is sent.
  const Json otherId = other().is_object() ? other().value("id", Json()) : Json();
  game().requestServer(
      "user", "sendMessage", Json{{"otherId", otherId}, {"msg", text}},
      [this, alive = watch()](const std::string& err, const Json& result) {
        uses_.context.ui.hideSpinner();
        if (!alive.alive() || !entry_) return;
        if (mailRequestFailed(err, result)) {
          sendFailed();
          return;
        }
        uses_.context.ui.alert(Json(L(kSentText)), [this, alive](bool) {
          // The daily challenge and the closing wait for the "Sent" alert to be answered, by which
          // time the screen may have been left.
          if (!alive.alive() || !overlayParams()) return;
          game().challenge().unlockSendMailDailyChallenge();
          done();
        });
      });
}

// Ends as a refused confirmation does, with the field shown and settled, but only after the alert
// is answered.
void MailSendOverlay::sendFailed() {
  uses_.context.ui.alert(Json(L(kFailedText)), [this, alive = watch()](bool) {
    if (!alive.alive() || !entry_) return;
    entry_->show(true);
    entry_->settle();
  });
}

}  // namespace vostrel::overlays
