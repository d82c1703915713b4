// Wrapping of typewriter texts: where lines break, what the break markers do, and what stays.
#include <gtest/gtest.h>

#include <string>

#include "ui/typer_wrap.hpp"

namespace vostrel::ui {
namespace {

// Runs wrapTyped over a table of texts and limits and compares the whole result, so a lost blank
// shows as well as a misplaced break. It needs no runtime, since wrapping works on strings alone.
struct WrapCase {
  const char* what;
  std::string text;
  int limit;
  std::string wrapped;
};

TEST(UiTyperWrap, BreaksWhereTheCasesSay) {
  // A blank and the word after it count together: "aaaa bbbbb" is 4 + 1 + 5 = 10 and just fits a
  // limit of 10. After a newline in the text the line holds three fewer, so with a limit of 10
  // "cdefgh ij", nine bytes, passes 7 and breaks. In the last row 4 + 1 + 2 = 7 bytes pass 9 - 3 =
  // 6.
  const WrapCase cases[] = {
      {"the third word moves", "aaaa bbbb cccc", 10, "aaaa bbbb\ncccc"},
      {"a line of exactly the limit fits", "aaaa bbbbb", 10, "aaaa bbbbb"},
      {"one more does not", "aaaa bbbbbb", 10, "aaaa\nbbbbbb"},
      {"a newline starts a line at its word", "Hello\nworld", 49, "Hello\nworld"},
      {"blank lines stay", "a\n\nb", 49, "a\n\nb"},
      {"a leading newline", "\nabc", 49, "\nabc"},
      {"a line after a newline holds three fewer", "ab\ncdefgh ij", 10, "ab\ncdefgh\nij"},
      {"the first word never moves", "abcdefghijklmno pq", 5, "abcdefghijklmno\npq"},
      {"a long word stands alone", "ab cdefghijk lm", 5, "ab\ncdefghijk\nlm"},
      {"white space that stays is kept", "a  b\tc ", 49, "a  b\tc "},
      {"a run of blanks becomes one break", "aaaa   bbbbbbb", 8, "aaaa\nbbbbbbb"},
      {"a written marker breaks", "one #LBtwo", 49, "one\ntwo"},
      {"a marker inside a word keeps what comes before it", "one two#LBthree", 49,
       "one two\nthree"},
      {"markers in a row", "a #LB#LBb", 49, "a\n\nb"},
      // Lengths are bytes: nine characters, seventeen bytes, do not fit a limit of nine.
      {"bytes, not characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       9, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"seven bytes fit a limit of seven", "\xE6\x97\xA5 \xE6\x97\xA5", 7,
       "\xE6\x97\xA5 \xE6\x97\xA5"},
      {"but not one of six", "\xE6\x97\xA5 \xE6\x97\xA5", 6, "\xE6\x97\xA5\n\xE6\x97\xA5"},
      {"and so does a line after a newline", "ab\n\xC3\xA9\xC3\xA9 cd", 9,
       "ab\n\xC3\xA9\xC3\xA9\ncd"},
  };
  for (const WrapCase& c : cases) {
    // The label names the failing row, as all rows share this line.
    EXPECT_EQ(wrapTyped(c.text, c.limit), c.wrapped) << c.what;
  }
}

}  // namespace
}  // namespace vostrel::ui
