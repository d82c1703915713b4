// Game-data access: cache, stored server copies, shipped tables, known names and hashes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/crypto.hpp"
#include "platform/device/env_vars.hpp"
#include "data/spec_master.hpp"
#include "support/capture.hpp"

namespace vostrel {
namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::testing::LogCapture;

// Reads game tables through an access object over a real storage in a temporary folder, where an
// answer comes from the cache, else the stored server copy, else the shipped table. The captured
// log lines tell which source was used. Tests give the object a storage with setStorage before
// reading, and giving it again empties the cache, which is how they look at what was really
// stored. A failed read arrives as a SpecError, while a failed update arrives as a returned
// result.
bool mentions(const LogCapture& log, std::string_view text) {
  // Matches part of a line, so a caller may leave out the level or the tail, as the check for "no
  // server spec for" does.
  for (const std::string& line : log.lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class SpecMasterTest : public ::testing::Test {
 protected:
  // The process id and the test name keep the folders of parallel runs and of other tests apart.
  SpecMasterTest()
      : root_(fs::temp_directory_path() /
              ("vostrel-spec-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        folders_(platform::Folders::underRoot(root_, VOSTREL_TEST_DATA_DIR)),
        storage_(open(folders_)) {
    // Done here so that a test body can save or load through storage_ at once, even before it
    // makes a SpecMaster.
    start(storage_);
  }
  ~SpecMasterTest() override { fs::remove_all(root_); }

  // The environment is fixed and empty, so each call gives the same keys. A second Storage can
  // therefore read what the first one wrote.
  static StorageKeys keys() {
    return storageKeysFrom(Settings::load(defaultSettingsSources(
        VOSTREL_DATA_DIR, true, platform::device::fixedEnvironment({}))));
  }
  // If opening fails, std::get throws and the test ends here instead of going on without a
  // storage.
  static Storage open(const platform::Folders& folders) {
    return std::get<Storage>(Storage::open(folders, keys()));
  }
  // What every start of the app does to the storage before the game data is read.
  static void start(Storage& storage) {
    storage.init("com.example.vostrel");
    storage.setKey("install");
  }

  // Must stay declared before folders_ and storage_: members are built in this order, and each one
  // needs the one before it.
  fs::path root_;
  platform::Folders folders_;
  Storage storage_;
};

TEST_F(SpecMasterTest, ShippedTableWhenNothingIsStored) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  // Capture begins before the first read, because that is the read that finds the cache empty.
  LogCapture log;
  const Json characters = master.get("characters");
  EXPECT_EQ(characters.at("1").at("name"), "Ash");
  EXPECT_TRUE(mentions(log, "INFO cache miss\tcharacters"));
  EXPECT_TRUE(mentions(log, "INFO no server spec for \tcharacters"));
  EXPECT_EQ(master.get("lang.ja").at("ja"), "日本語");
  // A known name without a shipped table or a stored copy raises.
  EXPECT_THROW(master.get("missions.beta.12"), SpecError);
}

TEST_F(SpecMasterTest, AnswersAreDistinctCopies) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  Json first = master.get("characters");
  const Json second = master.get("characters");
  EXPECT_EQ(first, second);
  // One change goes to a whole table and the next to a single entry, so both forms of get are
  // shown to hand out copies.
  first["1"]["name"] = "changed";
  Json entry = master.get("characters", Json(1));
  entry["name"] = "changed too";
  EXPECT_EQ(master.get("characters"), second);
  // The literal name guards the comparison above, which would also hold if the cached table and
  // second had changed together.
  EXPECT_EQ(master.get("characters").at("1").at("name"), "Ash");
}

TEST_F(SpecMasterTest, EntriesByKey) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  // A key may be a whole number, a float or text: 20, 20.0 and "20" all find Brin. A key the table
  // lacks, such as 2, answers null and does not throw.
  struct Case {
    Json key;
    Json expected;
  } cases[] = {
      {Json(0), Json{{"name", "Recruit"}, {"skills", Json::array()}}},
      {Json(20), Json{{"name", "Brin"}, {"skills", Json::array({Json{{"7", "x"}}})}}},
      {Json("20"), Json{{"name", "Brin"}, {"skills", Json::array({Json{{"7", "x"}}})}}},
      {Json(20.0), Json{{"name", "Brin"}, {"skills", Json::array({Json{{"7", "x"}}})}}},
      {Json(2), Json()},
      {Json("missing"), Json()},
  };
  for (const Case& c : cases) EXPECT_EQ(master.get("characters", c.key), c.expected) << c.key;
}

TEST_F(SpecMasterTest, UpdateWinsAndOutlivesARestart) {
  {
    SpecMaster master(folders_);
    master.setStorage(storage_);
    // This read puts the shipped table in the cache, so the read after the update shows that
    // update replaces the cached table too, with no setStorage between.
    EXPECT_EQ(master.get("characters").at("1").at("name"), "Ash");
    Json server = Json::object();
    // The "05" sits in an object inside a list and keeps its zero, unlike the top-level "020",
    // which is found as "20".
    server["1"] = Json{{"name", "Ash II"}, {"list", Json::array({Json{{"05", 1}}, 2})}};
    server["020"] = Json{{"name", "Brin II"}};
    ASSERT_TRUE(master.update("characters", server).ok());
    const Json updated = master.get("characters");
    EXPECT_EQ(updated.at("1").at("name"), "Ash II");
    EXPECT_EQ(updated.at("20").at("name"), "Brin II");  // keys read as numbers
    EXPECT_EQ(updated.at("1").at("list"), Json::array({Json{{"05", 1}}, 2}));  // as sent
  }
  // The next start: a new storage object and a new access object over the same files.
  Storage restarted = open(folders_);
  start(restarted);
  SpecMaster master(folders_);
  master.setStorage(restarted);
  LogCapture log;
  // The server sent "020", and the number 20 must still find it when the table comes from the
  // stored copy.
  EXPECT_EQ(master.get("characters", Json(20)).at("name"), "Brin II");
  EXPECT_TRUE(mentions(log, "INFO found server spec for\tcharacters"));
  // The shipped table has an entry 0, Recruit. Null here shows that the two tables are not merged.
  EXPECT_EQ(master.get("characters", Json(0)), Json());  // the server's table replaces all
}

TEST_F(SpecMasterTest, TheCacheComesFirstUntilSetStorage) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  // The answer is dropped; the read only fills the cache with the shipped table.
  master.get("characters");
  // A copy stored behind the object's back is seen only after the next setStorage.
  ASSERT_TRUE(
      storage_.save("spec.characters", Json(std::string("{\"5\":{\"name\":\"Cato\"}}"))).ok());
  // The new copy holds only the key 5, so at("1") would throw if it were already in use.
  EXPECT_EQ(master.get("characters").at("1").at("name"), "Ash");
  master.setStorage(storage_);
  EXPECT_EQ(master.get("characters").at("5").at("name"), "Cato");
}

TEST_F(SpecMasterTest, BadServerJsonIsLoggedAndTheShippedTableUsed) {
  // The object breaks off after a comma. Counted from zero, byte 21 is the ] that stands where a
  // key was due, hence the position in the log line.
  const std::string raw = "{\"1\": {\"name\": \"Ash\",]}";
  // The table is stored as one JSON string, so the save succeeds whatever the text inside holds.
  ASSERT_TRUE(storage_.save("spec.characters", Json(raw)).ok());
  SpecMaster master(folders_);
  master.setStorage(storage_);
  LogCapture log;
  EXPECT_EQ(master.get("characters").at("1").at("name"), "Ash");
  EXPECT_TRUE(mentions(log, "ERROR failed to parse JSON name: characters, raw: " + raw +
                                ", @pos: 21"))
      << (log.lines.empty() ? "" : log.lines.front());
  // A copy that does not parse counts as none, so the read goes on to the shipped table as if
  // nothing had been stored.
  EXPECT_TRUE(mentions(log, "no server spec for"));
}

// A stored copy nested past the limit is refused before any walk over it (the keys' conversion
// recursed), and the shipped table is used.
TEST_F(SpecMasterTest, AStoredCopyNestedTooDeepIsLoggedAndTheShippedTableUsed) {
  std::string raw;
  for (int i = 0; i < 100000; ++i) raw += "{\"1\":";
  // Every brace is closed, so the text is well formed and only its depth can get it refused.
  raw += "1" + std::string(100000, '}');
  ASSERT_TRUE(storage_.save("spec.characters", Json(raw)).ok());
  SpecMaster master(folders_);
  master.setStorage(storage_);
  LogCapture log;
  EXPECT_EQ(master.get("characters").at("1").at("name"), "Ash");
  EXPECT_TRUE(mentions(log, "ERROR failed to parse JSON name: characters, raw: {\"1\":"));
  // Each level takes 5 bytes, so 640 is 128 * 5: the first 128 objects pass, and byte 640, counted
  // from zero, opens the 129th.
  EXPECT_TRUE(mentions(log, ", @pos: 640"));
}

// A table the save would change (here invalid UTF-8) is refused whole: the table in use and
// the stored copy stay what they were, also after a restart.
TEST_F(SpecMasterTest, AnUpdateTheSaveWouldChangeIsRefusedWhole) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  ASSERT_TRUE(master.update("characters", Json{{"1", {{"name", "Ash II"}}}}).ok());
  // \xc3 starts a two-byte UTF-8 character and nothing follows it, so the text cannot be written
  // as valid JSON.
  const StorageResult refused =
      master.update("characters", Json{{"1", {{"name", std::string("Ash\xc3")}}}});
  EXPECT_EQ(refused.error(), "storage, can't serialize to json, text is not valid UTF-8");
  // Answered from the cache. After the setStorage below, the same question is answered from the
  // stored copy, so both are checked.
  EXPECT_EQ(master.get("characters", Json(1)).at("name"), "Ash II");
  master.setStorage(storage_);
  EXPECT_EQ(master.get("characters", Json(1)).at("name"), "Ash II");
}

