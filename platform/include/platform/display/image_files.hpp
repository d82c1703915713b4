#pragma once
// Images made from a file in one of the folders: no object at all when the file is missing or
// cannot be decoded (the texture cache has logged it), so callers test the pointer.
#include <optional>
#include <string_view>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/texture.hpp"
#include "platform/files.hpp"

namespace platform {

struct ImageSize {
  double width, height;
};

// On top of `parent`, at the texture's pixel size or at `size`.
Image* newImage(Group& parent, TextureCache& textures, const Folders& folders, std::string_view name,
                Folder folder, std::optional<ImageSize> size = std::nullopt);

}  // namespace platform
