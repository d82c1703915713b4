#pragma once
// Byte-level editing of UTF-8 text that never splits a character. A character's size follows
// from its first byte as UTF-8 defines it; a stray continuation byte counts as one character.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The bytes of the character that starts with `lead`: 1 to 4.
std::size_t characterSize(unsigned char lead);
// The longest beginning of `text` within maxBytes that does not end inside a character.
std::string_view prefixWithin(std::string_view text, std::size_t maxBytes);
// `text` without its last character (unchanged when empty).
std::string_view withoutLastCharacter(std::string_view text);

}  // namespace platform::utf8
