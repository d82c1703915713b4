#pragma once
// The game's text constructor: a text in a system font (platform::Text), or, when it asks for
// the bitmap route with the calculator font, a BitmapString in the bitmap font "digital-7".
// `color` sets the fill colour either way.
#include <optional>
#include <source_location>
#include <string>

#include "core/colors.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "text/bitmap_string.hpp"
#include "text/kit.hpp"

namespace vostrel::typeloom {

// The bitmap font the calculator font's texts are drawn in.
inline constexpr const char* kCalculatorBitmapFont = "digital-7";

struct TextRequest {
  std::string text;
  std::optional<double> x, y;
  std::string font;                 // empty: the text font
  std::optional<double> fontSize;   // absent: the constructor's own default
  std::optional<double> width, height;
  std::string align;                // "center", "right", else left
  bool bitmap = false;              // draw the calculator font as a bitmap text
  std::optional<ColorValue> color;
  // The text came from the server or the player: a bitmap text shows its brackets as typed.
  bool outside = false;
};

struct MadeText {
  platform::Text* text = nullptr;    // a system-font text
  BitmapString* bitmap = nullptr;    // or a bitmap text
  platform::DisplayObject& object() const {
    return text ? static_cast<platform::DisplayObject&>(*text) : *bitmap;
  }
};

// On top of `parent`; either kind of text is tagged "[TEXT]" with the caller's line for the
// performance meter.
MadeText newText(BitmapTextKit& kit, platform::Group& parent, const TextRequest& request,
                 const std::source_location& where = std::source_location::current());

}  // namespace vostrel::typeloom
