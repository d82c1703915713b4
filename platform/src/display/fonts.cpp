/*
 * Registers the app's font files with fontconfig, turns font names into family names, and owns the
 * pango context that texts are laid out with. All state sits in one process-wide Registry.
 * registerFile adds to its tables, empties the cache of resolved names, drops the context and
 * raises the generation; fontContext builds a new context on the next call. resolve tries an
 * installed family, then a registered file's name, then the default family.
 */
#include "platform/display/fonts.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <unordered_map>
#include <unordered_set>

#include "c_ptr.hpp"
#include "display/font_context.hpp"
#include "platform/log.hpp"

namespace platform {
namespace {

struct Registry {
  Registry() {
    // A rescan would rebuild fontconfig's configuration without the app's fonts.
    FcConfigSetRescanInterval(nullptr, 0);
  }
  std::unordered_map<std::string, std::string> files;         // absolute path -> family
  std::unordered_map<std::string, std::string> fileFamilies;  // file name and stem -> family
  // Requested name to family, fallbacks included; emptied by each new registration.
  std::unordered_map<std::string, std::string> resolved;
  // Survives registrations, so an unknown name is logged once per process.
  std::unordered_set<std::string> warned;
  GObjectPtr<PangoFontMap> fontMap;
  GObjectPtr<PangoContext> context;
  unsigned generation = 0;
};

// Built on first use, so the rescan interval is set before any function here that goes through the
// registry touches fontconfig.
Registry& registry() {
  static Registry r;
  return r;
}

const FcChar8* fcString(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

bool familyInstalled(const std::string& family) {
  // Lists the fonts of the current configuration whose family matches; a single hit is enough.
  CPtr<FcPattern, FcPatternDestroy> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, fcString(family.c_str()));
  CPtr<FcObjectSet, FcObjectSetDestroy> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
  CPtr<FcFontSet, FcFontSetDestroy> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  return fonts && fonts->nfont > 0;
}

// The family of an application font loaded from `file`; fontconfig keeps the absolute path.
std::optional<std::string> applicationFamily(const std::filesystem::path& file) {
  FcFontSet* app = FcConfigGetFonts(nullptr, FcSetApplication);
  if (!app) return std::nullopt;
  std::optional<std::string> byName;
  for (int i = 0; i < app->nfont; ++i) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(app->fonts[i], FC_FILE, 0, &path) != FcResultMatch ||
        FcPatternGetString(app->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) {
      continue;
    }
    const std::filesystem::path stored(reinterpret_cast<const char*>(path));
    // The strings belong to the pattern, so the family is copied out.
    if (stored == file) return std::string(reinterpret_cast<const char*>(family));
    // Second choice, in case fontconfig spells the path differently: the first font with the same
    // file name. An exact path later in the list still wins.
    if (!byName && stored.filename() == file.filename()) {
      byName = std::string(reinterpret_cast<const char*>(family));
    }
  }
  return byName;
}

}  // namespace

// The pointer is borrowed. registerFile gives up the registry's reference, so fetch it again after
// a registration rather than keep it.
PangoContext* fontContext() {
  Registry& r = registry();
  if (!r.context) {
    r.fontMap.reset(pango_cairo_font_map_new());
    r.context.reset(pango_font_map_create_context(r.fontMap.get()));
    PangoContext* context = r.context.get();
    pango_cairo_context_set_resolution(context, 72);
    CPtr<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_round_glyph_positions(context, FALSE);
  }
  return r.context.get();
}

unsigned fontGeneration() { return registry().generation; }

std::optional<std::string> Fonts::registerFile(const std::filesystem::path& file) {
  Registry& r = registry();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error).lexically_normal();
  // The normalised absolute path is the key, so "a/../f.ttf" and "f.ttf" count as one file and a
  // repeat leaves the context and generation alone.
  if (auto known = r.files.find(absolute.string()); !error && known != r.files.end()) {
    return known->second;
  }
  if (error || !FcConfigAppFontAddFile(nullptr, fcString(absolute.c_str()))) {
    print("WARN", "cannot register font", file.string());
    return std::nullopt;
  }
  std::optional<std::string> family = applicationFamily(absolute);
  if (!family) {
    print("WARN", "cannot register font", file.string());
    return std::nullopt;
  }
  r.files[absolute.string()] = *family;
  // Both "Title.ttf" and "Title" lead to the family; a later file of the same name in another
  // folder replaces the entry.
  r.fileFamilies[absolute.filename().string()] = *family;
  r.fileFamilies[absolute.stem().string()] = *family;
  // A name that fell back to the default family earlier may match the new font.
  r.resolved.clear();
  // pango lists fontconfig's fonts once per font map; a new map sees the new file.
  r.context.reset();
  r.fontMap.reset();
  ++r.generation;
  return family;
}

std::string Fonts::resolve(std::string_view fontName) {
  if (fontName.empty()) return std::string(kTextFamily);
  Registry& r = registry();
  std::string name(fontName);
  if (auto it = r.resolved.find(name); it != r.resolved.end()) return it->second;

  std::string family;
  if (familyInstalled(name)) {
    // Checked before file names, so an installed family wins over a registered file with the same
    // stem.
    family = name;
  } else if (auto file = r.fileFamilies.find(std::filesystem::path(name).filename().string());
             file != r.fileFamilies.end()) {
    family = file->second;
  } else {
    family = kTextFamily;
    if (r.warned.insert(name).second) print("WARN", "unknown font", name, "using", kTextFamily);
  }
  r.resolved.emplace(std::move(name), family);
  return family;
}

}  // namespace platform
