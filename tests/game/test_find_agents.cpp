// The search for agents: which ids are searched, asked for and looked up, from the field, a
// scanned code and the record's allyId; the own id; the way back from a found profile; and
// the own QR picture's file.
#include <gtest/gtest.h>

#include <string>

#include "ally_screens_fixture.hpp"
#include "core/i18n.hpp"
#include "overlays/allies/own_qr_code.hpp"
#include "platform/device/qr_code.hpp"
#include "platform/render/canvas.hpp"

namespace vostrel::testing {
namespace {

using Search = overlays::FindAgentsOverlay;
// Five digits, the shortest id these tests see searched, and different from the player's own id
// 777777.
constexpr std::int64_t kOther = 12345;

// Drives the search overlay as a player would, through text events, keys, taps and dialogs. The
// helpers step frames or run time themselves, so a test can check the outcome straight after
// calling one.
class FindAgentsScreen : public AllyScreensFixture {
 protected:
  // The look-up's answer is scripted before any overlay opens. A test that needs an error replaces
  // it with failing().
  FindAgentsScreen() { answer("/user/getOther", otherAgency(kOther, "Kaito")); }
  // The overlay is fetched anew on each call because tests close and reopen it, so a reference
  // kept from before could be stale.
  Search& search() { return live<Search>(); }
  ui::TextEntry& entry() { return *search().entry(); }
  // The whole text arrives as a single input event, and the callers focus the entry first so that
  // it has a receiver.
  void type(const std::string& text) {
    rt.events().textInput.emit(platform::TextInputEvent{text});
    rt.stepFrames();
  }
  // Typed into the emptied field and handed over with the enter key.
  void enter(const std::string& id) {
    // The loop below ends only when the field is empty, so the entry must have the focus, and a
    // frame to take it, before the first delete key.
    entry().focus();
    rt.stepFrames();
    while (!entry().text().empty()) {
      rt.events().dispatchKey("deleteBack", platform::KeyPhase::Down);
      rt.events().dispatchKey("deleteBack", platform::KeyPhase::Up);
    }
    type(id);
    pressKey("enter");
    run(kSettledMs);
  }
  std::string question(std::int64_t id) { return L(Search::kSearchQuestion, Json{{"id", id}}); }
  void scanAnswering(std::optional<std::string> code) {
    // The answer has to be scripted before the tap, since the tap is what starts the scan.
    scanner.scriptAnswer(std::move(code));
    tap(*search().scannerButton());
    run(kSettledMs);
  }
};

struct TypedCase {
  const char* name;
  std::string typed;
  std::string dialog;  // "" none
};

// The fixture already is a GoogleTest test class, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class FindAgentsTyped : public FindAgentsScreen, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(FindAgentsTyped, OnlyAnOtherAgentsIdIsAskedFor) {
  open(overlays::kFindAgentsName);
  enter(GetParam().typed);
  if (GetParam().dialog.empty()) {
    EXPECT_FALSE(dialogOpen());
  } else {
    EXPECT_TRUE(asks(GetParam().dialog));
  }
  // Checked for the valid id as well: "12345" only brings up the question, and no request goes out
  // until it is answered.
  EXPECT_EQ(sentCount("user", "getOther"), 0) << "nothing is looked up before an OK";
}

// The empty prefix leaves the names given by the lambda to tell the cases apart, so each must be
// unique and made of letters and digits. "1234" is too short to bring up even an alert, while
// "12a45" does bring one up.
INSTANTIATE_TEST_SUITE_P(
    , FindAgentsTyped,
    ::testing::Values(TypedCase{"FourDigits", "1234", ""},
                      TypedCase{"FiveDigits", "12345", L(Search::kSearchQuestion, Json{{"id", 12345}})},
                      TypedCase{"Letters", "12a45", L(Search::kInvalidText)},
                      TypedCase{"OwnId", "777777", L(Search::kOwnIdAlert)}),
    [](const ::testing::TestParamInfo<TypedCase>& tried) { return std::string(tried.param.name); });

// All ten digits come in one event, so the limit has to cut within a text and not merely refuse a
// further key: the final 0 is dropped.
TEST_F(FindAgentsScreen, TheFieldKeepsNineOfTenDigits) {
  open(overlays::kFindAgentsName);
  entry().focus();
  type("1234567890");
  EXPECT_EQ(entry().text(), "123456789");
}

TEST_F(FindAgentsScreen, TheOwnIdEmptiesTheFieldOnceTheAlertIsDismissed) {
  open(overlays::kFindAgentsName);
  enter("777777");
  ASSERT_TRUE(asks(L(Search::kOwnIdAlert)));
  // While the alert is up the field still shows the id. Emptying it and ending the search both
  // wait for the OK.
  EXPECT_EQ(entry().text(), "777777");
  ok();
  EXPECT_EQ(entry().text(), "");
  EXPECT_FALSE(search().searching());
}

TEST_F(FindAgentsScreen, AnOkLooksTheAgentUpAndOpensTheProfileInItsPlace) {
  open(overlays::kFindAgentsName);
  enter("12345");
  ASSERT_TRUE(asks(question(kOther)));
  ok();
  ASSERT_TRUE(waitFor(overlays::kAgencyProfileName));
  EXPECT_EQ(sentCount("user", "getOther"), 1);
  // The last request body is the look-up, and it must carry the id that was typed.
  EXPECT_NE(bodies.back().find("12345"), std::string::npos);
  EXPECT_EQ(live<overlays::AgencyProfileOverlay>().player()["id"], kOther);
  pressKey("back");
  EXPECT_TRUE(waitFor(overlays::kFindAgentsName)) << "closing the profile comes back";
}

TEST_F(FindAgentsScreen, CancelEndsTheSearchAndTheFieldSearchesAgain) {
  open(overlays::kFindAgentsName);
  enter("12345");
  ASSERT_TRUE(asks(question(kOther)));
  cancel();
  EXPECT_FALSE(search().searching());
  // A different id makes sure that the question seen next belongs to the new entry and is not the
  // first dialog still standing.
  enter("54321");
  EXPECT_TRUE(asks(question(54321)));
}

TEST_F(FindAgentsScreen, ALookUpThatFailsTellsAndStays) {
  failing("/user/getOther");
  open(overlays::kFindAgentsName);
  enter("12345");
  ASSERT_TRUE(asks(question(kOther)));
  ok();
  EXPECT_TRUE(asks(L(Search::kNotFoundText)));
  // The first OK confirmed the question; this one dismisses the failure text, after which the
  // search overlay must still be the open one.
  ok();
  EXPECT_EQ(overlayName(), overlays::kFindAgentsName);
}

// allyId is Json because the record may hold the id as a text or as a number, and both must end up
// as the same text in the field.
struct LinkCase {
  const char* name;
  Json allyId;
  std::string dialog;
  // Read after cancel() has closed the dialog, be it a question or an alert. Only the own id
  // leaves the field empty; "12ab45" stays there after its alert.
  std::string fieldAfterOk;
};

class FindAgentsLinked : public FindAgentsScreen, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(FindAgentsLinked, TheRecordsIdIsSearchedAtOnce) {
  open(overlays::kFindAgentsName, Json{{"allyId", GetParam().allyId}});
  ASSERT_TRUE(asks(GetParam().dialog));
  EXPECT_FALSE(record->data.contains("allyId")) << "taken out once used";
  cancel();
  EXPECT_EQ(entry().text(), GetParam().fieldAfterOk);
}

INSTANTIATE_TEST_SUITE_P(
    , FindAgentsLinked,
    ::testing::Values(LinkCase{"AText", "12345", L(Search::kSearchQuestion, Json{{"id", 12345}}), "12345"},
                      LinkCase{"ANumber", 12345, L(Search::kSearchQuestion, Json{{"id", 12345}}), "12345"},
                      LinkCase{"TheOwnId", "777777", L(Search::kOwnIdAlert), ""},
                      LinkCase{"Letters", "12ab45", L(Search::kInvalidText), "12ab45"}),
    [](const ::testing::TestParamInfo<LinkCase>& tried) { return std::string(tried.param.name); });

// With allyId still in the record, coming back from the profile would start the same search again.
TEST_F(FindAgentsScreen, TheWayBackFromALinkedProfileDoesNotSearchAgain) {
  open(overlays::kFindAgentsName, Json{{"allyId", "12345"}});
  ASSERT_TRUE(asks(question(kOther)));
  ok();
  ASSERT_TRUE(waitFor(overlays::kAgencyProfileName));
  pressKey("back");
  ASSERT_TRUE(waitFor(overlays::kFindAgentsName));
  // Gives a second search the time to show its dialog. Without the wait the check below could pass
  // too early.
  run(kSettledMs);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(sentCount("user", "getOther"), 1);
}

struct ScanCase {
  const char* name;
  std::optional<std::string> code;
  std::string dialog;  // "" none
  std::string field;
};

class FindAgentsScanned : public FindAgentsScreen, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(FindAgentsScanned, TheCodesIdIsSearched) {
  open(overlays::kFindAgentsName);
  scanAnswering(GetParam().code);
  if (GetParam().dialog.empty()) {
    EXPECT_FALSE(dialogOpen());
  } else {
    EXPECT_TRUE(asks(GetParam().dialog));
  }
  EXPECT_EQ(entry().text(), GetParam().field);
}

// The id is read from the part after "id=", whether or not an address stands before it. "id=12"
// fills the field but is too short for a question, "hello" leaves the field empty with an alert,
// and a scan that reads nothing has a text of its own.
INSTANTIATE_TEST_SUITE_P(
    , FindAgentsScanned,
    ::testing::Values(
        ScanCase{"AProfileAddress", "http://127.0.0.1:8080/profile.html?id=12345",
                 L(Search::kSearchQuestion, Json{{"id", 12345}}), "12345"},
        ScanCase{"TwoDigits", "id=12", "", "12"},
        ScanCase{"NoId", "hello", L(Search::kInvalidText), ""},
        ScanCase{"NothingRead", std::nullopt, L(Search::kScannerProblemText), ""}),
    [](const ::testing::TestParamInfo<ScanCase>& tried) { return std::string(tried.param.name); });

TEST_F(FindAgentsScreen, TheOwnCodeIsMadeOnceAndAFileThereIsKept) {
  const std::string name = overlays::ownQrFileName(kOwnId);
  // With no file there beforehand, the one read below must have been made by opening the overlay.
  ASSERT_FALSE(tree.folders().exists(name, platform::Folder::Temporary));
  open(overlays::kFindAgentsName);
  ASSERT_NE(search().qrPicture(), nullptr);
  const std::optional<std::string> made = tree.folders().read(name, platform::Folder::Temporary);
  ASSERT_TRUE(made);
  pressKey("back");
  run(kSettledMs);
  // A file of an earlier opening is shown as it is.
  const auto earlier = tree.folders().path(name, platform::Folder::Temporary);
  // A blank 4 by 4 picture takes the place of the code, so that making the code again would change
  // the file's bytes.
  ASSERT_TRUE(platform::Canvas(4, 4, 1).writePng(*earlier));
  const std::optional<std::string> kept = tree.folders().read(name, platform::Folder::Temporary);
  open(overlays::kFindAgentsName);
  ASSERT_NE(search().qrPicture(), nullptr);
  EXPECT_EQ(tree.folders().read(name, platform::Folder::Temporary), kept);
  // Had both files been the same, the check above could not tell a kept file from one made again.
  EXPECT_NE(kept, made);
}

TEST_F(FindAgentsScreen, TheOwnCodeHoldsTheProfileAddress) {
  open(overlays::kFindAgentsName);
  const auto file = tree.folders().path(overlays::ownQrFileName(kOwnId), platform::Folder::Temporary);
  const std::optional<platform::Canvas> picture = platform::Canvas::readPng(*file);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->pixelWidth(), overlays::kOwnQrPixels);
  ASSERT_EQ(picture->pixelHeight(), overlays::kOwnQrPixels);
  // The expected symbol is encoded here from the same address at level M. A different level would
  // give other modules and perhaps another size.
  const auto symbol = platform::device::encodeQr(agency.getProfileUrl(), platform::device::QrLevel::M);
  ASSERT_TRUE(symbol);
  // No margin: module (0, 0) starts at the first pixel. Each module read at its centre.
  for (int my = 0; my < symbol->size; ++my) {
    for (int mx = 0; mx < symbol->size; ++mx) {
      // Multiplying before dividing keeps the rounding below one pixel even when the modules do
      // not fit the width evenly. With 100 pixels and 25 modules, for example, module 0 is read at
      // pixel 2 and module 1 at pixel 6.
      const int px = (2 * mx + 1) * overlays::kOwnQrPixels / (2 * symbol->size);
      const int py = (2 * my + 1) * overlays::kOwnQrPixels / (2 * symbol->size);
      // at() is true for a dark module, so a red value below one half has to go with true.
      ASSERT_EQ(picture->pixel(px, py).r < 0.5, symbol->at(mx, my)) << mx << "," << my;
    }
  }
}

}  // namespace
}  // namespace vostrel::testing
