#pragma once
// The seeded battles' texts held against their goldens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vostrel::testing {

// A battle's text against its golden in tests/golden/battle/; VOSTREL_UPDATE_GOLDEN=1 writes
// the golden anew instead.
inline void expectBattleGolden(const std::string& text, const std::string& name) {
  const auto golden = std::filesystem::path(VOSTREL_GOLDEN_DIR) / "battle" / name;
  if (std::getenv("VOSTREL_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden) << text;
  }
  std::ifstream expected(golden);
  ASSERT_TRUE(expected) << "missing golden " << golden;
  std::stringstream stored;
  stored << expected.rdbuf();
  EXPECT_EQ(text, stored.str());
}

}  // namespace vostrel::testing
