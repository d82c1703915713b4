// Texts and the language choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/i18n.hpp"

namespace vostrel::i18n {
namespace {

using platform::Json;

// The preferred code is taken when it is in the list, otherwise the list's first entry. That entry
// need not be English: "fr" against {"ja", "en"} gives "ja". "en" comes from nowhere but the
// function itself when the list is empty.
TEST(LanguageChoice, PreferredWhenSupportedElseTheFirst) {
  struct Case {
    std::vector<std::string> supported;
    std::optional<std::string> preferred;
    const char* chosen;
  } cases[] = {
      {{"en"}, "ja", "en"},
      {{"en"}, std::nullopt, "en"},
      {{"en"}, "en", "en"},
      {{"en", "ja"}, "ja", "ja"},
      {{"en", "ja"}, "ja_JP", "en"},  // compared exactly, region and all
      {{"ja", "en"}, "fr", "ja"},
      {{}, "ja", "en"},
  };
  for (const Case& c : cases) {
    // The view points into the case's own string, which outlives the call. Naming the optional
    // type in one branch gives std::nullopt in the other a type to convert to.
    const auto preferred =
        c.preferred ? std::optional<std::string_view>(*c.preferred) : std::nullopt;
    EXPECT_EQ(chooseLanguage(c.supported, preferred), c.chosen) << c.preferred.value_or("none");
  }
}

// The device language is consulted only when nothing is stored. A stored code that is not offered
// goes straight to the first supported one: with "de" stored and a "ja" device the result is "en",
// although "ja" is in the list.
TEST(LanguageChoice, StoredThenDeviceThenFirstSupported) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
    const char* device;
    const char* chosen;
  } cases[] = {
      {"the stored choice wins over the device", "ja", "en", "ja"},
      {"without one the device decides", std::nullopt, "ja", "ja"},
      {"an unsupported device language", std::nullopt, "fr", "en"},
      {"a stored code no longer offered", "de", "ja", "en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startupLanguage({"en", "ja"}, c.stored, c.device), c.chosen) << c.what;
  }
  // In this build English alone is offered: a Japanese device starts in English, and that
  // code is what start-up stores, so the device's language never matters again.
  const std::string first = startupLanguage({"en"}, std::nullopt, "ja");
  EXPECT_EQ(first, "en");
  EXPECT_EQ(startupLanguage({"en"}, first, "fr"), "en");
}

TEST(TextLookup, AKeyWithoutTextShowsTheKey) {
  Texts texts;
  EXPECT_EQ(texts.localize("Tap the screen!"), "Tap the screen!");  // no table at all
  // Installs the table and makes its language current in one call, so the lookups below need no
  // setLanguage.
  useLanguage(texts, "en", Json{{"en", "English"}, {"day1", "Monday"}});
  EXPECT_EQ(texts.getLanguage(), "en");
  EXPECT_EQ(texts.localize("en"), "English");
  EXPECT_EQ(texts.localize("HEAD.QUARTER"), "HEAD.QUARTER");

  // The returned text alone can't tell a missing entry from one whose text equals its key, so
  // tryLocalize gives a separate flag.
  const Lookup missing = texts.tryLocalize("SkillName:700012");
  EXPECT_EQ(missing.text, "SkillName:700012");
  EXPECT_FALSE(missing.found);
  const Lookup day = texts.tryLocalize("day1");
  EXPECT_EQ(day.text, "Monday");
  EXPECT_TRUE(day.found);
}

// The kind of JSON value decides. False and null count as missing and give the id back, a number
// is turned into text, and an empty string is found, so callers must not take empty text for a
// missing entry.
TEST(TextLookup, WhatCountsAsFound) {
  Texts texts;
  texts.setLocaleData(Json{{"empty", ""}, {"off", false}, {"nothing", nullptr}, {"count", 3}},
                      "en");
  struct Case {
    const char* id;
    const char* text;
    bool found;
  } cases[] = {
      {"empty", "", true},  // an empty text is a text
      {"off", "off", false},
      {"nothing", "nothing", false},
      {"count", "3", true},
  };
  for (const Case& c : cases) {
    const Lookup lookup = texts.tryLocalize(c.id);
    EXPECT_EQ(lookup.text, c.text) << c.id;
    EXPECT_EQ(lookup.found, c.found) << c.id;
  }
}

TEST(TextLookup, InterpolatedLookups) {
  Texts texts;
  texts.setLocaleData(Json{{"Agent Id: %(playerId)d", "Agent Id: %(playerId)d"},
                           {"Upgrade for %(cost)s (%(total)s) cash",
                            "Upgrade for %(cost)s (%(total)s) cash"},
                           {"greeting", "こんにちは、%(name)s！"}},
                      "en");
  // The id "%(region)s, %(country)s" is in no table. The lookup falls back to the id and then
  // fills that in like any found text.
  const Json location{{"region", "Kanto"}, {"country", "Japan"}};
  struct Case {
    const char* what;
    const char* id;
    std::optional<Json> values;
    const char* text;
  } cases[] = {
      {"a found text", "Agent Id: %(playerId)d", Json{{"playerId", 4021}}, "Agent Id: 4021"},
      {"two placeholders", "Upgrade for %(cost)s (%(total)s) cash",
       Json{{"cost", "$1,000"}, {"total", "$5,200"}}, "Upgrade for $1,000 ($5,200) cash"},
      {"a missing id fills its own placeholders", "%(region)s, %(country)s", location,
       "Kanto, Japan"},
      {"UTF-8 around a placeholder", "greeting", Json{{"name", "アダム"}}, "こんにちは、アダム！"},
      {"a missing value", "Agent Id: %(playerId)d", Json::object(),
       "Agent Id: (missing key:playerId)"},
      {"no values table", "Agent Id: %(playerId)d", std::nullopt,
       "Agent Id: (missing format-data table"},
      {"no placeholders, no values", "Section Rank Benefits:", std::nullopt,
       "Section Rank Benefits:"},
      {"a lone percent stays", "x%(bonus)d%", Json{{"bonus", 150}}, "x150%"},
  };
  for (const Case& c : cases) {
    // A null pointer and an empty object are different inputs. With the object, the placeholder
    // names its missing key; with null, the text reports the missing table instead. A text without
    // placeholders comes back unchanged even with null.
    EXPECT_EQ(texts.localize(c.id, c.values ? &*c.values : nullptr), c.text) << c.what;
  }
}

TEST(TextLookup, LanguagesAndTables) {
  Texts texts;
  texts.setLocaleData(Json{{"day1", "Monday"}}, "en");
  texts.setLocaleData(Json{{"day1", "月曜日"}}, "ja");
  EXPECT_EQ(texts.localize("day1"), "Monday");
  // The third argument chooses the table for this one lookup; the current language stays "en".
  EXPECT_EQ(texts.localize("day1", nullptr, "ja"), "月曜日");

  // A table for another code changes nothing until that code is current.
  texts.setLocaleData(Json{{"day1", "Montag"}}, "de");
  EXPECT_EQ(texts.localize("day1"), "Monday");
  texts.setLanguage("de");
  EXPECT_EQ(texts.localize("day1"), "Montag");

  // A current language without a table: every lookup gives its id; no fallback to English.
  texts.setLanguage("fr");
  EXPECT_EQ(texts.localize("day1"), "day1");

  // Installing replaces, and a null table removes.
  texts.setLanguage("en");
  texts.setLocaleData(Json{{"day1", "Mon"}}, "en");
  EXPECT_EQ(texts.localize("day1"), "Mon");
  texts.setLocaleData(Json(), "en");
  EXPECT_EQ(texts.localize("day1"), "day1");
}

// L reads the shared object returned by texts(), not a local one. The table put in here would
// outlast the test, so the last line removes it with a null table.
TEST(TextLookup, TheGameWideLookup) {
  useLanguage(texts(), "en", Json{{"Agent Id: %(playerId)d", "Agent: %(playerId)d"}});
  EXPECT_EQ(L("Agent Id: %(playerId)d", Json{{"playerId", 7}}), "Agent: 7");
  EXPECT_EQ(L("Open this page with the web browser?"), "Open this page with the web browser?");
  texts().setLocaleData(Json(), "en");
}

}  // namespace
}  // namespace vostrel::i18n
