// Every screen the game opens by a name written in its code is one the app registers, of the
// right kind (a scene for a scene change, an overlay for an overlay), or is listed below as a
// screen still to come. The names are found by reading game/src: the calls that open a screen
// whose first argument is a text or a named constant, and the first scene the start-up picks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "nav/screen_registry.hpp"
#include "support/app_root_rig.hpp"

namespace vostrel::app::testing {
namespace {

namespace fs = std::filesystem;

// Opened by the battle, whose screens are not built yet. Remove a name once it is registered.
const std::map<std::string, std::string, std::less<>> kKnownGaps = {};

// The calls that open a screen by the name given first, and what each opens.
const std::map<std::string, nav::ScreenKind> kOpeners = {
    {"gotoScene", nav::ScreenKind::Scene},
    {"showOverlay", nav::ScreenKind::Overlay},
    {"revealOverlay", nav::ScreenKind::Overlay},
    {"changeOverlay", nav::ScreenKind::Overlay},
    {"crossFadeOverlay", nav::ScreenKind::Overlay},
};

// Helpers of one file that hand the name they are given first on to an opener.
struct Forwarder {
  const char* file;
  const char* function;
  nav::ScreenKind kind;
};
const Forwarder kForwarders[] = {
    {"scenes/mission/game_battle_host.cpp", "open", nav::ScreenKind::Overlay},
    {"model/task_queue.cpp", "open", nav::ScreenKind::Overlay},
    {"overlays/battle/command_menus/attack_menu.cpp", "handOver", nav::ScreenKind::Overlay},
};

struct OpenedName {
  std::string name;
  nav::ScreenKind kind = nav::ScreenKind::Scene;
  std::string where;  // file:line
};

struct SourceFile {
  std::string path;  // from game/src
  std::string text;
};

std::vector<SourceFile> readTree(const fs::path& root) {
  std::vector<SourceFile> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
  }
  return files;
}

std::string stemOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

int lineAt(const std::string& text, std::size_t offset) {
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(offset);
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Text constants (kName = "text") by name, each with the files that define it.
using Constants = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// A window of the text from `at`, long enough for one definition or one call's first argument:
// the patterns run on these, as the whole tree is far too slow for them.
constexpr std::size_t kWindow = 160;

Constants constantsOf(const std::vector<SourceFile>& files) {
  static const std::regex kDefinition(R"re((k[A-Z]\w*)\s*=\s*"([^"]*)")re");
  Constants constants;
  for (const SourceFile& file : files) {
    for (std::size_t at = file.text.find(" k"); at != std::string::npos;
         at = file.text.find(" k", at + 1)) {
      const std::string window = file.text.substr(at + 1, kWindow);
      std::smatch found;
      if (std::regex_search(window, found, kDefinition, std::regex_constants::match_continuous)) {
        constants[found[1]].emplace_back(file.path, found[2]);
      }
    }
  }
  return constants;
}

// What a constant names, read first where the file or its own header defines it. Empty when
// nothing defines it.
std::vector<std::string> resolve(const Constants& constants, const std::string& constant,
                                 const std::string& usedIn) {
  const auto found = constants.find(constant);
  if (found == constants.end()) return {};
  std::set<std::string> near, anywhere;
  for (const auto& [file, value] : found->second) {
    anywhere.insert(value);
    if (stemOf(file) == stemOf(usedIn)) near.insert(value);
  }
  const std::set<std::string>& chosen = near.empty() ? anywhere : near;
  return {chosen.begin(), chosen.end()};
}

// A call's first argument: a text, or a constant, perhaps qualified or made a std::string.
const char* const kFirstArgument =
    R"re(\(\s*(?:"([^"]*)"|(?:std::string(?:_view)?\(\s*)?(?:\w+::)*(k[A-Z]\w*)\b))re";

struct Scan {
  std::vector<OpenedName> names;
  std::vector<std::string> unresolved;  // constants the scan could not read
};

void scanCalls(const SourceFile& file, const std::string& function, nav::ScreenKind kind,
               const Constants& constants, Scan& scan) {
  static const std::regex kArgument(kFirstArgument);
  const std::string call = function + "(";
  for (std::size_t at = file.text.find(call); at != std::string::npos;
       at = file.text.find(call, at + 1)) {
    // The whole name only: not "reopen(" for "open(".
    if (at > 0 && (std::isalnum(static_cast<unsigned char>(file.text[at - 1])) != 0 ||
                   file.text[at - 1] == '_')) {
      continue;
    }
    const std::string window = file.text.substr(at + function.size(), kWindow);
    std::smatch argument;
    if (!std::regex_search(window, argument, kArgument, std::regex_constants::match_continuous)) {
      continue;
    }
    const std::string where = file.path + ":" + std::to_string(lineAt(file.text, at));
    if (argument[1].matched) {
      scan.names.push_back({argument[1], kind, where});
      continue;
    }
    const std::vector<std::string> values = resolve(constants, argument[2], file.path);
    if (values.empty()) scan.unresolved.push_back(std::string(argument[2]) + " at " + where);
    for (const std::string& value : values) scan.names.push_back({value, kind, where});
  }
}

Scan namesOpenedByText(const fs::path& root) {
  const std::vector<SourceFile> files = readTree(root);
  const Constants constants = constantsOf(files);
  Scan scan;
  static const std::regex kFirstScene(R"re(\.scene = "([^"]*)")re");
  for (const SourceFile& file : files) {
    for (const auto& [opener, kind] : kOpeners) scanCalls(file, opener, kind, constants, scan);
    for (const Forwarder& forwarder : kForwarders) {
      if (file.path == forwarder.file) {
        scanCalls(file, forwarder.function, forwarder.kind, constants, scan);
      }
    }
    if (file.path.starts_with("model/first_scene")) {
      for (std::sregex_iterator it(file.text.begin(), file.text.end(), kFirstScene), end;
           it != end; ++it) {
        scan.names.push_back({(*it)[1], nav::ScreenKind::Scene, file.path});
      }
    }
  }
  return scan;
}

class ScreenNames : public ::testing::Test {
 protected:
  ScreenNames() { rig.start(); }

  const nav::ScreenRegistry& screens() {
    EXPECT_NE(rig.root.screens(), nullptr);
    return *rig.root.screens();
  }

  AppRootRig rig;
  // Read once: the tree does not change while the tests run.
  const Scan& scan = []() -> const Scan& {
    static const Scan read = namesOpenedByText(VOSTREL_GAME_SOURCE_DIR);
    return read;
  }();
};

TEST_F(ScreenNames, EveryNameTheGameOpensIsRegisteredOrAKnownGap) {
  EXPECT_TRUE(scan.unresolved.empty()) << ::testing::PrintToString(scan.unresolved);
  for (const OpenedName& opened : scan.names) {
    SCOPED_TRACE(opened.name + " at " + opened.where);
    if (kKnownGaps.contains(opened.name)) continue;
    const nav::ScreenEntry* entry = screens().find(opened.name);
    ASSERT_NE(entry, nullptr) << "opened but not registered";
    EXPECT_EQ(entry->kind, opened.kind) << "registered as the other kind of screen";
  }
}

// A gap that a later change closes leaves this list; one that nothing opens any more, too.
TEST_F(ScreenNames, EveryKnownGapIsStillOpenedAndStillUnregistered) {
  std::set<std::string, std::less<>> opened;
  for (const OpenedName& name : scan.names) opened.insert(name.name);
  for (const auto& [name, what] : kKnownGaps) {
    EXPECT_FALSE(screens().contains(name)) << name << " is registered now: drop it from the gaps";
    EXPECT_TRUE(opened.contains(name)) << name << " is opened nowhere any more";
  }
}

// The scan reads what it must: texts and constants, through a forwarder and across files.
TEST_F(ScreenNames, TheScanFindsNamesHoweverTheyAreWritten) {
  struct Case {
    const char* name;
    nav::ScreenKind kind;
    const char* file;  // where it is opened
    const char* how;
  };
  const Case cases[] = {
      {"top", nav::ScreenKind::Scene, "model/first_scene.cpp", "the first scene, a text"},
      {"menu", nav::ScreenKind::Scene, "battle/control/mission_scene.cpp", "a class's constant"},
      {"mission", nav::ScreenKind::Scene, "dev/dev_battle.cpp",
       "a qualified constant of another folder, made a std::string"},
      {"infoEffect", nav::ScreenKind::Overlay, "battle/view/board_effect_token.cpp",
       "a constant of its header"},
      {"supportCoupon", nav::ScreenKind::Overlay, "model/task_queue.cpp", "through a forwarder"},
      {"missionResult", nav::ScreenKind::Overlay, "scenes/mission/game_battle_host.cpp",
       "through the battle's forwarder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.how);
    bool found = false;
    for (const OpenedName& opened : scan.names) {
      found = found || (opened.name == c.name && opened.kind == c.kind &&
                        opened.where.starts_with(c.file));
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace vostrel::app::testing
