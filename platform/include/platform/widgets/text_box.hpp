#pragma once
// A read-only block of wrapped text in a box of fixed size, its local origin at its centre.
// Text taller than the box scrolls vertically.
#include <string>
#include <string_view>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/runtime.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

class TextBox : public Group {
 public:
  TextBox(Runtime& runtime, const ScrollViewStyle& scrollStyle, const TextBoxStyle& style,
          double width, double height, std::string_view text);

  void setText(std::string_view text);
  const std::string& text() const { return text_.text(); }
  ScrollView& scrollView() { return view_; }

  double width() const override { return view_.width(); }
  double height() const override { return view_.height(); }

 private:
  void fit();

  TextBoxStyle style_;
  ScrollView& view_;
  Text& text_;
};

}  // namespace platform
