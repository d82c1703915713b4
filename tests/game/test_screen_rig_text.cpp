// The screen rig driven by what the screen says: a tap lands on the one shown text of those
// words and on nothing else; hidden, faded, off-screen, removed or doubled texts are refused
// with the shown texts listed; an open dialog is answered through the label of its button.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "support/screen_rig.hpp"
#include "support/screen_text.hpp"

namespace vostrel::app::testing {
namespace {

using platform::Text;
using platform::TextOptions;

// Enough for a dialog's window to grow open, and to shrink away after its answer.
constexpr double kDialogOpenMs = 500;

// GoogleTest builds a new instance for each test, so taps and dialogs left by one test do not
// reach the next.
class ScreenRigText : public ::testing::Test {
 protected:
  // A small screen of labels, each a finger's width apart, that note the taps they get.
  ScreenRigText() {
    platform::Group& screen = rig.runtime.stage().add<platform::Group>();
    label(screen, "Agent Lounge", 60, 40);
    label(screen, "Training Room", 60, 80);
    label(screen, "Twice", 60, 120);
    label(screen, "Twice", 60, 160);
    // Visible and opaque like its neighbours; only its place, 200 past the right edge, keeps it
    // from being shown.
    label(screen, "Far away", rig.runtime.screenBounds().xMax + 200, 40);
    // `isVisible` is left alone here, so a refusal of this label has to come from its alpha.
    label(screen, "Faded", 60, 200).alpha = 0;
    label(screen, "Removed", 60, 240).removeSelf();
    // The label inside is itself visible and within the screen. Only its parent is hidden, so the
    // search for shown texts has to take the groups above a text into account.
    platform::Group& hidden = screen.add<platform::Group>();
    hidden.isVisible = false;
    label(hidden, "Hidden", 250, 40);
  }

  // Returns the new text so that the constructor can fade or remove it in the same statement. The
  // listener copies `words`, because the parameter refers to a temporary string that is gone by
  // the time a tap arrives.
  Text& label(platform::Group& into, const std::string& words, double x, double y) {
    Text& text = into.add<Text>(TextOptions{.text = words, .fontSize = 16});
    text.x = x;
    text.y = y;
    text.touch.add([this, words](const platform::TouchEvent& e) {
      // Noting the Ended phase alone gives one entry per tap, however many phases the tap goes
      // through.
      if (e.phase == platform::TouchPhase::Ended) tapped.push_back(words);
      return true;
    });
    return text;
  }

  // Runs `drive` with the test's failures caught; the messages of those it made.
  std::vector<std::string> failuresOf(const std::function<void()>& drive) {
    ::testing::TestPartResultArray caught;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &caught);
      // The inner scope matters: the reporter puts GoogleTest's own back when it is destroyed, so
      // failures after the block count against the test again.
      drive();
    }
    std::vector<std::string> messages;
    for (int k = 0; k < caught.size(); ++k) messages.emplace_back(caught.GetTestPartResult(k).message());
    return messages;
  }

