/*
 * Cuts an atlas image into numbered frame textures and reads the JSON that describes such a sheet.
 * A layout, built by hand or parsed, goes through layoutProblem before cutting; ImageSheet::make
 * then turns each frame into a pixel rectangle and copies its pixels out, once per distinct
 * rectangle. Parsing helpers report trouble by throwing BadData, which `parsing` turns into a
 * SheetError. Errors name the offending key, and the file-based functions put the file name in
 * front. Frame numbers count from 1.
 */
#include "platform/display/image_sheet.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "display/texture_surface.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "render/surface_pool.hpp"

namespace platform {
namespace {

// --- checking a layout ---

std::string join(const std::string& prefix, std::string_view key) {
  return prefix + std::string(key);
}

// Indexes in messages count from 0, like the JSON list, whereas frame numbers count from 1.
std::string frameKey(const std::string& prefix, std::size_t index) {
  return prefix + "frames[" + std::to_string(index) + "]";
}

// A frame's far edges, in a type its int fields cannot overflow.
long long rightEdge(const SheetFrame& f) { return static_cast<long long>(f.x) + f.width; }
long long bottomEdge(const SheetFrame& f) { return static_cast<long long>(f.y) + f.height; }

// The first thing wrong with a layout that needs no atlas to tell, with its key.
std::optional<std::string> layoutProblem(const SheetLayout& layout, const std::string& prefix) {
  // Checks stop at the first problem, so one message is reported at a time.
  if (layout.frames.empty()) return join(prefix, "frames") + ": no frames";
  const int cw = layout.sheetContentWidth, ch = layout.sheetContentHeight;
  if (cw < 0) return join(prefix, "sheetContentWidth") + ": must be positive";
  if (ch < 0) return join(prefix, "sheetContentHeight") + ": must be positive";
  // The two sizes go together: 0 means not given, and both at 0 mean that frames are measured in
  // atlas pixels.
  if (cw > 0 && ch == 0) {
    return join(prefix, "sheetContentHeight") + ": missing (sheetContentWidth is given)";
  }
  if (ch > 0 && cw == 0) {
    return join(prefix, "sheetContentWidth") + ": missing (sheetContentHeight is given)";
  }

  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const SheetFrame& f = layout.frames[i];
    const std::string key = frameKey(prefix, i);
    if (f.x < 0) return key + ".x: must not be negative";
    if (f.y < 0) return key + ".y: must not be negative";
    if (f.width <= 0) return key + ".width: must be positive";
    if (f.height <= 0) return key + ".height: must be positive";
    // Source sizes matter only for trimmed frames; the source offsets are not restricted.
    if (f.trimmed && f.sourceWidth <= 0) return key + ".sourceWidth: must be positive";
    if (f.trimmed && f.sourceHeight <= 0) return key + ".sourceHeight: must be positive";
    // Without a content size there is no limit to test here; make compares such frames with the
    // atlas itself.
    if (cw > 0 && rightEdge(f) > cw) {
      return key + ": x + width (" + std::to_string(rightEdge(f)) +
             ") exceeds sheetContentWidth (" + std::to_string(cw) + ")";
    }
    if (ch > 0 && bottomEdge(f) > ch) {
      return key + ": y + height (" + std::to_string(bottomEdge(f)) +
             ") exceeds sheetContentHeight (" + std::to_string(ch) + ")";
    }
  }
  return std::nullopt;
}

// --- cutting frames ---

struct PixelRect {
  // x1 and y1 lie just past the last pixel, so the width is x1 - x0. The default ordering lets the
  // rectangle serve as a map key.
  int x0, y0, x1, y1;
  auto operator<=>(const PixelRect&) const = default;
};

// One edge of a rectangle in pixels: the nearest pixel edge, so a half-size atlas cuts a
// rectangle of odd size to within half a pixel.
int pixelEdge(long long contentEdge, double pixelsPerUnit, int limit) {
  // At 0.5 pixels per unit, edge 33 gives 16.5 and rounds to 17. Two frames that meet at 33 both
  // get 17, so neither overlap nor gap appears between them.
  const long edge = std::lround(static_cast<double>(contentEdge) * pixelsPerUnit);
  return static_cast<int>(std::clamp<long>(edge, 0, limit));
}

// Edges are rounded rather than the width, so a frame's pixel width can vary by one with its
// position.
PixelRect pixelRect(const SheetFrame& f, double rx, double ry, int pw, int ph) {
  PixelRect r{pixelEdge(f.x, rx, pw), pixelEdge(f.y, ry, ph), pixelEdge(rightEdge(f), rx, pw),
              pixelEdge(bottomEdge(f), ry, ph)};
  // At least one pixel, even for a 1-unit frame of a smaller atlas.
  if (r.x1 <= r.x0) {
    // The start may round to the far end: in a 16-pixel atlas for 64 units, a frame at 63 of width
    // 1 has both edges at 16, and this moves it to 15..16. The clamp keeps the rectangle inside
    // the atlas.
    r.x0 = std::min(r.x0, pw - 1);
    r.x1 = r.x0 + 1;
  }
  if (r.y1 <= r.y0) {
    r.y0 = std::min(r.y0, ph - 1);
    r.y1 = r.y0 + 1;
  }
  return r;
}

// Copies one rectangle of the atlas into a surface of its own, or returns null if that surface
// cannot be made. The rectangle must be non-empty and inside the atlas, as pixelRect ensures.
std::shared_ptr<const Texture> cut(cairo_surface_t* atlas, const PixelRect& r) {
  const int w = r.x1 - r.x0, h = r.y1 - r.y0;
  // Bordered, so the blitter draws the frame without a padded copy of it.
  cairo_surface_t* piece = borderedSurface(w, h);
  if (!piece) return nullptr;
  // Cairo requires a flush before its pixels are accessed directly, and the mark_dirty below after
  // they are written.
  cairo_surface_flush(atlas);
  cairo_surface_flush(piece);
  const unsigned char* from = cairo_image_surface_get_data(atlas);
  const int fromStride = cairo_image_surface_get_stride(atlas);
  unsigned char* to = cairo_image_surface_get_data(piece);
  const int toStride = cairo_image_surface_get_stride(piece);
  const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
  // Row by row, because the two surfaces have different strides; a pixel takes 4 bytes in both.
  for (int row = 0; row < h; ++row) {
    std::memcpy(to + row * toStride,
                from + (r.y0 + row) * fromStride + r.x0 * static_cast<int>(sizeof(std::uint32_t)),
                rowBytes);
  }
  cairo_surface_mark_dirty(piece);
  return adoptSurface(piece);
}

// --- reading the descriptor form ---

struct BadData {
  // Carries a message from deep inside the parser up to `parsing`, so the helpers can return plain
  // values.
  std::string message;
};

[[noreturn]] void fail(const std::string& key, std::string_view problem) {
  throw BadData{key + ": " + std::string(problem)};
}

// Accepts any JSON number with a whole value that fits an int: 3 and 3.0 pass, 3.5 and "3" do not.
int wholeNumber(const Json& value, const std::string& key) {
  // Asked first because unsigned values also count as integers, and one above the signed 64-bit
  // range would turn negative if read that way.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) fail(key, "is too large");
    return static_cast<int>(v);
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v > INT_MAX || v < INT_MIN) fail(key, "is too large");
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined.
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) <= INT_MAX) {
      return static_cast<int>(v);
    }
  }
  fail(key, "must be a whole number");
}

