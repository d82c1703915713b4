// The team-sync gauge's rules: clamping, the one burst on reaching full with the full look
// after it, the refresh that a repeated value skips, gains read from data, the pending mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/control/team_sync.hpp"
#include "support/capture.hpp"

namespace vostrel::testing {
namespace {

using battle::TeamSync;

// Keeps every refresh and burst; the burst's refresh waits until `finishBursts`.
class RecordingTeamSyncPresenter : public battle::TeamSyncPresenter {
 public:
  // The value is cut to a whole number for the record, so 55.5 would read "refresh 55".
  void refresh(double value) override { calls.push_back("refresh " + std::to_string(int(value))); }
  void playFullBurst(Completion refreshDue) override {
    calls.push_back("burst");
    pending.push_back(std::move(refreshDue));
  }
  void finishBursts() {
    // The list is moved out before any completion runs, so one that starts another burst adds to
    // an empty `pending` and does not disturb the loop.
    auto due = std::move(pending);
    pending.clear();
    for (Completion& c : due) c();
  }

  std::vector<std::string> calls;
  std::vector<Completion> pending;
};

// The presenter is declared first because the gauge is constructed from it; in reverse order the
// gauge is destroyed first.
struct GaugeBench {
  RecordingTeamSyncPresenter presenter;
  TeamSync gauge{presenter};
};

TEST(TeamSync, StartsEmptyAndClampsEveryValue) {
  struct Step {
    double set;
    double stored;
  };
  // All steps run on one gauge and each replaces the value: -20 after 40 gives 0, not 20.
  // Fractions are kept.
  const Step steps[] = {{40, 40}, {-20, 0}, {55.5, 55.5}, {250, 100}};
  GaugeBench bench;
  EXPECT_EQ(bench.gauge.getTeamSync(), 0);
  EXPECT_FALSE(bench.gauge.isMax());
  for (const Step& s : steps) {
    bench.gauge.setTeamSync(s.set);
    EXPECT_EQ(bench.gauge.getTeamSync(), s.stored) << s.set;
  }
}

TEST(TeamSync, ReachingFullStoresItAtOncePlaysOneBurstAndShowsFullAfterIt) {
  GaugeBench bench;
  bench.gauge.setTeamSync(90);
  bench.presenter.calls.clear();
  // 90 + 30 = 120 is held at 100. The value is stored at once, but the refresh is left to the
  // burst's completion, so "burst" is the only call so far.
  bench.gauge.addTeamSync(30.0);
  EXPECT_EQ(bench.gauge.getTeamSync(), 100);
  EXPECT_TRUE(bench.gauge.isMax());  // already during the burst
  EXPECT_EQ(bench.presenter.calls, std::vector<std::string>{"burst"});
  bench.gauge.addTeamSync(5.0);  // a spark landing meanwhile
  bench.presenter.finishBursts();
  EXPECT_EQ(bench.presenter.calls, (std::vector<std::string>{"burst", "refresh 100"}));

  // Full stays full, whatever is added: no burst, no refresh.
  for (double gain : {1.0, 6.0, 200.0}) bench.gauge.addTeamSync(gain);
  bench.presenter.finishBursts();
  EXPECT_EQ(bench.presenter.calls.size(), 2u);
  EXPECT_EQ(bench.gauge.getTeamSync(), 100);
}

// Setting 0 on a new gauge repeats the stored value and still refreshes, both times; only the
// second 30 is skipped. The last step is 30 - 45 = -15, held at 0.
TEST(TeamSync, ARepeatedValueIsSkippedButAnEmptyBarStillRefreshes) {
  GaugeBench bench;
  bench.gauge.setTeamSync(0);
  bench.gauge.setTeamSync(0);
  bench.gauge.setTeamSync(30);
  bench.gauge.setTeamSync(30);
  bench.gauge.addTeamSync(-45.0);  // below empty: shows 0
  EXPECT_EQ(bench.presenter.calls,
            (std::vector<std::string>{"refresh 0", "refresh 0", "refresh 30", "refresh 0"}));
  EXPECT_EQ(bench.gauge.getTeamSync(), 0);
}

// The completion depends on the gauge's state when it runs, not when the burst began: by then the
// value is 0 and no "refresh 100" may follow.
TEST(TeamSync, EmptiedDuringTheBurstTheFullLookIsNotShown) {
  GaugeBench bench;
  bench.gauge.setTeamSync(100);
  bench.gauge.setTeamSync(0);  // a V-Skill used at once
  bench.presenter.finishBursts();
  EXPECT_EQ(bench.presenter.calls, (std::vector<std::string>{"burst", "refresh 0"}));
  EXPECT_EQ(bench.gauge.getTeamSync(), 0);
}

TEST(TeamSync, TheBurstEndingAfterTheGaugeIsGoneDoesNothing) {
  RecordingTeamSyncPresenter presenter;
  auto gauge = std::make_unique<TeamSync>(presenter);
  gauge->setTeamSync(100);
  // The presenter still holds the completion of a gauge that no longer exists; running it must
  // neither reach into the gauge nor refresh.
  gauge.reset();
  presenter.finishBursts();
  EXPECT_EQ(presenter.calls, std::vector<std::string>{"burst"});
}

// The text "10" is not converted to a number. Each bad gain leaves 20 in place and logs one
// warning; the numeric 15 then gives 35 without another.
TEST(TeamSync, AGainThatIsNotANumberIsIgnoredWithAWarning) {
  GaugeBench bench;
  bench.gauge.setTeamSync(20);
  platform::testing::LogCapture warnings("WARN");
  for (const platform::Json& gain :
       {platform::Json("10"), platform::Json(), platform::Json::object()}) {
    bench.gauge.addTeamSync(gain);
  }
  EXPECT_EQ(bench.gauge.getTeamSync(), 20);
  EXPECT_EQ(warnings.lines.size(), 3u);
  bench.gauge.addTeamSync(platform::Json(15));
  EXPECT_EQ(bench.gauge.getTeamSync(), 35);
  EXPECT_EQ(warnings.lines.size(), 3u);
}

// markPending() answers true only to the caller who sets the mark, so testing and setting are one
// step; clearPending() lets the next request in.
TEST(TeamSync, ThePendingMarkAdmitsOneRequestAtATime) {
  GaugeBench bench;
  EXPECT_FALSE(bench.gauge.isPending());
  EXPECT_TRUE(bench.gauge.markPending());
  EXPECT_FALSE(bench.gauge.markPending());
  EXPECT_TRUE(bench.gauge.isPending());
  bench.gauge.clearPending();
  EXPECT_TRUE(bench.gauge.markPending());
}

}  // namespace
}  // namespace vostrel::testing
