// Listener lists changed while they are being emitted, and guarded calls.
#include <gtest/gtest.h>

#include "platform/guard.hpp"
#include "platform/signal.hpp"

namespace platform {
namespace {

// The second emission calls "first" again, which adds yet another listener; that one has to wait
// too, so "added" appears once and not twice.
TEST(SignalDispatch, AddedDuringEmissionRunsFromTheNextOne) {
  Signal<void(int)> s;
  std::vector<std::string> calls;
  s.add([&](int) {
    calls.push_back("first");
    s.add([&](int) { calls.push_back("added"); });
  });
  s.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  s.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(SignalDispatch, RemovedDuringEmissionIsNotCalledLaterInIt) {
  Signal<void()> s;
  std::vector<int> calls;
  // Captured by reference, because the id is known only after the first listener has been added.
  ListenerId second = 0;
  s.add([&] {
    calls.push_back(1);
    s.remove(second);
  });
  second = s.add([&] { calls.push_back(2); });
  s.emit();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // The entry is really gone from the list, not just skipped.
  EXPECT_EQ(s.size(), 1u);
}

// The listener removes the very entry that is being called, and the second emission finds nothing
// to call.
TEST(SignalDispatch, AListenerMayRemoveItself) {
  Signal<void()> s;
  int calls = 0;
  ListenerId self = 0;
  self = s.add([&] {
    ++calls;
    s.remove(self);
  });
  s.emit();
  s.emit();
  EXPECT_EQ(calls, 1);
}

// A false result passes the call on to the next listener; the second returns true, so the third is
// not reached.
TEST(SignalDispatch, HandledStopsAtTheFirstTrue) {
  Signal<bool()> s;
  std::vector<int> calls;
  s.add([&] { calls.push_back(1); return false; });
  s.add([&] { calls.push_back(2); return true; });
  s.add([&] { calls.push_back(3); return true; });
  EXPECT_TRUE(s.emitUntilHandled());
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// The owner ends with the block. The next emission skips its listener, and after it the list is
// empty.
TEST(SignalDispatch, OwnedListenersDieWithTheirOwner) {
  Signal<void()> s;
  int calls = 0;
  {
    Lifetime owner;
    s.add([&] { ++calls; }, owner.watch());
    s.emit();
  }
  s.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(s.empty());
}

TEST(SignalDispatch, AFailingListenerIsReportedAndTheOthersStillRun) {
  std::vector<UnhandledError> errors;
  auto previous = setUnhandledErrorHandler([&](const UnhandledError& e) { errors.push_back(e); });
  Signal<void()> s("frame listener");
  int calls = 0;
  s.add([] { throw std::runtime_error("boom"); });
  s.add([&] { ++calls; });
  s.emit();
  // The handler refers to the local errors, so the previous one is put back before any check can
  // leave the test early.
  setUnhandledErrorHandler(previous);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "boom");
  // The name given to the signal is what the error carries as its context.
  EXPECT_EQ(errors[0].context, "frame listener");
}

}  // namespace
}  // namespace platform
