#pragma once
// "/assets/<path>": the image files the image lists name, from the data folder's "assets"
// folder. Only plain relative paths inside it are answered; anything else is 404.
#include <filesystem>
#include <string_view>

#include "server/http_exchange.hpp"

namespace vostrel::server {

inline constexpr std::string_view kAssetsPrefix = "/assets/";
inline constexpr std::string_view kAssetsFolder = "assets";

HttpOut assetFile(const std::filesystem::path& dataFolder, std::string_view requestPath);

}  // namespace vostrel::server
