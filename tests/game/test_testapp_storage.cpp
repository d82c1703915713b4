// The test application's line-format storage and dump: records tagged line by line so that a
// hand-edited line is found, keys that are plain names only, failures as values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "services/server_client/testapp/dump.hpp"
#include "services/server_client/testapp/line_storage.hpp"
#include "test_assets_tree.hpp"

namespace vostrel::pelkora {
namespace {

using platform::Json;

// Saves, adds and loads JSON records through LineStorage on real files, and checks the text dump
// makes of JSON values. The fixture gives its storage one word through init and another through
// setKey before a test body runs: the first counts in the check of a line, the second in which
// file is used. Results are variants, so errorOf turns them into a message, empty on success.
constexpr const char* kIntegrityKey = "0E2B6C1D-7A3F-4B58-9C06-D1E4F7A2B3C5";

class LineStorageTest : public ::testing::Test {
 protected:
  LineStorageTest() {
    storage.init("testAppOne");
    storage.setKey("testAppKey12");
  }
  // Lets a test read or edit a key's file behind the storage's back. The key must be one the
  // storage accepts, as fileName's result is dereferenced straight away.
  std::filesystem::path fileOf(const std::string& key, bool tmp = false) {
    return tree.folders().base(tmp ? platform::Folder::Caches : platform::Folder::Documents) /
           *storage.fileName(key);
  }
  static std::string errorOf(const auto& result) {
    const auto* error = std::get_if<LineStorageError>(&result);
    return error ? error->message : "";
  }

  // Stands before the storage, whose initialiser takes the folders from it: members are built in
  // this order and destroyed in reverse.
  assets::testing::AssetTree tree;
  LineStorage storage{tree.folders(), kIntegrityKey};
};

TEST_F(LineStorageTest, RecordsReadBackInOrderAndMissingFilesReadEmpty) {
  const auto missing = std::get<LineRecords>(storage.load("playerId"));
  EXPECT_TRUE(missing.first.is_null());
  EXPECT_TRUE(missing.all.empty());

  EXPECT_EQ(errorOf(storage.save("log", Json{{"a", 1}})), "");
  EXPECT_EQ(errorOf(storage.add("log", Json("two"))), "");
  auto read = std::get<LineRecords>(storage.load("log"));
  EXPECT_EQ(read.first, (Json{{"a", 1}}));
  EXPECT_EQ(read.all, (std::vector<Json>{Json{{"a", 1}}, Json("two")}));
  EXPECT_EQ(errorOf(storage.save("log", 3)), "");
  EXPECT_EQ(std::get<LineRecords>(storage.load("log")).all, std::vector<Json>{Json(3)});

  EXPECT_EQ(errorOf(storage.save("log", 9, true)), "");
  EXPECT_TRUE(std::filesystem::exists(fileOf("log", true))) << "tmp calls use the caches";
  EXPECT_EQ(std::get<LineRecords>(storage.load("log")).first, 3);
  EXPECT_TRUE(fileOf("log").filename().string().ends_with("-log.dat"));
}

// The first record's line ends in 12, so cutting at "12\n" and resuming two characters later puts
// 99 there and keeps both tag and newline. Writing the original text back must load both records
// again: a failed load does not spoil later ones.
TEST_F(LineStorageTest, AHandEditedLineIsTamperedWith) {
  ASSERT_EQ(errorOf(storage.save("playerId", 12)), "");
  ASSERT_EQ(errorOf(storage.add("playerId", 13)), "");
  std::string text;
  {
    std::ifstream in(fileOf("playerId"));
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* name;
    std::string edited;
  } cases[] = {
      {"the value changed", text.substr(0, text.find("12\n")) + "99" + text.substr(text.find("12\n") + 2)},
      {"a line without a tag", text + "{}\n"},
      {"the tag changed", "0" + text.substr(1)},
  };
  for (const Case& c : cases) {
    std::ofstream(fileOf("playerId")) << c.edited;
    EXPECT_EQ(errorOf(storage.load("playerId")), "data has been tampered with") << c.name;
  }
  std::ofstream(fileOf("playerId")) << text;
  EXPECT_EQ(std::get<LineRecords>(storage.load("playerId")).all.size(), 2u);

  // The key word is the same, so the same file is found; another file would read as empty, not as
  // an error. Only the init word differs.
  LineStorage otherSecret{tree.folders(), kIntegrityKey};
  otherSecret.init("anotherWord");
  otherSecret.setKey("testAppKey12");
  EXPECT_EQ(errorOf(otherSecret.load("playerId")), "data has been tampered with");
}

TEST_F(LineStorageTest, UnsafeKeysAndUnwritableDataAreRefused) {
  struct Case {
    const char* key;
  } keys[] = {{"../escape"}, {"a/b"}, {""}, {".hidden"}, {"sp ace"}};
  for (const Case& c : keys) {
    EXPECT_EQ(errorOf(storage.save(c.key, 1)), "storage, save key is invalid " + std::string(c.key));
    EXPECT_EQ(errorOf(storage.load(c.key)), "storage, load key is invalid " + std::string(c.key));
  }
  // These two bytes are not valid UTF-8, so the value cannot become JSON text. Clearing the absent
  // file is then an error, whereas loading one gives empty records.
  EXPECT_TRUE(errorOf(storage.save("bad", Json(std::string("\xff\xfe")))).starts_with(
      "storage, can't serialize to json, "));
  EXPECT_FALSE(std::filesystem::exists(fileOf("bad"))) << "nothing written";
  EXPECT_EQ(errorOf(storage.clear("bad")), "storage, cannot remove file");
}

TEST_F(LineStorageTest, TheKeyWordChoosesTheFilesAndDestroyGoesBackToDefault) {
  ASSERT_EQ(errorOf(storage.save("storage", 1)), "");
  EXPECT_NE(storage.prefix(), "default");
  LineStorage defaults{tree.folders(), kIntegrityKey};
  defaults.init("testAppOne");
  EXPECT_TRUE(std::get<LineRecords>(defaults.load("storage")).all.empty()) << "another prefix";
  ASSERT_EQ(errorOf(defaults.save("storage", 2)), "");
  EXPECT_EQ(errorOf(storage.destroyAllStorage()), "");
  EXPECT_EQ(storage.prefix(), "default");
  // The storage now reads under the default prefix, where the one without a key word has just
  // saved 2, so an empty result needs that file gone as well.
  EXPECT_TRUE(std::get<LineRecords>(storage.load("storage")).all.empty()) << "its file went";
}

// Strings come out without quotes. For {"a": [true, "x"]} the inner list gives { true, x, } and
// takes its own comma before the outer brace closes.
TEST(TestAppDump, ListsFirstThenKeysEachEndedByAComma) {
  struct Case {
    Json value;
    const char* text;
  } cases[] = {
      {Json::array({1, 2}), "{ 1, 2, }"},
      {Json{{"a", 3}}, "{ [\"a\"] = 3, }"},
      {Json{{"a", Json::array({true, "x"})}}, "{ [\"a\"] = { true, x, }, }"},
      {Json(), "nil"},
      {Json(2.5), "2.5"},
      {Json::array(), "{ }"},
  };
  for (const Case& c : cases) EXPECT_EQ(dump(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace vostrel::pelkora
