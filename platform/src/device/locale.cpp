/*
 * Turns system locale names into a language and a locale, with kFallback for names it cannot use.
 * The environment lookup takes the first variable that is set and not empty and parses just that
 * one.
 */
#include "platform/device/locale.hpp"

#include <algorithm>
#include <cctype>

namespace platform::device {
namespace {

const LocaleInfo kFallback{"en_US", "en"};

bool allAlpha(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

std::string cased(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
  }
  return out;
}

}  // namespace

LocaleInfo parseLocale(std::string_view name) {
  // npos is the largest size, so min finds the earlier mark or keeps the whole name:
  // "ca_ES.UTF-8@valencia" becomes "ca_ES".
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  if (name.empty() || name == "C" || name == "POSIX") return kFallback;
  const std::size_t sep = name.find_first_of("_-");
  const std::string_view language = name.substr(0, sep);
  const std::string_view region = sep == std::string_view::npos ? "" : name.substr(sep + 1);
  // ISO 639 codes have two or three letters; regions are two letters or three digits, but
  // anything alphanumeric is kept as it comes.
  if (language.size() < 2 || language.size() > 3 || !allAlpha(language)) return kFallback;
  const bool regionOk = std::all_of(region.begin(), region.end(),
                                    [](unsigned char c) { return std::isalnum(c) != 0; });
  // A bare "en" is fine, but "en_" falls back, and so does "zh-Hans-CN", whose region part still
  // holds a dash.
  if (!regionOk || (sep != std::string_view::npos && region.empty())) return kFallback;
  LocaleInfo info;
  info.language = cased(language, false);
  // "PT-br" gives "pt_BR"; "de" gives "de" for both fields.
  info.locale = region.empty() ? info.language : info.language + "_" + cased(region, true);
  return info;
}

LocaleInfo localeFromEnvironment(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // LC_ALL set to "C" ends the search with the fallback, even if LANG names a real locale.
    if (auto value = env(name); value && !value->empty()) return parseLocale(*value);
  }
  return kFallback;
}

}  // namespace platform::device
