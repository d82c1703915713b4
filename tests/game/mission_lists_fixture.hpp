#pragma once
// The mission lists over the team confirmation's Game (the stepped clock, the overlay frame's
// context, the stand-ins and the team confirmation registered). A list registers itself with
// registerMore, which replaces a stand-in of the same name, and is opened by name with a record.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/spec_names.hpp"
#include "nav/screen_registry.hpp"
#include "team_confirm_fixture.hpp"

namespace vostrel::testing {

class MissionListsFixture : public TeamConfirmFixture {
 protected:
  // The screens `add` registers, over any stand-in of the same name.
  void registerMore(const std::function<void(nav::ScreenRegistry&)>& add) {
    nav::ScreenRegistry more;
    add(more);
    more.installInto(scenes);
  }

  // `name` shown with `data` as its opener passes it, run until it is on screen and settled.
  void openOverlay(const std::string& name, platform::Json data = platform::Json::object()) {
    record = makeOverlayParams(std::move(data));
    record->game = &agency;
    record->onComplete = [this](const OverlayResult& result) {
      answers.push_back(result.values);
      ++completions;
    };
    agency.showOverlay(name, record);
    for (int frame = 0; frame < kOpenFrames && overlayName() != name; ++frame) rt.stepFrames();
    if (overlayName() != name) throw std::runtime_error(name + " did not open");
    run(kSettledMs);
  }

  // The Game's game-data table at `path` ("arcs.json"), read at its first use. The Game reads
  // its tables through the navigation fixture's noData access, whose root this is.
  static constexpr const char* kGameDataRoot = "no-game-data";
  void putTable(const std::string& path, const platform::Json& table) {
    const std::filesystem::path file =
        tree.folders().base(platform::Folder::Resource) / kGameDataRoot / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << table.dump();
  }
  // The mission catalogue: `story` as the story arcs' list, every other list empty.
  void putMissionCatalogue(const platform::Json& story) {
    for (const std::string_view list : spec::kCatalogueLists) {
      std::string folders(list);  // "story.arcs" lies in missions/story/arcs.json
      for (char& c : folders) c = c == '.' ? '/' : c;
      putTable("missions/" + folders + ".json",
               list == "story.arcs" ? story : platform::Json::array());
    }
  }

  // The words of every text of the overlay on screen, in drawing order.
  std::vector<std::string> shownTexts() const {
    const platform::Scene* shown = scenes.overlay();
    return shown ? textsUnder(shown->view()) : std::vector<std::string>{};
  }
};

}  // namespace vostrel::testing
