/*
 * Checks the options first, then adds a BitmapString to the parent and gives it area,
 * justification, text and position in that order. The positional overload only fills a
 * BitmapTextOptions and takes the same path.
 */
#include "text/new_bitmap_text.hpp"

#include "text/error.hpp"

namespace vostrel::typeloom {

BitmapString& newBitmapText(BitmapTextKit& kit, platform::Group& parent,
                            const BitmapTextOptions& options) {
  // An absent text is refused, while an empty string passes. Both checks run before the add, so a
  // refused request leaves the parent unchanged.
  if (!options.text) throw TypeloomError("newBitmapText:bad 'text' parameter");
  if (options.font.empty()) throw TypeloomError("newBitmapText:bad 'font' parameter");
  BitmapString& text = parent.add<BitmapString>(kit, options.font, options.fontSize);
  try {
    text.setArea(options.width, options.height);
    text.setJustification(options.align == "center"  ? BitmapString::CENTER
                          : options.align == "right" ? BitmapString::RIGHT
                                                     : BitmapString::LEFT);
    text.setText(*options.text);
  } catch (...) {
    text.removeSelf();  // no half-made text stays on the display
    throw;
  }
  // With only x = 30 given the text moves to (30, 0); with neither given moveTo isn't called at
  // all.
  if (options.x || options.y) text.moveTo(options.x.value_or(0), options.y.value_or(0));
  return text;
}

BitmapString& newBitmapText(BitmapTextKit& kit, platform::Group& parent, std::string_view text,
                            double x, double y, std::string_view font, double fontSize) {
  BitmapTextOptions options;
  options.text = std::string(text);
  options.font = std::string(font);
  options.fontSize = fontSize;
  options.x = x;
  options.y = y;
  return newBitmapText(kit, parent, options);
}

}  // namespace vostrel::typeloom
