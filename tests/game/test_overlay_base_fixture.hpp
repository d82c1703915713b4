#pragma once
// The Game's navigation fixture with three overlays built in the frame,
// "listA", "listB" and "listC", so that tests can walk a real chain of them on
// the stepped clock.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "overlays/frame/base.hpp"
#include "overlays/frame/overlay_context.hpp"
#include "test_game_navigation_fixture.hpp"

namespace vostrel::testing {

struct FramedJournal {
  std::map<std::string, overlays::Overlay*> live;  // the showing on screen of each name
  std::map<std::string, int> creates;
  std::map<std::string, int> cleanUps;
  std::map<std::string, OverlayParamsRef> firstRecord;  // each name's record at its first showing
};

class FramedProbe : public overlays::Overlay {
 public:
  FramedProbe(const overlays::OverlayContext& context, std::shared_ptr<FramedJournal> journal)
      : Overlay(context), journal_(std::move(journal)) {}

 protected:
  void onCreate(const platform::SceneParams&) override {
    // Titled after itself unless the opener's record says otherwise.
    const platform::Json& data = overlayParamsOf(*this)->data;
    buildFrame({.title = data.value("title", name()), .empty = data.value("empty", false)});
    journal_->live[name()] = this;
    ++journal_->creates[name()];
    journal_->firstRecord.emplace(name(), overlayParams());
  }
  void onDestroy() override {
    if (journal_->live[name()] == this) journal_->live.erase(name());
  }
  void cleanUp() override { ++journal_->cleanUps[name()]; }

 private:
  std::shared_ptr<FramedJournal> journal_;
};

class OverlayBaseFixture : public GameNavigationFixture {
 protected:
  OverlayBaseFixture() {
    for (const char* name : {"listA", "listB", "listC"}) registerFramed(name, game);
  }

  // What the overlays are made with, as the app's registration captures it.
  overlays::OverlayContext overlayContext(Game& on) {
    return {on, ui, effects, assets, random, keyboard, browser, client};
  }
  // A framed probe named `name`, shown by the Game `on`.
  void registerFramed(const std::string& name, Game& on) {
    scenes.registerScene(name, [this, context = overlayContext(on)] {
      return std::make_unique<FramedProbe>(context, framedShared);
    });
  }

  overlays::Overlay& live(const std::string& name) {
    const auto it = framed.live.find(name);
    if (it == framed.live.end()) throw std::runtime_error("not on screen: " + name);
    return *it->second;
  }

  // listA opened with a completion alone, then listB and listC reached in turn.
  void openChainOfThree(OverlayCompletion onComplete) {
    game.showOverlay("listA", std::move(onComplete));
    settle();
    live("listA").changeOverlay("listB");
    settle();
    live("listB").changeOverlay("listC");
    settle();
  }

  // Shared with the probes: the scene manager, a member of the base, outlives
  // this fixture's own members and destroys the last overlay after them.
  std::shared_ptr<FramedJournal> framedShared = std::make_shared<FramedJournal>();
  FramedJournal& framed = *framedShared;
  std::vector<platform::Json> results;
};

}  // namespace vostrel::testing
