/*
 * Shapes a string with Pango and paints it through cairo. Each setter that affects shaping stores
 * its option and calls relayout() when the value really changed; relayout() then rebuilds the
 * Pango state together with the measured size, the horizontal offset and the line count. draw()
 * only reads what the last relayout() left behind, so a new option that affects shaping has to go
 * through it too. Colours are applied while drawing and need no new layout.
 */
#include "platform/display/text.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "c_ptr.hpp"
#include "display/font_context.hpp"
#include "render/render_context.hpp"

namespace platform {
namespace {

// Pango measures in whole units of 1/PANGO_SCALE, that is 1/1024: 12.5 becomes 12800.
int pangoUnits(double contentUnits) {
  return static_cast<int>(std::lround(contentUnits * PANGO_SCALE));
}

PangoAlignment pangoAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Center: return PANGO_ALIGN_CENTER;
    case TextAlign::Right: return PANGO_ALIGN_RIGHT;
    case TextAlign::Left: break;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

struct Text::Layout {
  GObjectPtr<PangoLayout> layout;
  // The value of fontGeneration() when the layout was made; relayout() replaces the layout once
  // the two differ.
  unsigned generation = 0;
};

Text::Text(TextOptions options)
    : layout_(std::make_unique<Layout>()), options_(std::move(options)),
      family_(Fonts::resolve(options_.font)) {
  relayout();
}

Text::~Text() = default;

void Text::setText(std::string_view text) {
  if (text == options_.text) return;
  options_.text = std::string(text);
  relayout();
}

void Text::setFont(std::string_view font) {
  // The requested name is kept even when it resolves to the family already in use, where the
  // present layout still fits.
  options_.font = std::string(font);
  std::string family = Fonts::resolve(font);
  if (family == family_) return;
  family_ = std::move(family);
  relayout();
}

void Text::setFontSize(double size) {
  if (size == options_.fontSize) return;
  options_.fontSize = size;
  relayout();
}

void Text::setAlign(TextAlign align) {
  if (align == options_.align) return;
  options_.align = align;
  relayout();
}

void Text::setWrapWidth(double width) {
  // Negative widths become 0, which stands for no wrapping.
  width = std::max(width, 0.0);
  if (width == options_.width) return;
  options_.width = width;
  relayout();
}

void Text::setEmbossColor(Color highlight, Color shadow) {
  highlight_ = highlight;
  shadow_ = shadow;
}

void Text::relayout() {
  // A layout made before fonts were registered would not see them.
  if (!layout_->layout || layout_->generation != fontGeneration()) {
    layout_->layout.reset(pango_layout_new(fontContext()));
    layout_->generation = fontGeneration();
  }
  PangoLayout* layout = layout_->layout.get();

  const CPtr<gchar, g_free> valid(
      g_utf8_make_valid(options_.text.data(), static_cast<gssize>(options_.text.size())));
  pango_layout_set_text(layout, valid.get(), -1);

  // CJK glyphs come from the Japanese family whatever font the text asks for.
  const std::string families = family_ + "," + std::string(Fonts::kJapaneseFamily);
  const CPtr<PangoFontDescription, pango_font_description_free> description(
      pango_font_description_new());
  pango_font_description_set_family(description.get(), families.c_str());
  pango_font_description_set_absolute_size(description.get(),
                                           std::max(pangoUnits(options_.fontSize), 1));
  pango_layout_set_font_description(layout, description.get());

  if (options_.width > 0) {
    pango_layout_set_width(layout, std::max(pangoUnits(options_.width), 1));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    // The layout is reused between calls, so an earlier wrap width has to be switched off
    // explicitly.
    pango_layout_set_width(layout, -1);
  }
  pango_layout_set_alignment(layout, pangoAlignment(options_.align));

  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  measuredWidth_ = static_cast<double>(logical.width) / PANGO_SCALE;
  measuredHeight_ = static_cast<double>(logical.height) / PANGO_SCALE;
  // Without a wrap width the box is the measured one, so it starts where the lines start.
  inkOffsetX_ = options_.width > 0 ? 0 : -static_cast<double>(logical.x) / PANGO_SCALE;
  lineCount_ = pango_layout_get_line_count(layout);
}

void Text::draw(RenderContext& ctx) const {
  PangoLayout* layout = layout_->layout.get();
  if (!layout || options_.text.empty()) return;
  const Bounds box = localBounds();
  cairo_t* cr = ctx.cairo();
  const auto show = [&](double dx, double dy, Color c) {
    if (c.a <= 0) return;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * ctx.alpha);
    // The offset cancels the logical x of unwrapped lines: an x of 2048 Pango units gives an
    // offset of -2.
    cairo_move_to(cr, box.xMin + inkOffsetX_ + dx, box.yMin + dy);
    pango_cairo_show_layout(cr, layout);
  };
  if (options_.embossed) {
    // Both emboss copies come before the fill, which covers them except for the rim they are
    // shifted by.
    show(1, 1, highlight_);
    show(-1, -1, shadow_);
  }
  show(0, 0, fillColor());
  // cairo_move_to() leaves a current point behind; clearing it keeps it out of the next path on
  // this context.
  cairo_new_path(cr);
}

}  // namespace platform
