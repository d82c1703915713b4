#include "text/font_descriptor.hpp"

#include <algorithm>
#include <climits>
#include <regex>
#include <string>

#include "text/error.hpp"

namespace vostrel::typeloom {
namespace {

const std::regex& pageLine() {
  static const std::regex re(R"(^\s*page\s+id=(\d+)\s+file="[^"]*"$)");
  return re;
}
const std::regex& charLine() {
  static const std::regex re(R"(^\s*char id)");
  return re;
}
const std::regex& charFrame() {
  static const std::regex re(R"(x=(\d+)\s+y=(\d+)\s+width=(\d+)\s+height=(\d+))");
  return re;
}
const std::regex& charMetrics() {
  static const std::regex re(R"(id=(\d+).*xoffset=(-?\d+).*yoffset=(-?\d+).*xadvance=(-?\d+))");
  return re;
}
const std::regex& kerningLine() {
  static const std::regex re(R"(^\s*kerning\s.*first=(\d+).*second=(\d+).*amount=(-?\d+))");
  return re;
}
const std::regex& kerningStart() {
  static const std::regex re(R"(^\s*kerning\s)");
  return re;
}
const std::regex& paddingValue() {
  static const std::regex re(R"(padding\s*=\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+))");
  return re;
}

// Digits that do not fit an int are a broken file, not a crash.
int number(const std::ssub_match& digits) {
  try {
    return std::stoi(digits.str());
  } catch (const std::exception&) {
    throw TypeloomError("Failure to read line in .fnt file, contact author");
  }
}

void readChar(const std::string& line, FontDescriptor& font) {
  std::smatch frame, metrics;
  if (!std::regex_search(line, frame, charFrame()) ||
      !std::regex_search(line, metrics, charMetrics())) {
    throw TypeloomError("Failure to read line in .fnt file, contact author");
  }
  CharInfo info;
  info.frame = Frame{number(frame[1]), number(frame[2]), number(frame[3]), number(frame[4])};
  const int id = number(metrics[1]);
  info.xOffset = number(metrics[2]);
  info.yOffset = number(metrics[3]);
  info.width = number(metrics[4]);
  info.height = info.frame.height;
  if (font.characterData.contains(id)) {
    throw TypeloomError("Duplicate character code, contact author");
  }
  font.frames.push_back(info.frame);
  info.spriteID = static_cast<int>(font.frames.size());
  font.characterData.emplace(id, std::move(info));
}

void readKerning(const std::string& line, FontDescriptor& font) {
  std::smatch m;
  if (!std::regex_search(line, m, kerningLine())) return;
  const int first = number(m[1]);
  const auto opener = font.characterData.find(first);
  if (opener == font.characterData.end()) return;  // pairs before their first character: ignored
  const int second = number(m[2]);
  const int amount = number(m[3]);
  font.kerningInfo[first][second] = amount;
  opener->second.kerning[second] = amount;
}

}  // namespace

FontDescriptor parseFontDescriptor(std::string_view text) {
  FontDescriptor font;
  bool hasPage = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // files written on Windows

    std::smatch m;
    if (std::regex_search(line, m, pageLine())) {
      if (m[1].str() != std::string(m[1].length(), '0')) {
        throw TypeloomError(
            "We do not support font files with page > 0. If you have one contact the author");
      }
      hasPage = true;
    } else if (std::regex_search(line, charLine())) {
      readChar(line, font);
    } else if (std::regex_search(line, kerningStart())) {
      readKerning(line, font);
    } else if (line.find("padding") != std::string::npos) {
      if (!std::regex_search(line, m, paddingValue())) {
        throw TypeloomError("Bad padding parameter format");
      }
      font.padding = Padding{number(m[1]), number(m[2]), number(m[3]), number(m[4])};
    }
  }
  if (!hasPage) throw TypeloomError("No image file in fnt file, contact the author");
  return font;
}

int calculateFontHeight(const std::map<int, CharInfo>& characters) {
  if (characters.empty()) return 0;
  int top = INT_MAX, bottom = INT_MIN;
  for (const auto& [code, info] : characters) {
    top = std::min(top, info.yOffset);
    bottom = std::max(bottom, info.yOffset + info.height);
  }
  return bottom - top + 1;
}

}  // namespace vostrel::typeloom
