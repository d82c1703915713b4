#pragma once
// Cells of the skill and item tables, read into the values the transcriptions keep. Each gives
// nothing for a cell it cannot read; constant members stay names, checked against their groups.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace mdtables::skill_cells {

// "`ATTACK` + 10811" -> 10811, the offset from its base.
std::optional<long long> skillOffset(std::string_view cell);

// "3900", "3903-3911" (each id of the run) or a list of them joined by ", ".
std::optional<std::vector<long long>> offsets(std::string_view cell);

// A backticked member of a group: "`NOT_ALLY`" -> "NOT_ALLY". `known` says whether the group
// has the member.
std::optional<std::string> member(std::string_view cell, bool (*known)(std::string_view));

// The texts a skill shows: quoted texts joined by ", ", or "nothing". A written "\n" is a
// line break.
std::optional<platform::Json> shownTexts(std::string_view cell);

// A quoted text with "\n" read as a line break.
std::optional<std::string> shownText(std::string_view cell);

// "0.7, 0.6, 0.5" -> [0.7, 0.6, 0.5]; a note in parentheses after the numbers ("(six
// entries)") is left out.
std::optional<platform::Json> numbers(std::string_view cell);

// The further spec fields of a row, joined by "; ": "self `WOUNDED`", "`conditions` `self`
// `NOT_PRONE`", "`modulus` 3", "environment: weather not `RAIN`", "environment: `dark` is
// `DARK`", "environment: empty", "`isStaged` true", "`damageRatioTable` 0.7, 0.6" and
// "`lethalRatioTable` …". An empty cell gives an empty record.
std::optional<platform::Json> otherSpec(std::string_view cell, std::string* problem);

// The number a count word of the text names: "nine" -> 9 (one to thirty).
std::optional<int> countWord(std::string_view word);

}  // namespace mdtables::skill_cells
