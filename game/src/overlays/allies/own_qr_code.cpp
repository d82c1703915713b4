/*
 * Draws a profile address as a QR code and keeps it as a PNG that later calls can reuse. ownQrFile
 * looks in the temporary folder first; only when the file is missing does writeCode render the
 * pixels made by squareCode and save them. A failure along the way comes back as an empty
 * optional.
 */
#include "overlays/allies/own_qr_code.hpp"

#include <cstddef>
#include <vector>

#include "platform/device/qr_code.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/renderer.hpp"

namespace vostrel::overlays {
namespace {

constexpr std::uint32_t kDark = 0xFF000000;
constexpr std::uint32_t kLight = 0xFFFFFFFF;
constexpr int kOneThread = 1;

// The symbol, a texel a module, stretched to the square without smoothing: each pixel takes
// the module it falls in.
std::shared_ptr<platform::Texture> squareCode(const std::string& address) {
  const auto modules = platform::device::qrTexture(
      address, {.level = platform::device::QrLevel::M, .quietZone = 0, .modulePixels = 1});
  if (!modules) return nullptr;
  const int side = modules->pixelWidth();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kOwnQrPixels * kOwnQrPixels));
  for (int y = 0; y < kOwnQrPixels; ++y) {
    for (int x = 0; x < kOwnQrPixels; ++x) {
      // Integer division picks the module. With 25 modules a side, pixels 0 to 6 take module 0 and
      // pixel 7 takes module 1 (175 / 160), while pixel 159 takes module 24, so the index stays
      // below side.
      const bool dark = modules->pixel(x * side / kOwnQrPixels, y * side / kOwnQrPixels) ==
                        platform::Color::black();
      pixels[static_cast<std::size_t>(y * kOwnQrPixels + x)] = dark ? kDark : kLight;
    }
  }
  return platform::Texture::fromPixels(kOwnQrPixels, kOwnQrPixels, pixels.data());
}

bool writeCode(const std::string& address, const std::filesystem::path& file) {
  const std::shared_ptr<platform::Texture> code = squareCode(address);
  if (!code) return false;
  platform::Stage stage;
  auto& picture = stage.add<platform::Image>(code, kOwnQrPixels, kOwnQrPixels);
  // The picture is placed by its centre, so 80, 80 makes it cover the canvas from edge to edge.
  picture.x = kOwnQrPixels / 2.0;
  picture.y = kOwnQrPixels / 2.0;
  platform::Canvas canvas(kOwnQrPixels, kOwnQrPixels, 1);
  platform::Renderer(kOneThread).render(stage, canvas, platform::Color::white());
  return canvas.writePng(file);
}

}  // namespace

std::string ownQrFileName(std::int64_t agentId) {
  return "myQR" + std::to_string(agentId) + ".png";
}

std::optional<std::string> ownQrFile(const platform::Folders& folders, std::int64_t agentId,
                                     const std::string& address) {
  const std::string name = ownQrFileName(agentId);
  const std::optional<std::filesystem::path> file = folders.path(name, platform::Folder::Temporary);
  if (!file) return std::nullopt;
  // An existing file is returned before the folder is prepared or anything is drawn.
  if (folders.exists(name, platform::Folder::Temporary)) return file->string();
  if (!folders.ensure(platform::Folder::Temporary) || !writeCode(address, *file)) return std::nullopt;
  return file->string();
}

}  // namespace vostrel::overlays
