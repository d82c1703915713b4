#pragma once
// The toolkit's themed widget button: the game's font, a yellow label turning white while
// pressed, and onClick on the release.
#include <functional>
#include <optional>
#include <string>

#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/button.hpp"

namespace vostrel::ui {

struct ButtonSpec {
  std::string label;
  std::optional<std::string> font{};  // default: the text font of the game's fonts
  double fontSize = 20;
  double width = 120;
  double height = 50;
  platform::TextAlign align = platform::TextAlign::Center;
  double x = 0, y = 0;
  platform::Group* parent = nullptr;  // none: on top of the stage
};

platform::Button& createButton(platform::Runtime& runtime, const ButtonSpec& spec,
                               std::function<void(const platform::TouchEvent&)> onClick = {});

}  // namespace vostrel::ui
