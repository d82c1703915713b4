#pragma once
// The shipment's reminder: the bar that tells when the next shipment arrives, with a checkbox
// for the player setting "shipmentReminder", and the local notification it schedules. The bar
// stands in front of the reward's pop-up and takes every touch on it, so a tap on the checkbox
// or on the text changes the setting and nothing else.
#include <array>
#include <cstdint>
#include <string>

#include "core/random.hpp"
#include "model/game.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/geometry.hpp"
#include "platform/lifetime.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/switch.hpp"
#include "services/audio.hpp"

namespace vostrel::overlays::shipment {

inline constexpr const char* kReminderSetting = "shipmentReminder";
inline constexpr const char* kReminderKey = "reminderLoginBonus";
inline constexpr std::array<const char*, 4> kReminderTexts{
    "Wonder what did they bring this time ...", "... that shipment should be here anytime ...",
    "New shipment arrived!", "The next shipment is here!"};

struct ReminderBarUses {
  platform::Runtime& runtime;
  Game& game;
  dorvex::Audio& audio;
  platform::Watch visit;  // the screen's: no touch changes anything after it
};

struct ReminderBar {
  platform::Ref<platform::Group> bar;
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Switch> checkbox;
};

// The bar centred at `at` on top of `parent`, for a shipment due in `untilNextMs`.
ReminderBar buildReminderBar(platform::Group& parent, const ReminderBarUses& uses,
                             platform::Point at, std::int64_t untilNextMs);

// Whether the player wants the reminder (unset counts as yes).
bool reminderWanted(Game& game);
// Schedules "reminderLoginBonus" with one of the texts drawn from `cosmetic`, due in the whole
// seconds of `untilNextMs`.
void scheduleReminder(Game& game, Random& cosmetic, std::int64_t untilNextMs);

}  // namespace vostrel::overlays::shipment
