/*
 * Finds the picture for a class and an id and hands it out as an image, a sheet, a mask or a
 * paint. resolve() builds the path, load() searches the places for it, and a default picture may
 * stand in when that fails. Images, sheets and paints then get a painted placeholder if there is
 * still no texture, so a missing file does not stop a screen from being built; a mask gets none.
 * Failures are logged through a shared set of messages already reported.
 */
#include "assets/asset_manager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "util/patches_tags.hpp"
#include "platform/log.hpp"

namespace vostrel::assets {
namespace {

// What a placeholder says: the id, or the class for a fixed picture or a missing id.
std::string placeholderLabel(const AssetClasses& classes, AssetClass cls, const AssetId& id) {
  if (id.empty() || classes.idUse(cls) == IdUse::None) return std::string(assetClassName(cls));
  return id.text();
}

// The atlas a layout expects: its content size, or the frames' reach in texture pixels.
std::pair<double, double> atlasSize(const platform::SheetLayout& layout) {
  // Both sizes must be given, or the frames decide: one at x 64 that is 32 wide needs a width of
  // 96. Starting from 1 keeps the size above zero for a layout without frames.
  if (layout.sheetContentWidth > 0 && layout.sheetContentHeight > 0) {
    return {layout.sheetContentWidth, layout.sheetContentHeight};
  }
  int w = 1, h = 1;
  for (const platform::SheetFrame& f : layout.frames) {
    w = std::max(w, f.x + f.width);
    h = std::max(h, f.y + f.height);
  }
  return {w, h};
}

// Fills carry no size of their own: the picture stretches over the shape.
constexpr double kPaintPlaceholderSize = 64;

}  // namespace

bool localAssetSwitch(const DevSwitches& switches) {
  return switches.on("dev") && switches.on("devLocalAssets");
}

AssetManager::AssetManager(const platform::Folders& folders, PictureCache& pictures,
                           AssetOptions options)
    : folders_(folders),
      pictures_(pictures),
      options_(options),
      placeholders_(options.placeholderScale) {}

void AssetManager::warnOnce(const std::string& message) {
  // insert() reports whether the text was new, so a picture asked for again and again logs one
  // line.
  if (reported_.insert(message).second) platform::print("WARN", message);
}

bool AssetManager::load(const std::string& path, Order order, Resolution& into) {
  // Downloaded copies lie in one flat folder, so their name is the whole path flattened; the
  // package keeps the path as it is.
  std::array<AssetFile, 2> places{AssetFile{platform::Folder::Documents, flattenedName(path)},
                                  AssetFile{platform::Folder::Resource, path}};
  if (order == Order::PackagedFirst) std::swap(places[0], places[1]);
  // Writes to the resolution only when there is a texture, so a failed attempt leaves it untouched
  // for the next place or the default picture.
  auto take = [&into](std::shared_ptr<const platform::Texture> texture, AssetFile&& place) {
    if (!texture) return false;
    into.texture = std::move(texture);
    into.file = std::move(place);
    return true;
  };
  for (AssetFile& place : places) {
    // Only files that are there are decoded: a missing copy is the usual case, not worth a line.
    if (!folders_.exists(place.name, place.folder)) continue;
    const auto full = folders_.path(place.name, place.folder);
    // A file that exists but does not decode does not end the search: a broken downloaded copy
    // gives way to the packaged picture, or the other way round.
    if (full && take(pictures_.load(*full), std::move(place))) return true;
  }
  // The further roots take the same names as the package, refused the same way.
  if ((options_.packageRoots.empty() && options_.artRoot.empty()) ||
      !folders_.path(path, platform::Folder::Resource)) {
    return false;
  }
  const auto fromRoot = [&](const std::filesystem::path& root) {
    const std::filesystem::path full = root / path;
    // With an error code, a missing file or folder counts as not found instead of throwing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(full, missing)) return false;
    return take(pictures_.load(full), AssetFile{platform::Folder::Resource, path, root});
  };
  // The first package root that has the picture wins; the art root comes after all of them.
  for (const std::filesystem::path& root : options_.packageRoots) {
    if (fromRoot(root)) return true;
  }
  return !options_.artRoot.empty() && fromRoot(options_.artRoot);
}

std::shared_ptr<const platform::Texture> AssetManager::packageTexture(const std::string& path) {
  Resolution r;
  // A downloaded copy is still used when the package has no such file.
  if (load(path, Order::PackagedFirst, r)) return r.texture;
  warnOnce("No asset:" + path);
  return nullptr;
}

Resolution AssetManager::resolve(AssetClass cls, const AssetId& id, Order order,
                                 bool withDefaults) {
  Resolution r;
  const std::string className(assetClassName(cls));
  // Without an id even a class of one fixed file shows its default (or "assets/default.png").
  if (id.empty()) {
    // The tab-joined key is kept apart from the printed words, so each class is reported once.
    if (reported_.insert("no id for class\t" + className).second) {
      platform::print("WARN", "no id for class", className);
    }
    // This default counts as the picture asked for: it is tried even when withDefaults is false,
    // and fallback stays false. A class without one leaves the path empty and skips the first
    // load.
    r.path = std::string(classes_.defaultPicture(cls).value_or(""));
  } else {
    auto path = classes_.path(cls, id);
    // A refused id returns at once, without trying a default, and leaves the path empty.
    if (auto* error = std::get_if<AssetError>(&path)) {
      r.problem = error->message;
      warnOnce(r.problem);
      return r;
    }
    r.path = std::get<std::string>(std::move(path));
  }
  if (!r.path.empty() && load(r.path, order, r)) return r;

  if (withDefaults) {
    // One fallback is tried, not a chain: items go to "assets/_.png", logo to
    // "assets/default.png". If it is the path that has just failed, it is not searched again.
    const std::string fallback(classes_.defaultPicture(cls).value_or(kDefaultPicture));
    if (fallback != r.path && load(fallback, order, r)) {
      // The path still names the picture asked for, while file says which one was loaded.
      r.fallback = true;
      return r;
    }
  }
  r.problem = noAssetMessage(cls, id, r.path);
  warnOnce(r.problem);
  return r;
}

Resolution AssetManager::resolveImage(AssetClass cls, const AssetId& id) {
  return resolve(cls, id, imageOrder(), true);
}

Resolution AssetManager::resolveMask(AssetClass cls, const AssetId& id) {
  // Masks look in the package first whatever order images use.
  return resolve(cls, id, Order::PackagedFirst, true);
}

Resolution AssetManager::resolvePaint(AssetClass cls, const AssetId& id) {
  // No default here: a fill without its own picture gets the placeholder.
  return resolve(cls, id, imageOrder(), false);
}

platform::Image& AssetManager::newImage(platform::Group& parent, AssetClass cls, const AssetId& id,
                                        double width, double height,
                                        const std::source_location& where) {
  Resolution r = resolveImage(cls, id);
  std::shared_ptr<const platform::Texture> texture = std::move(r.texture);
  if (!texture) texture = placeholders_.paint(cls, placeholderLabel(classes_, cls, id), width, height);
  platform::Image& image = parent.add<platform::Image>(std::move(texture), width, height);
  // The tag carries the wanted path even when a default or a placeholder is shown.
  tagImage(image, r.path, true, where);
  return image;
}

platform::SheetResult AssetManager::newImageSheet(AssetClass cls, const AssetId& id,
                                                  const platform::SheetLayout& layout) {
  Resolution r = resolveImage(cls, id);
  if (!r.texture) {
    // The placeholder takes the size of the expected atlas, so the layout's frames fall inside it.
    const auto [w, h] = atlasSize(layout);
    r.texture = placeholders_.paint(cls, placeholderLabel(classes_, cls, id), w, h);
  }
  return platform::ImageSheet::make(std::move(r.texture), layout);
}

std::shared_ptr<const platform::Mask> AssetManager::newMask(AssetClass cls, const AssetId& id) {
  // The texture may be null here, as nothing is painted in its place.
  return platform::Mask::from(resolveMask(cls, id).texture);
}

platform::ImagePaint AssetManager::newPaint(AssetClass cls, const AssetId& id) {
  Resolution r = resolvePaint(cls, id);
  if (!r.texture) {
    r.texture = placeholders_.paint(cls, placeholderLabel(classes_, cls, id), kPaintPlaceholderSize,
                                    kPaintPlaceholderSize);
  }
  return platform::ImagePaint{std::move(r.texture)};
}

}  // namespace vostrel::assets
