/*
 * Joins a platform text field, a pulsing frame and a touchable label into one entry, and filters
 * what the field reports before a screen hears of it. Field events reach onInput(), which stores
 * the text in kept_ and calls the hand-over callback when an edit ends or is submitted. kept_ is
 * also what text() returns and what the field is set back to under a dialog. Two flags gate the
 * flow: handling_ holds back further hand-overs until settle() is called, and closed_ shuts out
 * events, label taps and focus() for good.
 */
#include "ui/text_entry.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/easing.hpp"
#include "platform/tween.hpp"
#include "ui/animations.hpp"
#include "ui/dialog_panel.hpp"
#include "util/xstring.hpp"

namespace vostrel::ui {
namespace {

constexpr double kFrameMargin = 4;  // the highlight stands this far outside the field
constexpr double kFrameStroke = 2;
constexpr double kLabelSize = 22;
constexpr double kFieldPadding = 6;

// An empty font leaves the style's own default in place.
platform::TextFieldStyle fieldStyle(const TextEntryOptions& options) {
  platform::TextFieldStyle style;
  if (!options.font.empty()) style.font = options.font;
  style.fontSize = options.fontSize;
  style.text = hexColor(colors::white);
  style.placeholder = hexColor(colors::grey);
  style.background = hexColor(colors::black, 0.6);
  style.stroke = hexColor(colors::purpleLight);
  style.caret = hexColor(colors::yellow);
  style.padding = kFieldPadding;
  return style;
}

}  // namespace

TextEntry::TextEntry(Ui& ui, platform::KeyboardFocus& keyboard, Random& random,
                     platform::Group& parent, TextEntryOptions options, HandOver onHandOver,
                     std::function<void()> onIdleEnter)
    : ui_(ui),
      keyboard_(keyboard),
      maxBytes_(options.maxBytes),
      onHandOver_(std::move(onHandOver)),
      onIdleEnter_(std::move(onIdleEnter)) {
  platform::Runtime& runtime = ui_.services().runtime;

  auto& frame = parent.add<platform::Rect>(options.width + 2 * kFrameMargin,
                                           options.height + 2 * kFrameMargin);
  frame.setFillColor(hexColor(colors::black, 0.0));
  frame.setStrokeColor(hexColor(colors::yellowDark));
  frame.strokeWidth = kFrameStroke;
  frame.x = options.x;
  frame.y = options.y;
  makeRepeater(runtime.tweens(), frame, {{platform::Property::Alpha, 0}},
               {.time = kPulseMs, .easing = platform::easing::continuousLoop});
  frame_ = frame;

  platform::TextFieldOptions fieldOptions;
  fieldOptions.width = options.width;
  fieldOptions.height = options.height;
  fieldOptions.maxBytes = maxBytes_;
  // A cap of 0 means no cap, so the cut is skipped then; cutting to 0 bytes would leave nothing.
  fieldOptions.text =
      maxBytes_ > 0 ? std::string(xstring::utf8ByteSub(options.text, maxBytes_)) : options.text;
  auto& field = parent.add<platform::TextField>(runtime, keyboard_, fieldStyle(options),
                                                std::move(fieldOptions));
  field.x = options.x;
  field.y = options.y;
  field.input.add([this](const platform::TextFieldEvent& event) { onInput(event); },
                  lifetime_.watch());
  field_ = field;
  // Read back from the field, so that kept_ starts as the text the field really holds.
  kept_ = field.text();

  auto& label = parent.add<platform::Text>(platform::TextOptions{
      .text = L(options.enterKey), .font = std::string(fonts().calculator), .fontSize = kLabelSize});
  label.setFillColor(hexColor(colors::yellow));
  label.anchorX = 0;
  // The label's left edge: with x = 0 and width 260 it lies at 130 + 4 + 12 = 146, clear of the
  // frame.
  label.x = options.x + options.width / 2 + kFrameMargin + kLabelGap;
  label.y = options.y;
  if (options.neonLabel) makeNeon(runtime.tweens(), label, random);
  label_ = label;
  labelTouch_ = touchable(ui_.services(), label, [this](const platform::TouchEvent&) -> TouchAnswer {
    tapLabel();
    return true;
  });
}

TextEntry::~TextEntry() { close(); }

const std::string& TextEntry::text() const { return kept_; }

void TextEntry::setText(std::string_view text) {
  kept_ = maxBytes_ > 0 ? std::string(xstring::utf8ByteSub(text, maxBytes_)) : std::string(text);
  if (platform::TextField* field = field_.get()) field->setText(kept_);
}

// Hiding blurs while the listener is still in place, unlike close(). The label is left as it is.
void TextEntry::show(bool shown) {
  if (!shown) blur();
  if (platform::TextField* field = field_.get()) field->isVisible = shown;
  if (platform::Rect* frame = frame_.get()) frame->isVisible = shown;
}

bool TextEntry::isShown() const {
  const platform::TextField* field = field_.get();
  return field && field->isVisible;
}

bool TextEntry::hasFocus() const {
  const platform::TextField* field = field_.get();
  return field && field->hasFocus();
}

void TextEntry::focus() {
  if (closed_) return;
  if (platform::TextField* field = field_.get(); field && !field->hasFocus()) field->takeFocus();
}

void TextEntry::blur() {
  if (platform::TextField* field = field_.get()) field->releaseFocus();
}

// The listener ends before the focus goes, so the edit that blur() ends is not handed over. The
// destructor comes here too, and closed_ makes a second call do nothing.
void TextEntry::close() {
  if (closed_) return;
  closed_ = true;
  lifetime_.end();
  blur();
}

void TextEntry::onInput(const platform::TextFieldEvent& event) {
  if (closed_) return;
  // With kept_ at "abc", an edit to "abcd" under an alert puts "abc" back. An end or a submission
  // arriving here is dropped, not postponed.
  if (dialogShown()) {
    // The player is answering a question: the field stays as it stood.
    if (event.phase == platform::EditPhase::Editing && event.text != kept_) {
      if (platform::TextField* field = field_.get()) field->setText(kept_);
    }
    return;
  }
  kept_ = event.text;
  const bool handsOver =
      event.phase == platform::EditPhase::Ended || event.phase == platform::EditPhase::Submitted;
  // An event during a hand-over has still updated kept_ above, but goes no further.
  if (!handsOver || handling_) return;
  // Set before the call, so that a settle() made inside the callback holds. The callback gets a
  // reference to kept_, so a setText() during it changes the text it is reading.
  handling_ = true;
  if (onHandOver_) onHandOver_(kept_);
}

void TextEntry::tapLabel() {
  if (closed_) return;
  if (hasFocus()) {
    blur();
  } else if (onIdleEnter_) {
    onIdleEnter_();
  } else {
    focus();
  }
}

bool TextEntry::dialogShown() const {
  return ui_.isShowShield(kAlertShield) || ui_.isShowShield(kConfirmShield);
}

}  // namespace vostrel::ui
