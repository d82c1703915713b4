// The ways a framed overlay is closed by the player: its close button and the
// device's keys.
#include <functional>

#include "test_overlay_base_fixture.hpp"

namespace vostrel::testing {
namespace {

struct CloseCase {
  const char* name;
  // Takes the base fixture because OverlayBaseClose, which holds the helpers, is declared later
  // and itself uses CloseCase as its parameter type.
  std::function<void(OverlayBaseFixture&, overlays::Overlay&)> close;
};

class OverlayBaseClose : public OverlayBaseFixture,
                         public ::testing::WithParamInterface<CloseCase> {
 public:
  // Public so that the lambdas of the table, which are not members of the fixture, can call it and
  // key() after their downcast.
  void tapClose(overlays::Overlay& overlay) { tapOn(*overlay.closeButton()); }
  void key(const std::string& name) { pressKey(name); }
};

// The downcasts hold because the only callers are the TEST_P bodies of OverlayBaseClose, which
// pass *this.
const CloseCase kCloseCases[] = {
    {"closeButton", [](OverlayBaseFixture& f,
                       overlays::Overlay& o) { static_cast<OverlayBaseClose&>(f).tapClose(o); }},
    {"backKey", [](OverlayBaseFixture& f,
                   overlays::Overlay&) { static_cast<OverlayBaseClose&>(f).key("back"); }},
    {"escapeKey", [](OverlayBaseFixture& f,
                     overlays::Overlay&) { static_cast<OverlayBaseClose&>(f).key("escape"); }},
    {"enterKey", [](OverlayBaseFixture& f,
                    overlays::Overlay&) { static_cast<OverlayBaseClose&>(f).key("enter"); }},
};

TEST_P(OverlayBaseClose, ClosesTheOverlayOnce) {
  game.showOverlay("listA", recorder(results));
  settle();
  GetParam().close(*this, live("listA"));
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_EQ(results.size(), 1u);
}

TEST_P(OverlayBaseClose, GoesBackOneOverlayInAChain) {
  openChainOfThree(recorder(results));
  GetParam().close(*this, live("listC"));
  settle();
  EXPECT_EQ(overlayOnScreen(), "listB");
  // The chain has stepped back, not closed, so the opener's completion has not run.
  EXPECT_TRUE(results.empty());
}

TEST_P(OverlayBaseClose, DoesNothingWhileOpeningThenClosesOnceAllowed) {
  game.showOverlay("listA", recorder(results));
  settle();
  overlays::Overlay& a = live("listA");
  // Set by hand, since the opening is already over after settle(); while it is true each means of
  // closing must be refused.
  a.isOpening = true;
  GetParam().close(*this, a);
  settle();
  ASSERT_EQ(overlayOnScreen(), "listA");
  // operator[] adds a missing name with 0, so this also works when no clean-up has been recorded
  // yet.
  EXPECT_EQ(framed.cleanUps["listA"], 0);
  a.isOpening = false;
  GetParam().close(*this, a);
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_EQ(results.size(), 1u);
}

// GoogleTest makes this part of the test's name, so the names in the table must be unique and hold
// only letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<CloseCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(OverlayBaseCloseMeans, OverlayBaseClose, ::testing::ValuesIn(kCloseCases),
                         caseName);

// The button and the key within the same frame, before the close has taken the
// scene away.
TEST_F(OverlayBaseFixture, OverlayBaseCloseButtonThenBackKeyClosesOnce) {
  game.showOverlay("listA", recorder(results));
  settle();
  tapOn(*live("listA").closeButton());
  pressKey("back");
  settle();
  EXPECT_EQ(overlayOnScreen(), "");
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(framed.cleanUps["listA"], 1);
}

}  // namespace
}  // namespace vostrel::testing