TEST_F(SpecMasterTest, TamperedStoredCopyRaises) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  ASSERT_TRUE(master.update("characters", Json{{"1", Json{{"name", "Ash II"}}}}).ok());
  const fs::path file = *folders_.path(storage_.fileName("spec.characters"),
                                       platform::Folder::Documents);
  std::string bytes = *platform::readFile(file);
  // Byte 5 lies in the first 16-byte cipher block, and one flipped bit garbles that whole block
  // when deciphered. Either of the two messages below may follow, so both are accepted.
  bytes[5] = static_cast<char>(bytes[5] ^ 0x10);
  ASSERT_TRUE(folders_.write(storage_.fileName("spec.characters"),
                             platform::Folder::Documents, bytes));
  // Without this the cache would answer with the updated table and the damaged file would not be
  // read.
  master.setStorage(storage_);
  for (int attempt = 0; attempt < 2; ++attempt) {  // a failed copy is not cached as absent
    try {
      master.get("characters");
      ADD_FAILURE() << "a damaged stored copy was answered";
    } catch (const SpecError& error) {
      const std::string message = error.what();
      EXPECT_TRUE(message == "data has been tampered with" ||
                  message == "storage, cannot decipher file")
          << message;
    }
  }
  // A stored copy whose tag does not match says so.
  const std::string secret = platform::hmacMd5Hex(keys().integrityKey.reveal(),
                                                  "com.example.vostrel");
  std::string aesKey = keys().cipherKey.reveal();
  // AES-256 takes a key of exactly 32 bytes, so a shorter one is filled up with zero bytes and a
  // longer one is cut.
  aesKey.resize(32, '\0');
  // 32 characters, the length of an MD5 tag in hex, stand before the stored text. The file
  // deciphers well and only the tag is wrong, so just one message is right here.
  const std::string forged = std::string(32, '0') + "\"{}\"";
  ASSERT_TRUE(folders_.write(storage_.fileName("spec.characters"), platform::Folder::Documents,
                             *platform::aes256EcbEncrypt(aesKey, forged)));
  master.setStorage(storage_);
  try {
    master.get("characters");
    ADD_FAILURE() << "a forged stored copy was answered";
  } catch (const SpecError& error) {
    EXPECT_STREQ(error.what(), "data has been tampered with");
  }
}

