#pragma once
// Where the build puts the stand-in art (tools/artgen): a folder laid out like the package,
// holding "assets/...". Empty in builds without the generator.
#include <filesystem>

namespace vostrel::assets {

std::filesystem::path generatedArtRoot();

}  // namespace vostrel::assets
