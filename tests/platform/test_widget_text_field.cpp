// Text fields and the keyboard focus: byte caps that never split a character, numeric fields,
// deleting whole characters, submitting, and one field editing at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/widgets/keyboard_focus.hpp"
#include "platform/widgets/text_box.hpp"
#include "platform/widgets/text_field.hpp"
#include "platform/widgets/utf8_edit.hpp"
#include "support/runtime_options.hpp"

namespace platform {
namespace {

using testing::logicOnly;

// Types into text fields through the runtime's events and compares both the resulting text and a
// log of edit events. The fixture's fields share one keyboard focus, and typing reaches a field
// only once it has that focus, by call or by tap. All fields write to the same log, so the order
// of events across two fields can be checked as one list. The last two tests do without the
// fixture and exercise the UTF-8 helpers and a text box directly.
const std::string kE = "\xC3\xA9";             // é, 2 bytes
const std::string kKatakana = "\xE3\x82\xA8";  // エ, 3 bytes
const std::string kEmoji = "\xF0\x9F\x98\x80";  // 😀, 4 bytes

class TextFieldTest : public ::testing::Test {
 protected:
  TextField& make(TextFieldOptions options = {}, double x = 240, double y = 100) {
    auto& field = rt.stage().add<TextField>(rt, keyboard, theme.textField, std::move(options));
    field.x = x;
    field.y = y;
    // The name is read when an event arrives, so a test may set it after this call; an unnamed
    // field logs entries that start with a colon, such as ":editing:x".
    field.input.add([this, &field](const TextFieldEvent& e) {
      // Looked up by the phase's numeric value, so the order must match the enum's.
      static const char* names[] = {"began", "editing", "ended", "submitted"};
      log.push_back(field.name + ":" + names[static_cast<int>(e.phase)] + ":" + e.text);
    });
    return field;
  }
  void type(const std::string& text) { rt.events().textInput.emit(TextInputEvent{text}); }
  bool press(const std::string& key) {
    // Both results are stored first, because joining the two calls with || would skip the key's
    // release whenever the press was handled.
    const bool down = rt.events().dispatchKey(key, KeyPhase::Down);
    const bool up = rt.events().dispatchKey(key, KeyPhase::Up);
    return down || up;
  }

