#pragma once
// The centred labels of the stand-ins' own panels (alerts, web views).
#include <string>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"

namespace platform::device {

inline Text& addPanelText(Group& parent, const std::string& text, double size, double width,
                          Color color) {
  TextOptions o;
  o.text = text;
  o.fontSize = size;
  o.width = width;
  o.align = TextAlign::Center;
  Text& t = parent.add<Text>(o);
  t.setFillColor(color);
  return t;
}

}  // namespace platform::device
