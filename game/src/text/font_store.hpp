#pragma once
// The font store: each bitmap font is loaded on its first request and kept for the life of
// the store. A font that fails to load is not kept, so the next request tries again.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/texture.hpp"
#include "text/bitmap_font.hpp"

namespace vostrel::typeloom {

class BitmapFontContainer {
 public:
  // `fontScalar`: device pixels per content unit.
  BitmapFontContainer(platform::TextureCache& textures, FontFiles files, double fontScalar);

  // Throws TypeloomError "No font name provided" for an empty name, or the loading failure.
  BitmapFont& getFontInstance(std::string_view name);

  // Fonts loaded later read from `folder` (inside the root).
  void setFontDirectory(std::string folder) { files_.fontDirectory = std::move(folder); }
  const FontFiles& files() const { return files_; }
  double fontScalar() const { return fontScalar_; }

 private:
  platform::TextureCache& textures_;
  FontFiles files_;
  double fontScalar_;
  std::map<std::string, std::unique_ptr<BitmapFont>, std::less<>> fontList_;
};

}  // namespace vostrel::typeloom
