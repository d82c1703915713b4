#pragma once
// The font registry. Fonts are fontconfig's, which is process-wide, so this is too: the system's
// families plus font files the app registers itself. Texts name a font by family or by the file
// name it was registered from; anything else falls back to the text family.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Fonts {
 public:
  Fonts() = delete;

  static constexpr std::string_view kTextFamily = "DejaVu Sans";
  static constexpr std::string_view kCalculatorFamily = "DSEG7 Classic";  // seven-segment digits
  static constexpr std::string_view kJapaneseFamily = "Noto Sans CJK JP";

  // Adds a TTF/OTF file to the app's fonts; its family name, or nothing (and a WARN) when the
  // file cannot be read as a font. Texts made afterwards can use it.
  static std::optional<std::string> registerFile(const std::filesystem::path& file);

  // The family a text should use for `fontName`: a known family as it is, a registered file's
  // name (with or without its extension) as that file's family, anything else as the text
  // family, with one WARN per unknown name.
  static std::string resolve(std::string_view fontName);
};

}  // namespace platform
