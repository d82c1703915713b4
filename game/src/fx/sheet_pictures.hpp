#pragma once
// The atlas of an effect sheet as an image sheet, through the asset loader (class fx, so
// useLowHD applies): a downloaded or packaged picture first; where neither exists, the
// placeholder atlas generated at build time, which the loader finds when the generated folder
// is one of its further package roots; failing that, the loader's placeholder.
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "platform/display/image_sheet.hpp"

namespace vostrel::fx {

class SheetPictures {
 public:
  explicit SheetPictures(assets::AssetManager& assets) : assets_(assets) {}
  assets::AssetManager& assets() const { return assets_; }

  // Throws std::invalid_argument when the layout does not fit the atlas (a descriptor and an
  // atlas that were not made together).
  std::shared_ptr<const platform::ImageSheet> sheet(const std::string& name,
                                                    const platform::SheetLayout& layout);

 private:
  assets::AssetManager& assets_;
};

}  // namespace vostrel::fx
