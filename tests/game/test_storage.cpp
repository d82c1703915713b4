// The encrypted save storage: round trips, names and prefixes, what a load finds (absent,
// tampered, unreadable), failed saves.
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

// Exercises the storage against real files in a temporary folder, both through its own save, load
// and clear and by writing enciphered bytes behind its back. The helpers rebuild the file format
// independently: a secret made from the integrity key and the app id, a tag made from that secret
// and the JSON text, then AES over both. Each fixture test opens a storage with the developer keys
// and calls init before using it. File names depend on the current prefix, so the order of save
// and setKey decides which files a later load can see.
StorageKeys developerKeys() {
  // The environment is a fixed empty one, so variables set on the machine running the tests cannot
  // change the keys.
  const Settings settings = Settings::load(
      defaultSettingsSources(VOSTREL_DATA_DIR, true, platform::device::fixedEnvironment({})));
  return storageKeysFrom(settings);
}

// Storage::open returns either a storage or a key error. The error becomes an exception here, so a
// fixture that cannot open its storage fails at once with the message.
Storage openStorage(const platform::Folders& folders, StorageKeys keys) {
  auto opened = Storage::open(folders, std::move(keys));
  if (auto* error = std::get_if<StorageKeyError>(&opened))
    throw std::runtime_error("the developer keys do not open a storage: " + error->message);
  return std::get<Storage>(std::move(opened));
}

// The loaded value, or nothing for any other outcome.
std::optional<Json> loaded(const StorageRead& read) {
  // Status and error text are dropped here, so tests that care why a load failed must look at the
  // StorageRead itself.
  if (!read.loaded()) return std::nullopt;
  return read.value;
}

// Readable status names for failure messages. The switch has no default, and the final return
// serves only a value outside the enumerators.
const char* nameOf(StorageStatus status) {
  switch (status) {
    case StorageStatus::Loaded: return "Loaded";
    case StorageStatus::Absent: return "Absent";
    case StorageStatus::Tampered: return "Tampered";
    case StorageStatus::Unreadable: return "Unreadable";
  }
  return "?";
}

// AES-256 needs a 32-byte key, so the configured cipher key is filled up with zero bytes. This has
// to match what the storage does itself, or the tests could neither decipher its files nor write
// files it can read.
std::string aesKeyOf(const StorageKeys& keys) {
  std::string aesKey = keys.cipherKey.reveal();
  aesKey.resize(32, '\0');
  return aesKey;
}

