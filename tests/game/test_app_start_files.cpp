// The files every start reads first: the per-install key, the language and the mark of a
// failed save. One that no longer deciphers is removed and read as absent, so the start after
// it goes on instead of failing every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/start_files.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

class AppStartFiles : public ::testing::Test {
 protected:
  AppStartFiles() {
    rig.start();
    rig.settle();
  }
  const Storage& storage() { return rig.root.storage(); }
  std::filesystem::path fileOf(std::string_view key) {
    return rig.folders.base(platform::Folder::Documents) / storage().fileName(key);
  }
  void spoil(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a cipher text at all";
  }
  // A lost key is a fresh install, whose start shows the advice again: it is pressed.
  void reboot() {
    rig.runtime.events().dispatchSystem("reboot");
    for (int i = 0; i < 50; ++i) {
      if (rig.root.ui().dialogs().anyOpen()) rig.pressEnter();
      rig.run(AppRootRig::kStepMs);
    }
    rig.settle();
  }
  bool warned(std::string_view key) const {
    return std::ranges::any_of(rig.log.lines, [key](const std::string& line) {
      return line.starts_with("WARN storage\tremoved") && line.find(key) != std::string::npos;
    });
  }

  AppRootRig rig;
};

TEST_F(AppStartFiles, AFirstStartMakesAKeyUnderTheDefaultPrefixAndStoresTheLanguage) {
  const std::filesystem::path keyFile =
      rig.folders.base(platform::Folder::Documents) / ("default-" + std::string(kInstallKeyFile) + ".dat");
  EXPECT_TRUE(std::filesystem::exists(keyFile));
  EXPECT_NE(storage().prefix(), Storage::kDefaultPrefix) << "the key names this install's files";
  const StorageRead language = storage().load(kLanguageFile);
  ASSERT_TRUE(language.loaded());
  EXPECT_EQ(language.value, "en");
  const std::string prefix = storage().prefix();
  reboot();
  EXPECT_EQ(storage().prefix(), prefix) << "a later start keeps the key";
}

struct SpoiltFile {
  std::string_view key;
  bool underDefault;  // the key file is stored before the install's prefix exists
};

class AppSpoiltStartFile : public AppStartFiles,
                           public ::testing::WithParamInterface<SpoiltFile> {};

TEST_P(AppSpoiltStartFile, IsRemovedAndTheNextStartGoesOn) {
  const SpoiltFile spoilt = GetParam();
  const std::string before = storage().prefix();
  const std::filesystem::path file =
      spoilt.underDefault ? rig.folders.base(platform::Folder::Documents) /
                                ("default-" + std::string(spoilt.key) + ".dat")
                          : fileOf(spoilt.key);
  spoil(file);
  reboot();
  EXPECT_TRUE(warned(spoilt.key));
  ASSERT_NE(rig.root.game(), nullptr) << "the start went on";
  EXPECT_EQ(rig.root.scenes().currentSceneName(), "top");
  EXPECT_TRUE(rig.errors().empty());
  if (spoilt.key == kInstallKeyFile) {
    EXPECT_NE(storage().prefix(), before) << "a lost key is a fresh install";
  } else if (spoilt.key == kLanguageFile) {
    EXPECT_EQ(storage().load(kLanguageFile).value, "en") << "stored again";
  } else {
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

INSTANTIATE_TEST_SUITE_P(, AppSpoiltStartFile,
                         ::testing::Values(SpoiltFile{kInstallKeyFile, true},
                                           SpoiltFile{kLanguageFile, false},
                                           SpoiltFile{kSaveStateFailedFile, false}),
                         [](const ::testing::TestParamInfo<SpoiltFile>& param) {
                           return std::string(param.param.key);
                         });

TEST_F(AppStartFiles, TheMarkOfAFailedSaveIsReportedOnceAndRemoved) {
  // Written as the failed save writes it.
  ASSERT_TRUE(rig.root.storage().save(kSaveStateFailedFile, "storage, cannot write to file").ok());
  reboot();
  EXPECT_TRUE(std::ranges::count(rig.log.lines, "WARN last save state had problem") == 1);
  EXPECT_EQ(storage().load(kSaveStateFailedFile).status, StorageStatus::Absent);
}

}  // namespace
}  // namespace vostrel::app::testing

namespace vostrel::app::testing {
namespace {

// A state the storage cannot write: the player is told, the mark is stored for the next start,
// which reports it once and removes it.
TEST_F(AppStartFiles, AFailedSaveIsMarkedAndTheNextStartReportsIt) {
  // A folder in the file's place: no write replaces it.
  std::filesystem::remove(fileOf("saveState"));
  std::filesystem::create_directories(fileOf("saveState") / "held");
  rig.runtime.events().dispatchSystem("applicationSave");
  EXPECT_TRUE(std::ranges::any_of(rig.log.lines, [](const std::string& line) {
    return line.starts_with("ERROR can't save state");
  }));
  ASSERT_TRUE(rig.root.ui().dialogs().anyOpen());
  rig.pressEnter();
  const StorageRead mark = storage().load(kSaveStateFailedFile);
  ASSERT_TRUE(mark.loaded());
  EXPECT_EQ(mark.value, "storage, cannot write to file");
  std::filesystem::remove_all(fileOf("saveState"));
  reboot();
  EXPECT_EQ(std::ranges::count(rig.log.lines, "WARN last save state had problem"), 1);
  EXPECT_EQ(storage().load(kSaveStateFailedFile).status, StorageStatus::Absent);
}

}  // namespace
}  // namespace vostrel::app::testing
