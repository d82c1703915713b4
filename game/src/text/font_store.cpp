/*
 * Turns a font name into one shared font object, loading it on a miss.
 */
#include "text/font_store.hpp"

#include <utility>

#include "text/error.hpp"

namespace vostrel::typeloom {

BitmapFontContainer::BitmapFontContainer(platform::TextureCache& textures, FontFiles files,
                                         double fontScalar)
    : textures_(textures), files_(std::move(files)), fontScalar_(fontScalar) {}

BitmapFont& BitmapFontContainer::getFontInstance(std::string_view name) {
  if (name.empty()) throw TypeloomError("No font name provided");
  if (auto found = fontList_.find(name); found != fontList_.end()) return *found->second;
  auto font = BitmapFont::load(std::string(name), files_, textures_, fontScalar_);
  // The map holds pointers, so a returned reference stays valid as more fonts are added. Names
  // match by exact case.
  return *fontList_.emplace(std::string(name), std::move(font)).first->second;
}

}  // namespace vostrel::typeloom
