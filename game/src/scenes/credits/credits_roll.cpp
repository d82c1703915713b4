/*
 * Turns the credits table into text objects inside one group, then moves that group as a whole.
 * startRoll places the group, has drawRows fill it, and derives the end of the climb from the
 * filled height. Faulty rows are logged and passed over instead of stopping the roll, and the
 * callback at the end of the tween hands control back to the scene.
 */
#include "scenes/credits/credits_roll.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "core/fonts.hpp"
#include "platform/display/text.hpp"
#include "platform/log.hpp"
#include "platform/tween.hpp"

namespace vostrel::scenes::credits {
namespace {

using platform::Json;

constexpr const char* kTag = "credits";

// The text under `field` when the row has one.
std::optional<std::string> textOf(const Json& row, std::string_view field) {
  const auto found = row.find(field);
  // A number or a null under the field counts as missing, while an empty string counts as present.
  if (found == row.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

void warnRow(std::size_t number, std::string_view why) {
  platform::print("WARN", kTag, "row " + std::to_string(number), why, "(left empty)");
}

platform::Text& addText(platform::Group& roll, std::string text, double size, platform::TextAlign align,
                        double anchorX, double x, double y) {
  auto& line = roll.add<platform::Text>(platform::TextOptions{
      .text = std::move(text), .font = std::string(fonts().text), .fontSize = size, .align = align});
  line.anchorX = anchorX;
  line.x = x;
  line.y = y;
  return line;
}

// One row at height y; nothing for a type that draws nothing or a row that cannot be drawn.
void drawRow(platform::Group& roll, const Json& row, std::size_t number, double y) {
  if (!row.is_object()) {
    warnRow(number, "is no record");
    return;
  }
  const std::optional<std::string> type = textOf(row, "type");
  if (!type) {
    warnRow(number, "has no type");
    return;
  }
  // Reads the type for its message, so it can be used only below the check that there is one.
  auto needs = [&](std::string_view field) {
    std::optional<std::string> text = textOf(row, field);
    if (!text) warnRow(number, "(" + *type + ") has no text " + std::string(field));
    return text;
  };
  if (*type == "person") {
    const std::optional<std::string> role = needs("role");
    // The name is looked up only once the role is found, so a row lacking both logs one warning.
    // Both are needed before either is drawn, which avoids half a row.
    const std::optional<std::string> name = role ? needs("name") : std::nullopt;
    if (!role || !name) return;
    // Anchor 1 puts the role's right edge at -40 and anchor 0 the name's left edge at 40, leaving
    // 80 clear between them whatever the text lengths.
    addText(roll, *role, kPersonFontSize, platform::TextAlign::Right, 1, -kPersonColumnGap, y);
    addText(roll, *name, kPersonFontSize, platform::TextAlign::Left, 0, kPersonColumnGap, y);
  } else if (*type == "category") {
    if (const std::optional<std::string> title = needs("title")) {
      addText(roll, *title, kCategoryFontSize, platform::TextAlign::Center, 0.5, 0, y);
    }
  } else if (*type == "message") {
    if (const std::optional<std::string> text = needs("messageText")) {
      addText(roll, *text, kMessageFontSize, platform::TextAlign::Center, 0.5, 0, y);
    }
  }
  // Any other type ("space", "last") is a gap.
}

}  // namespace

void drawRows(platform::Group& roll, const Json& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::size_t number = k + 1;
    drawRow(roll, rows[k], number, kRowHeight * static_cast<double>(number));
  }
}

// The returned group lasts until its tween completes. A caller that keeps hold of it should let go
// when `passed` runs, as CreditsScene::rollPassed does.
platform::Group& startRoll(nav::SceneScreen& screen, platform::Group& parent,
                           const platform::Bounds& bounds, const Json& rows, std::function<void()> passed) {
  auto& roll = parent.add<platform::Group>();
  roll.name = "creditsRoll";
  roll.x = bounds.centre().x;
  roll.y = bounds.yMax;
  // The rows go in before the end position is worked out, since that depends on the group's
  // height. Without a list the empty group still makes its climb, so `passed` runs and the credits
  // carry on to the logo.
  if (rows.is_array()) {
    drawRows(roll, rows);
  } else {
    platform::print("WARN", kTag, "the credits are no list: nothing rolls");
  }
  // The whole way in the same time, so a longer table rolls faster.
  const double end = bounds.yMin - (roll.height() + kRollEndsAbove);
  // With bounds from 0 to 480 and a roll 600 high, the end is 0 - (600 + 50) = -650: 1130 units in
  // 6000 ms.
  screen.tweenTo(roll, {{platform::Property::Y, end}},
                 {.time = kRollMs,
                  .onComplete =
                      [passed = std::move(passed)](platform::DisplayObject& done) {
                        done.removeSelf();
                        if (passed) passed();
                      }});
  return roll;
}

}  // namespace vostrel::scenes::credits
