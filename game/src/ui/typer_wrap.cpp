#include "ui/typer_wrap.hpp"

namespace vostrel::ui {
namespace {

// White space as the texts' authors meant it: blank, tab, newline, vertical tab, form feed,
// carriage return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Positions and lengths are byte offsets into the marked text: a line of accented or other
// multi-byte characters holds fewer of them than the limit says.
class Wrapper {
 public:
  Wrapper(std::string_view text, int limit)
      : text_(text), limit_(limit > 0 ? static_cast<std::size_t>(limit) : 0) {}

  std::string run() {
    const std::size_t n = text_.size();
    std::size_t i = 0;
    while (i < n) {
      const std::size_t spaceStart = i;
      while (i < n && isSpace(text_[i])) ++i;
      const std::size_t wordStart = i;
      while (i < n && !isSpace(text_[i])) ++i;
      const std::string_view space = text_.substr(spaceStart, wordStart - spaceStart);
      if (wordStart == i) {
        out_ += space;  // trailing white space
        break;
      }
      word(space, wordStart, i, /*fixed=*/wordStart == 0);
    }
    return std::move(out_);
  }

 private:
  // A word [start, end) after `space`. A fixed word stays where it is: the text's first word,
  // and whatever follows a marker on its new line.
  void word(std::string_view space, std::size_t start, std::size_t end, bool fixed) {
    const std::size_t marker = text_.substr(0, end).find(kLineBreakMarker, start);
    if (marker == std::string_view::npos) {
      plain(space, start, end, fixed);
      return;
    }
    // What stands before the marker keeps the white space; without it, the white space goes
    // into the break.
    if (marker > start) plain(space, start, marker, fixed);
    out_ += '\n';
    lineStart_ = marker;
    word({}, marker + kLineBreakMarker.size(), end, /*fixed=*/true);
  }

  void plain(std::string_view space, std::size_t start, std::size_t end, bool fixed) {
    const std::string_view w = text_.substr(start, end - start);
    if (!fixed && end - lineStart_ > limit_) {
      out_ += '\n';
      lineStart_ = start;
    } else {
      out_ += space;
    }
    out_ += w;
  }

  std::string_view text_;
  std::size_t limit_;
  std::size_t lineStart_ = 0;
  std::string out_;
};

}  // namespace

std::string wrapTyped(std::string_view text, int limit) {
  std::string marked;
  marked.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      marked += ' ';
      marked += kLineBreakMarker;
    } else {
      marked += c;
    }
  }
  return Wrapper(marked, limit).run();
}

}  // namespace vostrel::ui
