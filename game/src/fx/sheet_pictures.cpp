#include "fx/sheet_pictures.hpp"

#include <stdexcept>
#include <variant>

namespace vostrel::fx {

std::shared_ptr<const platform::ImageSheet> SheetPictures::sheet(
    const std::string& name, const platform::SheetLayout& layout) {
  // The loader's texture cache answers a name with one texture for as long as its file stands.
  const std::shared_ptr<const platform::Texture> atlas =
      assets_.resolveImage(assets::AssetClass::Fx, name).texture;
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->name != name || it->layout != layout) continue;
    if (atlas && it->atlas == atlas) {
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front().sheet;
    }
    kept_.erase(it);
    break;
  }

  auto result = assets_.newImageSheet(assets::AssetClass::Fx, name, layout);
  if (auto* error = std::get_if<platform::SheetError>(&result)) {
    throw std::invalid_argument("effect sheet " + name + ": " + error->message);
  }
  auto sheet = std::get<std::shared_ptr<const platform::ImageSheet>>(std::move(result));
  // A placeholder atlas is painted anew each time and is not worth keeping.
  if (atlas) {
    kept_.push_front({name, layout, atlas, sheet});
    if (kept_.size() > kKeptSheets) kept_.pop_back();
  }
  return sheet;
}

}  // namespace vostrel::fx
