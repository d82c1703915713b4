// fontgen: renders a bitmap font (an atlas PNG and its BMFont text descriptor) from system
// fonts through pango and cairo, white glyphs on a clear ground so that texts can tint them.
//
//   fontgen --name NAME --family "FAMILY[, FALLBACK]" --size PIXELS --out DIR [--chars 32-126]
//
// writes DIR/NAME.fnt and DIR/NAME.png. Glyphs a family lacks come from the next one listed.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "atlas.hpp"

namespace {

constexpr int kSheetWidth = 512;
constexpr int kGap = 2;  // keeps bilinear sampling of one glyph off its neighbours

struct Args {
  std::string name, family, out;
  int size = 0;
  int firstCode = 32, lastCode = 126;
};

// Splits at the first dash, so "32-126" gives 32 and 126, while "-5" has an empty first half that
// stoi throws on. The outputs may already be changed when this returns false.
bool parseRange(const std::string& text, int& first, int& last) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) return false;
  try {
    first = std::stoi(text.substr(0, dash));
    last = std::stoi(text.substr(dash + 1));
  } catch (const std::exception&) {
    return false;
  }
  return first > 0 && first <= last && last < 0x110000;
}

bool parseArgs(int argc, char** argv, Args& args) {
  std::map<std::string, std::string> values;
  // Arguments are taken as pairs: a repeated option keeps its last value, and an unknown name is
  // ignored.
  for (int i = 1; i + 1 < argc; i += 2) values[argv[i]] = argv[i + 1];
  // argc counts the program name too, so complete pairs make it odd; an even count means some
  // option has no value.
  if (argc % 2 == 0) return false;
  args.name = values["--name"];
  args.family = values["--family"];
  args.out = values["--out"];
  try {
    // A missing --size arrives here as an empty string, which stoi rejects just as it does a word.
    args.size = std::stoi(values["--size"]);
  } catch (const std::exception&) {
    return false;
  }
  // Asks with count, since an absent --chars has to keep the defaults instead of being parsed as
  // empty text.
  if (values.count("--chars") && !parseRange(values["--chars"], args.firstCode, args.lastCode)) {
    return false;
  }
  return !args.name.empty() && !args.family.empty() && !args.out.empty() && args.size > 0;
}

// Picks one to four bytes by the size of the code and spreads its bits, six to each trailing byte.
// 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
std::string utf8(int code) {
  std::string s;
  const auto c = static_cast<std::uint32_t>(code);
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Carries the library's free function as a template argument, so each handle type below releases
// its object without storing a function pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontDesc =
    std::unique_ptr<PangoFontDescription, Deleter<PangoFontDescription, pango_font_description_free>>;

// g_object_unref takes an untyped pointer, so this wrapper gives it the signature Deleter expects.
void unrefLayout(PangoLayout* layout) { g_object_unref(layout); }
using Layout = std::unique_ptr<PangoLayout, Deleter<PangoLayout, unrefLayout>>;

// One layout for every glyph: unhinted outlines and grey anti-aliasing, so the metrics are the
// outlines' own, whatever the machine's font settings.
Layout makeLayout(cairo_t* cr, const Args& args) {
  Layout layout(pango_cairo_create_layout(cr));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
  // Pango has made its own copy of the options, so this one is still ours to destroy.
  cairo_font_options_destroy(options);
  FontDesc desc(pango_font_description_from_string(args.family.c_str()));
  // An absolute size is in Pango units per device pixel, so --size 32 means 32 pixels whatever
  // resolution the font map assumes.
  pango_font_description_set_absolute_size(desc.get(), args.size * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), desc.get());
  return layout;
}

// Measures and draws one character with the shared layout, replacing the text it held. Offsets
// count from the top left of the logical box: with logical.x 0, ink at x = 1 and 9 wide gives
// width 11 and xoffset 0. The place in the atlas stays unset until packing.
fontgen::Glyph renderGlyph(PangoLayout* layout, int code) {
  const std::string text = utf8(code);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  PangoRectangle ink{}, logical{};
  pango_layout_get_pixel_extents(layout, &ink, &logical);

  fontgen::Glyph g;
  g.code = code;
  g.xadvance = logical.width;
  if (ink.width <= 0 || ink.height <= 0) return g;  // a blank glyph: advance only
  // One pixel of room around the ink, for the anti-aliased edge the extents round off.
  g.width = ink.width + 2;
  g.height = ink.height + 2;
  g.xoffset = ink.x - 1 - logical.x;
  g.yoffset = ink.y - 1 - logical.y;

  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height));
  Cairo cr(cairo_create(surface.get()));
  // Brings the ink's top left corner to pixel (1, 1), inside the one pixel border.
  cairo_translate(cr.get(), -(ink.x - 1), -(ink.y - 1));
  // The layout was made for another cairo context, so it must be matched to this one's target and
  // transformation before drawing.
  pango_cairo_update_layout(cr.get(), layout);
  pango_cairo_show_layout(cr.get(), layout);
  // Finishes any pending drawing before the pixels are read directly.
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
  // Copies row by row because cairo may pad its rows: a width of 11 can have a stride of 12, while
  // coverage is packed tight.
  for (int row = 0; row < g.height; ++row) {
    std::memcpy(&g.coverage[static_cast<std::size_t>(row) * g.width], data + row * stride,
                static_cast<std::size_t>(g.width));
  }
  return g;
}

