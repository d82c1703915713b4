/*
 * Picks the first named ability of a unit, turns it into one line of text and has the presenter
 * show it. HelpLine remembers only whether a line is up, so each update can fade the old one
 * before showing the next.
 */
#include "battle/control/help_line.hpp"

#include <array>

#include "core/i18n.hpp"

namespace vostrel::battle {
namespace {

constexpr const char* kHelpKey = "* %(name)s, %(description)s";

bool named(const std::optional<platform::Json>& ability) {
  if (!ability || !ability->is_object()) return false;
  const auto it = ability->find("name");
  return it != ability->end() && it->is_string() && !it->get<std::string>().empty();
}

std::string textOf(const platform::Json& ability, const char* key) {
  if (!ability.is_object()) return {};
  const auto it = ability.find(key);
  return it != ability.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<platform::Json> helpAbility(const HelpAbilities& unit) {
  // Null entries keep the order while skipping hero-only abilities: a non-hero with a named move
  // and a named assist shows the assist.
  const std::array<const std::optional<platform::Json>*, 5> order{
      unit.hero ? &unit.move : nullptr, unit.hero ? &unit.reactive : nullptr,
      unit.hero ? &unit.innate : nullptr, &unit.focus, &unit.assist};
  for (const auto* ability : order) {
    if (ability && named(*ability)) return **ability;
  }
  return std::nullopt;
}

// A missing description becomes empty text, so the line still shows the name.
std::string helpText(const platform::Json& ability) {
  const platform::Json values{{"name", textOf(ability, "name")},
                              {"description", textOf(ability, "description")}};
  return L(kHelpKey, values);
}

void HelpLine::update(const std::optional<HelpAbilities>& unit) {
  if (shown_) {
    shown_ = false;
    presenter_.fadeOutHelpLine({});
  }
  // No unit in focus leaves the line faded out.
  if (!unit) return;
  const std::optional<platform::Json> ability = helpAbility(*unit);
  if (!ability) return;
  shown_ = true;
  presenter_.showHelpLine(helpText(*ability), {});
}

}  // namespace vostrel::battle
