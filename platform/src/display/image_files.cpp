/*
 * Loads an image file and adds it to a group, at its pixel size unless a size is given. On failure
 * it returns null and leaves the group unchanged.
 */
#include "platform/display/image_files.hpp"

#include "platform/log.hpp"

namespace platform {

Image* newImage(Group& parent, TextureCache& textures, const Folders& folders, std::string_view name,
                Folder folder, std::optional<ImageSize> size) {
  const auto file = folders.path(name, folder);
  if (!file) {
    print("WARN", "image not found", name);  // an unsafe name is never opened
    return nullptr;
  }
  auto texture = textures.load(*file);
  if (!texture) return nullptr;
  if (size) return &parent.add<Image>(std::move(texture), size->width, size->height);
  return &parent.add<Image>(std::move(texture));
}

}  // namespace platform
