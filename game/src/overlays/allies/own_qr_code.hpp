#pragma once
// The player's own QR code: the profile address drawn by the game itself (level M, no margin,
// 160 x 160) and kept as "myQR" + agent id + ".png" in the temporary folder, so a later
// opening shows the file at once. It stands in for the outside chart service, whose failure
// the screen logs the same way.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.hpp"

namespace vostrel::overlays {

inline constexpr int kOwnQrPixels = 160;
inline constexpr const char* kQrDownloadFailed = "Network error - download failed";

std::string ownQrFileName(std::int64_t agentId);

// The file of the agent's code, made from `address` when it is not there yet; nothing when it
// can be neither found nor made. A file already there is kept as it is.
std::optional<std::string> ownQrFile(const platform::Folders& folders, std::int64_t agentId,
                                     const std::string& address);

}  // namespace vostrel::overlays
