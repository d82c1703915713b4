// The typewriter text on the stepped clock: one byte a tick, padded to its full length, never
// a character cut in two; its pace; complete(); and its end with its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/colors.hpp"
#include "platform/display/text.hpp"
#include "test_ui_fixture.hpp"
#include "ui/typer_text.hpp"

namespace vostrel::ui {
namespace {

// Starts typings through typer() and compares the text on show with what each tick should have
// added. The length of a tick is settled when the typing starts, and the runtime's timers then
// drive it as runTo advances the loop. counting() supplies an onComplete that adds to completions,
// so a callback that is missing or repeated shows up in the count. Checks fall on multiples of 100
// ms because those are also frame times, three frames of 1000 / 30 ms each.
class UiTyper : public testing::UiTest {
 protected:
  TyperText type(TypingOptions options, TypedTextOptions text = {}) {
    return typer(rt.timers(), rt.stage(), text, std::move(options));
  }
  std::function<void()> counting() {
    return [this] { ++completions; };
  }
  int completions = 0;
};

struct ShownAt {
  double ms;
  std::string text;
};

TEST_F(UiTyper, TypesAByteATickPaddedToTheFullLength) {
  TyperText typed = type({.text = "abcde", .time = 1000, .onComplete = counting()});
  // 1000 ms over five bytes gives 200 ms a tick.
  EXPECT_EQ(typed.tickMs(), 200);
  // The text is empty until the first tick; the padding comes with the first byte.
  EXPECT_EQ(typed.text()->text(), "");
  const ShownAt table[] = {{100, ""},      {200, "a    "}, {400, "ab   "},
                           {600, "abc  "}, {800, "abcd "}, {1000, "abcde"}};
  for (const ShownAt& at : table) {
    runTo(at.ms);
    EXPECT_EQ(typed.text()->text(), at.text) << at.ms;
    EXPECT_EQ(completions, at.ms < 1000 ? 0 : 1) << at.ms;
  }
  runTo(3000);
  // Two more seconds bring no second callback.
  EXPECT_EQ(completions, 1);
}

TEST_F(UiTyper, AllAtOnceShowsTheWholeTextAfterOneTick) {
  // As on Windows Phone: one tick of the usual pace, then everything.
  TyperText typed = type({.text = "abcde", .time = 1000, .allAtOnce = true,
                          .onComplete = counting()});
  EXPECT_EQ(typed.tickMs(), 200);
  const ShownAt table[] = {{100, ""}, {200, "abcde"}, {3000, "abcde"}};
  for (const ShownAt& at : table) {
    runTo(at.ms);
    EXPECT_EQ(typed.text()->text(), at.text) << at.ms;
    EXPECT_EQ(completions, at.ms < 200 ? 0 : 1) << at.ms;
  }
  // The timer has to end after its single tick.
  EXPECT_EQ(rt.timers().count(), 0u);
}

TEST_F(UiTyper, NeverCutsAMultiByteCharacter) {
  // a, e-acute (2 bytes), a kanji (3 bytes), b: seven bytes, seven ticks.
  const std::string text =
      "a\xC3\xA9\xE6\x97\xA5"
      "b";
  TyperText typed = type({.text = text, .dt = 100, .onComplete = counting()});
  // Seven ticks for seven bytes. A character shows only when its last byte is due, so the e-acute
  // appears at tick 3 and the kanji at tick 6. The padding makes up the bytes still held back: at
  // tick 5 three bytes show and four blanks follow.
  const std::vector<std::string> shown = {
      "a      ",
      "a      ",  // the second byte alone would cut the e-acute
      "a\xC3\xA9    ", "a\xC3\xA9    ", "a\xC3\xA9    ", "a\xC3\xA9\xE6\x97\xA5 ", text,
  };
  for (std::size_t k = 0; k < shown.size(); ++k) {
    runTo(100.0 * double(k + 1));
    EXPECT_EQ(typed.text()->text(), shown[k]) << "tick " << k + 1;
  }
  EXPECT_EQ(completions, 1);
}

TEST_F(UiTyper, PaceIsDtOrTheTimeOverTheBytesAndNeverBelowTwentyMs) {
  struct PaceCase {
    std::string text;
    double time;
    std::optional<double> dt;
    double tick;
  };
  // A dt that is given replaces the pace worked out from the time, and the floor of 20 holds for
  // both: 1000 / 100 = 10 and a dt of 5 each become 20. The last row divides 600 by six bytes, not
  // by two characters.
  const PaceCase cases[] = {
      {"abcde", 1000, {}, 200},
      {std::string(100, 'x'), 1000, {}, 20},  // not 10
      {"abcde", 1000, 50, 50},
      {"abcde", 1000, 5, 20},
      {"\xE6\x97\xA5\xE6\x97\xA5", 600, {}, 100},  // two characters, six bytes
  };
  for (const PaceCase& c : cases) {
    // The pace is known as soon as typing starts, so the clock need not run here.
    EXPECT_EQ(type({.text = c.text, .time = c.time, .dt = c.dt}).tickMs(), c.tick) << c.text;
  }
}

TEST_F(UiTyper, AnEmptyTextTypesAFullStop) {
  TyperText typed = type({.text = "", .onComplete = counting()});
  runTo(1000);
  EXPECT_EQ(typed.text()->text(), ".");
  EXPECT_EQ(completions, 1);
}

TEST_F(UiTyper, TypesTheWrappedText) {
  TyperText typed = type({.text = "Hello\nworld", .dt = 20});
  EXPECT_EQ(typed.wrappedText(), "Hello\nworld");
  // "aaaa bbbb" takes 9 of the 10 bytes and "cccc" no longer fits, so the blank before it turns
  // into the line break. Typing works on this wrapped form.
  TyperText narrow = type({.text = "aaaa bbbb cccc", .dt = 20, .wrapAt = 10});
  runTo(1000);
  EXPECT_EQ(typed.text()->text(), "Hello\nworld");
  EXPECT_EQ(narrow.text()->text(), "aaaa bbbb\ncccc");
}

TEST_F(UiTyper, CompleteShowsEverythingAtOnceAndCallsBackEveryTime) {
  TyperText typed = type({.text = "abcdefghij", .time = 1000, .onComplete = counting()});
  // At 100 ms a tick only three of the ten letters are out.
  runTo(300);
  typed.complete();
  EXPECT_EQ(typed.text()->text(), "abcdefghij");
  EXPECT_EQ(completions, 1);
  runTo(3000);  // no tick is left
  EXPECT_EQ(typed.text()->text(), "abcdefghij");
  EXPECT_EQ(completions, 1);
  typed.complete();  // the typing has ended: onComplete runs again
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(problems().empty());
}

TEST_F(UiTyper, EndsWithItsTextWithoutCallingBack) {
  TyperText typed = type({.text = "abcdefghij", .time = 1000, .onComplete = counting()});
  runTo(300);
  // The text is removed by its owner in the middle of the typing, with seven ticks still due.
  typed.text()->removeSelf();
  runTo(3000);  // the text is freed at the end of its frame; a late tick would be caught
  // The handle outlives its text and reports null from then on, so callers have to check text()
  // after a removal.
  EXPECT_EQ(typed.text(), nullptr);
  EXPECT_EQ(rt.timers().count(), 0u);
  // With the text gone, complete() has nothing to show and does not call back either.
  typed.complete();
  EXPECT_EQ(completions, 0);
}

TEST_F(UiTyper, TypesIntoATargetItsOwnTextByDefault) {
  platform::Text& label = rt.stage().add<platform::Text>(platform::TextOptions{.text = "Hi!"});
  // No text option is given, so the label's own "Hi!" is taken before the label is cleared: three
  // bytes over 300 ms, 100 ms a tick.
  TyperText typed = typer(rt.timers(), label, {.time = 300});
  EXPECT_EQ(typed.text(), &label);
  EXPECT_EQ(label.text(), "");
  runTo(100);
  EXPECT_EQ(label.text(), "H  ");
  runTo(300);
  EXPECT_EQ(label.text(), "Hi!");
}

TEST_F(UiTyper, MakesItsTextFromTheOptions) {
  TyperText typed = type({.text = "x"}, {.x = 12,
                                         .y = 34,
                                         .fontSize = 20,
                                         .width = 300,
                                         .height = 60,
                                         .align = platform::TextAlign::Center,
                                         .color = colors::purplePanel});
  const platform::Text& text = *typed.text();
  // The new text is added to the group handed to typer(), here the stage.
  EXPECT_EQ(text.parent(), &rt.stage());
  EXPECT_EQ(text.x, 12);
  EXPECT_EQ(text.y, 34);
  EXPECT_EQ(text.fontSize(), 20);
  EXPECT_EQ(text.wrapWidth(), 300);
  EXPECT_EQ(text.height(), 60);
  EXPECT_EQ(text.align(), platform::TextAlign::Center);
  EXPECT_EQ(text.fillColor(), platform::Color::hex(colors::purplePanel));
}

}  // namespace
}  // namespace vostrel::ui