// Gives each test its own folder tree and an initialised storage, and removes the tree afterwards.
// A test that takes permissions away must give them back before it ends, so that the removal can
// succeed.
class StorageTest : public ::testing::Test {
 protected:
  // The process id and the test name in the folder name keep parallel runs and neighbouring tests
  // apart.
  StorageTest()
      : root_(fs::temp_directory_path() /
              ("vostrel-storage-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        folders_(platform::Folders::underRoot(root_, VOSTREL_DATA_DIR)),
        storage_(openStorage(folders_, developerKeys())) {
    // The app id goes into the secret behind the tags; tests that build a tag by hand must use
    // this same text.
    storage_.init("com.example.vostrel");
  }
  ~StorageTest() override { fs::remove_all(root_); }

  // The name follows the storage's current prefix, so the same key gives another path after
  // setKey. The path is dereferenced unchecked, so use this only with keys the storage accepts.
  fs::path fileOf(std::string_view key, platform::Folder folder = platform::Folder::Documents) {
    return *folders_.path(storage_.fileName(key), folder);
  }
  std::optional<Json> load(std::string_view key, StorageOptions options = {}) {
    return loaded(storage_.load(key, options));
  }
  // Replaces a key's file with given bytes, bypassing the storage. The parent folder is created
  // first because a test may call this before any save.
  void writeRaw(std::string_view key, const std::string& bytes) {
    fs::create_directories(fileOf(key).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // load right after sees the full content.
    std::ofstream(fileOf(key), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Declaration order matters: the folders are built from the root, and the storage from the
  // folders.
  fs::path root_;
  platform::Folders folders_;
  Storage storage_;
};

// The values share one key, so each save also has to replace a value of another type. The last
// one, [1,2,3], stays for the folder check below.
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
    ASSERT_TRUE(storage_.save("value", value).ok());
    const StorageRead read = storage_.load("value");
    EXPECT_EQ(read.status, StorageStatus::Loaded) << value.dump();
    EXPECT_EQ(read.value, value) << value.dump();
    EXPECT_EQ(read.error, "");
  }
  // The caches folder keeps its own files.
  ASSERT_TRUE(storage_.save("value", Json("cached"), {.tmp = true}).ok());
  // The same key now has one file per folder, and the options given to load choose between them.
  EXPECT_EQ(load("value", {.tmp = true}), Json("cached"));
  EXPECT_EQ(load("value"), Json::array({1, 2, 3}));
  EXPECT_TRUE(fs::exists(fileOf("value", platform::Folder::Caches)));
}

TEST_F(StorageTest, NumberKeyedTablesComeBackKeyedByTexts) {
  // JSON objects only have text keys: a table keyed by ids 1 and 20 is written that way.
  Json byId = Json::object();
  byId["1"] = "one";
  byId["20"] = Json{{"x", 2}};
  ASSERT_TRUE(storage_.save("ids", byId).ok());
  const std::optional<Json> value = load("ids");
  ASSERT_TRUE(value);
  ASSERT_TRUE(value->is_object());
  EXPECT_EQ(value->at("1"), "one");
  EXPECT_EQ(value->at("20").at("x"), 2);
}

// Deciphers a saved file by hand to pin the format. The tag is 32 hex characters and {"a":1} has
// 7, so 39 bytes are padded to 48, a whole number of 16-byte blocks.
TEST_F(StorageTest, FileFormatIsTagThenJsonEnciphered) {
  ASSERT_TRUE(storage_.save("format", Json{{"a", 1}}).ok());
  const std::optional<std::string> bytes = platform::readFile(fileOf("format"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 16, 0u);
  const std::optional<std::string> plain =
      platform::aes256EcbDecrypt(aesKeyOf(developerKeys()), *bytes);
  ASSERT_TRUE(plain);
  // Two steps: the integrity key and the app id give the secret, then the secret and the JSON text
  // give the tag.
  const std::string secret =
      platform::hmacMd5Hex(developerKeys().integrityKey.reveal(), "com.example.vostrel");
  EXPECT_EQ(*plain, platform::hmacMd5Hex(secret, "{\"a\":1}") + "{\"a\":1}");
}

// A missing file is a normal outcome for load, with a null value, but an error for clear. Clearing
// a saved key brings it back to the absent state.
TEST_F(StorageTest, NeverSavedKeysAreAbsentAndCannotBeCleared) {
  const StorageRead never = storage_.load("never");
  EXPECT_EQ(never.status, StorageStatus::Absent);
  EXPECT_TRUE(never.value.is_null());
  const StorageResult cleared = storage_.clear("never");
  EXPECT_FALSE(cleared.ok());
  EXPECT_EQ(cleared.error(), "storage, cannot remove file");
  ASSERT_TRUE(storage_.save("once", Json(1)).ok());
  EXPECT_TRUE(storage_.clear("once").ok());
  EXPECT_EQ(storage_.load("once").status, StorageStatus::Absent);
}

TEST_F(StorageTest, TwoSavesLeaveOnlyTheSecondValue) {
  ASSERT_TRUE(storage_.save("twice", Json("first")).ok());
  ASSERT_TRUE(storage_.save("twice", Json("second"), {.backup = true}).ok());
  EXPECT_EQ(load("twice"), Json("second"));
  std::size_t files = 0;
  // The folder belongs to this test alone, so counting its entries exactly also catches a leftover
  // of the save with the backup option.
  for (const auto& entry : fs::directory_iterator(fileOf("twice").parent_path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

// A file whose every byte but one is as saved never loads: a changed byte either spoils the
// cipher's padding (unreadable) or the deciphered record's tag (tampered). The file stays.
TEST_F(StorageTest, AnyChangedByteFailsItsTestAndTheFileStays) {
  ASSERT_TRUE(storage_.save("state", Json{{"gold", 100}, {"units", {1, 2, 3}}}).ok());
  const fs::path file = fileOf("state");
  const std::string original = *platform::readFile(file);
  for (std::size_t at = 0; at < original.size(); ++at) {
    // Starts from the original each time, so exactly one byte differs from the saved file.
    std::string changed = original;
    // Flipping the lowest bit guarantees a different byte whatever its value was.
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    writeRaw("state", changed);
    const StorageRead read = storage_.load("state");
    EXPECT_TRUE(read.status == StorageStatus::Tampered ||
                read.status == StorageStatus::Unreadable)
        << "byte " << at;
    EXPECT_TRUE(read.value.is_null()) << "byte " << at;
    EXPECT_FALSE(read.error.empty()) << "byte " << at;
    EXPECT_TRUE(fs::exists(file));
  }
  // Files of another build's integrity key do not pass either.
  writeRaw("state", original);
  // Same cipher key and same default prefix, so this storage finds and deciphers the file. Only
  // the secret differs, through the app id, and so the result is Tampered and not Unreadable.
  Storage otherApp = openStorage(folders_, developerKeys());
  otherApp.init("com.example.other");
  EXPECT_EQ(otherApp.load("state").status, StorageStatus::Tampered);
  EXPECT_EQ(load("state")->at("gold"), 100);
}

// What a load finds in files the storage did not write, one outcome each: the message tells
// the player's alert and the log apart, and a failed file reads the same until overwritten.
TEST_F(StorageTest, AbsentTamperedAndUnreadableAreToldApart) {
  const std::string aesKey = aesKeyOf(developerKeys());
  const std::string secret =
      platform::hmacMd5Hex(developerKeys().integrityKey.reveal(), "com.example.vostrel");
  // Enciphers any tag and text without checking that they belong together, which lets the cases
  // below break one property at a time.
  const auto sealed = [&](const std::string& tag, const std::string& text) {
    return *platform::aes256EcbEncrypt(aesKey, tag + text);
  };
  const std::string goodText = "{\"gold\":5}";
  // The error is the start of the expected message, and an empty one means that no message may
  // come. Text with a correct tag that is not JSON counts as Absent, yet carries a message, unlike
  // a file that does not exist.
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nothing: no file at all
    StorageStatus status;
    std::string error;
  } cases[] = {
      {"no file", std::nullopt, StorageStatus::Absent, ""},
      {"as saved", sealed(platform::hmacMd5Hex(secret, goodText), goodText),
       StorageStatus::Loaded, ""},
      {"forged tag", sealed(std::string(32, '0'), "{\"gold\":999999}"), StorageStatus::Tampered,
       "data has been tampered with"},
      {"tag of other text", sealed(platform::hmacMd5Hex(secret, goodText), "{\"gold\":6}"),
       StorageStatus::Tampered, "data has been tampered with"},
      {"shorter than a tag", sealed("", "{}"), StorageStatus::Tampered,
       "data has been tampered with"},
      {"empty file", std::string(), StorageStatus::Unreadable, "storage, cannot decipher file"},
      {"not a whole block", std::string(17, 'x'), StorageStatus::Unreadable,
       "storage, cannot decipher file"},
      {"other cipher key",
       *platform::aes256EcbEncrypt(std::string(32, 'k'),
                                   platform::hmacMd5Hex(secret, goodText) + goodText),
       StorageStatus::Unreadable, "storage, cannot decipher file"},
      {"tagged text that is no JSON", sealed(platform::hmacMd5Hex(secret, "{gold"), "{gold"),
       StorageStatus::Absent, "storage, stored JSON does not decode, "},
  };
  for (const Case& c : cases) {
    if (c.bytes) {
      writeRaw("probe", *c.bytes);
    } else {
      // Removing a file that is not there is no error, which matters as this case runs first.
      fs::remove(fileOf("probe"));
    }
    // The second attempt must give the same result, so a failed load may neither remove nor alter
    // the file.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const StorageRead read = storage_.load("probe");
      EXPECT_EQ(read.status, c.status) << c.what << ": " << nameOf(read.status);
      // Only the beginning is compared, because the decoder adds its own detail after the last
      // comma.
      EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << c.what << ": " << read.error;
      // An empty expected text matches the start of any message, so the prefix check alone would
      // let an unexpected error through.
      EXPECT_EQ(read.error.empty(), c.error.empty()) << c.what;
      if (c.status == StorageStatus::Loaded) {
        EXPECT_EQ(read.value, (Json{{"gold", 5}})) << c.what;
      } else {
        EXPECT_TRUE(read.value.is_null()) << c.what;
      }
    }
    EXPECT_EQ(fs::exists(fileOf("probe")), c.bytes.has_value()) << c.what << ": file stays";
  }
  // A save overwrites a failed file, and the key loads again.
  writeRaw("probe", sealed(std::string(32, '0'), goodText));
  ASSERT_TRUE(storage_.save("probe", Json(3)).ok());
  EXPECT_EQ(load("probe"), Json(3));
}

// A file that exists but cannot be opened has to be told apart from one never saved, and its
// message differs from that of a failed deciphering.
TEST_F(StorageTest, AnUnreadableFileIsNotAbsent) {
  ASSERT_TRUE(storage_.save("locked", Json(1)).ok());
  fs::permissions(fileOf("locked"), fs::perms::none);
  if (::access(fileOf("locked").c_str(), R_OK) == 0) {  // root reads anyway
    fs::permissions(fileOf("locked"), fs::perms::owner_all);
    GTEST_SKIP() << "a file without read permission does not stop this user";
  }
  const StorageRead read = storage_.load("locked");
  // Permissions come back before the checks, so they are restored whatever the checks find.
  fs::permissions(fileOf("locked"), fs::perms::owner_all);
  EXPECT_EQ(read.status, StorageStatus::Unreadable);
  EXPECT_EQ(read.error, "storage, cannot read file");
}

// setKey derives the prefix from the integrity key and the per-install key, which renames the file
// behind each storage key.
TEST_F(StorageTest, PrefixIsDefaultUntilSetKey) {
  EXPECT_EQ(storage_.prefix(), "default");
  ASSERT_TRUE(storage_.save("storage", Json("install-key")).ok());
  EXPECT_TRUE(fs::exists(folders_.path("default-storage.dat", platform::Folder::Documents)
                             .value()));
  storage_.setKey("install-key");
  EXPECT_EQ(storage_.prefix(),
            platform::hmacMd5Hex(developerKeys().integrityKey.reveal(), "install-key"));
  EXPECT_EQ(storage_.fileName("saveState"), storage_.prefix() + "-saveState.dat");
  // The install key was saved under the default prefix. After setKey the same name points to
  // another file, so it has to be read before the switch.
  EXPECT_EQ(storage_.load("storage").status, StorageStatus::Absent);
}

// Destroying the storage takes the prefix back to the default and makes the per-install key
// absent. With a second install key the prefix differs, so values saved under the first are no
// longer found.
TEST_F(StorageTest, AfterDestroyAllStorageEarlierKeysReadAsNeverSaved) {
  ASSERT_TRUE(storage_.save("storage", Json("first-install")).ok());
  storage_.setKey("first-install");
  ASSERT_TRUE(storage_.save("saveState", Json{{"gold", 5}}).ok());
  ASSERT_TRUE(storage_.save("i18n_language", Json("ja")).ok());
  ASSERT_TRUE(storage_.destroyAllStorage().ok());
  EXPECT_EQ(storage_.prefix(), "default");
  EXPECT_EQ(storage_.load("storage").status, StorageStatus::Absent);
  // The next start makes a new per-install key and so a new prefix.
  storage_.init("com.example.vostrel");
  ASSERT_TRUE(storage_.save("storage", Json("second-install")).ok());
  storage_.setKey("second-install");
  EXPECT_EQ(storage_.load("saveState").status, StorageStatus::Absent);
  EXPECT_EQ(storage_.load("i18n_language").status, StorageStatus::Absent);
  // With no per-install key file, destroying fails as clear does.
  ASSERT_TRUE(storage_.destroyAllStorage().ok());
  // The call before this one removed the second install's key file, so nothing is left for this
  // one to remove.
  const StorageResult again = storage_.destroyAllStorage();
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.error(), "storage, cannot remove file");
}

// A value whose JSON text would not give it back as it is (the encoder would write null for
// NaN, U+FFFD for invalid UTF-8, or a text too deep to load) is refused before the file is
// touched, and the value saved before loads intact.
TEST_F(StorageTest, UnencodableValuesKeepThePreviousValue) {
  ASSERT_TRUE(storage_.save("saveState", Json{{"gold", 7}, {"name", "Ash"}}).ok());
  Json deep;
  Json* innermost = &deep;
  // Indexing a null value turns it into an object and adds a null child, so each step goes one
  // level deeper without recursion.
  for (int i = 0; i < 100000; ++i) innermost = &(*innermost)["next"];
  struct Case {
    const char* what;
    Json value;
    std::string reason;
  } cases[] = {
      {"NaN", Json(std::numeric_limits<double>::quiet_NaN()), "number is not finite"},
      {"infinity", Json{{"ratio", std::numeric_limits<double>::infinity()}},
       "number is not finite"},
      {"binary", Json::array({1, Json::binary({1, 2})}), "binary values have no JSON form"},
      {"invalid UTF-8 in a text", Json{{"name", std::string("Ash\xff")}},
       "text is not valid UTF-8"},
      {"invalid UTF-8 in a key", Json{{std::string("n\xe4me"), "Ash"}}, "key is not valid UTF-8"},
      {"100,000 levels", std::move(deep), "nested deeper than 128 levels"},
  };
  // Taken by reference, so the 100,000-level value is not copied.
  for (const Case& c : cases) {
    const StorageResult saved = storage_.save("saveState", c.value);
    EXPECT_FALSE(saved.ok()) << "saved " << c.what;
    EXPECT_EQ(saved.error(), "storage, can't serialize to json, " + c.reason) << c.what;
    // Checked after each refusal, so a save that truncated the file before encoding would be
    // caught at the case that did it.
    EXPECT_EQ(load("saveState"), (Json{{"gold", 7}, {"name", "Ash"}})) << c.what;
  }
}

// A signed file of a text nested past the limit holds no value the game could use (nor save
// again): it reads as nothing, and the next save replaces it.
TEST_F(StorageTest, ASignedTextNestedTooDeepReadsAsNothing) {
  const std::string secret =
      platform::hmacMd5Hex(developerKeys().integrityKey.reveal(), "com.example.vostrel");
  // The brackets balance and the tag is right, so the nesting depth alone makes this load fail.
  const std::string text = std::string(100000, '[') + std::string(100000, ']');
  writeRaw("saveState", *platform::aes256EcbEncrypt(aesKeyOf(developerKeys()),
                                                    platform::hmacMd5Hex(secret, text) + text));
  const StorageRead read = storage_.load("saveState");
  EXPECT_EQ(read.status, StorageStatus::Absent) << nameOf(read.status);
  EXPECT_EQ(read.error, "storage, stored JSON does not decode, nested deeper than 128 levels");
  // The failed read gave null, which is itself a value that can be saved and afterwards loads
  // normally.
  ASSERT_TRUE(storage_.save("saveState", read.value).ok());
  EXPECT_EQ(storage_.load("saveState").status, StorageStatus::Loaded);
}

TEST_F(StorageTest, UnwritableFolderKeepsThePreviousValue) {
  ASSERT_TRUE(storage_.save("saveState", Json{{"gold", 7}}).ok());
  const fs::path folder = fileOf("saveState").parent_path();
  // Read and execute still allow the file to be found and read, but no entry can be created,
  // renamed or removed in the folder.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(folder.c_str(), W_OK) == 0) {  // root writes anyway
    fs::permissions(folder, fs::perms::owner_all);
    GTEST_SKIP() << "a read-only folder does not stop this user";
  }
  const StorageResult saved = storage_.save("saveState", Json{{"gold", 8}});
  // Restored before the checks; without write permission the fixture could not delete the folder's
  // content.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_FALSE(saved.ok()) << "saved into a read-only folder";
  EXPECT_EQ(saved.error(), "storage, cannot write to file");
  EXPECT_EQ(load("saveState"), (Json{{"gold", 7}}));
}

TEST_F(StorageTest, KeysThatCouldLeaveTheFolderAreRefused) {
  // The explicit length keeps the zero byte inside the key, as a plain literal would end at "a".
  // Single dots are accepted, as the list further down shows, but two in a row are refused even in
  // the middle of a name.
  const std::string unsafe[] = {"", "..", "../x", "a/b", "a\\b", "spec.lang..en",
                                std::string("a\nb"), std::string("a\0b", 3), "\x7f"};
  // Save, load and clear each refuse the key with a message of their own, and load reports
  // Unreadable and not Absent.
  for (const std::string& key : unsafe) {
    EXPECT_FALSE(isSafeStorageKey(key));
    const StorageResult saved = storage_.save(key, Json(1));
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "storage, save key is unsafe");
    const StorageRead read = storage_.load(key);
    EXPECT_EQ(read.status, StorageStatus::Unreadable);
    EXPECT_EQ(read.error, "storage, load key is unsafe");
    const StorageResult cleared = storage_.clear(key);
    EXPECT_FALSE(cleared.ok());
    EXPECT_EQ(cleared.error(), "storage, clear key is unsafe");
  }
  EXPECT_FALSE(fs::exists(root_ / "x"));
  for (const char* key : {"storage", "spec.lang.en", "__hash_.spec", "missions.beta.12"})
    EXPECT_TRUE(isSafeStorageKey(key)) << key;
}

TEST(StorageKeysSettings, MisshapenKeysAreRefusedWithoutShowingThem) {
  const platform::Folders folders =
      platform::Folders::underRoot(fs::temp_directory_path(), VOSTREL_DATA_DIR);
  const StorageKeys good = developerKeys();
  // One key of each pair is valid, so the refusal must come from the other.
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
    auto opened = Storage::open(folders, {Secret(c.integrity), Secret(c.cipher)});
    const auto* error = std::get_if<StorageKeyError>(&opened);
    ASSERT_NE(error, nullptr) << "accepted a misshapen key";
    // Neither key may appear in the message, not even the valid one of the pair.
    EXPECT_EQ(error->message.find(c.cipher), std::string::npos);
    EXPECT_EQ(error->message.find(c.integrity), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(error->message.rfind("storage, ", 0), 0u) << error->message;
  }
  // The unchanged pair opens, which shows that the refusals above come from the misshapen keys.
  EXPECT_TRUE(std::holds_alternative<Storage>(Storage::open(folders, good)));
}

}  // namespace
}  // namespace vostrel
