/*
 * Makes a text by one of two routes and finishes both alike. newText picks the route, bitmapText
 * hands the request on to newBitmapText, and systemText fills the platform's options itself. Each
 * route returns a MadeText with one pointer set, which then decides how the text is tagged.
 */
#include "text/text_factory.hpp"

#include "core/fonts.hpp"
#include "util/patches_tags.hpp"
#include "text/character_source.hpp"
#include "text/new_bitmap_text.hpp"

namespace vostrel::typeloom {
namespace {

// Same rule as the justification in newBitmapText, so a request aligns alike on either route.
platform::TextAlign textAlign(const std::string& align) {
  if (align == "center") return platform::TextAlign::Center;
  if (align == "right") return platform::TextAlign::Right;
  return platform::TextAlign::Left;
}

MadeText bitmapText(BitmapTextKit& kit, platform::Group& parent, const TextRequest& request) {
  BitmapTextOptions options;
  // Escaping uses the kit's own tint delimiters, the ones that would otherwise start a command in
  // text from outside.
  options.text = request.outside ? escapeCommands(request.text, kit.settings.startTintDef,
                                                  kit.settings.endTintDef)
                                 : request.text;
  options.font = kCalculatorBitmapFont;
  // Without a size the default of BitmapTextOptions stays, 64; systemText likewise keeps the
  // default of platform::TextOptions.
  if (request.fontSize) options.fontSize = *request.fontSize;
  options.x = request.x;
  options.y = request.y;
  options.width = request.width;
  options.height = request.height;
  options.align = request.align;
  return MadeText{nullptr, &newBitmapText(kit, parent, options)};
}

MadeText systemText(platform::Group& parent, const TextRequest& request) {
  platform::TextOptions options;
  options.text = request.text;
  options.font = request.font.empty() ? std::string(fonts().text) : request.font;
  if (request.fontSize) options.fontSize = *request.fontSize;
  options.width = request.width.value_or(0);
  options.height = request.height.value_or(0);
  options.align = textAlign(request.align);
  auto& text = parent.add<platform::Text>(options);
  text.x = request.x.value_or(0);
  text.y = request.y.value_or(0);
  return MadeText{&text, nullptr};
}

}  // namespace

MadeText newText(BitmapTextKit& kit, platform::Group& parent, const TextRequest& request,
                 const std::source_location& where) {
  // Both conditions must hold: a bitmap request in another font, or with the font left empty,
  // still becomes a system text unless that name equals the calculator font's.
  const bool calculator = request.font == fonts().calculator;
  MadeText made = request.bitmap && calculator ? bitmapText(kit, parent, request)
                                               : systemText(parent, request);
  // Bitmap texts carry the same tag as system-font ones.
  if (made.text) {
    tagText(*made.text, where);
  } else {
    setCreationTag(*made.bitmap, CreationTag{"[TEXT]", callPoint(where)});
  }
  if (request.color) made.object().setFillColor(hexColor(*request.color));
  return made;
}

}  // namespace vostrel::typeloom
