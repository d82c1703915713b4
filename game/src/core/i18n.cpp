/*
 * Looks texts up in per-language tables and picks the language to use. The free L functions go
 * through one shared module, so a change of table or current language shows in their next lookup.
 * A lookup that finds nothing continues with the id, which passes through the same placeholder
 * filling.
 */
#include "core/i18n.hpp"

#include <algorithm>
#include <utility>

#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace vostrel {
namespace i18n {
namespace {

// A table entry as text: anything but null and false counts as found; a stray number or
// record in a server table is shown rather than failing.
std::optional<std::string> entryText(const platform::Json& entry) {
  if (entry.is_null() || entry == false) return std::nullopt;
  if (entry.is_string()) return entry.get<std::string>();
  if (entry.is_number()) return util::numberText(entry.get<double>());
  return platform::encodeJson(entry);
}

}  // namespace

Lookup Texts::tryLocalize(std::string_view id, const platform::Json* values,
                          std::optional<std::string_view> language) const {
  const std::string_view code = language ? *language : std::string_view(language_);
  std::optional<std::string> text;
  // No table, a table that is not an object, and an id without an entry all leave the text unset.
  if (auto table = tables_.find(code); table != tables_.end() && table->second.is_object()) {
    if (auto entry = table->second.find(id); entry != table->second.end()) {
      text = entryText(*entry);
    }
  }
  // An empty string counts as found, so it shows as blank instead of the id.
  const bool found = text.has_value();
  return Lookup{xstring::interpolate(found ? *text : id, values), found};
}

std::string Texts::localize(std::string_view id, const platform::Json* values,
                            std::optional<std::string_view> language) const {
  return tryLocalize(id, values, language).text;
}

void Texts::setLocaleData(platform::Json table, const std::string& code) {
  // A null table is erased rather than kept; erasing a code that has none does nothing.
  if (table.is_null()) {
    tables_.erase(code);
    return;
  }
  tables_.insert_or_assign(code, std::move(table));
}

std::string chooseLanguage(const std::vector<std::string>& supported,
                           std::optional<std::string_view> preferred) {
  if (supported.empty()) return "en";
  if (preferred && std::find(supported.begin(), supported.end(), *preferred) != supported.end()) {
    return std::string(*preferred);
  }
  return supported.front();
}

std::string startupLanguage(const std::vector<std::string>& supported,
                            const std::optional<std::string>& stored,
                            std::string_view deviceLanguage) {
  // A stored code hides the device's language even when it is unsupported: with "en" and "de"
  // supported, "fr" stored and a "de" device, the result is "en".
  return chooseLanguage(supported, stored ? std::string_view(*stored) : deviceLanguage);
}

void useLanguage(Texts& texts, const std::string& code, platform::Json table) {
  // The table is moved in, so the caller's copy is spent.
  texts.setLocaleData(std::move(table), code);
  texts.setLanguage(code);
}

Texts& texts() {
  static Texts module;
  return module;
}

}  // namespace i18n

std::string L(std::string_view id) { return i18n::texts().localize(id); }

std::string L(std::string_view id, const platform::Json& values) {
  return i18n::texts().localize(id, &values);
}

}  // namespace vostrel
