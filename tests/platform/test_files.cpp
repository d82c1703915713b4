/*
 * Runs the Folders operations on real directories and checks both the results and what is left on
 * disk. Each FilesTest test gets a fresh directory in which only the resource folder exists; the
 * writable folders appear when the code first needs them. Operations take a name and a folder, and
 * a failed change carries a message that the tests compare in part. The test for user folders
 * changes the environment of the whole process instead, and a guard puts it back after each case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Folder;
using platform::Folders;

// A fresh directory per test, removed afterwards; the folders live below it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep parallel test processes apart.
    std::string unique = std::string{"files-"} + info->test_suite_name() + "-" + info->name() +
                         "-" + std::to_string(::getpid());
    // A slash would split the name into two directory levels, and removing the inner one would
    // leave the outer behind.
    for (char& c : unique) {
      if (c == '/') c = '_';  // parameterised test names
    }
    dir_ = fs::temp_directory_path() / unique;
    // Clears what an interrupted run with the same process id may have left.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "resource");
  }
  // This also runs after a failed ASSERT, which only leaves the test body, so failed tests do not
  // leave files behind.
  void TearDown() override { fs::remove_all(dir_); }

  // The data root is only named here, not created. Each call gives a new object over the same
  // paths, so all of them see the same files.
  Folders folders() const { return Folders::underRoot(dir_ / "data", dir_ / "resource"); }

  // Gives the names of the direct entries, without their paths and in sorted order. A missing
  // directory throws and so fails the test.
  static std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }

  // Every byte value three times, 768 bytes in all. The first byte is zero, so code that treats
  // the content as a C string would store nothing.
  static std::string allBytes() {
    std::string bytes;
    for (int round = 0; round < 3; ++round) {
      for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    }
    return bytes;
  }

  fs::path dir_;
};

// The folders that accept changes; Resource is left out because it is read-only.
const std::vector<Folder> kWritable = {Folder::Documents, Folder::Caches, Folder::Temporary};

// --- Folder layout ------------------------------------------------------------------------

TEST_F(FilesTest, UnderRootPlacesTheWritableFoldersBelowTheRootAndCreatesThemLazily) {
  const Folders f = folders();
  EXPECT_EQ(f.base(Folder::Resource), dir_ / "resource");
  EXPECT_EQ(f.base(Folder::Documents), dir_ / "data" / "documents");
  EXPECT_EQ(f.base(Folder::Caches), dir_ / "data" / "caches");
  EXPECT_EQ(f.base(Folder::Temporary), dir_ / "data" / "temporary");
  // Building the object and asking for its paths must not touch the disk.
  EXPECT_FALSE(fs::exists(dir_ / "data"));

  // A write creates the folder it needs and no other, so the documents folder is still missing
  // afterwards.
  ASSERT_TRUE(f.write("a.txt", Folder::Caches, "x"));
  EXPECT_TRUE(fs::is_directory(f.base(Folder::Caches)));
  EXPECT_FALSE(fs::exists(f.base(Folder::Documents)));

  ASSERT_TRUE(f.ensure(Folder::Temporary));
  EXPECT_TRUE(fs::is_directory(f.base(Folder::Temporary)));
  // The resource folder exists, yet ensure refuses it, because it is not one of the writable
  // folders.
  EXPECT_FALSE(f.ensure(Folder::Resource));
}

// Sets or clears environment variables for one scope.
class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied before the change, since the pointer from getenv may not survive a
    // setenv. nullopt records that the variable was not set, which differs from being set to an
    // empty text.
    saved_.push_back({name, old ? std::optional<std::string>{old} : std::nullopt});
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvGuard() {
    // Undoes the changes in reverse, so a name set twice ends with its first value: for 1 changed
    // to 2 and then 3, the saved values 1 and 2 are put back as 2, then 1.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FoldersForUser, FollowsTheXdgVariablesWithHomeDefaults) {
  struct Case {
    const char* dataHome;
    const char* cacheHome;
    fs::path documents;
    fs::path caches;
  };
  // Only an absolute path is taken from the variables; unset, empty and relative ones all fall
  // back to the home directory. Documents get a subfolder of their own below the game's name,
  // while caches use the game's folder directly.
  const std::vector<Case> cases = {
      {"/x/data", "/x/cache", "/x/data/game/documents", "/x/cache/game"},
      {nullptr, nullptr, "/home/p/.local/share/game/documents", "/home/p/.cache/game"},
      {"", "", "/home/p/.local/share/game/documents", "/home/p/.cache/game"},
      // Relative values are invalid for these variables and are ignored.
      {"rel/data", "rel/cache", "/home/p/.local/share/game/documents", "/home/p/.cache/game"},
  };
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so every case starts from the original environment. The
    // variables must be set before forUser reads them.
    EnvGuard env;
    env.set("HOME", "/home/p");
    env.set("XDG_DATA_HOME", c.dataHome);
    env.set("XDG_CACHE_HOME", c.cacheHome);
    const Folders f = Folders::forUser("game", "/opt/game/data");
    EXPECT_EQ(f.base(Folder::Documents), c.documents) << (c.dataHome ? c.dataHome : "unset");
    EXPECT_EQ(f.base(Folder::Caches), c.caches) << (c.cacheHome ? c.cacheHome : "unset");
    EXPECT_EQ(f.base(Folder::Resource), "/opt/game/data");
    // The user id in the name keeps users who share one temporary directory apart.
    EXPECT_EQ(f.base(Folder::Temporary),
              fs::temp_directory_path() / ("game-" + std::to_string(::getuid())));
  }
}

// --- Names --------------------------------------------------------------------------------

TEST_F(FilesTest, UnsafeNamesAreRefusedByEveryOperation) {
  const Folders f = folders();
  // A file outside every folder that an escaping name would hit.
  std::ofstream{dir_ / "outside.txt"} << "keep";
  // A name is judged by its parts, not by where it leads: "a/../b" would stay inside the folder
  // but is still refused. Empty and absolute names, a trailing slash and an embedded zero byte are
  // refused as well. The last entry needs its explicit length of 3, or the string would end after
  // "a".
  const std::vector<std::string> unsafe = {
      "",     "/etc/passwd", "..", "../outside.txt", "../../outside.txt",   "a/../b",
      "a/..", "fx/",         ".",  "fx/.",           "a/../../outside.txt", std::string{"a\0b", 3},
  };
  for (const auto& name : unsafe) {
    for (const Folder folder : kWritable) {
      EXPECT_FALSE(f.path(name, folder)) << name;
      EXPECT_FALSE(f.exists(name, folder)) << name;
      EXPECT_FALSE(f.read(name, folder)) << name;
      const auto written = f.write(name, folder, "bad");
      // The error may be read only after a failure, so this check has to stop the test first.
      ASSERT_FALSE(written) << name;
      EXPECT_NE(written.error().message.find("unsafe file name"), std::string::npos);
      EXPECT_FALSE(f.writeAtomic(name, folder, "bad")) << name;
      // This must be a refusal, since removing a file that is merely missing counts as success.
      EXPECT_FALSE(f.remove(name, folder)) << name;
    }
    EXPECT_FALSE(f.path(name, Folder::Resource)) << name;
    EXPECT_FALSE(f.read(name, Folder::Resource)) << name;
  }
  std::ifstream in{dir_ / "outside.txt"};
  std::string content;
  in >> content;
  EXPECT_EQ(content, "keep");
  // The data root is not in the list: names are checked before any folder is created.
  EXPECT_EQ(listing(dir_), (std::set<std::string>{"outside.txt", "resource"}));
}

TEST_F(FilesTest, PlainAndNestedNamesResolveInsideTheFolder) {
  const Folders f = folders();
  // Dots matter only when a whole part is "." or "..", so "a..b", "..a" and "x/.../y" are ordinary
  // names.
  const std::vector<std::string> safe = {"save.dat", "fx/fire.png", "a..b",    "..a",
                                         "...",      "x/.../y",     ".hidden", "items+000005.png"};
  for (const auto& name : safe) {
    const auto full = f.path(name, Folder::Documents);
    ASSERT_TRUE(full) << name;
    EXPECT_EQ(*full, f.base(Folder::Documents) / name);
    // Each file holds its own name, so two names that led to the same file would show up as wrong
    // content.
    ASSERT_TRUE(f.write(name, Folder::Documents, name)) << name;
    EXPECT_EQ(f.read(name, Folder::Documents), name);
  }
}

// --- Reading and writing ------------------------------------------------------------------

TEST_F(FilesTest, WriteAndReadRoundTripBinaryBytesInEveryWritableFolder) {
  const Folders f = folders();
  const std::string bytes = allBytes();
  for (const Folder folder : kWritable) {
    ASSERT_TRUE(f.write("plain.bin", folder, bytes));
    ASSERT_TRUE(f.writeAtomic("atomic.bin", folder, bytes));
    EXPECT_EQ(f.read("plain.bin", folder), bytes);
    EXPECT_EQ(f.read("atomic.bin", folder), bytes);
    EXPECT_TRUE(f.exists("plain.bin", folder));
  }
  // An empty file is a file, not a missing one.
  ASSERT_TRUE(f.write("empty", Folder::Documents, ""));
  EXPECT_EQ(f.read("empty", Folder::Documents), std::string{});
}

TEST_F(FilesTest, WriteReplacesLongerContentAndCreatesSubfolders) {
  const Folders f = folders();
  ASSERT_TRUE(f.write("fx/ld/fire.png", Folder::Caches, "a much longer first version"));
  // If the file were not cut first, the end of the old text would remain and give "shorth longer
  // first version".
  ASSERT_TRUE(f.write("fx/ld/fire.png", Folder::Caches, "short"));
  EXPECT_EQ(f.read("fx/ld/fire.png", Folder::Caches), "short");
}

TEST_F(FilesTest, MissingFilesAndFoldersReadAsNothing) {
  const Folders f = folders();
  // At this point the documents folder itself does not exist either, and that also reads as
  // nothing.
  EXPECT_FALSE(f.read("missing.dat", Folder::Documents));
  EXPECT_FALSE(f.exists("missing.dat", Folder::Documents));
  ASSERT_TRUE(f.write("fx/a.png", Folder::Documents, "a"));
  EXPECT_FALSE(f.read("fx", Folder::Documents));  // a folder is not a file
  EXPECT_FALSE(f.exists("fx", Folder::Documents));
}

TEST_F(FilesTest, ResourceFolderIsReadableButRefusesChanges) {
  const Folders f = folders();
  std::ofstream{dir_ / "resource" / "fonts.fnt", std::ios::binary} << "glyphs";
  EXPECT_TRUE(f.exists("fonts.fnt", Folder::Resource));
  EXPECT_EQ(f.read("fonts.fnt", Folder::Resource), "glyphs");

  // Replacing, creating and removing are all tried; each must fail with the read-only message and
  // not with some other error.
  const std::vector<platform::FileStatus> attempts = {
      f.write("fonts.fnt", Folder::Resource, "x"),
      f.writeAtomic("fonts.fnt", Folder::Resource, "x"),
      f.write("new.txt", Folder::Resource, "x"),
      f.remove("fonts.fnt", Folder::Resource),
  };
  for (const auto& status : attempts) {
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().message.find("read-only"), std::string::npos)
        << status.error().message;
  }
  EXPECT_EQ(f.read("fonts.fnt", Folder::Resource), "glyphs");
  EXPECT_EQ(listing(dir_ / "resource"), std::set<std::string>{"fonts.fnt"});
}

TEST_F(FilesTest, ErrorsNameTheFolderTheFileAndTheSystemReason) {
  const Folders f = folders();
  // A file where a folder is needed.
  ASSERT_TRUE(f.write("blocker", Folder::Documents, "x"));
  // The parent "blocker" is a file, so the folder for save.dat cannot be created.
  const auto status = f.write("blocker/save.dat", Folder::Documents, "x");
  ASSERT_FALSE(status);
  // rfind with position 0 returns 0 only if the message starts with this text. The system's reason
  // after it differs between platforms, so the next check only asks that there is one.
  EXPECT_EQ(status.error().message.rfind("cannot write documents/blocker/save.dat: ", 0), 0u)
      << status.error().message;
  EXPECT_GT(status.error().message.size(),
            std::string{"cannot write documents/blocker/save.dat: "}.size());
}

// --- Atomic writes ------------------------------------------------------------------------

TEST_F(FilesTest, WriteAtomicReplacesTheContentAndLeavesNoTemporaryFiles) {
  const Folders f = folders();
  ASSERT_TRUE(f.writeAtomic("default-storage.dat", Folder::Documents, "first, longer version"));
  ASSERT_TRUE(f.writeAtomic("default-storage.dat", Folder::Documents, "second"));
  ASSERT_TRUE(f.writeAtomic("sub/state.dat", Folder::Documents, "nested"));
  EXPECT_EQ(f.read("default-storage.dat", Folder::Documents), "second");
  EXPECT_EQ(f.read("sub/state.dat", Folder::Documents), "nested");
  // The exact listing shows that no helper file remains beside the target after a successful
  // write.
  EXPECT_EQ(listing(f.base(Folder::Documents)),
            (std::set<std::string>{"default-storage.dat", "sub"}));
  EXPECT_EQ(listing(f.base(Folder::Documents) / "sub"), std::set<std::string>{"state.dat"});
}

TEST_F(FilesTest, FailedWriteAtomicLeavesTheTargetAndNoTemporaryFiles) {
  const Folders f = folders();
  // A non-empty folder under the target name: the rename over it must fail.
  ASSERT_TRUE(f.write("target/inner.txt", Folder::Documents, "old"));
  // The target is a folder with a file in it, which a rename cannot replace. The old content must
  // survive, and the listing below shows that the new content was not left under another name.
  const auto status = f.writeAtomic("target", Folder::Documents, "new");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message.rfind("cannot write documents/target: ", 0), 0u)
      << status.error().message;
  EXPECT_EQ(f.read("target/inner.txt", Folder::Documents), "old");
  EXPECT_EQ(listing(f.base(Folder::Documents)), std::set<std::string>{"target"});

  // A parent that cannot be created.
  ASSERT_TRUE(f.write("file", Folder::Caches, "keep"));
  // The parent "file" is a plain file; it must be neither replaced by a folder nor changed.
  EXPECT_FALSE(f.writeAtomic("file/child", Folder::Caches, "new"));
  EXPECT_EQ(f.read("file", Folder::Caches), "keep");
  EXPECT_EQ(listing(f.base(Folder::Caches)), std::set<std::string>{"file"});
}

// --- Removing -----------------------------------------------------------------------------

TEST_F(FilesTest, RemoveDeletesTheFileAndAcceptsAMissingOne) {
  const Folders f = folders();
  ASSERT_TRUE(f.write("old.dat", Folder::Documents, "x"));
  ASSERT_TRUE(f.write("other.dat", Folder::Documents, "y"));
  ASSERT_TRUE(f.remove("old.dat", Folder::Documents));
  EXPECT_FALSE(f.exists("old.dat", Folder::Documents));
  EXPECT_FALSE(f.read("old.dat", Folder::Documents));
  EXPECT_TRUE(f.exists("other.dat", Folder::Documents));
  // Removing a second time succeeds, because the wanted state, no such file, is already reached.
  // Callers need not check for the file first.
  EXPECT_TRUE(f.remove("old.dat", Folder::Documents));
  EXPECT_TRUE(f.remove("never-there.dat", Folder::Temporary));  // folder not even created
}

TEST_F(FilesTest, RemoveRefusesAFolder) {
  const Folders f = folders();
  ASSERT_TRUE(f.write("fx/a.png", Folder::Documents, "a"));
  // Only files can be removed. The failure leaves the folder's content in place, so a mistaken
  // name cannot delete a whole subtree.
  const auto status = f.remove("fx", Folder::Documents);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message.rfind("cannot remove documents/fx: ", 0), 0u)
      << status.error().message;
  EXPECT_TRUE(f.exists("fx/a.png", Folder::Documents));
}

}  // namespace
