#pragma once
// The font names every text of the game uses. The desktop takes Debian's families through
// fontconfig, the same on every desktop, so there is no separate Windows variant.
#include <string_view>

namespace vostrel {

struct FontTable {
  std::string_view text;        // dialogs, labels and running text
  std::string_view calculator;  // the digital-display face of titles, counters and numbers
  std::string_view scrawl;      // the one hand-written notice (a day change)
  // Texts known to be Japanese (the alerts of a device set to Japanese). Other texts name
  // `text`, and fontconfig falls back to this family for any kana and kanji in them.
  std::string_view japanese;

  // A field by name, for data that names its font; a name the table lacks raises
  // "Non-existing property (name) on read-only table".
  std::string_view byName(std::string_view field) const;
};

// The one table, made on first use and never changed.
const FontTable& fonts();

}  // namespace vostrel
