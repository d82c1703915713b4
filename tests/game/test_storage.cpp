// The encrypted save storage: round trips, names and prefixes, tampering, failed saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/crypto.hpp"
#include "platform/device/env_vars.hpp"
#include "core/storage.hpp"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using platform::Json;

StorageKeys developerKeys() {
  const Settings settings = Settings::load(
      defaultSettingsSources(VOSTREL_DATA_DIR, true, platform::device::fixedEnvironment({})));
  return storageKeysFrom(settings);
}

class StorageTest : public ::testing::Test {
 protected:
  StorageTest()
      : root_(fs::temp_directory_path() /
              ("vostrel-storage-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        folders_(platform::Folders::underRoot(root_, VOSTREL_DATA_DIR)),
        storage_(folders_, developerKeys()) {
    storage_.init("com.example.vostrel");
  }
  ~StorageTest() override { fs::remove_all(root_); }

  fs::path fileOf(std::string_view key, platform::Folder folder = platform::Folder::Documents) {
    return *folders_.path(storage_.fileName(key), folder);
  }

  fs::path root_;
  platform::Folders folders_;
  Storage storage_;
};

TEST_F(StorageTest, ValuesComeBackEqual) {
  const Json cases[] = {
      Json{{"name", "Ash"}, {"level", 3}, {"tags", {"a", "b"}}, {"nested", {{"x", 1.5}}}},
      Json("a text with \"quotes\" and ünïcode"),
      Json(42),
      Json(-2.25),
      Json(true),
      Json(false),
      Json::array({1, 2, 3}),
  };
  for (const Json& value : cases) {
    ASSERT_TRUE(storage_.save("value", value));
    EXPECT_EQ(storage_.load("value"), value) << value.dump();
  }
  // The caches folder keeps its own files.
  storage_.save("value", Json("cached"), {.tmp = true});
  EXPECT_EQ(storage_.load("value", {.tmp = true}), Json("cached"));
  EXPECT_EQ(storage_.load("value"), Json::array({1, 2, 3}));
  EXPECT_TRUE(fs::exists(fileOf("value", platform::Folder::Caches)));
}

TEST_F(StorageTest, NumberKeyedTablesComeBackKeyedByTexts) {
  // JSON objects only have text keys: a table keyed by ids 1 and 20 is written that way.
  Json byId = Json::object();
  byId["1"] = "one";
  byId["20"] = Json{{"x", 2}};
  storage_.save("ids", byId);
  const std::optional<Json> loaded = storage_.load("ids");
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(loaded->is_object());
  EXPECT_EQ(loaded->at("1"), "one");
  EXPECT_EQ(loaded->at("20").at("x"), 2);
}

TEST_F(StorageTest, FileFormatIsTagThenJsonEnciphered) {
  storage_.save("format", Json{{"a", 1}});
  const std::optional<std::string> bytes = platform::readFile(fileOf("format"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 16, 0u);
  std::string aesKey = developerKeys().cipherKey.reveal();
  aesKey.resize(32, '\0');
  const std::optional<std::string> plain = platform::aes256EcbDecrypt(aesKey, *bytes);
  ASSERT_TRUE(plain);
  const std::string secret =
      platform::hmacMd5Hex(developerKeys().integrityKey.reveal(), "com.example.vostrel");
  EXPECT_EQ(*plain, platform::hmacMd5Hex(secret, "{\"a\":1}") + "{\"a\":1}");
}

TEST_F(StorageTest, NeverSavedKeysLoadNothingAndCannotBeCleared) {
  EXPECT_EQ(storage_.load("never"), std::nullopt);
  try {
    storage_.clear("never");
    FAIL() << "clear of a missing file succeeded";
  } catch (const StorageError& error) {
    EXPECT_STREQ(error.what(), "storage, cannot remove file");
  }
  storage_.save("once", Json(1));
  EXPECT_TRUE(storage_.clear("once"));
  EXPECT_EQ(storage_.load("once"), std::nullopt);
}

TEST_F(StorageTest, TwoSavesLeaveOnlyTheSecondValue) {
  storage_.save("twice", Json("first"));
  storage_.save("twice", Json("second"), {.backup = true});
  EXPECT_EQ(storage_.load("twice"), Json("second"));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(fileOf("twice").parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST_F(StorageTest, AnyChangedByteIsTamperingAndTheFileStays) {
  storage_.save("state", Json{{"gold", 100}, {"units", {1, 2, 3}}});
  const fs::path file = fileOf("state");
  const std::string original = *platform::readFile(file);
  for (std::size_t at = 0; at < original.size(); ++at) {
    std::string changed = original;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
    EXPECT_THROW(storage_.load("state"), StorageError) << "byte " << at;
    EXPECT_TRUE(fs::exists(file));
  }
  // A deciphered record with a forged tag says what happened.
  std::string aesKey = developerKeys().cipherKey.reveal();
  aesKey.resize(32, '\0');
  const std::string forged = std::string(32, '0') + "{\"gold\":999999}";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      << *platform::aes256EcbEncrypt(aesKey, forged);
  try {
    storage_.load("state");
    FAIL() << "a forged tag loaded";
  } catch (const StorageError& error) {
    EXPECT_STREQ(error.what(), "data has been tampered with");
  }
  EXPECT_TRUE(fs::exists(file));
  // Files of another build's integrity key do not pass either.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
  Storage otherApp(folders_, developerKeys());
  otherApp.init("com.example.other");
  EXPECT_THROW(otherApp.load("state"), StorageError);
  EXPECT_EQ(storage_.load("state")->at("gold"), 100);
}

TEST_F(StorageTest, PrefixIsDefaultUntilSetKey) {
  EXPECT_EQ(storage_.prefix(), "default");
  storage_.save("storage", Json("install-key"));
  EXPECT_TRUE(fs::exists(folders_.path("default-storage.dat", platform::Folder::Documents)
                             .value()));
  storage_.setKey("install-key");
  EXPECT_EQ(storage_.prefix(),
            platform::hmacMd5Hex(developerKeys().integrityKey.reveal(), "install-key"));
  EXPECT_EQ(storage_.fileName("saveState"), storage_.prefix() + "-saveState.dat");
  EXPECT_EQ(storage_.load("storage"), std::nullopt);
}

TEST_F(StorageTest, AfterDestroyAllStorageEarlierKeysReadAsNeverSaved) {
  storage_.save("storage", Json("first-install"));
  storage_.setKey("first-install");
  storage_.save("saveState", Json{{"gold", 5}});
  storage_.save("i18n_language", Json("ja"));
  ASSERT_TRUE(storage_.destroyAllStorage());
  EXPECT_EQ(storage_.prefix(), "default");
  EXPECT_EQ(storage_.load("storage"), std::nullopt);
  // The next start makes a new per-install key and so a new prefix.
  storage_.init("com.example.vostrel");
  storage_.save("storage", Json("second-install"));
  storage_.setKey("second-install");
  EXPECT_EQ(storage_.load("saveState"), std::nullopt);
  EXPECT_EQ(storage_.load("i18n_language"), std::nullopt);
  // With no per-install key file, destroying raises as clear does.
  storage_.destroyAllStorage();
  EXPECT_THROW(storage_.destroyAllStorage(), StorageError);
}

TEST_F(StorageTest, UnencodableValuesKeepThePreviousValue) {
  storage_.save("saveState", Json{{"gold", 7}});
  const Json bad[] = {
      Json(std::numeric_limits<double>::quiet_NaN()),
      Json{{"ratio", std::numeric_limits<double>::infinity()}},
      Json::array({1, Json::binary({1, 2})}),
  };
  for (const Json& value : bad) {
    try {
      storage_.save("saveState", value);
      FAIL() << "saved " << value.dump();
    } catch (const StorageError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("storage, can't serialize to json, ", 0), 0u)
          << error.what();
    }
    EXPECT_EQ(storage_.load("saveState"), (Json{{"gold", 7}}));
  }
}

TEST_F(StorageTest, UnwritableFolderKeepsThePreviousValue) {
  storage_.save("saveState", Json{{"gold", 7}});
  const fs::path folder = fileOf("saveState").parent_path();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(folder.c_str(), W_OK) == 0) {  // root writes anyway
    fs::permissions(folder, fs::perms::owner_all);
    GTEST_SKIP() << "a read-only folder does not stop this user";
  }
  try {
    storage_.save("saveState", Json{{"gold", 8}});
    ADD_FAILURE() << "saved into a read-only folder";
  } catch (const StorageError& error) {
    EXPECT_STREQ(error.what(), "storage, cannot write to file");
  }
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(storage_.load("saveState"), (Json{{"gold", 7}}));
}

TEST_F(StorageTest, KeysThatCouldLeaveTheFolderAreRefused) {
  const std::string unsafe[] = {"", "..", "../x", "a/b", "a\\b", "spec.lang..en",
                                std::string("a\nb"), std::string("a\0b", 3), "\x7f"};
  for (const std::string& key : unsafe) {
    EXPECT_FALSE(isSafeStorageKey(key));
    EXPECT_THROW(storage_.save(key, Json(1)), StorageError);
    EXPECT_THROW(storage_.load(key), StorageError);
    EXPECT_THROW(storage_.clear(key), StorageError);
  }
  EXPECT_FALSE(fs::exists(root_ / "x"));
  for (const char* key : {"storage", "spec.lang.en", "__hash_.spec", "missions.beta.12"})
    EXPECT_TRUE(isSafeStorageKey(key)) << key;
  try {
    storage_.save("../escape", Json(1));
  } catch (const StorageError& error) {
    EXPECT_STREQ(error.what(), "storage, save key is unsafe");
  }
}

TEST(StorageKeysSettings, MisshapenKeysAreRefusedWithoutShowingThem) {
  const platform::Folders folders =
      platform::Folders::underRoot(fs::temp_directory_path(), VOSTREL_DATA_DIR);
  const StorageKeys good = developerKeys();
  struct Case {
    std::string integrity;
    std::string cipher;
  } cases[] = {
      {"not-a-guid", good.cipherKey.reveal()},
      {good.integrityKey.reveal(), "short"},
      {good.integrityKey.reveal(), std::string(27, '\t')},
      {good.integrityKey.reveal(), std::string(28, 'a')},
  };
  for (const Case& c : cases) {
    try {
      Storage storage(folders, {Secret(c.integrity), Secret(c.cipher)});
      FAIL() << "accepted a misshapen key";
    } catch (const StorageError& error) {
      EXPECT_EQ(std::string(error.what()).find(c.cipher), std::string::npos);
    }
  }
  EXPECT_NO_THROW(Storage(folders, good));
}

}  // namespace
}  // namespace vostrel
