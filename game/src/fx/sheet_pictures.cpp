#include "fx/sheet_pictures.hpp"

#include <stdexcept>
#include <variant>

namespace vostrel::fx {
namespace {

std::shared_ptr<const platform::ImageSheet> sheetOrThrow(platform::SheetResult result,
                                                         const std::string& name) {
  if (auto* error = std::get_if<platform::SheetError>(&result)) {
    throw std::invalid_argument("effect sheet " + name + ": " + error->message);
  }
  return std::get<std::shared_ptr<const platform::ImageSheet>>(std::move(result));
}

}  // namespace

SheetPictures::SheetPictures(assets::AssetManager& assets, const platform::Folders& folders,
                             platform::TextureCache& textures, std::filesystem::path generatedRoot)
    : assets_(assets), folders_(folders), textures_(textures),
      generatedRoot_(std::move(generatedRoot)) {}

std::shared_ptr<const platform::ImageSheet> SheetPictures::sheet(
    const std::string& name, const platform::SheetLayout& layout) {
  const auto path = assets_.classes().path(assets::AssetClass::Fx, name);
  if (const auto* packagePath = std::get_if<std::string>(&path)) {
    const bool shipped = folders_.exists(assets::flattenedName(*packagePath),
                                         platform::Folder::Documents) ||
                         folders_.exists(*packagePath, platform::Folder::Resource);
    const auto generated = generatedRoot_ / *packagePath;
    if (!shipped && std::filesystem::exists(generated)) {
      if (auto texture = textures_.load(generated)) {
        return sheetOrThrow(platform::ImageSheet::make(std::move(texture), layout), name);
      }
    }
  }
  return sheetOrThrow(assets_.newImageSheet(assets::AssetClass::Fx, name, layout), name);
}

}  // namespace vostrel::fx
