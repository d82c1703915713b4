#pragma once
// Scenes that write every handler they receive into one journal ("A.create", "A.overlayOpened:O"),
// and can be given an action to run inside any handler ("A.exit" -> remove A).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "platform/scenes/scene_manager.hpp"

namespace platform::testing {

using Journal = std::vector<std::string>;
using Actions = std::map<std::string, std::function<void(Scene&)>>;

class JournalScene : public Scene {
 public:
  JournalScene(Journal& journal, Actions& actions) : journal_(journal), actions_(actions) {}

 protected:
  void onCreate(const SceneParams&) override { note("create"); }
  void onEnter(const SceneParams&) override { note("enter"); }
  void onExit() override { note("exit"); }
  void onDestroy() override { note("destroy"); }
  void onOverlayOpened(const std::string& overlay) override { note("overlayOpened:" + overlay); }
  void onOverlayClosed(const std::string& overlay) override { note("overlayClosed:" + overlay); }

 private:
  void note(const std::string& handler) {
    const std::string entry = name() + "." + handler;
    journal_.push_back(entry);
    if (auto it = actions_.find(entry); it != actions_.end()) it->second(*this);
  }
  Journal& journal_;
  Actions& actions_;
};

// A test name made of a case's title: letters and digits kept, the rest as underscores.
inline std::string caseName(const char* title) {
  std::string name;
  for (const char* p = title; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

inline RuntimeOptions logicOnly() {
  RuntimeOptions options;
  options.render = false;
  return options;
}

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() {
    for (const char* name : {"A", "B", "C", "O", "P"}) enlist(name);
  }

  void enlist(const std::string& name) {
    scenes.registerScene(name, [this, name] {
      ++built[name];
      return std::make_unique<JournalScene>(journal, actions);
    });
  }

  // Steps frames until nothing is running or queued.
  void settle() {
    for (int i = 0; i < 1000 && !scenes.idle(); ++i) rt.stepFrames(1);
    ASSERT_TRUE(scenes.idle());
  }

  static GoToOptions instantly(SceneParams params = {}) {
    GoToOptions options;
    options.transition = Transition::None;
    options.params = std::move(params);
    return options;
  }

  Runtime rt{logicOnly()};
  Journal journal;
  Actions actions;
  std::map<std::string, int> built;
  SceneManager scenes{rt};
};

}  // namespace platform::testing
