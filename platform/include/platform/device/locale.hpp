#pragma once
// The device's locale and language, from a POSIX locale name ("ja_JP.UTF-8").
#include <string>
#include <string_view>

#include "platform/device/env_vars.hpp"

namespace platform::device {

struct LocaleInfo {
  std::string locale;    // language and region: "ja_JP"; the language alone when no region
  std::string language;  // lower-case ISO 639 code: "ja"
  bool operator==(const LocaleInfo&) const = default;
};

// "ja_JP.UTF-8" -> {"ja_JP", "ja"}; the codeset and "@modifier" are dropped, "pt-BR" reads as
// "pt_BR", case is normalised (language lower, region upper). "C", "POSIX", an empty or
// malformed name give the fallback {"en_US", "en"}.
LocaleInfo parseLocale(std::string_view posixName);

// The first set, non-empty one of LC_ALL, LC_MESSAGES and LANG (the POSIX order for the
// language of messages), parsed as above.
LocaleInfo localeFromEnvironment(const EnvLookup& env);

}  // namespace platform::device
