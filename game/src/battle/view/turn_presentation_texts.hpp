#pragma once
// The texts of the turn's cut-ins and alerts, as pure functions: the scrolling band's line and
// the leaving unit's line.
#include <string>
#include <string_view>

namespace vostrel::battle {

inline constexpr std::size_t kScrollBandChars = 45;  // a text this long or longer stands once
inline constexpr const char* kScrollGap = "   ";      // after each copy

// The band's line: a short text repeated floor(45 / length) times, each copy followed by
// three blanks; a text of 45 characters or more once, also followed by them. Characters are
// counted as bytes, as the band's fixed-width digits are.
std::string scrollBandLine(std::string_view text);

inline constexpr const char* kLeftAreaKey = "%(name)s has left the area";

// What a unit leaving the board says: nothing for an illusion; its escape message (a text key)
// when it has one; else the common line. Filled from the unit's name either way.
std::string retireText(bool illusion, const std::string& name, const std::string& escapeMessage);

}  // namespace vostrel::battle
