#pragma once
// QR codes drawn by the game itself (libqrencode): a symbol's modules, and a texture of it with
// black modules on white.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/display/texture.hpp"

namespace platform::device {

enum class QrLevel { L, M, Q, H };  // error correction: about 7, 15, 25 and 30 % of the symbol

struct QrSymbol {
  int size = 0;             // modules per side
  std::vector<bool> dark;   // size * size, row after row
  bool at(int x, int y) const { return dark[static_cast<std::size_t>(y * size + x)]; }
};

// The smallest symbol that holds the bytes (in byte mode, so any text round-trips). Nothing for
// empty input or more than a symbol can hold.
std::optional<QrSymbol> encodeQr(std::string_view bytes, QrLevel level = QrLevel::M);

struct QrImageOptions {
  QrLevel level = QrLevel::M;
  int quietZone = 4;    // white modules around the symbol; scanners want 4, a page may want 0
  int modulePixels = 4; // texels per module side
};

// A square texture of (size + 2 * quietZone) * modulePixels texels; nothing when the text does
// not encode or the options are not positive.
std::shared_ptr<Texture> qrTexture(std::string_view bytes, const QrImageOptions& options = {});

}  // namespace platform::device
