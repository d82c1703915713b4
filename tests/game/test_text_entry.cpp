// The text entry on its own over the toolkit: the byte cap that keeps whole characters, the
// one hand-over per end of an edit until the screen settles it, the field left alone while a
// dialog shows, the "Enter" label and the pulsing frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "test_game_navigation_fixture.hpp"
#include "ui/text_entry.hpp"

namespace vostrel::testing {
namespace {

// Drives a TextEntry through the events a player would cause and watches what it keeps, shows and
// hands over. Text goes in through the runtime's textInput event and reaches the entry only while
// it has the focus and no dialog is open. Enter or a loss of focus ends an edit and calls the
// callback, which appends to handed. After that the entry holds back further texts until settle()
// is called, so tests that expect a second one must settle first.
constexpr std::size_t kCap = 16;
const std::string kKanji = "\xE5\x90\x8D";            // 3 bytes
const std::string kIdeographicSpace = "\xE3\x80\x80";  // 3 bytes

class TextEntryTest : public GameNavigationFixture {
 protected:
  // Call it before anything that uses entry, and once per test: the destructor removes only the
  // latest layer from the stage. Without onIdleEnter, the label gives the focus instead.
  ui::TextEntry& make(std::string text = "", std::function<void()> onIdleEnter = {}) {
    layer = &rt.stage().add<platform::Group>();
    entry = std::make_unique<ui::TextEntry>(
        ui, keyboard, random, *layer,
        ui::TextEntryOptions{.x = 200, .y = 100, .maxBytes = kCap, .text = std::move(text)},
        [this](const std::string& given) { handed.push_back(given); }, std::move(onIdleEnter));
    return *entry;
  }
  // The entry goes first because it was built on the layer. The layer is null when a test never
  // called make().
  ~TextEntryTest() override {
    entry.reset();
    if (layer) layer->removeSelf();
  }
  void type(const std::string& text) { rt.events().textInput.emit(platform::TextInputEvent{text}); }
  // The centre is taken once, so the finger lifts where it went down even if the object moves in
  // between. Each phase gets its own frame.
  void tap(const platform::DisplayObject& object) {
    const platform::Point centre = object.contentBounds().centre();
    rt.injectTouch(1, platform::TouchPhase::Began, centre.x, centre.y);
    rt.stepFrames();
    rt.injectTouch(1, platform::TouchPhase::Ended, centre.x, centre.y);
    rt.stepFrames();
  }

