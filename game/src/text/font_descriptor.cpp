#include "text/font_descriptor.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "text/descriptor_fields.hpp"

namespace vostrel::typeloom {
namespace {

using fields::Field;
using fields::Sign;

constexpr const char* kUnreadable = "Failure to read line in .fnt file, contact author";
constexpr int kLargestCode = INT_MAX;

// One line being read, for the messages.
struct Line {
  std::string_view text;
  std::string_view file;
  int number = 0;

  [[noreturn]] void fail(const std::string& message, std::string detail) const {
    throw DescriptorError(message, std::string(file), number, std::move(detail));
  }
  int value(const Field& field, int largest) const {
    const auto value = fields::valueWithin(field, largest);
    if (!value) fail(kUnreadable, std::string(field.key) + " is out of range");
    return *value;
  }
  int pixels(const Field& field) const { return value(field, kLargestFontPixels); }
  int code(const Field& field) const { return value(field, kLargestCode); }
};

// A page line, page id=<digits> file="<name>" with nothing after the closing quote: its id.
std::optional<std::string_view> pageId(std::string_view line) {
  std::size_t at = fields::skipBlanks(line, 0);
  if (!fields::take(line, at, "page")) return std::nullopt;
  const std::size_t blanks = at;
  at = fields::skipBlanks(line, at);
  if (at == blanks || !fields::take(line, at, "id=")) return std::nullopt;
  const std::size_t digits = at;
  if (!fields::takeDigits(line, at)) return std::nullopt;
  const std::string_view id = line.substr(digits, at - digits);
  const std::size_t afterId = at;
  at = fields::skipBlanks(line, at);
  if (at == afterId || !fields::take(line, at, "file=\"")) return std::nullopt;
  const std::size_t quote = line.find('"', at);
  if (quote == std::string_view::npos || quote + 1 != line.size()) return std::nullopt;
  return id;
}

bool isCharLine(std::string_view line) {
  std::size_t at = fields::skipBlanks(line, 0);
  return fields::take(line, at, "char id");
}

// The position after "kerning" and its blank, when the line is a kerning line.
std::optional<std::size_t> kerningStart(std::string_view line) {
  std::size_t at = fields::skipBlanks(line, 0);
  if (!fields::take(line, at, "kerning") || at == line.size() || !fields::isBlank(line[at])) {
    return std::nullopt;
  }
  return at + 1;
}

constexpr std::array<std::string_view, 4> kFrameKeys{"x=", "y=", "width=", "height="};

// "x=.. y=.. width=.. height=.." at `at`, only blanks between the four.
std::optional<std::array<Field, 4>> frameAt(std::string_view text, std::size_t at) {
  std::array<Field, 4> found;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i > 0) {
      const std::size_t blanks = at;
      at = fields::skipBlanks(text, at);
      if (at == blanks) return std::nullopt;
    }
    const auto field = fields::fieldAt(text, at, text.size(), kFrameKeys[i], Sign::none);
    if (!field) return std::nullopt;
    found[i] = *field;
    at = field->end;
  }
  return found;
}

// The first place in the line where the frame stands.
std::optional<Frame> readFrame(const Line& line) {
  const std::string_view text = line.text;
  for (std::size_t at = text.find(kFrameKeys[0]); at != std::string_view::npos;
       at = text.find(kFrameKeys[0], at + 1)) {
    if (const auto f = frameAt(text, at)) {
      return Frame{line.pixels((*f)[0]), line.pixels((*f)[1]), line.pixels((*f)[2]),
                   line.pixels((*f)[3])};
    }
  }
  return std::nullopt;
}

// A carriage return inside a line (a file mangled between systems) ends a run of fields with
// anything between them, as the line's end does.
std::size_t runEnd(std::string_view line, std::size_t from) {
  return std::min(line.find('\r', from), line.size());
}

struct Metrics {
  Field id, xOffset, yOffset, xAdvance;
};

// id, xoffset, yoffset and xadvance in this order with anything between. When a field repeats,
// the first id counts and, of the others, the last ones that still keep the order.
std::optional<Metrics> findMetrics(std::string_view line) {
  for (std::size_t from = 0; from <= line.size(); from = runEnd(line, from) + 1) {
    const std::size_t to = runEnd(line, from);
    const auto advance = fields::lastField(line, from, to, "xadvance=", Sign::allowed);
    if (!advance) continue;
    const auto y = fields::lastField(line, from, advance->start, "yoffset=", Sign::allowed);
    if (!y) continue;
    const auto x = fields::lastField(line, from, y->start, "xoffset=", Sign::allowed);
    if (!x) continue;
    const auto id = fields::firstField(line, from, x->start, "id=", Sign::none);
    if (id) return Metrics{*id, *x, *y, *advance};
  }
  return std::nullopt;
}

