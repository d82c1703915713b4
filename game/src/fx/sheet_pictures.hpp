#pragma once
// The atlas of an effect sheet as an image sheet. A downloaded or packaged picture comes
// through the asset loader (class fx, so useLowHD applies); where the package has none, the
// placeholder atlas generated at build time stands in, under the same package path in the
// generated folder; failing that, the loader's placeholder.
#include <filesystem>
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/texture.hpp"
#include "platform/files.hpp"

namespace vostrel::fx {

class SheetPictures {
 public:
  SheetPictures(assets::AssetManager& assets, const platform::Folders& folders,
                platform::TextureCache& textures, std::filesystem::path generatedRoot);

  // Throws std::invalid_argument when the layout does not fit the atlas (a descriptor and an
  // atlas that were not made together).
  std::shared_ptr<const platform::ImageSheet> sheet(const std::string& name,
                                                    const platform::SheetLayout& layout);

 private:
  assets::AssetManager& assets_;
  const platform::Folders& folders_;
  platform::TextureCache& textures_;
  std::filesystem::path generatedRoot_;
};

}  // namespace vostrel::fx
