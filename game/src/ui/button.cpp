/*
 * Translates a ButtonSpec into the platform's button style, adds the button to its parent and
 * places it, then connects the click handler to the release.
 */
#include "ui/button.hpp"

#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"

namespace vostrel::ui {

platform::Button& createButton(platform::Runtime& runtime, const ButtonSpec& spec,
                               std::function<void(const platform::TouchEvent&)> onClick) {
  platform::ButtonStyle style;
  style.width = spec.width;
  style.height = spec.height;
  style.font = spec.font.value_or(std::string(fonts().text));
  style.fontSize = spec.fontSize;
  style.labelAlign = spec.align;
  style.labelColor = hexColor(colors::yellow);
  style.labelOverColor = hexColor(colors::white);
  // A null parent means the runtime's stage.
  platform::Group& parent = spec.parent ? *spec.parent : runtime.stage();
  platform::Button& button = parent.add<platform::Button>(runtime, style, spec.label);
  button.x = spec.x;
  button.y = spec.y;
  // An empty handler is left out, since calling an empty std::function throws.
  if (onClick) button.released.add(std::move(onClick));
  return button;
}

}  // namespace vostrel::ui