void readChar(const Line& line, FontDescriptor& font) {
  const auto frame = readFrame(line);
  if (!frame) line.fail(kUnreadable, "no x, y, width and height in a row");
  const auto metrics = findMetrics(line.text);
  if (!metrics) line.fail(kUnreadable, "no id, xoffset, yoffset and xadvance in this order");
  CharInfo info;
  info.frame = *frame;
  const int id = line.code(metrics->id);
  info.xOffset = line.pixels(metrics->xOffset);
  info.yOffset = line.pixels(metrics->yOffset);
  info.width = line.pixels(metrics->xAdvance);
  info.height = info.frame.height;
  if (font.characterData.contains(id)) {
    line.fail("Duplicate character code, contact author",
              "character " + std::to_string(id) + " is given again");
  }
  font.frames.push_back(info.frame);
  font.frameLines.push_back(line.number);
  info.spriteID = static_cast<int>(font.frames.size());
  font.characterData.emplace(id, std::move(info));
}

// first, second and amount in this order with anything between, the last of each when they
// repeat; a line without them is ignored.
void readKerning(const Line& line, std::size_t from, FontDescriptor& font) {
  const std::string_view text = line.text;
  const std::size_t to = runEnd(text, from);
  const auto amount = fields::lastField(text, from, to, "amount=", Sign::allowed);
  if (!amount) return;
  const auto second = fields::lastField(text, from, amount->start, "second=", Sign::none);
  if (!second) return;
  const auto first = fields::lastField(text, from, second->start, "first=", Sign::none);
  if (!first) return;

  const int firstCode = line.code(*first);
  const auto opener = font.characterData.find(firstCode);
  if (opener == font.characterData.end()) return;  // pairs before their first character: ignored
  const int secondCode = line.code(*second);
  const int value = line.pixels(*amount);
  font.kerningInfo[firstCode][secondCode] = value;
  opener->second.kerning[secondCode] = value;
}

constexpr std::string_view kPadding = "padding";

// "padding", blanks allowed, "=", then four numbers separated by commas, blanks allowed around
// the "=" and each comma; `at` is where the word starts.
std::optional<std::array<Field, 4>> paddingAt(std::string_view text, std::size_t at) {
  at = fields::skipBlanks(text, at + kPadding.size());
  if (!fields::take(text, at, "=")) return std::nullopt;
  std::array<Field, 4> found;
  for (std::size_t i = 0; i < found.size(); ++i) {
    at = fields::skipBlanks(text, at);
    if (i > 0) {
      if (!fields::take(text, at, ",")) return std::nullopt;
      at = fields::skipBlanks(text, at);
    }
    const std::size_t digits = at;
    if (!fields::takeDigits(text, at)) return std::nullopt;
    found[i] = Field{kPadding, digits, at, text.substr(digits, at - digits), false};
  }
  return found;
}

// The first place in the line where the four numbers stand.
std::optional<Padding> readPadding(const Line& line) {
  const std::string_view text = line.text;
  for (std::size_t at = text.find(kPadding); at != std::string_view::npos;
       at = text.find(kPadding, at + 1)) {
    if (const auto p = paddingAt(text, at)) {
      return Padding{line.pixels((*p)[0]), line.pixels((*p)[1]), line.pixels((*p)[2]),
                     line.pixels((*p)[3])};
    }
  }
  return std::nullopt;
}

}  // namespace

DescriptorError::DescriptorError(const std::string& message, std::string file, int line,
                                 std::string detail)
    : TypeloomError(message), file_(std::move(file)), line_(line), detail_(std::move(detail)) {}

std::string DescriptorError::where() const {
  std::string place = file_;
  if (line_ > 0) place += (place.empty() ? "line " : " line ") + std::to_string(line_);
  return place + ": " + detail_;
}

FontDescriptor parseFontDescriptor(std::string_view text, std::string_view file) {
  FontDescriptor font;
  bool hasPage = false;
  Line line{{}, file, 0};
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    line.text = text.substr(start, end - start);
    ++line.number;
    start = end + 1;
    if (line.text.ends_with('\r')) line.text.remove_suffix(1);  // files written on Windows

    if (const auto id = pageId(line.text)) {
      if (id->find_first_not_of('0') != std::string_view::npos) {
        line.fail("We do not support font files with page > 0. If you have one contact the author",
                  "an atlas page other than 0");
      }
      hasPage = true;
    } else if (isCharLine(line.text)) {
      readChar(line, font);
    } else if (const auto kerning = kerningStart(line.text)) {
      readKerning(line, *kerning, font);
    } else if (line.text.find(kPadding) != std::string_view::npos) {
      const auto padding = readPadding(line);
      if (!padding) line.fail("Bad padding parameter format", "padding needs four whole numbers");
      font.padding = *padding;
    }
  }
  if (!hasPage) {
    throw DescriptorError("No image file in fnt file, contact the author", std::string(file), 0,
                          "no page line");
  }
  return font;
}

int calculateFontHeight(const std::map<int, CharInfo>& characters) {
  if (characters.empty()) return 0;
  // Wide, and clamped: a caller's own numbers need not keep the descriptor's bounds.
  long long top = LLONG_MAX, bottom = LLONG_MIN;
  for (const auto& [code, info] : characters) {
    top = std::min<long long>(top, info.yOffset);
    bottom = std::max<long long>(bottom, static_cast<long long>(info.yOffset) + info.height);
  }
  return static_cast<int>(std::clamp<long long>(bottom - top + 1, INT_MIN, INT_MAX));
}

}  // namespace vostrel::typeloom
