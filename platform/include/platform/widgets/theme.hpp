#pragma once
// The look of the widgets: one style per kind of widget, with neutral defaults. The game makes
// its own Theme and hands the styles to the widgets it builds; nothing here is global, and a
// screen may copy a style and change a field for one widget.
#include <memory>
#include <string>

#include "platform/display/color.hpp"
#include "platform/display/fonts.hpp"
#include "platform/display/text.hpp"
#include "platform/display/texture.hpp"

namespace platform {

enum class ButtonFace { None, Rect, RoundedRect, Image };

struct ButtonStyle {
  double width = 120, height = 40;
  std::string font = std::string(Fonts::kTextFamily);
  double fontSize = 16;
  Color labelColor = Color::white();
  Color labelOverColor = Color::hex(0xffee55);
  TextAlign labelAlign = TextAlign::Center;
  double labelPadding = 8;  // from the edge, for a label aligned left or right
  ButtonFace face = ButtonFace::RoundedRect;
  Color fill = Color::hex(0x3c2f63);
  Color overFill = Color::hex(0x6b52b0);
  Color stroke = Color::hex(0xb9a7ff);
  double strokeWidth = 2;
  double cornerRadius = 8;
  std::shared_ptr<const Texture> image;      // for ButtonFace::Image
  std::shared_ptr<const Texture> overImage;  // while pressed; none keeps the default image
  double disabledAlpha = 0.5;
};

struct ScrollViewStyle {
  Color background = Color::white();
  double bounceMs = 400;        // the spring back from beyond an end
  double decelerationMs = 325;  // time constant of the glide after a fling
  double overscrollResistance = 0.5;  // how far content follows the finger past an end
};

struct SliderStyle {
  double width = 200;
  double trackHeight = 6;
  double handleRadius = 12;
  Color track = Color::hex(0x555566);
  Color fill = Color::hex(0x6b52b0);  // the track left of the handle
  Color handle = Color::white();
  Color handleStroke = Color::hex(0x3c2f63);
};

struct SwitchStyle {
  double checkboxSize = 28;
  double trackWidth = 56, trackHeight = 28;
  Color on = Color::hex(0x4cd964);
  Color off = Color::hex(0x777788);
  Color knob = Color::white();
  Color box = Color::white();
  Color boxStroke = Color::hex(0x3c2f63);
  Color check = Color::hex(0x3c2f63);
  double animationMs = 120;
};

struct PickerStyle {
  double width = 300;
  double rowHeight = 32;
  int visibleRows = 5;
  std::string font = std::string(Fonts::kTextFamily);
  double fontSize = 18;
  double labelPadding = 8;
  Color text = Color::black();
  Color background = Color::hex(0xe8e8ee);
  Color band = Color::hex(0x6b52b0, 0.25);  // marks the selected row
  double settleMs = 200;
};

struct TextFieldStyle {
  std::string font = std::string(Fonts::kTextFamily);
  double fontSize = 18;
  Color text = Color::black();
  Color placeholder = Color::hex(0x999999);
  Color background = Color::white();
  Color stroke = Color::hex(0x888888);
  double strokeWidth = 1;
  bool backgroundHidden = false;
  double padding = 4;
  Color caret = Color::black();
  double caretWidth = 2;
  double caretBlinkMs = 500;
};

struct TextBoxStyle {
  std::string font = std::string(Fonts::kTextFamily);
  double fontSize = 14;
  Color text = Color::black();
  Color background = Color::white();
  bool backgroundHidden = false;
  double padding = 6;
};

struct Theme {
  ButtonStyle button;
  ScrollViewStyle scrollView;
  SliderStyle slider;
  SwitchStyle toggle;  // on/off switches and checkboxes
  PickerStyle picker;
  TextFieldStyle textField;
  TextBoxStyle textBox;
};

}  // namespace platform