// The pointer refers into the object and lasts only as long as the object does.
const Json* member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

int requiredNumber(const Json& object, const char* key, const std::string& where) {
  const Json* value = member(object, key);
  if (!value) fail(where + "." + key, "missing");
  return wholeNumber(*value, where + "." + key);
}

SheetFrame parseFrame(const Json& value, const std::string& where) {
  if (!value.is_object()) fail(where, "must be an object");
  SheetFrame f;
  f.x = requiredNumber(value, "x", where);
  f.y = requiredNumber(value, "y", where);
  f.width = requiredNumber(value, "width", where);
  f.height = requiredNumber(value, "height", where);

  static constexpr std::array<const char*, 4> kSourceKeys = {"sourceX", "sourceY", "sourceWidth",
                                                             "sourceHeight"};
  // The source keys come all together or not at all: none means an untrimmed frame, and one to
  // three end in an error naming the first one missing.
  int given = 0;
  for (const char* key : kSourceKeys) given += member(value, key) ? 1 : 0;
  if (given == 0) return f;
  for (const char* key : kSourceKeys) {
    if (!member(value, key)) {
      fail(where + "." + key,
           "missing (a trimmed frame gives sourceX, sourceY, sourceWidth and sourceHeight)");
    }
  }
  f.trimmed = true;
  f.sourceX = requiredNumber(value, "sourceX", where);
  f.sourceY = requiredNumber(value, "sourceY", where);
  f.sourceWidth = requiredNumber(value, "sourceWidth", where);
  f.sourceHeight = requiredNumber(value, "sourceHeight", where);
  return f;
}