TEST_F(SpecMasterTest, DevLocalDataIgnoresStoredCopiesAndUpdates) {
  ASSERT_TRUE(
      storage_.save("spec.characters", Json(std::string("{\"5\":{\"name\":\"Cato\"}}"))).ok());
  SpecMaster master(folders_, {.devLocalData = true});
  master.setStorage(storage_);
  // The update reports success although it changes neither the served table nor the stored copy,
  // so callers need no special case for this mode.
  EXPECT_TRUE(master.update("characters", Json{{"9", Json{{"name", "Dax"}}}}).ok());
  EXPECT_EQ(master.get("characters").at("1").at("name"), "Ash");
  EXPECT_FALSE(master.get("characters").contains("9"));
  EXPECT_EQ(storage_.load("spec.characters").value,
            Json(std::string("{\"5\":{\"name\":\"Cato\"}}")));  // untouched
}

TEST_F(SpecMasterTest, OnlyKnownNamesAreServedOrStored) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  // Names under "lang." take one language code, so "lang.en.x" fails. Names under "missions." may
  // have several segments, and a hyphen may not begin one: "1-1" passes and "-x" does not.
  struct Case {
    const char* name;
    bool known;
  } cases[] = {
      {"characters", true},      {"lang.ja", true},         {"lang.pt-BR", true},
      {"missions.beta.12", true}, {"missions.story_3", true}, {"nosuchtable", false},
      {"", false},               {"lang.", false},          {"lang.EN", false},
      {"lang.../x", false},      {"missions.", false},      {"missions.Beta", false},
      {"missions.a..b", false},  {"missions.a/b", false},   {"../characters", false},
      {"chara\ncters", false},  {"missions.story.main.1-1", true}, {"missions.-x", false},
      {"missions", true},        {"lang", true},            {"lang.en.x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(master.isKnownName(c.name), c.known) << c.name;
  LogCapture log;
  // An unknown name is not an error for update: the result is ok and only the warning tells of it.
  // A get of such a name throws.
  EXPECT_TRUE(master.update("../escape", Json{{"1", 1}}).ok());
  EXPECT_TRUE(master.update("nosuchtable", Json{{"1", 1}}).ok());
  EXPECT_TRUE(mentions(log, "WARN specMaster:update ignores unknown table name\tnosuchtable"));
  EXPECT_THROW(master.get("nosuchtable"), SpecError);
  EXPECT_EQ(storage_.load("spec.nosuchtable").status, StorageStatus::Absent);
  EXPECT_FALSE(fs::exists(root_ / "escape.dat"));
  // A known mission name is stored and served.
  ASSERT_TRUE(master.update("missions.beta.12", Json{{"waves", {1, 2}}}).ok());
  // Empties the cache, so the waves below must come from the stored copy.
  master.setStorage(storage_);
  EXPECT_EQ(master.get("missions.beta.12").at("waves"), Json::array({1, 2}));
}

TEST_F(SpecMasterTest, HashesOfTheDataSets) {
  SpecMaster master(folders_);
  master.setStorage(storage_);
  EXPECT_EQ(master.getHash("spec").status, StorageStatus::Absent);
  EXPECT_TRUE(master.updateHash("spec", Json("a1b2")).ok());
  // The two sets keep separate entries, and each value comes back with the type it was given, text
  // or number.
  EXPECT_TRUE(master.updateHash("mission", Json(17)).ok());
  EXPECT_EQ(master.getHash("spec").value, Json("a1b2"));
  EXPECT_EQ(master.getHash("mission").value, Json(17));
  EXPECT_TRUE(master.getHash("mission").loaded());
  // The stored key is the set's name behind "__hash_.". With another prefix, hashes already stored
  // would no longer be found.
  EXPECT_TRUE(fs::exists(*folders_.path(storage_.fileName("__hash_.spec"),
                                        platform::Folder::Documents)));
}

}  // namespace
}  // namespace vostrel