  Runtime rt{logicOnly()};
  // Built from the runtime, so it must stay declared after it: members are initialised in
  // declaration order.
  KeyboardFocus keyboard{rt};
  Theme theme;
  std::vector<std::string> log;
};

TEST_F(TextFieldTest, ByteCapKeepsWholeCharactersOnly) {
  struct Case {
    std::size_t cap;
    std::vector<std::string> typed;
    std::string text;
    int edits;  // events raised: refused input raises none
  };
  // A refusal does not close the field: with a cap of 3, "a" and the 3-byte character would make
  // 4, so that one is dropped, and the 2-byte é then fills the field exactly. A cap of 0 means no
  // limit.
  const std::vector<Case> cases = {
      {5, {kE, kE, kE}, kE + kE, 2},                  // a third é would make 6 bytes
      {5, {kKatakana, kKatakana}, kKatakana, 1},
      {5, {kEmoji, "a"}, kEmoji + "a", 2},            // exactly 5
      {5, {"ab", kEmoji}, "ab", 1},                   // 6 bytes: the emoji is refused whole
      {5, {"ab", kE + kE}, "ab" + kE, 2},             // a composed string is cut between characters
      {5, {"abcdefg"}, "abcde", 1},
      {4, {kEmoji, "a"}, kEmoji, 1},
      {3, {"a", kKatakana, kE}, "a" + kE, 2},
      {0, {kKatakana, kKatakana, kEmoji}, kKatakana + kKatakana + kEmoji, 3},  // no cap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextFieldOptions options;
    options.maxBytes = c.cap;
    auto& field = make(options);
    field.takeFocus();
    // Taking the focus has already logged a began event, which must not count as an edit.
    log.clear();
    for (const auto& t : c.typed) type(t);
    EXPECT_EQ(field.text(), c.text);
    EXPECT_EQ(static_cast<int>(log.size()), c.edits);
    if (!log.empty()) {
      EXPECT_EQ(log.back(), ":editing:" + c.text);
    }
    field.removeSelf();
  }
}

TEST_F(TextFieldTest, NumericFieldTakesOnlyDigits) {
  TextFieldOptions options;
  options.numeric = true;
  options.maxBytes = 9;
  auto& field = make(options);
  field.takeFocus();
  log.clear();
  type("12");
  type("a");
  type(kKatakana);
  type("3x4");
  type("567890");
  EXPECT_EQ(field.text(), "123456789");
  // "3x4" loses only its x. Of "567890" five digits fit after "1234" under the cap of 9, so the 0
  // falls away. Input with no digit in it raises no event.
  EXPECT_EQ(log, (std::vector<std::string>{":editing:12", ":editing:1234", ":editing:123456789"}));
}

TEST_F(TextFieldTest, DeleteBackRemovesOneWholeCharacter) {
  struct Case {
    std::string before, after;
  };
  auto& field = make();
  field.takeFocus();
  for (const Case& c : {Case{"a" + kE, "a"}, Case{kKatakana, ""}, Case{"a" + kEmoji, "a"},
                        Case{kE + kE, kE}, Case{"ab", "a"}}) {
    SCOPED_TRACE(c.before);
    field.setText(c.before);
    log.clear();
    EXPECT_TRUE(press("deleteBack"));
    EXPECT_EQ(field.text(), c.after);
    // The key goes down and up, so exactly one entry shows that a stroke deletes once.
    EXPECT_EQ(log, std::vector<std::string>{":editing:" + c.after});
  }
  field.setText("");
  log.clear();
  press("deleteBack");
  EXPECT_TRUE(log.empty());  // nothing to delete, nothing to tell
}

TEST_F(TextFieldTest, EnterSubmitsAndItsReleaseNeverReachesTheGame) {
  auto& field = make();
  int gameEnters = 0;
  // Adds 1 for an enter event and 0 for others, then returns true through the comma operator.
  rt.events().key.add([&](const KeyEvent& e) { return gameEnters += e.keyName == "enter", true; });
  // As the name screen does: a submission takes the keyboard away.
  field.input.add([&](const TextFieldEvent& e) {
    // This listener was added after the logging one, so the submission is logged before the
    // clearing logs the end.
    if (e.phase == EditPhase::Submitted) keyboard.clear();
  });
  field.takeFocus();
  type("Bo");
  press("enter");
  EXPECT_EQ(log, (std::vector<std::string>{":began:", ":editing:Bo", ":submitted:Bo", ":ended:Bo"}));
  // The focus is already gone when enter comes up, so the release must be withheld because its
  // press went to the field. Otherwise the game would see a release without a press.
  EXPECT_EQ(gameEnters, 0);
  EXPECT_FALSE(rt.events().textInputActive());
  press("enter");  // with no field editing, enter is the game's again
  // Two, because the press and the release now both arrive.
  EXPECT_EQ(gameEnters, 2);
}

TEST_F(TextFieldTest, FocusMovingOnEndsTheFirstField) {
  auto& first = make({}, 240, 60);
  first.name = "first";
  auto& second = make({}, 240, 140);
  second.name = "second";

  first.takeFocus();
  EXPECT_TRUE(rt.events().textInputActive());
  type("x");
  second.takeFocus();
  type("y");
  // The first field's end comes before the second's beginning, so two fields are never editing at
  // once.
  EXPECT_EQ(log, (std::vector<std::string>{"first:began:", "first:editing:x", "first:ended:x",
                                           "second:began:", "second:editing:y"}));
  EXPECT_FALSE(first.hasFocus());
  EXPECT_TRUE(second.hasFocus());
  EXPECT_TRUE(rt.events().textInputActive());

  log.clear();
  keyboard.clear();
  type("z");
  EXPECT_EQ(log, std::vector<std::string>{"second:ended:y"});
  EXPECT_FALSE(rt.events().textInputActive());
}

TEST_F(TextFieldTest, AnEndedListenerMayTakeTheFocusAwayAgain) {
  auto& first = make({}, 240, 60);
  first.name = "first";
  auto& second = make({}, 240, 140);
  second.name = "second";
  first.input.add([&](const TextFieldEvent& e) {
    // Runs in the middle of the move to the second field. The move has to notice that the focus
    // was cleared meanwhile, or it would go on to start the second field.
    if (e.phase == EditPhase::Ended) keyboard.clear();
  });
  first.takeFocus();
  second.takeFocus();
  EXPECT_EQ(keyboard.focused(), nullptr);
  EXPECT_FALSE(rt.events().textInputActive());
  // The second field never began, so it has nothing to end either.
  EXPECT_EQ(log, (std::vector<std::string>{"first:began:", "first:ended:"}));
}

TEST_F(TextFieldTest, TappingTheFieldFocusesItAndTappingBesideEndsTheEdit) {
  auto& field = make();  // 200 x 30 around (240, 100)
  // The field spans x 140 to 340 and y 85 to 115, which takes in this point; (240, 250) below is
  // well outside.
  rt.injectTouch(1, TouchPhase::Began, 300, 105);
  rt.injectTouch(1, TouchPhase::Ended, 300, 105);
  EXPECT_TRUE(field.hasFocus());
  rt.injectTouch(1, TouchPhase::Began, 240, 250);
  rt.injectTouch(1, TouchPhase::Ended, 240, 250);
  EXPECT_FALSE(field.hasFocus());
  EXPECT_FALSE(rt.events().textInputActive());
  EXPECT_EQ(log, (std::vector<std::string>{":began:", ":ended:"}));
  rt.stepFrames(1);
  EXPECT_EQ(rt.stage().numChildren(), 1u);  // nothing left behind on the stage
}

TEST_F(TextFieldTest, RemovingTheFocusedFieldTurnsTextInputOff) {
  auto& field = make();
  field.takeFocus();
  field.removeSelf();
  rt.stepFrames(1);
  EXPECT_EQ(keyboard.focused(), nullptr);
  EXPECT_FALSE(rt.events().textInputActive());
  // With no field focused, the text has no taker and the key below is reported as unhandled.
  type("x");
  EXPECT_FALSE(press("deleteBack"));
}

TEST_F(TextFieldTest, TypingWithoutTheFocusChangesNothing) {
  TextFieldOptions options;
  options.text = "keep";
  auto& field = make(options);
  type("x");
  EXPECT_FALSE(press("deleteBack"));
  EXPECT_EQ(field.text(), "keep");
  EXPECT_TRUE(log.empty());
}

TEST(Utf8Edit, LastCharacterGoesWholeAndStrayBytesOneByOne) {
  struct Case {
    std::string text, expected;
  };
  // A lone continuation byte goes by itself, so five of them become four. A lead byte with only
  // part of its sequence, as in the fourth case, is removed together with what follows it.
  for (const Case& c : {Case{"", ""}, Case{"a\x80", "a"}, Case{"\x80\x80\x80\x80\x80", "\x80\x80\x80\x80"},
                        Case{"a\xE3\x82", "a"}, Case{kEmoji + kEmoji, kEmoji}}) {
    EXPECT_EQ(utf8::withoutLastCharacter(c.text), c.expected);
  }
  // The cap of 4 falls inside the 3-byte character that starts at byte 2, so the whole character
  // is left out; 5 holds it exactly.
  EXPECT_EQ(utf8::prefixWithin("ab" + kKatakana, 4), "ab");
  EXPECT_EQ(utf8::prefixWithin("ab" + kKatakana, 5), "ab" + kKatakana);
}

TEST(TextBoxTest, LongTextScrollsAndShortTextDoesNot) {
  Runtime rt(logicOnly());
  Theme theme;
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "word ";
  auto& box = rt.stage().add<TextBox>(rt, theme.scrollView, theme.textBox, 200, 60, "short");
  box.x = 240;
  box.y = 160;
  EXPECT_DOUBLE_EQ(box.scrollView().maxScrollPosition().y, 0);
  box.setText(longText);
  const double max = box.scrollView().maxScrollPosition().y;
  // The drag below covers 20, so the range must be larger for the position to follow the finger
  // one to one without reaching the end.
  EXPECT_GT(max, 20);
  rt.injectTouch(1, TouchPhase::Began, 240, 180);
  rt.injectTouch(1, TouchPhase::Moved, 240, 160);
  EXPECT_DOUBLE_EQ(box.scrollView().scrollPosition().y, 20);
  rt.advance(300);
  rt.injectTouch(1, TouchPhase::Ended, 240, 160);
  EXPECT_EQ(box.text(), longText);
}

}  // namespace
}  // namespace platform
