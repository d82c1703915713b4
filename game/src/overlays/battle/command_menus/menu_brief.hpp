#pragma once
// What the assist and focus menus add between the banner and the button row: the brief panel
// of what the action would do, the ability line under it, and the red list of the statuses
// the action would recover; and the story bits and arrow of their once-only tutorials.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel::overlays {

class CommandMenuFrame;

struct BriefLine {
  std::string text;  // looked up and filled already
  bool warning = false;  // red: the action is not open to the hero
};

// The full-width strip just under the support strip with its left-aligned lines, and under it
// the strip naming the hero's ability ({name, description, ...}), whose press shows the
// description beside the finger (no such strip without an ability).
void buildBrief(CommandMenuFrame& menu, const std::vector<BriefLine>& lines,
                const std::optional<platform::Json>& ability);

struct RecoveryStatus {
  bool held;
  std::string_view name;  // looked up
};
// The heading and one "- " line per status held, in the order given, in red, in the banner
// `rightOfCentre` right of the screen's centre.
void buildRecoveryList(CommandMenuFrame& menu, std::string_view heading,
                       std::initializer_list<RecoveryStatus> statuses, double rightOfCentre);

// A story bit of `charId` telling the text keys in order; `then` once it has closed. Without
// the story bits' tap marker no story is told and `then` runs at once.
void tellStory(CommandMenuFrame& menu, int charId, bool atRight, std::vector<std::string> keys,
               std::function<void()> then = {});

// The tutorial arrow at the target's HP bar with the text key.
void pointAtTargetHp(CommandMenuFrame& menu, const std::string& key);

}  // namespace vostrel::overlays
