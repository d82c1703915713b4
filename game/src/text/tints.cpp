/*
 * Turns a tint command into an opaque colour. tintFor tries the exact names of the table first,
 * then three numbers through numericTint and channel, and logs a warning when both fail.
 */
#include "text/tints.hpp"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "platform/log.hpp"

namespace vostrel::typeloom {
namespace {

struct NamedTint {
  std::string_view name;
  platform::Color color;
};

constexpr std::array<NamedTint, 11> kStandardColours{{
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"grey", {0.5, 0.5, 0.5, 1}},
    {"orange", {1, 140 / 255.0, 0, 1}},
    {"brown", {139 / 255.0, 69 / 255.0, 19 / 255.0, 1}},
}};

// A number made only of digits and points that reads whole as one decimal number.
std::optional<double> channel(std::string_view text) {
  // from_chars alone would also take "-1", "1e3" or "inf"; this test leaves plain decimals only.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "1.2.3" parses as 1.2 and stops at the second point, short of the end, so it is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "1,0.5,0" has commas at 1 and 5, giving "1", "0.5" and "0". A fourth number would stay in the
// last piece, whose comma channel() refuses.
std::optional<platform::Color> numericTint(std::string_view command) {
  const std::size_t first = command.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = command.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto r = channel(command.substr(0, first));
  const auto g = channel(command.substr(first + 1, second - first - 1));
  const auto b = channel(command.substr(second + 1));
  if (!r || !g || !b) return std::nullopt;
  return platform::Color{*r, *g, *b, 1};
}

}  // namespace

std::optional<platform::Color> tintFor(std::string_view command) {
  // Empty is a valid command, so it returns before the warning.
  if (command.empty()) return std::nullopt;
  for (const auto& named : kStandardColours) {
    if (named.name == command) return named.color;
  }
  if (auto tint = numericTint(command)) return tint;
  platform::print("WARN", "Bad tint colour " + std::string(command));
  return std::nullopt;
}

}  // namespace vostrel::typeloom
