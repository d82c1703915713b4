// Platform facts of the desktop: locale parsing, the platform tests, and the device id.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/device_id.hpp"
#include "platform/device/locale.hpp"
#include "platform/device/platform_info.hpp"

namespace platform::device {
namespace {

namespace fs = std::filesystem;

// Checks locale parsing, platform names and the device id against inputs the tests supply: fixed
// environment tables and small files in a temporary folder. The table tests loop with non-fatal
// checks and print the input, so one failing row does not hide the rest. DeviceFolders gives each
// test its own directory, in which a root name such as "data" plays the part of one install. The
// device id tests vary that root and the machine id file separately, to show which of the two
// decides the id.
struct LocaleCase {
  const char* name;
  LocaleInfo expected;
};

TEST(Locale, ParsesPosixNames) {
  // The parser cuts the encoding and modifier, accepts a hyphen as separator and fixes the case,
  // so "ZH_tw.Big5" becomes "zh_TW". A malformed name falls back as a whole: "ja_" gives en_US and
  // does not keep "ja".
  const LocaleCase cases[] = {
      {"ja_JP.UTF-8", {"ja_JP", "ja"}},
      {"en_GB", {"en_GB", "en"}},
      {"de_DE@euro", {"de_DE", "de"}},
      {"sr_RS.UTF-8@latin", {"sr_RS", "sr"}},
      {"fr.UTF-8", {"fr", "fr"}},
      {"pt-br", {"pt_BR", "pt"}},
      {"ZH_tw.Big5", {"zh_TW", "zh"}},
      {"es_419", {"es_419", "es"}},
      {"fil_PH", {"fil_PH", "fil"}},
      {"C", {"en_US", "en"}},
      {"C.UTF-8", {"en_US", "en"}},
      {"POSIX", {"en_US", "en"}},
      {"", {"en_US", "en"}},
      {"j", {"en_US", "en"}},
      {"ja_", {"en_US", "en"}},
      {"12_34", {"en_US", "en"}},
      {"en_U S", {"en_US", "en"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseLocale(c.name), c.expected) << '"' << c.name << '"';
  }
}

TEST(Locale, TakesTheFirstSetVariableInPosixOrder) {
  EXPECT_EQ(localeFromEnvironment(fixedEnvironment({{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "de_DE"}})).language, "ja");
  // An empty LC_ALL counts as unset, so the search goes on to LC_MESSAGES, which wins over LANG.
  EXPECT_EQ(localeFromEnvironment(fixedEnvironment({{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}})).locale,
            "fr_FR");
  EXPECT_EQ(localeFromEnvironment(fixedEnvironment({{"LANG", "ko_KR.UTF-8"}})).locale, "ko_KR");
  EXPECT_EQ(localeFromEnvironment(fixedEnvironment({})).locale, "en_US");
}

TEST(PlatformTests, DesktopIsLinuxAndNoPhonePlatform) {
  struct Case {
    const char* name;
    PlatformKind kind;
    const char* os;
  };
  // Matching is case-sensitive, and the names here that match no other kind, "Mac OS X" and
  // "Linux", come out as iOS.
  const Case cases[] = {
      {"linux", PlatformKind::Linux, "Linux"},     {"Android", PlatformKind::Android, "Android"},
      {"WinPhone", PlatformKind::WinPhone, "WinPhone"}, {"Win", PlatformKind::Win, "Win"},
      {"iPhone OS", PlatformKind::IOS, "iOS"},     {"Mac OS X", PlatformKind::IOS, "iOS"},
      {"Linux", PlatformKind::IOS, "iOS"},  // only our own name is the desktop
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classifyPlatform(c.name), c.kind) << c.name;
    EXPECT_EQ(osNameOf(classifyPlatform(c.name)), c.os) << c.name;
  }
}

class DeviceFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id keep parallel runs apart, and the removal below clears anything
    // an earlier run left under the same path.
    dir_ = fs::temp_directory_path() /
           (std::string("device-") + info->name() + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "resource");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Each call builds a new Folders over the same directories, so a second call with the same root
  // can find an earlier id only through the stored file.
  Folders folders(const char* root = "data") const { return Folders::underRoot(dir_ / root, dir_ / "resource"); }
  fs::path machineId(const std::string& id) const {
    // The id is part of the file name, so two ids in one test give two files and neither
    // overwrites the other.
    const fs::path file = dir_ / ("machine-id-" + id);
    std::ofstream(file) << id << "\n";
    return file;
  }
  fs::path dir_;
};

TEST_F(DeviceFolders, FactsOfADeveloperBuildOnTheDesktop) {
  DesktopPlatformOptions o;
  o.developerBuild = true;
  o.env = fixedEnvironment({{"LANG", "ja_JP.UTF-8"}});
  o.machineIdFile = machineId("0123456789abcdef0123456789abcdef");
  // A product name file that does not exist leads to the generic model "Linux desktop".
  o.productNameFile = dir_ / "no-such-file";
  const DesktopPlatformInfo info(folders(), o);
  EXPECT_EQ(info.facts().platformName, "linux");
  EXPECT_TRUE(info.isLinux());
  EXPECT_FALSE(info.isIOS());
  EXPECT_FALSE(info.isAndroid());
  EXPECT_FALSE(info.isWinPhone());
  EXPECT_FALSE(info.isWin());
  EXPECT_TRUE(info.isSimulator());
  EXPECT_EQ(info.facts().locale, "ja_JP");
  EXPECT_EQ(info.facts().language, "ja");
  EXPECT_EQ(info.facts().model, "Linux desktop");
  // No option here fixes these three values, so the test asks only that they are present.
  EXPECT_FALSE(info.facts().osName.empty());
  EXPECT_FALSE(info.facts().osVersion.empty());
  EXPECT_FALSE(info.facts().architecture.empty());

  // Only this flag changes between the two objects, so it alone decides isSimulator().
  o.developerBuild = false;
  EXPECT_FALSE(DesktopPlatformInfo(folders(), o).isSimulator());
}

TEST_F(DeviceFolders, DeviceIdIsStableHashedAndStored) {
  const std::string raw = "0123456789abcdef0123456789abcdef";
  const std::string id = loadOrCreateDeviceId(folders(), machineId(raw));
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The raw machine id is itself 32 lowercase hex digits and would pass both checks above; this
  // one shows that it is not handed out unchanged.
  EXPECT_NE(id, raw);
  EXPECT_EQ(folders().read(kDeviceIdFile, Folder::Documents), id);
  // The same install reads the stored id, whatever the machine id says now.
  EXPECT_EQ(loadOrCreateDeviceId(folders(), machineId("ffffffffffffffffffffffffffffffff")), id);
  // The same machine derives the same id even after the documents were wiped.
  EXPECT_EQ(loadOrCreateDeviceId(folders("wiped"), machineId(raw)), id);
  // Another machine gets another one.
  EXPECT_NE(loadOrCreateDeviceId(folders("other"), machineId("ffffffffffffffffffffffffffffffff")), id);
}

TEST_F(DeviceFolders, DeviceIdWithoutMachineIdIsRandomAndKept) {
  // Never created, so there is no machine id to derive from. Two roots then get different ids, and
  // root "a" answers its own again because it was stored.
  const fs::path none = dir_ / "no-machine-id";
  const std::string a = loadOrCreateDeviceId(folders("a"), none);
  const std::string b = loadOrCreateDeviceId(folders("b"), none);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_EQ(loadOrCreateDeviceId(folders("a"), none), a);
}

TEST_F(DeviceFolders, MalformedStoredDeviceIdIsReplaced) {
  // Nine characters, some of them not hex digits, so the stored text is not accepted; a new id is
  // made and written over it.
  ASSERT_TRUE(folders().write(kDeviceIdFile, Folder::Documents, "not an id"));
  const std::string id = loadOrCreateDeviceId(folders(), machineId("0123456789abcdef0123456789abcdef"));
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(folders().read(kDeviceIdFile, Folder::Documents), id);
}

}  // namespace
}  // namespace platform::device
