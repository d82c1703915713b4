#pragma once
// Small text helpers for reading the tables and blocks of a markdown text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json.hpp"

namespace mdtables {

std::string_view trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

// The chunks of `text` between the separators that lie outside (), [], {}, backticks and
// double quotes, each trimmed; empty chunks are dropped. A separator is any of `separators`.
std::vector<std::string> splitTopLevel(std::string_view text,
                                       const std::vector<std::string_view>& separators);

// `text` with every (), [], {}, backtick and double-quoted group taken out, so only the
// words at the outer level remain.
std::string outerText(std::string_view text);

// The group that opens at text[open] ("(", "[" or "{"), without its brackets; nothing when it
// does not close. `end` is set past the closing bracket.
std::optional<std::string_view> groupAt(std::string_view text, std::size_t open,
                                        std::size_t* end = nullptr);

// A number as the text writes it: "12", "-1", "−1" (the typographic minus), "0.5". Whole
// numbers come out as integers.
std::optional<platform::Json> readNumber(std::string_view text);

// A number at the start of `text`, and where it ends.
std::optional<platform::Json> leadingNumber(std::string_view text, std::size_t* end = nullptr);

// The inside of "…" (straight double quotes around the whole text), or nothing.
std::optional<std::string> unquote(std::string_view text);

// The text without a pair of backticks around it.
std::string_view unbacktick(std::string_view text);

// Every whole word of `text`, split at spaces.
std::vector<std::string> words(std::string_view text);

}  // namespace mdtables
