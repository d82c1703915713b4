/*
 * Remembers, for each tagged display object, a short text saying what it is and which line made
 * it. The tagging functions build that text from callPoint and store it through setCreationTag in
 * one table shared by the whole program; creationTag reads it back. The table takes no lock, so
 * calls from several threads would need ordering from outside.
 */
#include "util/patches_tags.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/lifetime.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

constexpr std::string_view kSourceFolder = "/game/src/";

// Keyed by address, with a watch, because an address is reused once its object is freed: an
// entry whose object has gone is stale and ignored, and swept out as the table grows.
struct Entry {
  platform::Watch alive;
  CreationTag tag;
};

class TagTable {
 public:
  // The pointer leads into the map's node. It survives growth of the table and sweeps while the
  // object lives, since a sweep erases dead entries only; tagging the object again changes the
  // text behind it.
  const CreationTag* find(const platform::DisplayObject& object) const {
    const auto it = entries_.find(&object);
    return it != entries_.end() && it->second.alive.alive() ? &it->second.tag : nullptr;
  }

  void set(const platform::DisplayObject& object, CreationTag tag) {
    if (entries_.size() >= sweepAt_) sweep();
    // Replaces the watch together with the tag, so a new object at a reused address does not
    // inherit the dead one's watch and look untagged.
    entries_.insert_or_assign(&object, Entry{object.lifetime().watch(), std::move(tag)});
  }

 private:
  // Amortised: the table is swept when it has doubled since the last sweep.
  void sweep() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.alive.alive(); });
    // With 200 survivors the next sweep comes at 400 entries; with 50 it stays at 256. Without the
    // floor, a table swept empty would get a threshold of 0 and sweep on each insertion.
    sweepAt_ = std::max<std::size_t>(kMinSweep, 2 * entries_.size());
  }

  static constexpr std::size_t kMinSweep = 256;
  std::unordered_map<const platform::DisplayObject*, Entry> entries_;
  std::size_t sweepAt_ = kMinSweep;
};

// Built on first use, so tagging works even while other static objects are still being
// initialised.
TagTable& table() {
  static TagTable tags;
  return tags;
}

// "void vostrel::ui::Panel::make(platform::Group&)" gives "make"; a lambda's enclosing
// function is named, since its own name comes after the first parenthesis.
std::string_view bareName(std::string_view function) {
  // The parameters go first, as their types may hold "::" too. Both later cuts are needed:
  // "std::string makeRow(int)" becomes "std::string makeRow", then "string makeRow", then
  // "makeRow".
  std::string_view name = function.substr(0, function.find('('));
  if (const auto colons = name.rfind("::"); colons != std::string_view::npos) {
    name.remove_prefix(colons + 2);
  }
  if (const auto space = name.rfind(' '); space != std::string_view::npos) {
    name.remove_prefix(space + 1);
  }
  return name;
}

}  // namespace

std::string callPoint(std::string_view file, unsigned line, std::string_view function) {
  // The last match counts: "/home/dev/game/src/ui/a.cpp" gives "/ui/a.cpp". A path without the
  // folder is kept whole.
  if (const auto folder = file.rfind(kSourceFolder); folder != std::string_view::npos) {
    file.remove_prefix(folder + kSourceFolder.size() - 1);  // keeps the "/"
  }
  std::string point(file);
  point.append(":").append(std::to_string(line));
  const std::string_view name = bareName(function);
  // An empty name, as for a location outside any function, leaves the text ending at the line
  // number.
  if (!name.empty()) point.append(": ").append(name);
  return point;
}

std::string callPoint(const std::source_location& where) {
  return callPoint(where.file_name(), where.line(), where.function_name());
}

const CreationTag* creationTag(const platform::DisplayObject& object) {
  return table().find(object);
}

void setCreationTag(const platform::DisplayObject& object, CreationTag tag) {
  table().set(object, std::move(tag));
}

void tagText(const platform::Text& text, const std::source_location& where) {
  setCreationTag(text, CreationTag{"[TEXT]", callPoint(where)});
}

void tagImage(const platform::Image& image, std::string_view file, bool sized,
              const std::source_location& where) {
  // Gives for example "[IMAGERECT:bg.png /ui/panel.cpp:40: makePanel]". The tag's separate
  // callPoint stays empty because the text already holds it.
  std::string texture(sized ? "[IMAGERECT:" : "[IMAGE:");
  texture.append(file).append(" ").append(callPoint(where)).append("]");
  setCreationTag(image, CreationTag{std::move(texture), {}});
}

namespace detail {

void tagKind(const platform::DisplayObject& object, std::string_view kind,
             const std::source_location& where) {
  std::string texture("[");
  texture.append(kind).append(":").append(callPoint(where)).append("]");
  setCreationTag(object, CreationTag{std::move(texture), {}});
}

}  // namespace detail

platform::Image* makeImage(MadeAt at, platform::TextureCache& textures,
                           const platform::Folders& folders, std::string_view file,
                           platform::Folder folder, std::optional<platform::ImageSize> size) {
  platform::Image* image = platform::newImage(at.parent, textures, folders, file, folder, size);
  // Tested before tagging, which needs a real object; callers must expect null as well.
  if (!image) {
    platform::print("WARN", "image not found", file);
    return nullptr;
  }
  tagImage(*image, file, size.has_value(), at.where);
  return image;
}

}  // namespace vostrel
