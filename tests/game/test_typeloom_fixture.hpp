#pragma once
// A small world for bitmap-text tests: a stepped-clock runtime, a throw-away resource folder
// holding the font "grid" and the icon icons/star.png, and a kit reading fonts from there.
//
// "grid" has every character from the space to "Z" (and "?"), each 20 font pixels wide with a
// 39-pixel frame at offset 0, so its font height is 40: at font size 20 a character is drawn
// at scale 0.5 and its box is 10 wide and 20 high. "#" has an x offset of 4, and the pair "AV"
// a kerning of -4.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "platform/render/canvas.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "text/kit.hpp"
#include "text/new_bitmap_text.hpp"

namespace vostrel::typeloom::testing {

inline std::filesystem::path freshFolder() {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("typeloom-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "fonts");
  std::filesystem::create_directories(dir / "icons");
  return dir;
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline void writePng(const std::filesystem::path& file, int width, int height) {
  ASSERT_TRUE(platform::Canvas(width, height, 1).writePng(file));
}

constexpr int kGridFirst = 32, kGridLast = 90;

inline std::string gridDescriptor() {
  std::ostringstream out;
  out << "info face=\"grid\" size=40 bold=0 italic=0 padding=0,0,0,0 spacing=0,0\n"
      << "common lineHeight=40 base=32 scaleW=" << (kGridLast - kGridFirst + 1) * 20
      << " scaleH=40 pages=1 packed=0\n"
      << "page id=0 file=\"whatever.png\"\n"
      << "chars count=" << (kGridLast - kGridFirst + 1) << "\n";
  for (int code = kGridFirst; code <= kGridLast; ++code) {
    out << "char id=" << code << " x=" << (code - kGridFirst) * 20
        << " y=0 width=20 height=39 xoffset=" << (code == '#' ? 4 : 0)
        << " yoffset=0 xadvance=20 page=0 chnl=15\n";
  }
  out << "kernings count=1\nkerning first=65 second=86 amount=-4\n";
  return out.str();
}

class TypeloomTest : public ::testing::Test {
 protected:
  explicit TypeloomTest(platform::RuntimeOptions options = platform::testing::logicOnly())
      : runtime(options),
        root(freshFolder()),
        folders(platform::Folders::underRoot(root / "data", root)),
        kit(std::make_unique<BitmapTextKit>(runtime, folders, textures, FontFiles{root, "fonts", {}})) {
    writeText(root / "fonts" / "grid.fnt", gridDescriptor());
    writePng(root / "fonts" / "grid.png", (kGridLast - kGridFirst + 1) * 20, 40);
    writePng(root / "icons" / "star.png", 16, 16);
  }
  ~TypeloomTest() override {
    runtime.stage().removeAll();
    runtime.stage().releaseRemoved();
    kit.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // A text in "grid" at size 20 on the stage.
  BitmapString& grid(const std::string& text, std::string align = "",
                     std::optional<double> width = std::nullopt) {
    BitmapTextOptions options;
    options.text = text;
    options.font = "grid";
    options.fontSize = 20;
    options.align = std::move(align);
    options.width = width;
    return newBitmapText(*kit, runtime.stage(), options);
  }

  platform::Runtime runtime;
  std::filesystem::path root;
  platform::Folders folders;
  platform::TextureCache textures;
  std::unique_ptr<BitmapTextKit> kit;
};

// The left edge of each character's box, in text order.
inline std::vector<double> lefts(const BitmapString& text) {
  std::vector<double> xs;
  for (const auto& entry : text.characters()) xs.push_back(entry.bitmapChar->getBoundingBox().x1);
  return xs;
}

}  // namespace vostrel::typeloom::testing