SheetLayout parseLayout(const Json& sheet, const std::string& prefix) {
  // The prefix without its final dot names the sheet itself: "sheet." becomes "sheet", and an
  // empty prefix gives the same word.
  const std::string self = prefix.empty() ? "sheet" : prefix.substr(0, prefix.size() - 1);
  if (!sheet.is_object()) fail(self, "must be an object");
  SheetLayout layout;
  const Json* frames = member(sheet, "frames");
  if (!frames) fail(join(prefix, "frames"), "missing");
  if (!frames->is_array()) fail(join(prefix, "frames"), "must be a list");
  layout.frames.reserve(frames->size());
  for (std::size_t i = 0; i < frames->size(); ++i) {
    layout.frames.push_back(parseFrame((*frames)[i], frameKey(prefix, i)));
  }
  // Absent means pixel units; given, the size must be a real one.
  for (const auto& [key, field] : {std::pair{"sheetContentWidth", &layout.sheetContentWidth},
                                   std::pair{"sheetContentHeight", &layout.sheetContentHeight}}) {
    const Json* value = member(sheet, key);
    if (!value) continue;
    *field = wholeNumber(*value, join(prefix, key));
    // Rejected here because layoutProblem reads 0 as not given and would let an explicit zero
    // through.
    if (*field <= 0) fail(join(prefix, key), "must be positive");
  }
  // The same checks that make runs, made early so that the message carries the full key, such as
  // "sheet.frames[2].x".
  if (auto problem = layoutProblem(layout, prefix)) throw BadData{*problem};
  return layout;
}

// Runs a parser and returns its result or the error it threw. Only BadData is caught; other
// exceptions pass through.
template <class Parse>
auto parsing(Parse&& parse) -> std::variant<std::invoke_result_t<Parse>, SheetError> {
  try {
    return parse();
  } catch (const BadData& bad) {
    return SheetError{bad.message};
  }
}

}  // namespace

// --- the sheet ---

ImageSheet::ImageSheet(Private, std::vector<SheetFrame> frames,
                       std::vector<std::shared_ptr<const Texture>> textures)
    : frames_(std::move(frames)), textures_(std::move(textures)) {}

// Returns either a finished sheet or an error, never a sheet with some frames absent. The sheet
// keeps the cut textures and a copy of the frames, not the atlas.
SheetResult ImageSheet::make(std::shared_ptr<const Texture> atlas, const SheetLayout& layout) {
  if (!atlas) return SheetError{"no atlas image"};
  if (auto problem = layoutProblem(layout, "")) return SheetError{*problem};

  const int pw = atlas->pixelWidth(), ph = atlas->pixelHeight();
  const bool contentUnits = layout.sheetContentWidth > 0;
  // A 512-pixel atlas for 1024 content units gives 0.5, so a frame at 100 of width 50 covers
  // pixels 50 to 75. Each axis has its own ratio.
  const double rx = contentUnits ? static_cast<double>(pw) / layout.sheetContentWidth : 1;
  const double ry = contentUnits ? static_cast<double>(ph) / layout.sheetContentHeight : 1;

  // Frames that come to the same pixel rectangle share one texture, even if their layout values
  // differ slightly.
  std::map<PixelRect, std::shared_ptr<const Texture>> cuts;
  std::vector<std::shared_ptr<const Texture>> textures;
  textures.reserve(layout.frames.size());
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const SheetFrame& f = layout.frames[i];
    // In content units layoutProblem has already compared the frame with the sheet size; in pixel
    // units the atlas width is first known here.
    if (!contentUnits && rightEdge(f) > pw) {
      return SheetError{frameKey("", i) + ": x + width (" + std::to_string(rightEdge(f)) +
                        ") exceeds the image width (" + std::to_string(pw) + ")"};
    }
    if (!contentUnits && bottomEdge(f) > ph) {
      return SheetError{frameKey("", i) + ": y + height (" + std::to_string(bottomEdge(f)) +
                        ") exceeds the image height (" + std::to_string(ph) + ")"};
    }
    const PixelRect rect = pixelRect(f, rx, ry, pw, ph);
    // A new rectangle gets a null entry, which the next line fills with its cut.
    auto& texture = cuts[rect];
    if (!texture) texture = cut(cairoSurface(*atlas), rect);
    if (!texture) return SheetError{frameKey("", i) + ": out of memory for its pixels"};
    textures.push_back(texture);
  }
  return std::make_shared<const ImageSheet>(Private{}, layout.frames, std::move(textures));
}

// Numbers run from 1 to frameCount(); any other throws std::out_of_range.
const SheetFrame& ImageSheet::frame(int number) const {
  if (!hasFrame(number)) {
    throw std::out_of_range("no frame " + std::to_string(number) + " in a sheet of " +
                            std::to_string(frameCount()));
  }
  return frames_[number - 1];
}

