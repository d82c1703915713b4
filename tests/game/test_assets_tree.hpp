#pragma once
// A temporary folder tree for the asset loader's tests: a resource folder (the package) and the
// documents, caches and temporary folders, filled with the fixture pictures of tests/data/assets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace vostrel::assets::testing {

namespace fs = std::filesystem;

// The fixtures: two decodable pictures told apart by their size, and one that is no picture.
inline constexpr std::string_view kDownloadedPicture = "downloaded_2x2.png";
inline constexpr std::string_view kPackagedPicture = "packaged_3x1.png";
inline constexpr std::string_view kUndecodable = "undecodable.png";

class AssetTree {
 public:
  explicit AssetTree(std::string_view tag = "")
      : root_(fs::temp_directory_path() /
              ("vostrel-assets-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(tag))),
        folders_(platform::Folders::underRoot(root_ / "data", root_ / "resource")) {
    fs::remove_all(root_);
    fs::create_directories(folders_.base(platform::Folder::Resource));
  }
  ~AssetTree() { fs::remove_all(root_); }
  AssetTree(const AssetTree&) = delete;
  AssetTree& operator=(const AssetTree&) = delete;

  const platform::Folders& folders() const { return folders_; }

  // Copies a fixture to a name inside a folder (the resource folder included).
  void put(platform::Folder folder, std::string_view name, std::string_view fixture) const {
    const fs::path target = folders_.base(folder) / fs::path(std::string(name));
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(VOSTREL_TEST_DATA_DIR) / "assets" / std::string(fixture), target,
                  fs::copy_options::overwrite_existing);
  }

 private:
  fs::path root_;
  platform::Folders folders_;
};

}  // namespace vostrel::assets::testing
