/*
 * Draws one level of the debug menu as an overlay and turns taps and typed text into calls on its
 * entries. onCreate takes the level's key from the overlay parameters and lays out a row, or the
 * text field, for each entry the controller lists there. A tapped row with a child level reopens
 * this same overlay for that level. If the row also accepts a value, the tap sends along the
 * entry's parent and label, since the reopened overlay has no other link to it. handOver later
 * uses that pair to find the entry and pass it the typed value.
 */
#include "dev/debug_menu/debug_menu_overlay.hpp"

#include <utility>

#include "assets/asset_manager.hpp"
#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "dev/debug_menu/typed_value.hpp"
#include "platform/display/text.hpp"

namespace vostrel::dev {
namespace {

using platform::Json;

constexpr double kWatermarkSize = 260;
constexpr double kWatermarkAlpha = 0.3;
constexpr double kTextSize = 12;
constexpr double kTextBoxHeight = 30;
constexpr double kTextBoxInset = 30;  // the text boxes are this much narrower than the window

// Any value other than a string, null included, means the top level.
LevelKey levelOf(const Json& value) {
  return value.is_string() ? LevelKey(value.get<std::string>()) : std::nullopt;
}

// The inverse of levelOf: a key turned into JSON here and read back there is the same key, with
// null for the top level.
Json keyJson(const LevelKey& key) { return key ? Json(*key) : Json(); }

}  // namespace

// The base is initialised before uses_, so it gets the context before the move empties uses.
DebugMenuOverlay::DebugMenuOverlay(DebugMenuOverlayUses uses)
    : Overlay(uses.context), uses_(std::move(uses)) {}

void DebugMenuOverlay::onCreate(const platform::SceneParams&) {
  rows_.clear();
  field_.reset();
  buildFrame({.title = kTitle});
  const OverlayParamsRef& record = overlayParams();
  if (!record) return;
  drawWatermark();
  const Json& data = record->data;
  const LevelKey level = levelOf(data.value("parent", Json()));
  double y = kFirstRowY;
  for (const DebugMenuEntry& entry : uses_.menu.getMenuList(level)) {
    if (entry.options.inputFiled) {
      drawField(y, data);
    } else {
      rows_.push_back({entry, &drawRow(y, entry)});
    }
    // The field takes up a row's height too, so the nth entry, counted from 0, stands at
    // kFirstRowY + 32 * n.
    y += kRowGap;
  }
}

// Closes the field but keeps the object; onExit frees it afterwards.
void DebugMenuOverlay::cleanUp() {
  if (field_) field_->close();
}

void DebugMenuOverlay::onExit() {
  cleanUp();
  field_.reset();
  rows_.clear();
  Overlay::onExit();
}

void DebugMenuOverlay::drawWatermark() {
  auto& mark = uses_.context.assets.newImageRect(*windowView, assets::AssetClass::Icons, "info",
                                                 kWatermarkSize, kWatermarkSize);
  mark.x = originX;
  mark.y = originY;
  mark.alpha = kWatermarkAlpha;
  mark.blendMode = platform::BlendMode::Multiply;
  mark.setFillColor(hexColor(colors::black));
}

platform::Group& DebugMenuOverlay::drawRow(double y, const DebugMenuEntry& entry) {
  platform::Group& content = scrollView->content();
  const std::string font(fonts().text);
  const double boxWidth = width - kTextBoxInset;
  // Label and value share one box width and differ only in alignment, so a long label can run into
  // the value.
  auto text = [&](const std::string& shown, platform::TextAlign align) -> platform::Text& {
    auto& label = content.add<platform::Text>(platform::TextOptions{.text = shown,
                                                                    .font = font,
                                                                    .fontSize = kTextSize,
                                                                    .width = boxWidth,
                                                                    .height = kTextBoxHeight,
                                                                    .align = align});
    label.setFillColor(hexColor(colors::green));
    return label;
  };
  auto& label = text(entry.text1, platform::TextAlign::Left);
  const Json value = entry.options.valueFunction ? entry.options.valueFunction() : Json();
  auto& shown = text(shownText(value), platform::TextAlign::Right);
  // The entry is captured by copy because getMenuList returns a temporary vector, which is gone by
  // the time the row is tapped.
  return makeScrollButton(std::nullopt, y, &label, &shown,
                          [this, entry](const platform::TouchEvent&) { tapRow(entry); });
}

void DebugMenuOverlay::drawField(double y, const Json& data) {
  const Json editing = data.value("editing", Json::object());
  editingParent_ = levelOf(editing.value("parent", Json()));
  editingLabel_ = editing.value("label", std::string());
  platform::Group& row = makeScrollButton(std::nullopt, y, nullptr, nullptr);
  const overlays::OverlayContext& shared = uses_.context;
  field_ = std::make_unique<ui::TextEntry>(
      shared.ui, shared.keyboardFocus, shared.random, row,
      ui::TextEntryOptions{.width = kFieldWidth,
                           .height = kFieldHeight,
                           .fontSize = kFieldSize,
                           .text = data.value("inputFiledText", std::string())},
      [this](const std::string& text) { handOver(text); });
}

// A child level takes precedence: the listener runs only for an entry without one, and an entry
// with neither ignores the tap.
void DebugMenuOverlay::tapRow(const DebugMenuEntry& entry) {
  if (entry.child) {
    Json data{{"parent", *entry.child}};
    if (entry.options.childCallback) {
      data["editing"] = {{"parent", keyJson(entry.parent)}, {"label", entry.text1}};
      data["inputFiledText"] =
          entry.options.valueFunction ? prefillText(entry.options.valueFunction()) : "";
    }
    changeOverlay(std::string(kDebugMenuName), makeOverlayParams(std::move(data)));
    return;
  }
  if (entry.options.listener) entry.options.listener();
}

void DebugMenuOverlay::handOver(const std::string& text) {
  field_->blur();
  // Looked up at each submission: the tree may have been built anew meanwhile.
  if (const DebugMenuEntry* edited = uses_.menu.findEntry(editingParent_, editingLabel_);
      edited && edited->options.childCallback) {
    edited->options.childCallback(typedValue(text));
  }
  // Checked again because the callback runs in between and onExit resets field_.
  if (field_) field_->settle();
}

// The factory copies `uses`, but the menu inside is a reference, so the controller must outlive
// the registration.
void registerDebugMenu(nav::ScreenRegistry& screens, const DebugMenuOverlayUses& uses) {
  screens.add(std::string(kDebugMenuName), nav::ScreenKind::Overlay,
              [uses] { return std::make_unique<DebugMenuOverlay>(uses); });
}

}  // namespace vostrel::dev
