// Asset ids and server-named image paths, which come from server data and become file names.
//
// The first byte picks the asset class; the second whether the id is the next eight bytes as
// a number or the rest as a name (bit 0) and the low-definition effects (bit 1). The same
// rest is also taken as an image path from the asset-update list.
//
// A package path stays in its class's folder; a downloaded copy's name stays in the documents
// folder and names one package path only; a path the download accepts is stored in the
// documents folder under a name that gives the path back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <variant>

#include "assets/asset_class.hpp"
#include "assets/asset_id.hpp"
#include "assets/image_download.hpp"
#include "core/flattened_name.hpp"
#include "core/info.hpp"
#include "fuzz_support.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"

namespace {

namespace assets = vostrel::assets;
using vostrel::fuzz::check;
using vostrel::fuzz::staysIn;

constexpr std::uint8_t kNumberIdBit = 1;
constexpr std::uint8_t kLowHDBit = 2;
constexpr std::string_view kPackageFolder = "assets/";
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

const platform::Folders& folders() {
  // Paths are only formed, never opened.
  static const platform::Folders folders = platform::Folders::underRoot(
      "/nonexistent/vostrel-fuzz", "/nonexistent/vostrel-fuzz/resource");
  return folders;
}

// Back from a stored name to the package path it stands for.
std::string unflattened(std::string name) {
  std::replace(name.begin(), name.end(), vostrel::kFlattenedSeparator, '/');
  return std::string(kPackageFolder) + name;
}

// The folder a class's pictures live in: its template up to the last "/" before the id.
std::string classFolder(std::string_view pathTemplate) {
  const std::size_t id = std::min(pathTemplate.find('%'), pathTemplate.size());
  return std::string(pathTemplate.substr(0, pathTemplate.rfind('/', id)));
}

void checkStoredName(const std::string& name, const std::string& packagePath) {
  check(name.find('/') == std::string::npos, "a stored name is one file name");
  check(unflattened(name) == packagePath, "a stored name stands for one package path");
  const auto file = folders().path(name, platform::Folder::Documents);
  if (file) {
    check(staysIn(*file, folders().base(platform::Folder::Documents)),
          "a stored copy stays in the documents folder");
  }
}

void checkPackagePath(const assets::AssetClasses& classes, assets::AssetClass cls,
                      const assets::AssetId& id) {
  const auto path = classes.path(cls, id);
  if (const auto* error = std::get_if<assets::AssetError>(&path)) {
    check(error->message.starts_with("No asset:"), "a refused id says so");
    return;
  }
  const std::string& packagePath = std::get<std::string>(path);
  const std::string_view pathTemplate = classes.pathTemplate(cls);
  check(packagePath.starts_with(kPackageFolder), "a package path is in the package");
  check(std::count(packagePath.begin(), packagePath.end(), '/') ==
            std::count(pathTemplate.begin(), pathTemplate.end(), '/'),
        "an id adds no folder");
  const auto resource = folders().base(platform::Folder::Resource);
  check(staysIn(resource / packagePath, resource / classFolder(pathTemplate)),
        "a package path stays in its class's folder");
  checkStoredName(vostrel::flattenedName(packagePath), packagePath);
}

void checkImagePath(std::string_view path) {
  if (vostrel::refusedImagePath(path)) return;
  const std::string packagePath = std::string(kPackageFolder) + std::string(path);
  checkStoredName(vostrel::storedImageName(path), packagePath);
  const vostrel::AssetServer server{.ssl = true, .host = "assets.test", .port = "", .path = "/img"};
  check(vostrel::imageUrl(server, path).starts_with(server.url("")),
        "an image is asked of the asset server");
}

void checkId(const assets::AssetId& id) {
  const auto number = id.number();
  if (number) check(std::isfinite(*number), "an id's number is finite");
  if (id.isNumber() && number && std::abs(*number) < kExactIntegers) {
    check(assets::AssetId(id.text()).number() == number, "a number id's text reads back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t first = input.byte();
  const std::uint8_t options = input.byte();
  const auto cls = static_cast<assets::AssetClass>(first % assets::kAssetClassCount);
  const bool numberId = options & kNumberIdBit;

  assets::AssetClasses classes;
  if (options & kLowHDBit) classes.useLowHD();

  vostrel::fuzz::Input forNumber = input;
  long long n = 0;
  unsigned char bytes[sizeof n] = {};
  for (unsigned char& b : bytes) b = forNumber.byte();
  std::memcpy(&n, bytes, sizeof n);
  const std::string_view text = input.rest();

  const assets::AssetId id = numberId ? assets::AssetId(n) : assets::AssetId(text);
  checkId(id);
  checkPackagePath(classes, cls, id);
  checkPackagePath(classes, cls, assets::AssetId());
  checkImagePath(text);
  return 0;
}
