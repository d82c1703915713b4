#pragma once
// The asset loader: every picture the game shows is named by an asset class and an id. A
// picture is looked for as the copy the image download stored in the documents folder (under
// its flattened name), then as the file in the package (the resource folder); when neither
// loads, as the class's default picture the same two ways, or "assets/default.png" for a class
// without one. With the local-asset switch on, the packaged file is tried before the download.
//
// Further package roots (the build's generated effect atlases, then its stand-in art) are tried
// after both of those places, before the default: they stand in only where neither a download
// nor the package has the file.
//
// When nothing loads, images, sheets and fills get a placeholder (see placeholder.hpp), masks
// none, and the log one WARN "No asset:<class>:<id>@<path>" per missing picture, so a screen
// always builds. The resolve* calls tell which file a picture came from, or that none did,
// without making a display object.
//
// The loader borrows the folders and the picture cache its pictures are decoded through, which
// lets go of what nothing shows (see picture_cache.hpp). It keeps nothing it returns.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <vector>

#include "assets/asset_class.hpp"
#include "assets/asset_id.hpp"
#include "assets/generated_art.hpp"
#include "assets/picture_cache.hpp"
#include "assets/placeholder.hpp"
#include "core/dev_switches.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_sheet.hpp"
#include "platform/display/mask.hpp"
#include "platform/display/paint.hpp"
#include "platform/display/texture.hpp"
#include "platform/files.hpp"

namespace vostrel::assets {

// A file by its name inside a folder: "items+000005.png" in documents, or
// "assets/items/000005.png" in the resource folder. A package path found below a further
// package root names that root; the folder is then the resource folder.
struct AssetFile {
  platform::Folder folder;
  std::string name;
  std::filesystem::path root{};
  bool operator==(const AssetFile&) const = default;
};

struct Resolution {
  // The package path of the id ("" when the id was refused); with no id, the class default.
  std::string path;
  // The file that loaded; nothing when none did.
  std::optional<AssetFile> file;
  // Whether that file is the class default or "assets/default.png" rather than the id's own.
  bool fallback = false;
  // Why nothing loaded ("No asset:..."); empty when a file loaded.
  std::string problem;
  std::shared_ptr<const platform::Texture> texture;

  bool found() const { return file.has_value(); }
};

struct AssetOptions {
  // The local-asset switch (localAssetSwitch): packaged files win over downloaded copies.
  bool preferPackaged = false;
  // Texture pixels per content unit of placeholders: the canvas's scale.
  int placeholderScale = 1;
  // Folders laid out like the package (holding "assets/..."), tried in this order after the
  // downloaded copy and the packaged file: the effect atlases generated at build time.
  std::vector<std::filesystem::path> packageRoots{};
  // The generated stand-in art (units, icons, masks, panels), tried after the package roots;
  // empty for none.
  std::filesystem::path artRoot = generatedArtRoot();
};

// On when the build info's switches have both dev and devLocalAssets (a release record is
// never asked for devLocalAssets).
bool localAssetSwitch(const DevSwitches& switches);

class AssetManager {
 public:
  AssetManager(const platform::Folders& folders, PictureCache& pictures,
               AssetOptions options = {});

  // An image shown at width x height content units, on top of `parent`. A negative width or
  // height mirrors it, as for any image. Tagged with the caller's line for the performance
  // meter.
  platform::Image& newImage(platform::Group& parent, AssetClass cls, const AssetId& id,
                            double width, double height,
                            const std::source_location& where = std::source_location::current());
  // The same operation under the names the screens use for sized and short-lived pictures.
  platform::Image& newImageRect(
      platform::Group& parent, AssetClass cls, const AssetId& id, double width, double height,
      const std::source_location& where = std::source_location::current()) {
    return newImage(parent, cls, id, width, height, where);
  }
  platform::Image& newTempImage(
      platform::Group& parent, AssetClass cls, const AssetId& id, double width, double height,
      const std::source_location& where = std::source_location::current()) {
    return newImage(parent, cls, id, width, height, where);
  }

  // An image sheet of the picture cut by `layout` (an effect descriptor's sheet table). A
  // missing atlas gives a placeholder atlas of the layout's size; an error only for a layout
  // that does not fit its atlas.
  platform::SheetResult newImageSheet(AssetClass cls, const AssetId& id,
                                      const platform::SheetLayout& layout);

  // A mask made from the picture; the packaged file comes first in every build. Nothing (the
  // object then shows unmasked) when no picture loads.
  std::shared_ptr<const platform::Mask> newMask(AssetClass cls, const AssetId& id);

  // An image fill for a shape. No default: when neither file loads, a placeholder fills it.
  platform::ImagePaint newPaint(AssetClass cls, const AssetId& id);

  // A picture named by its package path ("assets/fx/beam.png") rather than by class, for the
  // few effects that read one directly. Null when no copy loads.
  std::shared_ptr<const platform::Texture> packageTexture(const std::string& path);

  // Effect pictures come from the low-definition folder from now on. Calling it again does
  // nothing more.
  void useLowHD() { classes_.useLowHD(); }

  Resolution resolveImage(AssetClass cls, const AssetId& id);
  Resolution resolveMask(AssetClass cls, const AssetId& id);
  Resolution resolvePaint(AssetClass cls, const AssetId& id);

  const AssetClasses& classes() const { return classes_; }

 private:
  enum class Order { DownloadedFirst, PackagedFirst };

  Resolution resolve(AssetClass cls, const AssetId& id, Order order, bool withDefaults);
  bool load(const std::string& path, Order order, Resolution& into);
  Order imageOrder() const {
    return options_.preferPackaged ? Order::PackagedFirst : Order::DownloadedFirst;
  }
  void warnOnce(const std::string& message);

  const platform::Folders& folders_;
  PictureCache& pictures_;
  AssetOptions options_;
  AssetClasses classes_;
  PlaceholderPainter placeholders_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace vostrel::assets
