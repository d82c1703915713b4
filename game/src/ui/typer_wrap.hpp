#pragma once
// Word wrapping of typewriter texts. Typed text is padded with blanks to its full length while
// it types, so the wrapping is done once, up front, with explicit line breaks rather than left
// to the text object.
#include <string>
#include <string_view>

namespace vostrel::ui {

// Forces a line break where it stands; every newline of a typed text becomes " #LB" first.
inline constexpr std::string_view kLineBreakMarker = "#LB";

// Breaks `text` into lines of at most `limit` bytes at its white space. A word that would
// run past the limit moves to a new line (the white space before it becomes one line break);
// the text's first word never moves, and a word longer than the limit stands alone. Each marker
// becomes a line break, together with the white space before it; the line after it is counted
// from the marker itself, so it holds three characters fewer (the game's texts are written to
// that). Other white space is kept as it is. Lengths count bytes, as the typing does, so a line
// of multi-byte characters breaks sooner.
std::string wrapTyped(std::string_view text, int limit);

}  // namespace vostrel::ui
