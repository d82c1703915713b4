// The stand-ins for screens still to come: each opens as the overlay frame titled with its own
// name, says in the log that it stands in, and its close button closes it with no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "overlays/frame/base.hpp"
#include "overlays/placeholder_overlays.hpp"
#include "support/screen_rig.hpp"

namespace vostrel::app::testing {
namespace {

class ScreenPlaceholders : public ::testing::Test {
 protected:
  ScreenPlaceholders() {
    rig.start();
    rig.settle();
  }

  overlays::Overlay* shown() {
    return dynamic_cast<overlays::Overlay*>(rig.root.scenes().overlay());
  }
  // Lines logged since `from` that name the overlay as a stand-in.
  long standInLines(const std::string& name, std::size_t from) {
    return std::count_if(rig.log.lines.begin() + static_cast<std::ptrdiff_t>(from),
                         rig.log.lines.end(), [&](const std::string& line) {
                           return line.starts_with("INFO ") &&
                                  line.find("\t" + name + "\t") != std::string::npos &&
                                  line.find("stand-in") != std::string::npos;
                         });
  }

  ScreenRig rig;
};

TEST_F(ScreenPlaceholders, EachOpensTitledWithItsNameAndItsCloseButtonClosesItWithNoResult) {
  for (const std::string_view placeholder : overlays::kPlaceholderOverlays) {
    const std::string name(placeholder);
    SCOPED_TRACE(name);
    const std::size_t logged = rig.log.lines.size();
    std::vector<OverlayResult> results;
    rig.game().showOverlay(name, OverlayCompletion([&](const OverlayResult& r) { results.push_back(r); }));
    rig.settle();

    ASSERT_EQ(rig.root.scenes().overlayName(), name);
    overlays::Overlay* overlay = shown();
    ASSERT_NE(overlay, nullptr) << "built on the overlay frame";
    EXPECT_EQ(overlay->titleText(), name);
    EXPECT_EQ(standInLines(name, logged), 1);
    ASSERT_NE(overlay->closeButton(), nullptr);

    rig.tap(*overlay->closeButton());
    rig.settle();
    EXPECT_EQ(rig.root.scenes().overlay(), nullptr);
    EXPECT_FALSE(rig.game().isPaused());
    ASSERT_EQ(results.size(), 1u) << "the completion runs once";
    EXPECT_EQ(results[0].values, platform::Json::array()) << "with no values";
  }
  EXPECT_TRUE(rig.errors().empty()) << ::testing::PrintToString(rig.errors());
}

}  // namespace
}  // namespace vostrel::app::testing
