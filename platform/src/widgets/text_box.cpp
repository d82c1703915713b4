/*
 * Shows a block of wrapped text in a box that scrolls vertically. The text lives inside the scroll
 * view's content, so view_ has to be initialised before text_. Each change of text ends in fit,
 * which updates the scroll range and returns to the top.
 */
#include "platform/widgets/text_box.hpp"

#include <algorithm>

namespace platform {
namespace {

ScrollViewOptions boxOptions(const TextBoxStyle& style, double width, double height) {
  ScrollViewOptions options;
  options.width = width;
  options.height = height;
  options.horizontal = false;
  options.backgroundHidden = style.backgroundHidden;
  return options;
}

TextOptions wrapped(const TextBoxStyle& style, double width, std::string_view text) {
  TextOptions options;
  options.text = std::string(text);
  options.font = style.font;
  options.fontSize = style.fontSize;
  // Padding wider than the box still leaves a wrap width of 1.
  options.width = std::max(1.0, width - 2 * style.padding);
  return options;
}

}  // namespace

TextBox::TextBox(Runtime& runtime, const ScrollViewStyle& scrollStyle, const TextBoxStyle& style,
                 double width, double height, std::string_view text)
    : style_(style),
      view_(add<ScrollView>(runtime, scrollStyle, boxOptions(style, width, height))),
      text_(view_.content().add<Text>(wrapped(style, width, text))) {
  view_.x = -width / 2;
  view_.y = -height / 2;
  view_.setBackgroundColor(style_.background);
  text_.anchorX = text_.anchorY = 0;
  text_.x = text_.y = style_.padding;
  text_.setFillColor(style_.text);
  fit();
}

void TextBox::setText(std::string_view text) {
  text_.setText(text);
  fit();
}

void TextBox::fit() {
  // The padding counts above and below: text 300 high with padding 8 scrolls over 316.
  view_.setScrollHeight(text_.height() + 2 * style_.padding);
  view_.scrollTo(Point{0, 0});
}

}  // namespace platform
