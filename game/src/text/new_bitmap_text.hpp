#pragma once
// newBitmapText: the way the game makes a bitmap text.
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/group.hpp"
#include "text/bitmap_string.hpp"
#include "text/kit.hpp"

namespace vostrel::typeloom {

struct BitmapTextOptions {
  std::optional<std::string> text;  // required; numbers through numberText()
  std::string font;                 // required
  double fontSize = 64;             // content units; BitmapString::DEFAULT_SIZE for natural
  std::optional<double> x, y;       // set when either is given, the other then being 0
  std::optional<double> width;      // the wrap width and the area of left-justified lines
  std::optional<double> height;     // the area box's height
  std::string align;                // "center", "right"; anything else is left
};

// A text on top of `parent`. Throws TypeloomError "newBitmapText:bad 'text' parameter" or
// "newBitmapText:bad 'font' parameter", and whatever setting the text throws.
BitmapString& newBitmapText(BitmapTextKit& kit, platform::Group& parent,
                            const BitmapTextOptions& options);
// The positional form: text, x, y, font and size.
BitmapString& newBitmapText(BitmapTextKit& kit, platform::Group& parent, std::string_view text,
                            double x, double y, std::string_view font, double fontSize);

}  // namespace vostrel::typeloom
