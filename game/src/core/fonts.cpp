/*
 * Keeps one table of font families, built on the first call, and finds a family by comparing the
 * field name exactly; text and scrawl share a family.
 */
#include "core/fonts.hpp"

#include "core/defines_lookup.hpp"
#include "platform/display/fonts.hpp"

namespace vostrel {

std::string_view FontTable::byName(std::string_view field) const {
  if (field == "text") return text;
  if (field == "calculator") return calculator;
  if (field == "scrawl") return scrawl;
  if (field == "japanese") return japanese;
  // This never returns, so no value follows it.
  C::detail::missing(field);
}

const FontTable& fonts() {
  static const FontTable table{
      platform::Fonts::kTextFamily,
      platform::Fonts::kCalculatorFamily,
      platform::Fonts::kTextFamily,
      platform::Fonts::kJapaneseFamily,
  };
  return table;
}

}  // namespace vostrel
