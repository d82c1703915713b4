/*
 * Builds the bar that offers a reminder for the next shipment, and schedules the notification.
 * Checkbox, bar and reminderWanted() share one player setting: the bar opens with the stored
 * choice and each toggle is written back at once. scheduleReminder() does not look at that
 * setting, so its caller asks reminderWanted() first.
 */
#include "overlays/shipment/shipment_reminder.hpp"

#include <optional>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/display/shapes.hpp"
#include "platform/json.hpp"
#include "util/util_format.hpp"

namespace vostrel::overlays::shipment {
namespace {

constexpr const char* kNextText = "Next Shipment arrives\nin %(time)s, set a reminder";
constexpr double kBarWidth = 300;
constexpr double kBarHeight = 50;
constexpr double kBarAlpha = 0.8;
constexpr double kFontSize = 13;
constexpr double kTextLeftOfCentre = 20;  // the text's centre; the checkbox sits at the right
constexpr double kCheckboxMargin = 10;
constexpr std::int64_t kMsPerSecond = 1000;

// The setting follows the checkbox, with the click.
void store(const ReminderBarUses& uses, bool on) {
  uses.audio.playClick();
  uses.game.setSetting(kReminderSetting, on);
}

}  // namespace

ReminderBar buildReminderBar(platform::Group& parent, const ReminderBarUses& uses,
                             platform::Point at, std::int64_t untilNextMs) {
  ReminderBar made;
  auto& bar = parent.add<platform::Group>();
  bar.x = at.x;
  bar.y = at.y;
  made.bar = bar;

  auto& back = bar.add<platform::Rect>(kBarWidth, kBarHeight);
  back.setFillColor(hexColor(colors::black, kBarAlpha));
  const platform::Json values{{"time", util::formatTime(static_cast<double>(untilNextMs))}};
  auto& text = bar.add<platform::Text>(platform::TextOptions{.text = L(kNextText, values),
                                                             .font = std::string(fonts().text),
                                                             .fontSize = kFontSize,
                                                             .align = platform::TextAlign::Center});
  // Moved left to leave room for the checkbox at the right end.
  text.x = -kTextLeftOfCentre;
  text.setFillColor(hexColor(colors::yellowDark));
  made.text = text;

  static const platform::SwitchStyle kStyle{};
  auto& box = bar.add<platform::Switch>(uses.runtime, kStyle, platform::SwitchKind::Checkbox,
                                        reminderWanted(uses.game));
  // 150 is the bar's right edge; 10 less is the margin, and half the box's size turns its edge
  // into its centre.
  box.x = kBarWidth / 2 - kCheckboxMargin - kStyle.checkboxSize / 2;
  made.checkbox = box;
  // Added after the box got its first state, so that state is not stored as a choice. The copied
  // uses holds references, so game and audio must last as long as the visit.
  box.changed.add([uses](bool on) { store(uses, on); }, uses.visit);

  // The text and the rest of the bar: a release toggles the checkbox; every touch stops here.
  back.isHitTestable = true;
  // Returning true in each phase keeps the touch from what lies behind the bar, while only the
  // release toggles.
  back.touch.add(
      [uses, checkbox = made.checkbox](const platform::TouchEvent& event) {
        if (event.phase != platform::TouchPhase::Ended) return true;
        platform::Switch* shown = checkbox.get();
        if (!shown) return true;
        shown->setOn(!shown->isOn());
        // This path stores the new state itself instead of relying on the changed handler.
        store(uses, shown->isOn());
        return true;
      },
      uses.visit);
  // Taps arrive apart from touches, so they need their own handler to be stopped here.
  back.tap.add([](const platform::TapEvent&) { return true; }, uses.visit);
  return made;
}

bool reminderWanted(Game& game) {
  // Unset reads as true, but a stored value that is not a boolean counts as no.
  const platform::Json wanted = game.getSetting(kReminderSetting, true);
  return wanted.is_boolean() && wanted.get<bool>();
}

void scheduleReminder(Game& game, Random& cosmetic, std::int64_t untilNextMs) {
  // The draw may give no index; the first text is used then.
  const std::optional<std::size_t> drawn = anyIndex(cosmetic, kReminderTexts.size());
  // 90,500 ms becomes 90 seconds, and less than 1,000 ms becomes 0.
  const std::int64_t seconds = untilNextMs / kMsPerSecond;  // whole seconds, the rest dropped
  game.scheduleNotification(kReminderKey, L(kReminderTexts[drawn.value_or(0)]),
                            static_cast<double>(seconds));
}

}  // namespace vostrel::overlays::shipment
