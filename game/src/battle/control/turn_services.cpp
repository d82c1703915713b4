/*
 * Gives fixed answers for turn control, where each unit is decided here and a remote turn is a
 * skip, and scans the mission's triggers for the one tied to an item.
 */
#include "battle/control/turn_services.hpp"

#include <charconv>

namespace vostrel::battle {
namespace {

// Trigger numbers in number order; a key that is no number sorts after them, by its text.
bool comesFirst(const std::string& a, const std::string& b) {
  long long na = 0, nb = 0;
  // The parse stops at the first non-digit, so "7b" counts as 7 and the text then puts "7" ahead
  // of it.
  const bool isNa = std::from_chars(a.data(), a.data() + a.size(), na).ec == std::errc{};
  const bool isNb = std::from_chars(b.data(), b.data() + b.size(), nb).ec == std::errc{};
  if (isNa != isNb) return isNa;
  if (isNa && na != nb) return na < nb;
  return a < b;
}

}  // namespace

bool isMaster(const Character&) { return true; }

void getRemotePlay(Character* current, const ActionRunner& performAction) {
  ActionInfo skip;
  skip.action = "skip";
  skip.source = current;
  performAction(std::nullopt, skip);
}

std::optional<std::string> getItemTriggerId(const platform::Json& triggers, int itemId) {
  if (!triggers.is_object()) return std::nullopt;
  std::optional<std::string> found;
  for (const auto& [key, trigger] : triggers.items()) {
    if (!trigger.is_object()) continue;
    const auto it = trigger.find("itemId");
    if (it == trigger.end() || !it->is_number() || it->get<double>() != itemId) continue;
    // The scan goes on after a match: with "10" and "9" both naming the item, 9 wins by number.
    if (!found || comesFirst(key, *found)) found = key;
  }
  return found;
}

}  // namespace vostrel::battle
