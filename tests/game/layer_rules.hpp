#pragma once
// The include rule of game/src: its folders stand in one order, and a file includes only its own
// folder and folders before it. The battle's rules see nothing of the display. Every include is
// written from game/src ("ui/ui.hpp") or names the platform ("platform/json.hpp") or the
// protocol ("protocol/wire.hpp").
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vostrel::testing {

inline constexpr std::array<std::string_view, 15> kLayerOrder{
    "util", "core",  "data",   "services", "assets", "text",  "ui",  "fx",
    "nav",  "model", "battle", "scenes",   "overlays", "dev", "app"};

struct LayerViolation {
  std::string file;  // relative to the root
  int line = 0;
  std::string include;
  std::string why;
};

// Every include under `root` (a game/src tree) that breaks the rule. The platform and the
// protocol stand below every folder.
std::vector<LayerViolation> layerViolations(const std::filesystem::path& root);

// Every include under `root` (the protocol library) that names anything but the protocol
// itself or the platform: the server links it without the game.
std::vector<LayerViolation> protocolViolations(const std::filesystem::path& root);

std::string describe(const LayerViolation& violation);

}  // namespace vostrel::testing
