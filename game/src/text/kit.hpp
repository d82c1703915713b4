#pragma once
// What bitmap texts share: the font store, the settings every text reads at its next change
// (encoding, command brackets, image mapping, debug outlines), how often animated texts
// update, the count of characters alive, and the loop's clock, frame events and image
// folders. The game makes one and passes it to every text it makes; it must outlive them.
#include <string>

#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "text/bitmap_font.hpp"
#include "text/font_store.hpp"
#include "text/modifier_animation.hpp"

namespace vostrel::typeloom {

enum class Encoding { Bytes, Utf8 };

struct TextSettings {
  Encoding encoding = Encoding::Bytes;
  std::string startTintDef = "{", endTintDef = "}";
  std::string imageMapping = "icons/*.png";  // every "*" is an image character's name
  bool isDebug = false;                      // outlines on texts and characters made afterwards
};

class BitmapTextKit {
 public:
  // Image characters come from the resource folder of `folders`, fonts from `fontFiles`.
  BitmapTextKit(platform::Runtime& runtime, const platform::Folders& folders,
                platform::TextureCache& textures, FontFiles fontFiles = defaultFontFiles());
  BitmapTextKit(const BitmapTextKit&) = delete;
  BitmapTextKit& operator=(const BitmapTextKit&) = delete;

  BitmapFontContainer& fonts() { return fonts_; }
  TextSettings settings;
  // How often every animated text of this kit updates.
  AnimationFrequency animationFrequency;
  // Characters alive over all texts.
  int instanceCount = 0;

  double now() const { return runtime_.now(); }
  platform::Events& events() { return runtime_.events(); }
  platform::TextureCache& textures() { return textures_; }
  const platform::Folders& folders() const { return folders_; }
  // The width of debug outlines: max(content width / 150, 1).
  double outlineWidth() const;

 private:
  platform::Runtime& runtime_;
  const platform::Folders& folders_;
  platform::TextureCache& textures_;
  BitmapFontContainer fonts_;
};

}  // namespace vostrel::typeloom
