/*
 * Reads the quoted includes of a source tree as text and reports those that break a layering rule.
 * One walker gathers the files and hands each include, with its file's path relative to the root,
 * to a rule function. The rule answers with nothing when the include is allowed, or with the
 * reason when it is not, and that reason becomes part of the violation. The two public checks
 * differ only in the rule they pass.
 */
#include "layer_rules.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;

// The battle's rule modules are driven through interfaces; only its view may draw.
constexpr std::string_view kBattle = "battle";
constexpr std::string_view kBattleView = "battle/view/";
constexpr std::array<std::string_view, 9> kDisplayFolders{"assets", "text", "ui",       "fx",
                                                          "nav",    "scenes", "overlays", "dev",
                                                          "app"};
constexpr std::array<std::string_view, 7> kPlatformDisplay{
    "platform/display/", "platform/render/",  "platform/widgets/", "platform/scenes/",
    "platform/filters/", "platform/particles/", "platform/window.hpp"};

// Both stand below the game: the platform, and the wire rules the game shares with its server.
constexpr std::string_view kPlatformPrefix = "platform/";
constexpr std::string_view kProtocolPrefix = "protocol/";

std::optional<std::size_t> rankOf(std::string_view folder) {
  const auto it = std::ranges::find(kLayerOrder, folder);
  if (it == kLayerOrder.end()) return std::nullopt;
  return static_cast<std::size_t>(it - kLayerOrder.begin());
}

// "ui/ui.hpp" gives "ui"; a path without a slash gives an empty string, which has no rank.
std::string firstSegment(std::string_view path) {
  const auto slash = path.find('/');
  return std::string(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
}

template <std::size_t N>
bool startsWithAny(std::string_view text, const std::array<std::string_view, N>& prefixes) {
  return std::ranges::any_of(prefixes, [&](std::string_view p) { return text.starts_with(p); });
}

std::optional<std::string> ruleBroken(const std::string& file, const std::string& include) {
  const std::string from = firstSegment(file);
  const auto fromRank = rankOf(from);
  // Tested before the platform exemption, so in an unranked folder even a platform include is
  // reported.
  if (!fromRank) return "folder '" + from + "' has no place in the layer order";
  if (include.starts_with(kPlatformPrefix) || include.starts_with(kProtocolPrefix)) {
    if (from == kBattle && !file.starts_with(kBattleView) && startsWithAny(include, kPlatformDisplay)) {
      return "the battle's rules include nothing of the display";
    }
    return std::nullopt;
  }
  const std::string to = firstSegment(include);
  const auto toRank = rankOf(to);
  if (!toRank) return "includes are written from game/src or name the platform";
  // Equal ranks pass, so a folder may include itself. With "ui" at 6 and "model" at 9, model may
  // include ui but not the reverse.
  if (*toRank > *fromRank) return "'" + from + "' comes before '" + to + "'";
  // The order alone would let this through: "ui" ranks below "battle", and "battle/view/" shares
  // its rank.
  if (from == kBattle && !file.starts_with(kBattleView) &&
      (startsWithAny(include, kDisplayFolders) || include.starts_with(kBattleView))) {
    return "the battle's rules include nothing of the display";
  }
  return std::nullopt;
}

std::optional<std::string> protocolRuleBroken(const std::string&, const std::string& include) {
  if (include.starts_with(kPlatformPrefix) || include.starts_with(kProtocolPrefix)) {
    return std::nullopt;
  }
  return std::string("the protocol includes only itself and the platform");
}

template <class Rule>
std::vector<LayerViolation> violationsUnder(const fs::path& root, Rule rule) {
  // Angle-bracket includes don't match. The backslash before the last quote keeps the raw string
  // from ending there.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<LayerViolation> found;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".hpp" || ext == ".cpp")) files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting keeps the report the same from run to run.
  std::ranges::sort(files);
  for (const fs::path& path : files) {
    // Generic form uses forward slashes on every platform, which the rules' prefixes rely on.
    const std::string file = fs::relative(path, root).generic_string();
    std::ifstream in(path);
    std::string text;
    int line = 0;
    std::smatch match;
    while (std::getline(in, text)) {
      ++line;
      if (!std::regex_search(text, match, kInclude)) continue;
      if (auto why = rule(file, match[1].str())) {
        found.push_back(LayerViolation{file, line, match[1].str(), std::move(*why)});
      }
    }
  }
  return found;
}

}  // namespace

std::vector<LayerViolation> layerViolations(const fs::path& root) {
  return violationsUnder(root, ruleBroken);
}

std::vector<LayerViolation> protocolViolations(const fs::path& root) {
  return violationsUnder(root, protocolRuleBroken);
}

std::string describe(const LayerViolation& v) {
  return v.file + ":" + std::to_string(v.line) + ": \"" + v.include + "\": " + v.why;
}

}  // namespace vostrel::testing
