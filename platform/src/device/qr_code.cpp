/*
 * Encodes bytes as a QR symbol with libqrencode and paints the symbol into a texture. encodeQr
 * gives one flag per module, and qrTexture enlarges each module to a square of pixels and
 * surrounds the symbol with a light margin. Failure is an empty optional in the first and a null
 * pointer in the second.
 */
#include "platform/device/qr_code.hpp"

#include <qrencode.h>

#include <cstdint>

#include "c_ptr.hpp"

namespace platform::device {
namespace {

QRecLevel toLibrary(QrLevel level) {
  switch (level) {
    case QrLevel::L: return QR_ECLEVEL_L;
    case QrLevel::M: return QR_ECLEVEL_M;
    case QrLevel::Q: return QR_ECLEVEL_Q;
    case QrLevel::H: return QR_ECLEVEL_H;
  }
  return QR_ECLEVEL_M;
}

}  // namespace

std::optional<QrSymbol> encodeQr(std::string_view bytes, QrLevel level) {
  if (bytes.empty()) return std::nullopt;  // too much for any symbol also ends in nothing
  // Version 0 lets the library pick the smallest symbol that holds the bytes; CPtr frees the
  // result on each way out.
  const CPtr<QRcode, QRcode_free> code(
      QRcode_encodeData(static_cast<int>(bytes.size()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), 0, toLibrary(level)));
  if (!code) return std::nullopt;
  QrSymbol symbol;
  symbol.size = code->width;
  const auto n = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
  symbol.dark.resize(n);
  // Bit 0 of each byte tells whether the module is dark; the other bits say what it is for.
  for (std::size_t i = 0; i < n; ++i) symbol.dark[i] = (code->data[i] & 1) != 0;
  return symbol;
}

std::shared_ptr<Texture> qrTexture(std::string_view bytes, const QrImageOptions& options) {
  if (options.quietZone < 0 || options.modulePixels <= 0) return nullptr;
  const auto symbol = encodeQr(bytes, options.level);
  if (!symbol) return nullptr;
  // A symbol of 21 modules with a quiet zone of 4 is 29 modules wide; at 8 pixels each the side is
  // 232.
  const int modules = symbol->size + 2 * options.quietZone;
  const int side = modules * options.modulePixels;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int py = 0; py < side; ++py) {
    // Module coordinates count from the symbol's corner, so margin pixels fall outside 0 to size -
    // 1: with those numbers pixel 0 gives -4 and pixel 32 gives 0. The `inside` test then keeps
    // at() from being asked about them.
    const int my = py / options.modulePixels - options.quietZone;
    for (int px = 0; px < side; ++px) {
      const int mx = px / options.modulePixels - options.quietZone;
      const bool inside = mx >= 0 && my >= 0 && mx < symbol->size && my < symbol->size;
      pixels[static_cast<std::size_t>(py * side + px)] =
          inside && symbol->at(mx, my) ? 0xff000000u : 0xffffffffu;
    }
  }
  return Texture::fromPixels(side, side, pixels.data());
}

}  // namespace platform::device
