#pragma once
// What the toolkit's bar and text tests share: a logic-only loop on the stepped clock, an asset
// loader over an empty package (every picture a placeholder), and the log's complaints.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_manager.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"
#include "support/runtime_options.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::ui::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    previousSink_ = platform::setLogSink([this](std::string_view tag, std::string_view message) {
      // Missing art is expected here: the package is empty.
      if ((tag == "WARN" || tag == "ERROR") && !message.starts_with("No asset")) {
        problems_.push_back(std::string(tag) + " " + std::string(message));
      }
    });
  }
  ~UiTest() override { platform::setLogSink(previousSink_); }

  // WARN and ERROR lines other than missing art.
  const std::vector<std::string>& problems() const { return problems_; }

  // Runs frames up to loop time `ms` (frames fall every 1000 / 30 ms).
  void runTo(double ms) { rt.advance(ms - rt.now()); }

  assets::testing::AssetTree tree;
  assets::PictureCache pictureCache;
  platform::Runtime rt{platform::testing::logicOnly()};
  assets::AssetManager assets{tree.folders(), pictureCache};

 private:
  platform::LogSink previousSink_;
  std::vector<std::string> problems_;
};

}  // namespace vostrel::ui::testing
