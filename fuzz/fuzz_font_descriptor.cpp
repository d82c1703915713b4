// The font reader on any descriptor text (unfolded, see fuzz_support.hpp): the parser alone,
// then the whole font as the store loads it, the descriptor beside a small atlas. Either
// gives the font or a TypeloomError; a font's every character has its frame in the sheet.
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "platform/display/texture.hpp"
#include "platform/log.hpp"
#include "platform/render/canvas.hpp"
#include "text/bitmap_font.hpp"
#include "text/error.hpp"
#include "text/font_descriptor.hpp"

namespace {

namespace typeloom = vostrel::typeloom;
using vostrel::fuzz::check;

constexpr int kAtlasSize = 64;
const std::string kFontName = "fuzz";

struct FontFolder {
  FontFolder() : scratch("font") {
    const auto& root = scratch.fresh();
    files = typeloom::FontFiles{root, "fonts", {}};
    std::filesystem::create_directories(root / "fonts");
    const platform::Canvas atlas(kAtlasSize, kAtlasSize, 1);
    check(atlas.writePng(root / "fonts" / (kFontName + ".png")), "the atlas is written");
  }
  vostrel::fuzz::ScratchFolder scratch;
  typeloom::FontFiles files;
  platform::TextureCache textures;  // the atlas is decoded once
};

FontFolder& fontFolder() {
  static FontFolder folder;
  return folder;
}

void checkFont(const typeloom::FontDescriptor& font) {
  check(font.frames.size() == font.characterData.size(), "one frame for each character");
  for (const auto& [code, info] : font.characterData) {
    check(info.spriteID >= 1 && static_cast<std::size_t>(info.spriteID) <= font.frames.size(),
          "a character's frame is in the sheet");
    check(info.height == info.frame.height, "a character is as high as its frame");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  fontFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text =
      vostrel::fuzz::unfold({reinterpret_cast<const char*>(data), size});
  try {
    const typeloom::FontDescriptor font = typeloom::parseFontDescriptor(text);
    checkFont(font);
    typeloom::calculateFontHeight(font.characterData);
  } catch (const typeloom::TypeloomError&) {
  }

  FontFolder& folder = fontFolder();
  const std::string descriptor = "fonts/" + kFontName + ".fnt";
  vostrel::fuzz::writeWhole(folder.files.root / descriptor, text);
  try {
    const auto font = typeloom::BitmapFont::load(kFontName, folder.files, folder.textures, 1);
    check(font->imageSheet != nullptr, "a loaded font has its sheet");
    for (const auto& [code, info] : font->characterData) {
      check(info.spriteID >= 1 && info.spriteID <= font->imageSheet->frameCount(),
            "a loaded character's frame is in the sheet");
    }
  } catch (const typeloom::TypeloomError&) {
  }
  return 0;
}
