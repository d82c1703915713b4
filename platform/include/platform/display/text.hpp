#pragma once
// Text in a system font, laid out by pango. The layout is made when the text or its style
// changes, never while drawing. Sizes are in content units; the fill colour colours the glyphs.
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/fonts.hpp"
#include "platform/display/object.hpp"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextOptions {
  std::string text;
  std::string font = std::string(Fonts::kTextFamily);
  double fontSize = 14;
  double width = 0;   // wrap width; 0 keeps each line whole (only "\n" breaks lines)
  double height = 0;  // box height; 0 = the measured height
  TextAlign align = TextAlign::Left;
  bool embossed = false;
};

class Text : public DisplayObject {
 public:
  explicit Text(TextOptions options);
  ~Text() override;

  // Any bytes are accepted; invalid UTF-8 shows as replacement characters.
  void setText(std::string_view text);
  const std::string& text() const { return options_.text; }
  // A family or a registered font file's name (see Fonts::resolve).
  void setFont(std::string_view font);
  const std::string& font() const { return family_; }
  void setFontSize(double size);
  double fontSize() const { return options_.fontSize; }
  void setAlign(TextAlign align);
  TextAlign align() const { return options_.align; }
  void setWrapWidth(double width);
  double wrapWidth() const { return options_.width; }

  // Embossed text carries a highlight one unit below-right and a shadow one unit above-left.
  void setEmbossed(bool embossed) { options_.embossed = embossed; }
  bool embossed() const { return options_.embossed; }
  void setEmbossColor(Color highlight, Color shadow);
  Color embossHighlight() const { return highlight_; }
  Color embossShadow() const { return shadow_; }

  // The laid-out text's logical box.
  double measuredWidth() const { return measuredWidth_; }
  double measuredHeight() const { return measuredHeight_; }
  int lineCount() const { return lineCount_; }

  // The box: the wrap width when there is one, the given height when there is one, otherwise
  // the measured size. Setting the width sets the wrap width.
  double width() const override { return options_.width > 0 ? options_.width : measuredWidth_; }
  double height() const override {
    return options_.height > 0 ? options_.height : measuredHeight_;
  }
  void setWidth(double w) override { setWrapWidth(w); }
  void setHeight(double h) override { options_.height = h; }
  Bounds localBounds() const override { return anchoredBox(width(), height()); }
  void draw(RenderContext& ctx) const override;

 private:
  void relayout();

  struct Layout;
  std::unique_ptr<Layout> layout_;
  TextOptions options_;
  std::string family_;
  Color highlight_{1, 1, 1, 0.5};
  Color shadow_{0, 0, 0, 0.5};
  double measuredWidth_ = 0, measuredHeight_ = 0;
  double inkOffsetX_ = 0;  // where the lines start inside an unwrapped layout
  int lineCount_ = 0;
};

}  // namespace platform