const std::shared_ptr<const Texture>& ImageSheet::frameTexture(int number) const {
  frame(number);  // the range check
  return textures_[number - 1];
}

// Compares texture pointers, so shared cuts count once. The search is linear for each frame, so
// the cost grows with the square of the sheet's size.
std::size_t ImageSheet::distinctTextures() const {
  std::vector<const Texture*> seen;
  for (const auto& texture : textures_) {
    if (std::find(seen.begin(), seen.end(), texture.get()) == seen.end()) {
      seen.push_back(texture.get());
    }
  }
  return seen.size();
}

// The size comes from the layout, not the texture, so a half-size atlas shows the frame equally
// large. A trimmed frame gets its cut size, without its source offset. A bad number throws before
// anything is added.
Image& addFrameImage(Group& parent, const ImageSheet& sheet, int number) {
  const SheetFrame& f = sheet.frame(number);
  return parent.add<Image>(sheet.frameTexture(number), f.width, f.height);
}

// Three steps can fail: the name, the loading and the cutting. Each error starts with the image
// name, which make does not know.
SheetResult loadImageSheet(TextureCache& textures, const Folders& folders, std::string_view name,
                           Folder folder, const SheetLayout& layout) {
  const auto file = folders.path(name, folder);
  if (!file) return SheetError{std::string(name) + ": not a safe image name"};
  auto atlas = textures.load(*file);
  if (!atlas) return SheetError{std::string(name) + ": image missing or undecodable"};
  SheetResult sheet = ImageSheet::make(std::move(atlas), layout);
  if (auto* error = std::get_if<SheetError>(&sheet)) {
    error->message = std::string(name) + ": " + error->message;
  }
  return sheet;
}

// --- the descriptor form ---

std::optional<int> SheetDescriptor::frameNumber(std::string_view name) const {
  const auto it = frameIndex.find(name);
  if (it == frameIndex.end()) return std::nullopt;
  return it->second;
}

// The empty prefix makes keys start at the sheet itself, as in "frames[0].x"; inside a descriptor
// the same key reads "sheet.frames[0].x".
std::variant<SheetLayout, SheetError> parseSheetLayout(const Json& sheet) {
  return parsing([&] { return parseLayout(sheet, ""); });
}

std::variant<SheetDescriptor, SheetError> parseSheetDescriptor(const Json& descriptor) {
  return parsing([&] {
    if (!descriptor.is_object()) fail("descriptor", "must be an object");
    const Json* sheet = member(descriptor, "sheet");
    if (!sheet) fail("sheet", "missing");
    SheetDescriptor result;
    result.sheet = parseLayout(*sheet, "sheet.");
    const Json* index = member(descriptor, "frameIndex");
    // The name table is optional; without it frames can be reached by number only.
    if (!index) return result;
    if (!index->is_object()) fail("frameIndex", "must be an object");
    const int count = static_cast<int>(result.sheet.frames.size());
    for (const auto& [name, value] : index->items()) {
      const std::string key = "frameIndex." + name;
      const int number = wholeNumber(value, key);
      // Checked against the frames just parsed, so the sheet has to be read first. With 4 frames,
      // 1 to 4 pass and 0 and 5 are errors. Several names may share a frame.
      if (number < 1 || number > count) {
        fail(key, std::to_string(number) + " is not a frame (the sheet has " +
                      std::to_string(count) + ")");
      }
      result.frameIndex.emplace(name, number);
    }
    return result;
  });
}

// Syntax errors are given by line and column, errors in the content by key.
std::variant<SheetDescriptor, SheetError> decodeSheetDescriptor(std::string_view text) {
  auto decoded = decodeJson(text);
  if (const auto* error = std::get_if<JsonError>(&decoded)) {
    return SheetError{"line " + std::to_string(error->line) + ", column " +
                      std::to_string(error->column) + ": " + error->message};
  }
  return parseSheetDescriptor(std::get<Json>(decoded));
}

std::variant<SheetDescriptor, SheetError> readSheetDescriptor(const Folders& folders,
                                                              std::string_view name,
                                                              Folder folder) {
  const auto text = folders.read(name, folder);
  if (!text) return SheetError{std::string(name) + ": cannot be read"};
  auto descriptor = decodeSheetDescriptor(*text);
  if (auto* error = std::get_if<SheetError>(&descriptor)) {
    // The name goes in front of what decoding reported, as in "ui.json: sheet.frames: missing".
    error->message = std::string(name) + ": " + error->message;
  }
  return descriptor;
}

}  // namespace platform
