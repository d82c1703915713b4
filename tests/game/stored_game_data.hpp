#pragma once
// A test's own game data: the test data's shipped tables (VOSTREL_TEST_DATA_DIR) with a
// storage of their own under a fresh temporary root, so stored server copies can be written
// and read back. The root is removed after the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "data/spec_master.hpp"
#include "platform/device/env_vars.hpp"
#include "platform/files.hpp"

namespace vostrel::testing {

class StoredGameData : public ::testing::Test {
 protected:
  explicit StoredGameData(const std::string& prefix)
      : root_(std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        folders_(platform::Folders::underRoot(root_, VOSTREL_TEST_DATA_DIR)),
        storage_(std::get<Storage>(Storage::open(
            folders_, storageKeysFrom(Settings::load(defaultSettingsSources(
                          VOSTREL_DATA_DIR, true, platform::device::fixedEnvironment({}))))))) {
    storage_.init("com.example.vostrel");
    storage_.setKey("install");
    spec_.setStorage(storage_);
  }
  ~StoredGameData() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  platform::Folders folders_;
  Storage storage_;
  SpecMaster spec_{folders_};
};

}  // namespace vostrel::testing
