// The fuzz build compiles every library with Debian's clang 14 over libstdc++ 12, which cannot
// compile the standard range views. The test build (g++) would take them, and it no longer
// builds with clang, so this is where a view slipping into the code is caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vostrel::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kViewSpellings{"std::views", "std::ranges::views", "views::"};

std::vector<std::string> viewUses(const fs::path& root) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      for (const std::string& spelling : kViewSpellings) {
        if (line.find(spelling) != std::string::npos) {
          found.push_back(fs::relative(entry.path(), root).string() + ":" +
                          std::to_string(number));
          break;
        }
      }
    }
  }
  return found;
}

TEST(ClangCompatibleSources, NoLibraryUsesTheStandardRangeViews) {
  const fs::path project = fs::path(VOSTREL_GAME_SOURCE_DIR).parent_path().parent_path();
  for (const char* folder : {"game/src", "platform", "protocol", "server", "fuzz"}) {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(fs::is_directory(project / folder));
    EXPECT_EQ(viewUses(project / folder), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vostrel::testing