  ScreenRig rig;
  std::vector<std::string> tapped;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The taps run against the order in which the labels were added, so `tapped` shows that the words
// chose the label, not its position.
TEST_F(ScreenRigText, ATapLandsOnTheOneShownTextOfThoseWords) {
  EXPECT_TRUE(tapText(rig, "Training Room"));
  EXPECT_TRUE(tapText(rig, "Agent Lounge"));
  EXPECT_EQ(tapped, (std::vector<std::string>{"Training Room", "Agent Lounge"}));
}

TEST_F(ScreenRigText, TextsNotShownOnceAreRefusedWithWhatIsShown) {
  const struct {
    std::string words;
    std::string says;
  } cases[] = {
      {"Hidden", "no shown text reads \"Hidden\""},
      {"Faded", "no shown text reads \"Faded\""},
      {"Far away", "no shown text reads \"Far away\""},
      {"Removed", "no shown text reads \"Removed\""},
      {"Agent", "no shown text reads \"Agent\""},  // the whole text, not a part of it
      {"Twice", "2 shown texts read \"Twice\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    // Starts as true so that the check for false passes only if tapText really returned false.
    bool tappedIt = true;
    const std::vector<std::string> failures = failuresOf([&] { tappedIt = tapText(rig, c.words); });
    EXPECT_FALSE(tappedIt);
    // Has to be an ASSERT: the lines below read failures[0], which does not exist when nothing was
    // reported.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(contains(failures[0], c.says)) << failures[0];
    // The list follows the order in which the labels were added and names a doubled text twice.
    EXPECT_TRUE(contains(failures[0], "shown: \"Agent Lounge\", \"Training Room\", \"Twice\", \"Twice\""))
        << failures[0];
    // The comma makes this look at the list: in the "Hidden" case the message quotes the word
    // anyway, as the text asked for.
    EXPECT_FALSE(contains(failures[0], "\"Hidden\",")) << failures[0];
  }
  EXPECT_EQ(tapped, std::vector<std::string>{}) << "a refused tap taps nothing";
}

TEST_F(ScreenRigText, EachDialogIsAnsweredThroughTheLabelOfItsButton) {
  ui::Dialogs& dialogs = rig.root.ui().dialogs();
  std::vector<std::string> answers;
  // Each dialog callback holds its own copy of `note`, but all copies write to the one `answers`,
  // which therefore has to outlive the dialogs' use of them.
  const auto note = [&answers](std::string answer) { answers.push_back(std::move(answer)); };
  const struct {
    std::function<void()> open;
    std::string label;
  } cases[] = {
      {[&] { dialogs.confirm("Leave the H.Q.?", [note](bool ok) { note(ok ? "ok" : "cancel"); }); },
       "Cancel"},
      {[&] { dialogs.confirm("Leave the H.Q.?", [note](bool ok) { note(ok ? "ok" : "cancel"); }); },
       "OK"},
      {[&] {
         // Choices are counted from 1: "Wikipedia" is 1 and "Maps" is 2, hence "choice 2" below.
         dialogs.select("What do you want to check?", {"Wikipedia", "Maps", "Cancel"},
                        [note](int choice) { note("choice " + std::to_string(choice)); });
       },
       "Maps"},
      {[&] { dialogs.alert("Perfect", "Thanks", [note](bool) { note("closed"); }); }, "Thanks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.open();
    rig.run(kDialogOpenMs);
    EXPECT_TRUE(answerDialog(rig, c.label));
    // Lets the window shrink away, so the next case opens its dialog with no other one in front.
    rig.run(kDialogOpenMs);
    EXPECT_FALSE(dialogs.anyOpen());
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"cancel", "ok", "choice 2", "closed"}));
  EXPECT_EQ(tapped, std::vector<std::string>{}) << "the labels beneath the dialogs stay untouched";
}

TEST_F(ScreenRigText, AButtonTheDialogDoesNotHaveIsRefusedWithItsTexts) {
  ui::Dialogs& dialogs = rig.root.ui().dialogs();
  // Empty until the callback runs, which tells "not answered" apart from an answer of false.
  std::optional<bool> answer;
  dialogs.confirm("Leave the H.Q.?", [&answer](bool ok) { answer = ok; });
  rig.run(kDialogOpenMs);

  bool answered = true;
  std::vector<std::string> failures = failuresOf([&] { answered = answerDialog(rig, "Yes"); });
  EXPECT_FALSE(answered);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(contains(failures[0], "no text of the open dialog reads \"Yes\"")) << failures[0];
  EXPECT_TRUE(contains(failures[0], "\"Leave the H.Q.?\", \"Cancel\", \"OK\"")) << failures[0];
  EXPECT_FALSE(contains(failures[0], "Agent Lounge")) << "only the dialog's texts: " << failures[0];
  // Time enough for a wrongly accepted answer to close the dialog and reach the callback; the two
  // checks below would then fail.
  rig.run(kDialogOpenMs);
  EXPECT_FALSE(answer.has_value());
  EXPECT_TRUE(dialogs.anyOpen());

  // The refusal has left the dialog usable. If this answer failed, the last part, which needs no
  // dialog open, would mean nothing.
  ASSERT_TRUE(answerDialog(rig, "OK"));
  rig.run(kDialogOpenMs);
  EXPECT_EQ(answer, true);

  // The same label that worked a moment ago is refused now, and the texts listed are those of the
  // screen again.
  failures = failuresOf([&] { answered = answerDialog(rig, "OK"); });
  EXPECT_FALSE(answered);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(contains(failures[0], "no dialog is open to answer \"OK\"; shown: \"Agent Lounge\""))
      << failures[0];
}

}  // namespace
}  // namespace vostrel::app::testing