  platform::Group* layer = nullptr;
  std::unique_ptr<ui::TextEntry> entry;
  std::vector<std::string> handed;
};

struct CapCase {
  const char* name;
  // Each piece is sent as a separate input event, so a case can reach the cap by typing on or by
  // one paste.
  std::vector<std::string> typed;
  std::string kept;
};

class TextEntryCap : public TextEntryTest, public ::testing::WithParamInterface<CapCase> {};

// The cap counts bytes but cuts between characters. With 14 letters a 3-byte character would end
// at 17, so it is dropped whole and 14 bytes stay; with 13 it ends at exactly 16 and is kept. Six
// such characters make 18 bytes, and five of them, 15 bytes, remain.
TEST_P(TextEntryCap, KeepsTheLongestWholeCharacterPrefixWithinTheCap) {
  make().focus();
  for (const std::string& piece : GetParam().typed) type(piece);
  EXPECT_EQ(entry->text(), GetParam().kept);
  EXPECT_EQ(entry->field()->text(), GetParam().kept) << "the field shows what is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TextEntryCap,
    ::testing::Values(CapCase{"SixteenBytesStayWhole", {"abcdefghijklmnop"}, "abcdefghijklmnop"},
                      CapCase{"PastTheCapIsCut", {"abcdefghijklmnop", "q"}, "abcdefghijklmnop"},
                      CapCase{"ACharacterCrossingTheCapGoesWhole",
                              {"abcdefghijklmn", kKanji},
                              "abcdefghijklmn"},
                      CapCase{"ACharacterEndingAtTheCapStays",
                              {"abcdefghijklm", kKanji},
                              "abcdefghijklm" + kKanji},
                      CapCase{"APastedRunIsCutToWholeCharacters",
                              {kKanji + kKanji + kKanji + kKanji + kKanji + kKanji},
                              kKanji + kKanji + kKanji + kKanji + kKanji}),
    [](const ::testing::TestParamInfo<CapCase>& shown) { return std::string(shown.param.name); });

TEST_F(TextEntryTest, AGivenTextIsCutAsAnEditWouldBe) {
  make("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(entry->text(), "ABCDEFGHIJKLMNOP");
  entry->setText("abcdefghijklmno" + kIdeographicSpace);
  EXPECT_EQ(entry->text(), "abcdefghijklmno");
  EXPECT_TRUE(handed.empty()) << "setting a text hands nothing over";
}

TEST_F(TextEntryTest, HandsOverOncePerEndOfEditUntilSettled) {
  make().focus();
  type("agent");
  EXPECT_TRUE(handed.empty()) << "typing alone hands nothing over";
  pressKey("enter");
  ASSERT_EQ(handed, std::vector<std::string>{"agent"});
  // The screen takes the focus while it handles the text: the end of the edit waits.
  entry->blur();
  EXPECT_EQ(handed.size(), 1u);
  entry->focus();
  pressKey("enter");
  EXPECT_EQ(handed.size(), 1u) << "still handling the first";

  // Settling does not replay the two ends that came meanwhile: the final list holds just the first
  // text and the one typed after this call.
  entry->settle();
  type("s");
  entry->blur();
  EXPECT_EQ(handed, (std::vector<std::string>{"agent", "agents"})) << "the end of the edit";
}

TEST_F(TextEntryTest, LeavesTheFieldAloneWhileADialogShows) {
  make("kept").focus();
  ui.alert(std::string("Invalid Name"));
  rt.stepFrames();
  type("typed");
  EXPECT_EQ(entry->field()->text(), "kept");
  entry->blur();
  EXPECT_TRUE(handed.empty());
  pressKey("enter");  // answers the alert
  run(1000);
  ASSERT_FALSE(ui.dialogs().anyOpen());

  // The same check under a confirmation. The blur beneath each dialog is dropped, not postponed,
  // since the last focus and blur add the only text in the list.
  entry->focus();
  ui.confirm(std::string("Coupon for %(id)"));
  rt.stepFrames();
  entry->blur();
  EXPECT_TRUE(handed.empty()) << "nor under a confirmation";
  pressKey("back");
  run(1000);
  entry->focus();
  entry->blur();
  EXPECT_EQ(handed, std::vector<std::string>{"kept"});
}

TEST_F(TextEntryTest, EnterGivesOrTakesTheFocus) {
  make("x");
  tap(*entry->enterLabel());
  EXPECT_TRUE(entry->hasFocus());
  tap(*entry->enterLabel());
  EXPECT_FALSE(entry->hasFocus());
  EXPECT_EQ(handed, std::vector<std::string>{"x"}) << "taking the focus ends the edit";
}

// A given idle action replaces taking the focus, so the first tap leaves the entry unfocused. The
// second tap finds it focused and blurs it without running the action.
TEST_F(TextEntryTest, EnterWithoutFocusRunsTheScreensOwnAction) {
  int idle = 0;
  make("x", [&idle] { ++idle; });
  tap(*entry->enterLabel());
  EXPECT_EQ(idle, 1);
  EXPECT_FALSE(entry->hasFocus());
  entry->focus();
  tap(*entry->enterLabel());
  EXPECT_EQ(idle, 1) << "with the focus it only takes it away";
  EXPECT_FALSE(entry->hasFocus());
}

TEST_F(TextEntryTest, TheFramePulsesFromOpaqueToClearAndBackOverThreeSeconds) {
  make();
  rt.stepFrames();
  // A reference, so each later check reads the current alpha of the same rectangle. Half a period
  // leads from opaque to clear, and the third half shows that the pulse repeats; the tolerance
  // leaves room for the frame already stepped.
  const platform::Rect& frame = *entry->highlight();
  EXPECT_NEAR(frame.alpha, 1, 0.05);
  run(ui::TextEntry::kPulseMs / 2);
  EXPECT_NEAR(frame.alpha, 0, 0.05);
  run(ui::TextEntry::kPulseMs / 2);
  EXPECT_NEAR(frame.alpha, 1, 0.05);
  run(ui::TextEntry::kPulseMs / 2);
  EXPECT_NEAR(frame.alpha, 0, 0.05) << "endlessly";
}

TEST_F(TextEntryTest, HidingTakesTheFocusAndAClosedEntryHandsNothingOver) {
  make("a").focus();
  entry->show(false);
  EXPECT_FALSE(entry->hasFocus());
  EXPECT_FALSE(entry->isShown());
  ASSERT_EQ(handed.size(), 1u);
  // Without this the entry would still be waiting on the text handed over by hiding, and the
  // unchanged count after close() would prove nothing.
  entry->settle();
  entry->show(true);
  entry->focus();
  entry->close();
  EXPECT_FALSE(entry->hasFocus());
  EXPECT_EQ(handed.size(), 1u) << "the screen is leaving";
  entry->focus();
  EXPECT_FALSE(entry->hasFocus());
}

}  // namespace
}  // namespace vostrel::testing
