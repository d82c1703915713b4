#pragma once
// Image sheets: one atlas texture holding many pictures, each frame a rectangle of it. Frames
// are numbered from 1, in the order of the layout, as sprites and bitmap fonts refer to them.
//
// Rectangles are in content units when the layout gives the atlas's content size, whatever the
// file's pixel size: a 2x atlas and a low-definition one share one layout. Without a content
// size they are in the texture's own pixels (bitmap-font atlases).
//
// Each distinct rectangle is cut into a texture of its own when the sheet is made, so a frame
// draws through the image path (blitter, tint cache) like any other texture. Rectangles that
// repeat (a picture held for several frames) share one texture.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/display/texture.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"

namespace platform {

class Group;
class Image;

struct SheetFrame {
  // The rectangle in the atlas.
  int x = 0, y = 0, width = 0, height = 0;
  // A trimmed frame stores only the visible part of its picture: the rectangle's top-left
  // corner lies at (sourceX, sourceY) of a picture of sourceWidth x sourceHeight.
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;

  // The box the frame is shown in: the untrimmed picture.
  int boxWidth() const { return trimmed ? sourceWidth : width; }
  int boxHeight() const { return trimmed ? sourceHeight : height; }

  bool operator==(const SheetFrame&) const = default;
};

struct SheetLayout {
  std::vector<SheetFrame> frames;
  // The atlas in content units; both 0: the rectangles are texture pixels.
  int sheetContentWidth = 0, sheetContentHeight = 0;

  bool operator==(const SheetLayout&) const = default;
};

struct SheetError {
  std::string message;  // names the key or frame at fault, e.g. "sheet.frames[2].width: missing"
};

class ImageSheet;
using SheetResult = std::variant<std::shared_ptr<const ImageSheet>, SheetError>;

class ImageSheet {
  struct Private {};

 public:
  // Checks the layout against the atlas and cuts the frames.
  static SheetResult make(std::shared_ptr<const Texture> atlas, const SheetLayout& layout);

  int frameCount() const { return static_cast<int>(frames_.size()); }
  bool hasFrame(int number) const { return number >= 1 && number <= frameCount(); }
  // Frame `number` (from 1) as the layout gave it; throws std::out_of_range outside the sheet.
  const SheetFrame& frame(int number) const;
  // The pixels of its rectangle (only the trimmed part of a trimmed frame).
  const std::shared_ptr<const Texture>& frameTexture(int number) const;
  // Textures actually made: repeated rectangles share one.
  std::size_t distinctTextures() const;

  ImageSheet(Private, std::vector<SheetFrame> frames,
             std::vector<std::shared_ptr<const Texture>> textures);

 private:
  std::vector<SheetFrame> frames_;
  std::vector<std::shared_ptr<const Texture>> textures_;  // one per frame, shared when repeated
};

// The picture of one frame as an image on top of `parent`, sized to the frame's rectangle in
// its units (for a pixel-unit sheet, one unit per pixel). Throws std::out_of_range for a
// number outside the sheet.
Image& addFrameImage(Group& parent, const ImageSheet& sheet, int number);

// A sheet from an image file in a folder; an error naming the file when the name is unsafe or
// the file is missing or undecodable.
SheetResult loadImageSheet(TextureCache& textures, const Folders& folders, std::string_view name,
                           Folder folder, const SheetLayout& layout);

// --- the descriptor form ---------------------------------------------------------------------
// A sheet table:  {"frames": [{"x":..,"y":..,"width":..,"height":..}, ...],
//                  "sheetContentWidth": .., "sheetContentHeight": ..}
// where a trimmed frame also has "sourceX", "sourceY", "sourceWidth" and "sourceHeight".
// A descriptor:   {"sheet": <sheet table>, "frameIndex": {"<frame name>": <number>, ...}}
// with "frameIndex" optional. All values are whole numbers.

struct SheetDescriptor {
  SheetLayout sheet;
  std::map<std::string, int, std::less<>> frameIndex;

  // The number (from 1) of a named frame.
  std::optional<int> frameNumber(std::string_view name) const;
};

std::variant<SheetLayout, SheetError> parseSheetLayout(const Json& sheet);
std::variant<SheetDescriptor, SheetError> parseSheetDescriptor(const Json& descriptor);
// JSON text; a syntax error gives its line and column.
std::variant<SheetDescriptor, SheetError> decodeSheetDescriptor(std::string_view text);
// A descriptor file; errors begin with the file's name.
std::variant<SheetDescriptor, SheetError> readSheetDescriptor(const Folders& folders,
                                                              std::string_view name, Folder folder);

}  // namespace platform
