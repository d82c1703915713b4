#include "fx/sheet_pictures.hpp"

#include <stdexcept>
#include <variant>

namespace vostrel::fx {

std::shared_ptr<const platform::ImageSheet> SheetPictures::sheet(
    const std::string& name, const platform::SheetLayout& layout) {
  auto result = assets_.newImageSheet(assets::AssetClass::Fx, name, layout);
  if (auto* error = std::get_if<platform::SheetError>(&result)) {
    throw std::invalid_argument("effect sheet " + name + ": " + error->message);
  }
  return std::get<std::shared_ptr<const platform::ImageSheet>>(std::move(result));
}

}  // namespace vostrel::fx