// White glyphs, premultiplied: every channel is the coverage.
bool writeAtlas(const std::vector<fontgen::Glyph>& glyphs, int height, const std::string& file) {
  // Relies on the places and the height from packShelves. A new image surface starts clear, so the
  // gaps stay transparent.
  Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height));
  cairo_surface_flush(atlas.get());
  unsigned char* data = cairo_image_surface_get_data(atlas.get());
  const int stride = cairo_image_surface_get_stride(atlas.get());
  for (const auto& g : glyphs) {
    for (int row = 0; row < g.height; ++row) {
      // The stride is in bytes and x is in pixels, so the row is found before the cast and x is
      // added after it.
      auto* line = reinterpret_cast<std::uint32_t*>(data + (g.y + row) * stride) + g.x;
      for (int col = 0; col < g.width; ++col) {
        const std::uint32_t a = g.coverage[static_cast<std::size_t>(row) * g.width + col];
        // Coverage 128 gives 0x80808080, which is half-opaque white in cairo's premultiplied
        // format.
        line[col] = (a << 24) | (a << 16) | (a << 8) | a;
      }
    }
  }
  // Tells cairo the pixels were changed outside its own calls, before it reads them for the PNG.
  cairo_surface_mark_dirty(atlas.get());
  return cairo_surface_write_to_png(atlas.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Pango falls back quietly to any font, so a missing package would give a wrong face without a
// word: the first family listed must be installed.
bool familyInstalled(const std::string& families) {
  // Without a comma find returns npos, and substr then takes the whole text.
  const std::string first = families.substr(0, families.find(','));
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** list = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &list, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    found = g_ascii_strcasecmp(pango_font_family_get_name(list[i]), first.c_str()) == 0;
  }
  // Only the array is ours to free; the families in it belong to the font map.
  g_free(list);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parseArgs(argc, argv, args)) {
    std::cerr << "usage: fontgen --name NAME --family FAMILY --size PIXELS --out DIR"
                 " [--chars FIRST-LAST]\n";
    return 2;
  }
  if (!familyInstalled(args.family)) {
    std::cerr << "fontgen: the font family of \"" << args.family << "\" is not installed\n";
    return 1;
  }
  // Nothing is drawn on this one pixel surface; it only supplies the context that the layout
  // needs.
  Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  Cairo cr(cairo_create(scratch.get()));
  Layout layout = makeLayout(cr.get(), args);

  std::vector<fontgen::Glyph> glyphs;
  for (int code = args.firstCode; code <= args.lastCode; ++code) {
    glyphs.push_back(renderGlyph(layout.get(), code));
  }
  // The layout still holds the last character of the range, so a fixed "0" is set to take the line
  // height and baseline from. The baseline comes in Pango units and is divided down to pixels.
  pango_layout_set_text(layout.get(), "0", 1);
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  const fontgen::FontFacts facts{args.family, args.size, logical.height,
                                 pango_layout_get_baseline(layout.get()) / PANGO_SCALE};

  // Must come before both writers, as the atlas and the descriptor read the places set here.
  const int height = fontgen::packShelves(glyphs, kSheetWidth, kGap);
  const std::string png = args.out + "/" + args.name + ".png";
  if (!writeAtlas(glyphs, height, png)) {
    std::cerr << "fontgen: cannot write " << png << "\n";
    return 1;
  }
  const std::string fnt = args.out + "/" + args.name + ".fnt";
  std::ofstream out(fnt, std::ios::binary);
  // The picture is named without its folder, so the two files can be moved together.
  out << fontgen::descriptorText(facts, glyphs, kSheetWidth, height, args.name + ".png");
  // Flushing here brings out a failed open or a failed write before success is reported.
  if (!out.flush()) {
    std::cerr << "fontgen: cannot write " << fnt << "\n";
    return 1;
  }
  return 0;
}
