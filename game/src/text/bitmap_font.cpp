/*
 * Loads a bitmap font from a text descriptor and one atlas image, then makes character images from
 * it. load() runs in a fixed order: choose the descriptor, parse it, load the atlas, check the
 * frames against it, cut the sheet and compute the height. A failure at any of these steps throws,
 * so a caller never holds a half-loaded font. createImage() afterwards only reads the font,
 * looking a code up and adding its frame to a group.
 */
#include "text/bitmap_font.hpp"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "text/error.hpp"

#ifndef VOSTREL_FONT_ROOT
// A build may define its own font folder; the data folder is the fallback.
#define VOSTREL_FONT_ROOT VOSTREL_DATA_DIR
#endif

namespace vostrel::typeloom {
namespace {

constexpr int kDefaultCharacter = 63;  // "?"

std::string descriptorName(const FontFiles& files, const std::string& name,
                           const std::string& suffix) {
  return files.fontDirectory + "/" + name + suffix + ".fnt";
}

// The suffix of the largest scale not above the device's whose descriptor exists; "" when none.
std::string chooseSuffix(const FontFiles& files, const std::string& name, double fontScalar) {
  std::string chosen;
  double chosenScale = 0;
  bool found = false;
  for (const auto& [suffix, scale] : files.suffixes) {
    if (scale > fontScalar) continue;
    if (!std::filesystem::exists(files.root / descriptorName(files, name, suffix))) continue;
    if (!found || scale > chosenScale) {
      chosen = suffix;
      chosenScale = scale;
      found = true;
    }
  }
  return chosen;
}

// Gives exactly one sheet frame per descriptor frame, in the same order, so an index means the
// same glyph in both lists.
platform::SheetLayout sheetLayout(const std::vector<Frame>& frames) {
  platform::SheetLayout layout;
  for (const Frame& f : frames) {
    // Blank glyphs (a space) have no pixels; the sheet wants at least one, which never shows.
    platform::SheetFrame frame;
    // A blank glyph moves to the corner, so that its enlarged 1 by 1 frame cannot cross the atlas
    // edge wherever the descriptor put it.
    frame.x = f.width > 0 && f.height > 0 ? f.x : 0;
    frame.y = f.width > 0 && f.height > 0 ? f.y : 0;
    frame.width = std::max(f.width, 1);
    frame.height = std::max(f.height, 1);
    layout.frames.push_back(frame);
  }
  return layout;
}

FontDescriptor readDescriptor(std::string_view text, const std::string& fnt) {
  try {
    return parseFontDescriptor(text, fnt);
  } catch (const DescriptorError& error) {
    // Logs the place in the descriptor, then passes the same exception on unchanged.
    platform::print("WARN", error.where());
    throw;
  }
}

// Every frame the sheet will cut lies inside the atlas; the first that does not is reported with
// its char line, and loading fails as for an atlas that cannot be cut.
void checkInAtlas(const platform::SheetLayout& layout, const std::vector<int>& lines,
                  const platform::Texture& atlas, const std::string& fnt,
                  const std::string& failed) {
  const int width = atlas.pixelWidth(), height = atlas.pixelHeight();
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const platform::SheetFrame& f = layout.frames[i];
    std::string detail;
    // A frame may touch the edge: in an atlas 256 wide, x 246 with width 10 reaches 256 and
    // passes, while x 247 fails.
    if (f.x + f.width > width) {
      detail = "the frame reaches x " + std::to_string(f.x + f.width) + ", past the atlas width " +
               std::to_string(width);
    } else if (f.y + f.height > height) {
      detail = "the frame reaches y " + std::to_string(f.y + f.height) +
               ", past the atlas height " + std::to_string(height);
    } else {
      continue;
    }
    // lines runs parallel to the frames, so the same index names the descriptor line to report.
    const DescriptorError error(failed, fnt, lines[i], detail);
    platform::print("WARN", error.where());
    throw error;
  }
}

}  // namespace

FontFiles defaultFontFiles() { return FontFiles{VOSTREL_FONT_ROOT, "fonts", {}}; }

std::unique_ptr<BitmapFont> BitmapFont::load(const std::string& name, const FontFiles& files,
                                             platform::TextureCache& textures,
                                             double fontScalar) {
  // The constructor is private, which std::make_unique cannot reach, so the object is created with
  // new inside this member.
  std::unique_ptr<BitmapFont> font(new BitmapFont());
  font->fontName = name;
  font->fontScalar = fontScalar;
  font->suffix = chooseSuffix(files, name, fontScalar);

  const std::string fnt = descriptorName(files, name, font->suffix);
  const auto text = platform::readFile(files.root / fnt);
  if (!text) {
    throw TypeloomError("Could not access " + fnt + " in the resource folder " +
                        files.root.string());
  }
  FontDescriptor descriptor = readDescriptor(*text, fnt);
  // Only these parts are moved out; the descriptor's frames and line numbers are still needed for
  // the sheet below.
  font->characterData = std::move(descriptor.characterData);
  font->padding = descriptor.padding;
  font->kerningInfo = std::move(descriptor.kerningInfo);

  // The page's own file name is not used: the atlas is always <name>.png beside the descriptor.
  const std::string png = files.fontDirectory + "/" + name + ".png";
  const std::string failed = "Image file " + png + "failed to load for fnt file " + name;
  if (descriptor.frames.empty()) throw TypeloomError(failed);
  auto atlas = textures.load(files.root / png);
  if (!atlas) throw TypeloomError(failed);
  const platform::SheetLayout layout = sheetLayout(descriptor.frames);
  checkInAtlas(layout, descriptor.frameLines, *atlas, fnt, failed);
  // The result holds either a sheet or an error, so the error is tested before the sheet is taken
  // out.
  auto sheet = platform::ImageSheet::make(atlas, layout);
  if (auto* error = std::get_if<platform::SheetError>(&sheet)) {
    platform::print("WARN", png, error->message);
    throw TypeloomError(failed);
  }
  font->imageSheet = std::get<std::shared_ptr<const platform::ImageSheet>>(sheet);
  // Must follow the move of the character data above, since it measures that table.
  font->fontHeight = calculateFontHeight(font->characterData);
  return font;
}

// The result refers to the font's own character entry and to an image in parent, so it is valid
// only while both exist. The height and padding are the font's, the same for each glyph.
BitmapFont::CharImage BitmapFont::createImage(platform::Group& parent, int code) const {
  auto found = characterData.find(code);
  if (found == characterData.end()) found = characterData.find(kDefaultCharacter);
  if (found == characterData.end()) throw TypeloomError("Missing default character in font");
  const CharInfo& info = found->second;
  platform::Image& image = platform::addFrameImage(parent, *imageSheet, info.spriteID);
  // The sheet holds a 1 by 1 frame for a blank glyph, so the image is shrunk to nothing and hidden
  // here.
  if (info.frame.width <= 0 || info.frame.height <= 0) {
    image.setWidth(0);
    image.setHeight(0);
    image.isVisible = false;
  }
  return CharImage{image, info, fontHeight, padding};
}

}  // namespace vostrel::typeloom
