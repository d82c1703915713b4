#pragma once
// A MissionView that is a record of answers: tests set the fields and the units, and read back
// the status blocks asked for. Units are any OverlayUnit the test builds, by id; addUnit makes
// a FakeOverlayUnit of set answers under its own id.
//
// For the game's tests only.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/random.hpp"
#include "overlays/battle/mission_view.hpp"
#include "platform/json.hpp"
#include "support/fake_overlay_unit.hpp"

namespace vostrel::testing {

class FakeMissionView : public overlays::MissionView {
 public:
  struct StatusAsked {
    int unitId = 0;
    overlays::StatusBlockOptions options;
  };

  const platform::Json& team() const override { return teamRecord; }
  const platform::Json& boosts() const override { return boostsRecord; }
  int danger() const override { return dangerRating; }
  platform::Json forceNextMission() const override { return nextMission; }
  std::vector<int> getMissionBoosts() const override { return missionBoosts; }
  std::vector<int> getPlayerCharacters() const override { return playerCharacters; }
  overlays::OverlayUnit* unit(int id) override {
    const auto it = units.find(id);
    return it == units.end() ? nullptr : it->second.get();
  }
  std::unique_ptr<overlays::StatusBlock> drawStatusBlock(
      int unitId, const overlays::StatusBlockOptions& options) override {
    if (!units.contains(unitId)) return nullptr;
    statusAsked.push_back({unitId, options});
    return std::make_unique<Block>(blocksClosed);
  }
  Random& cosmetic() override { return cosmeticStream; }

  FakeOverlayUnit& addUnit(FakeUnitAnswers answers) {
    const int id = answers.id;
    auto unit = std::make_unique<FakeOverlayUnit>(std::move(answers));
    FakeOverlayUnit& made = *unit;
    units[id] = std::move(unit);
    return made;
  }

  platform::Json teamRecord = platform::Json::array();
  platform::Json boostsRecord = platform::Json::object();
  int dangerRating = 0;
  platform::Json nextMission;
  std::vector<int> missionBoosts{1, 2, 3, 4};
  std::vector<int> playerCharacters;
  std::map<int, std::unique_ptr<overlays::OverlayUnit>> units;
  Random cosmeticStream{11};
  std::vector<StatusAsked> statusAsked;
  int blocksClosed = 0;  // closes that ran, a block's second close not counted

 private:
  class Block : public overlays::StatusBlock {
   public:
    explicit Block(int& closed) : closed_(closed) {}
    void close(std::function<void()> closed) override {
      if (std::exchange(done_, true)) return;
      ++closed_;
      if (closed) closed();
    }

   private:
    int& closed_;
    bool done_ = false;
  };
};

}  // namespace vostrel::testing
