#pragma once
// What the headless unit asks of its display. Every call takes a completion, called exactly
// once when the display is done; the null presenter calls it at once.
#include <functional>
#include <string>
#include <vector>

namespace vostrel::battle {

using Completion = std::function<void()>;

class UnitPresenter {
 public:
  virtual ~UnitPresenter() = default;
  // Fades out the unit's drawn path line and removes it.
  virtual void fadePathLine(int unitId, Completion done) = 0;
  // Takes the unit's token out of the display.
  virtual void removeToken(int unitId, Completion done) = 0;
};

class NullUnitPresenter : public UnitPresenter {
 public:
  void fadePathLine(int, Completion done) override { finish(done); }
  void removeToken(int, Completion done) override { finish(done); }

 protected:
  static void finish(const Completion& done) {
    if (done) done();
  }
};

// Keeps every call as "fadePathLine 3", for tests and replays.
class RecordingUnitPresenter : public NullUnitPresenter {
 public:
  void fadePathLine(int unitId, Completion done) override {
    calls.push_back("fadePathLine " + std::to_string(unitId));
    finish(done);
  }
  void removeToken(int unitId, Completion done) override {
    calls.push_back("removeToken " + std::to_string(unitId));
    finish(done);
  }

  std::vector<std::string> calls;
};

}  // namespace vostrel::battle
