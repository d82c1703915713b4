#pragma once
// The atlas of an effect sheet as an image sheet, through the asset loader (class fx, so
// useLowHD applies): a downloaded or packaged picture first; where neither exists, the
// placeholder atlas generated at build time, which the loader finds when the generated folder
// is one of its further package roots; failing that, the loader's placeholder.
//
// Cutting an atlas into frame textures costs a millisecond or two, too much for a spark on
// every touch, so the last few sheets cut are kept, up to kKeptBytes of frame pixels (the
// newest stays even alone past it). A kept sheet is used again for the same layout (a reversed
// play has its own) and only while the loader still answers its name with the very atlas it
// was cut from (a newer download or the switch to low definition cuts afresh). The atlas itself
// is held weakly: once cut it is the loader's picture cache that decides how long it stays.
#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "assets/asset_manager.hpp"
#include "platform/display/image_sheet.hpp"

namespace vostrel::fx {

class SheetPictures {
 public:
  explicit SheetPictures(assets::AssetManager& assets, std::size_t keptBytes = kKeptBytes)
      : assets_(assets), budget_(keptBytes) {}
  assets::AssetManager& assets() const { return assets_; }

  // Throws std::invalid_argument when the layout does not fit the atlas (a descriptor and an
  // atlas that were not made together).
  std::shared_ptr<const platform::ImageSheet> sheet(const std::string& name,
                                                    const platform::SheetLayout& layout);

  static constexpr std::size_t kKeptSheets = 8;
  // About one full effect atlas's frames at twice the content size, or a few smaller ones.
  static constexpr std::size_t kKeptBytes = std::size_t{6} * 1000 * 1000;
  std::size_t keptSheets() const { return kept_.size(); }
  // The pixels of the kept sheets' frame textures, four bytes each.
  std::size_t keptBytes() const { return bytes_; }

 private:
  struct Kept {
    std::string name;
    platform::SheetLayout layout;
    std::weak_ptr<const platform::Texture> atlas;
    std::shared_ptr<const platform::ImageSheet> sheet;
    std::size_t bytes = 0;
  };

  void drop(std::list<Kept>::iterator it);

  assets::AssetManager& assets_;
  std::size_t budget_;
  std::list<Kept> kept_;  // the most recently used first
  std::size_t bytes_ = 0;
};

}  // namespace vostrel::fx
