#include "fx/sheet_pictures.hpp"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <variant>
#include <vector>

namespace vostrel::fx {
namespace {

constexpr std::size_t kBytesPerPixel = 4;  // premultiplied ARGB

// The pixels of a sheet's distinct frame textures.
std::size_t frameBytes(const platform::ImageSheet& sheet) {
  std::vector<const platform::Texture*> seen;
  std::size_t bytes = 0;
  for (int n = 1; n <= sheet.frameCount(); ++n) {
    const platform::Texture* texture = sheet.frameTexture(n).get();
    if (!texture || std::find(seen.begin(), seen.end(), texture) != seen.end()) continue;
    seen.push_back(texture);
    bytes += kBytesPerPixel * static_cast<std::size_t>(texture->pixelWidth()) *
             static_cast<std::size_t>(texture->pixelHeight());
  }
  return bytes;
}

}  // namespace

void SheetPictures::drop(std::list<Kept>::iterator it) {
  bytes_ -= it->bytes;
  kept_.erase(it);
}

std::shared_ptr<const platform::ImageSheet> SheetPictures::sheet(
    const std::string& name, const platform::SheetLayout& layout) {
  // The loader's picture cache answers a name with one texture for as long as its file stands
  // and something holds the picture or its budget keeps it.
  const std::shared_ptr<const platform::Texture> atlas =
      assets_.resolveImage(assets::AssetClass::Fx, name).texture;
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->name != name || it->layout != layout) continue;
    if (atlas && it->atlas.lock() == atlas) {
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front().sheet;
    }
    drop(it);
    break;
  }

  auto result = assets_.newImageSheet(assets::AssetClass::Fx, name, layout);
  if (auto* error = std::get_if<platform::SheetError>(&result)) {
    throw std::invalid_argument("effect sheet " + name + ": " + error->message);
  }
  auto sheet = std::get<std::shared_ptr<const platform::ImageSheet>>(std::move(result));
  // A placeholder atlas is painted anew each time and is not worth keeping.
  if (atlas) {
    const std::size_t bytes = frameBytes(*sheet);
    kept_.push_front({name, layout, atlas, sheet, bytes});
    bytes_ += bytes;
    while (kept_.size() > 1 && (kept_.size() > kKeptSheets || bytes_ > budget_)) {
      drop(std::prev(kept_.end()));
    }
  }
  return sheet;
}

}  // namespace vostrel::fx
