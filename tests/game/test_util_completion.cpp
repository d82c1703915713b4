// A completion runs once; a second call is refused, and reported by the caller's own report
// when it gave one.
#include <gtest/gtest.h>

#include "util/completion.hpp"

namespace vostrel {
namespace {

TEST(CompletionRepeat, ASecondCallRunsTheReportNotTheCompletion) {
  int runs = 0, reports = 0;
  Completion done = [&] { ++runs; };
  done.onRepeat([&] { ++reports; });
  Completion copy = done;  // copies share the mark and the report
  done();
  copy();
  copy();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(reports, 2);
}

TEST(CompletionRepeat, TheFirstCallNeverReports) {
  int reports = 0;
  Completion done = [] {};
  done.onRepeat([&] { ++reports; });
  done();
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(done.called());
}

}  // namespace
}  // namespace vostrel
