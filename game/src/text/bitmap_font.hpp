#pragma once
// One loaded bitmap font: its descriptor, its atlas image sheet and its height. A font is read
// once and serves every character of every text drawn in it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/texture.hpp"
#include "text/font_descriptor.hpp"

namespace vostrel::typeloom {

// Where fonts are read from: `root` / `fontDirectory` / <name><suffix>.fnt and <name>.png.
struct FontFiles {
  std::filesystem::path root;
  std::string fontDirectory = "fonts";
  // Image suffixes and the device scale each is drawn for; the game configures none, so the
  // plain name is always read.
  std::vector<std::pair<std::string, double>> suffixes;
};

// The fonts the build renders (tools/fontgen), in the build tree.
FontFiles defaultFontFiles();

class BitmapFont {
 public:
  // Chooses and reads the descriptor and makes the atlas sheet; throws TypeloomError.
  // `fontScalar` is device pixels per content unit.
  static std::unique_ptr<BitmapFont> load(const std::string& name, const FontFiles& files,
                                          platform::TextureCache& textures, double fontScalar);

  struct CharImage {
    platform::Image& image;
    const CharInfo& charData;
    int fontHeight;
    Padding padding;
  };
  // A new image of the character on top of `parent`. A code the font lacks is drawn as "?";
  // a font without "?" throws "Missing default character in font".
  CharImage createImage(platform::Group& parent, int code) const;
  // The size, in content units, at which one font pixel is one device pixel.
  double getScaledDefaultSize() const { return fontHeight / fontScalar; }

  std::string fontName;
  std::map<int, CharInfo> characterData;
  Padding padding;
  std::map<int, std::map<int, int>> kerningInfo;
  std::shared_ptr<const platform::ImageSheet> imageSheet;
  int fontHeight = 0;
  double fontScalar = 1;
  std::string suffix;

 private:
  BitmapFont() = default;
};

}  // namespace vostrel::typeloom
