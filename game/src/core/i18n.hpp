#pragma once
// Texts and the language choice.
//
// Message ids are texts. Most are the English text itself, so a text missing from a table
// still reads in English: the id stands in for it, and its placeholders are filled all the
// same. Other ids are keys ("SkillName:" and a skill id, "missions." and a mission id, "day1"
// to "day7", and the language codes, which give the languages' names). There is no fallback
// from one language's table to another's. A lookup never fails and logs nothing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace vostrel {

namespace i18n {

// The storage key of the chosen language: Game Settings stores it, the start-up reads it.
inline constexpr std::string_view kLanguageStorageKey = "i18n_language";

struct Lookup {
  std::string text;
  bool found;  // the table had a text; false when the id stood in
};

class Texts {
 public:
  // The id's text in `language` (the current language when none is given), with its
  // placeholders filled from `values`. Without values every placeholder shows
  // "(missing format-data table".
  std::string localize(std::string_view id, const platform::Json* values = nullptr,
                       std::optional<std::string_view> language = std::nullopt) const;
  Lookup tryLocalize(std::string_view id, const platform::Json* values = nullptr,
                     std::optional<std::string_view> language = std::nullopt) const;

  const std::string& getLanguage() const { return language_; }
  // Takes effect at the next lookup, whether or not a table is installed for the code.
  void setLanguage(std::string code) { language_ = std::move(code); }
  // Installs a language's table (a flat object from id to text), replacing the one before; a
  // null table removes it.
  void setLocaleData(platform::Json table, const std::string& code);

 private:
  std::string language_ = "en";
  std::map<std::string, platform::Json, std::less<>> tables_;
};

// The preferred code when it is supported, else the first supported code ("en" for an empty
// list). Codes are compared exactly.
std::string chooseLanguage(const std::vector<std::string>& supported,
                           std::optional<std::string_view> preferred = std::nullopt);

// The language start-up settles on: the stored choice when there is one, else the device's
// language, through chooseLanguage. The caller installs that language's table and stores the
// code again, so a stored code the build no longer offers is replaced.
std::string startupLanguage(const std::vector<std::string>& supported,
                            const std::optional<std::string>& stored,
                            std::string_view deviceLanguage);

// Installs `table` for `code` and makes the code current.
void useLanguage(Texts& texts, const std::string& code, platform::Json table);

// The game's one text module.
Texts& texts();

}  // namespace i18n

// The lookup every screen calls: the current language's text of `id`, filled.
std::string L(std::string_view id);
std::string L(std::string_view id, const platform::Json& values);

}  // namespace vostrel
