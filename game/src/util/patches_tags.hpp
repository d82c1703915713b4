#pragma once
// Creation tags: what each display object is and which line of the game made it, for the
// developer tools' performance meter, which prints the display tree with them.
//
// Objects made through make() and makeImage() are tagged; code that makes objects its own way
// (the asset loader, the text constructor) tags them with tagImage() and tagText(). A tag
// costs a short string per object, kept beside it until the object has gone.
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/image_files.hpp"
#include "platform/display/shapes.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text.hpp"
#include "platform/display/texture.hpp"
#include "platform/files.hpp"

namespace vostrel {

struct CreationTag {
  std::string texture;    // "[RECT:/ui/panel.cpp:40: makePanel]", "[TEXT]", ...
  std::string callPoint;  // texts only: the call point, which their texture tag leaves out
};

// A call point as tags write it: the file from the game's source folder on (the path up to it
// replaced by "/"), the line and the function's bare name: "/ui/panel.cpp:40: makePanel".
std::string callPoint(std::string_view file, unsigned line, std::string_view function);
std::string callPoint(const std::source_location& where);

// The object's tag while it lives; null for an untagged or removed object.
const CreationTag* creationTag(const platform::DisplayObject& object);
void setCreationTag(const platform::DisplayObject& object, CreationTag tag);

void tagText(const platform::Text& text, const std::source_location& where);
// "[IMAGE:" or, for an image made at a given size, "[IMAGERECT:", the file, the call point.
void tagImage(const platform::Image& image, std::string_view file, bool sized,
              const std::source_location& where);

// The group a new object goes into, and the line that asks for it (taken where the caller
// names the group, so make() and makeImage() tag their caller, not themselves).
struct MadeAt {
  MadeAt(platform::Group& into,  // NOLINT: implicit, so callers just name the group
         const std::source_location& at = std::source_location::current())
      : parent(into), where(at) {}
  platform::Group& parent;
  std::source_location where;
};

namespace detail {

// The kinds make() tags, as their tags name them; empty for any other type.
template <class T>
inline constexpr std::string_view kTagKind{};
template <>
inline constexpr std::string_view kTagKind<platform::Rect> = "RECT";
template <>
inline constexpr std::string_view kTagKind<platform::Circle> = "CIRCLE";
template <>
inline constexpr std::string_view kTagKind<platform::Line> = "LINE";
template <>
inline constexpr std::string_view kTagKind<platform::Sprite> = "SPRITE";
template <>
inline constexpr std::string_view kTagKind<platform::Group> = "GROUP";
template <>
inline constexpr std::string_view kTagKind<platform::Container> = "CONTAINER";

void tagKind(const platform::DisplayObject& object, std::string_view kind,
             const std::source_location& where);

}  // namespace detail

// parent.add<T>(args...), tagged. For rectangles, circles, lines, sprites, groups, containers
// and texts; images come from makeImage.
template <class T, class... Args>
T& make(MadeAt at, Args&&... args) {
  static_assert(std::is_same_v<T, platform::Text> || !detail::kTagKind<T>.empty(),
                "make() tags rectangles, circles, lines, sprites, groups, containers and texts");
  T& object = at.parent.add<T>(std::forward<Args>(args)...);
  if constexpr (std::is_same_v<T, platform::Text>) {
    tagText(object, at.where);
  } else {
    detail::tagKind(object, detail::kTagKind<T>, at.where);
  }
  return object;
}

// platform::newImage, tagged; a file that cannot be shown logs "WARN" "image not found" and
// gives no object.
platform::Image* makeImage(MadeAt at, platform::TextureCache& textures,
                           const platform::Folders& folders, std::string_view file,
                           platform::Folder folder,
                           std::optional<platform::ImageSize> size = std::nullopt);

}  // namespace vostrel
