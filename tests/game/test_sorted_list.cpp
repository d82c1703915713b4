// The sorted-list rule: the order itself (stable, failing whole on a pair that cannot be
// compared, never running off its ends), the key cycle, and the list on screen: the sort row's
// label and its tap, the glide of each row to its slot with its own time and easing, and a
// failed sort that leaves the rows where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "overlays/frame/sorted_list.hpp"
#include "platform/display/text.hpp"
#include "support/capture.hpp"
#include "test_overlay_base_fixture.hpp"
#include "ui/layout.hpp"

namespace vostrel::testing {
namespace {

using overlays::SortedList;
using platform::Json;

// Wraps each value as a record with the single field "v". The values may be of mixed types, which
// is how the cases that cannot be ordered are made.
std::vector<Json> byValue(const std::vector<Json>& values) {
  std::vector<Json> records;
  for (const Json& value : values) records.push_back(Json{{"v", value}});
  return records;
}

// Gives a braced list a vector type and keeps its commas inside parentheses, where EXPECT_EQ would
// otherwise take them for further arguments.
std::vector<std::size_t> indices(std::initializer_list<std::size_t> list) { return list; }

TEST(SortedListOrder, IsAscendingAndStableAmongEquals) {
  std::vector<Json> records;
  for (const auto& [v, tag] : std::vector<std::pair<int, const char*>>{
           {3, "a"}, {1, "b"}, {3, "c"}, {2, "d"}, {1, "e"}, {3, "f"}, {0, "g"}}) {
    records.push_back(Json{{"v", v}, {"tag", tag}});
  }
  // The result holds indices into the input, not records, and the empty list means no field breaks
  // a tie. The 0 at index 6 comes first, then the 1s at 1 and 4, the 2 at 3, and the 3s at 0, 2
  // and 5.
  const auto order = overlays::sortedOrder(records, "v", overlays::byKeyThen({}));
  ASSERT_TRUE(order);
  EXPECT_EQ(*order, indices({6, 1, 4, 3, 0, 2, 5})) << "equal values keep the order they had";
}

TEST(SortedListOrder, TiesGoToTheNextFieldInTurn) {
  const std::vector<Json> records{Json{{"v", 1}, {"name", "Zed"}}, Json{{"v", 1}, {"name", "Amy"}},
                                  Json{{"v", 0}, {"name", "Moe"}}};
  const auto order = overlays::sortedOrder(records, "v", overlays::byKeyThen({"name"}));
  ASSERT_TRUE(order);
  // Moe has the lowest v. Zed and Amy tie on v, so the name puts Amy, index 1, before Zed, index
  // 0; stability alone would have given 2, 0, 1.
  EXPECT_EQ(*order, indices({2, 1, 0}));
}

struct UnorderedCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* what;
  std::vector<Json> records;
};

class SortedListUnordered : public ::testing::TestWithParam<UnorderedCase> {};

TEST_P(SortedListUnordered, FailsTheWholeSort) {
  // The answer must be an empty optional, not a partly sorted list: one record that cannot be
  // compared spoils the order of the good ones too.
  EXPECT_FALSE(overlays::sortedOrder(GetParam().records, "v", overlays::byKeyThen({})));
}

INSTANTIATE_TEST_SUITE_P(
    Records, SortedListUnordered,
    ::testing::Values(UnorderedCase{"aNumberAgainstAText", byValue({1, "two", 3})},
                      UnorderedCase{"aMissingValue", {Json{{"v", 1}}, Json::object(), Json{{"v", 2}}}},
                      UnorderedCase{"aNullValue", byValue({2, nullptr})},
                      UnorderedCase{"notARecord", {Json{{"v", 1}}, Json(5)}}),
    [](const ::testing::TestParamInfo<UnorderedCase>& row) { return std::string(row.param.what); });

TEST(SortedListOrder, ALoneOrMissingRecordNeedsNoComparing) {
  // With fewer than two records no pair is compared, so even a record without "v" sorts. An empty
  // optional is unequal to any vector, so both checks demand success, and for no records an order
  // that is present but empty.
  EXPECT_EQ(overlays::sortedOrder({}, "v", overlays::byKeyThen({})), std::vector<std::size_t>{});
  EXPECT_EQ(overlays::sortedOrder({Json::object()}, "v", overlays::byKeyThen({})),
            std::vector<std::size_t>{0});
}

// An order that is no ordering at all (each answer flips) and one that throws: the sort stays
// within the list and answers something or nothing, never a place twice.
TEST(SortedListOrder, AnInconsistentOrderNeverRunsOffTheList) {
  std::vector<Json> records = byValue({5, 4, 3, 2, 1, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11});
  int calls = 0;
  // The answer depends on the number of the call and not on the records: odd calls say less, even
  // calls greater. Handing such an order to std::sort would be undefined behaviour, so the sort
  // under test must keep its own bounds.
  const overlays::SortCompare flipping = [&calls](const Json&, const Json&, const std::string&) {
    return ++calls % 2 ? std::partial_ordering::less : std::partial_ordering::greater;
  };
  const auto order = overlays::sortedOrder(records, "v", flipping);
  ASSERT_TRUE(order);
  // Once the indices are sorted, place k must hold k. A repeated index or one beyond the list
  // breaks that match.
  std::vector<std::size_t> sorted = *order;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t k = 0; k < sorted.size(); ++k) EXPECT_EQ(sorted[k], k);

  // at() throws on the absent key. The exception must end inside sortedOrder and come out as no
  // order, the same answer as for values that do not compare.
  const overlays::SortCompare throwing = [](const Json& a, const Json&, const std::string&) {
    return a.at("missing") < 0 ? std::partial_ordering::less : std::partial_ordering::greater;
  };
  EXPECT_FALSE(overlays::sortedOrder(records, "v", throwing));
}

struct CycleCase {
  const char* from;
  const char* starts;  // keyInCycle
  const char* next;    // nextKeyInCycle
};

class SortedListCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(SortedListCycle, StepsToTheNextKeyAndAfterTheLastTheFirst) {
  const std::vector<std::string> keys{"kind", "name", "rarity"};
  EXPECT_EQ(overlays::keyInCycle(keys, GetParam().from), GetParam().starts);
  EXPECT_EQ(overlays::nextKeyInCycle(keys, GetParam().from), GetParam().next);
}

// A key outside the cycle counts as standing on the first one: "health" starts as "kind", so its
// next key is "name" and not "kind".
INSTANTIATE_TEST_SUITE_P(Keys, SortedListCycle,
                         ::testing::Values(CycleCase{"kind", "kind", "name"},
                                           CycleCase{"name", "name", "rarity"},
                                           CycleCase{"rarity", "rarity", "kind"},
                                           CycleCase{"health", "kind", "name"},
                                           CycleCase{"", "kind", "name"}));

TEST(SortedListLabel, NamesTheKeyByItsTextOrItself) {
  // A key without a text of its own is shown as it is, so the row still has a readable label.
  EXPECT_EQ(overlays::sortRowLabel("noTextForThisKey"), "Sort by noTextForThisKey");
}

// A framed overlay whose list the test fills: the sort row, then one row per record built at
// slot 2 onward, each reading its record's tag.
class SortedProbe final : public overlays::Overlay {
 public:
  SortedProbe(const overlays::OverlayContext& context, std::vector<Json> records,
              overlays::SortedListSpec spec)
      : Overlay(context), records_(std::move(records)), spec_(std::move(spec)) {}

  // Null until onCreate has run; the fixture hands the probe out only after the overlay is shown
  // and settled.
  std::unique_ptr<SortedList> list;
  // Keeps the order in which the rows were built, whereas list->rows() follows the sort. rows[0]
  // is thus still the first record's row after any number of sorts.
  std::vector<platform::Group*> rows;

 protected:
  void onCreate(const platform::SceneParams&) override {
    buildFrame({.title = "sorted"});
    list = std::make_unique<SortedList>(*this, spec_);
    // Slot 1 belongs to the sort row. The counter is raised after use, so the first record gets
    // slot 2 and the fourth slot 5.
    double slot = 2;
    for (const Json& record : records_) {
      auto& label = scrollView->content().add<platform::Text>(
          platform::TextOptions{.text = record.value("tag", ""), .fontSize = 12});
      platform::Group& row = makeScrollButton(std::nullopt, ui::getVerticleSlot(slot++), &label, nullptr);
      rows.push_back(&row);
      list->add(row, record);
    }
  }

 private:
  std::vector<Json> records_;
  overlays::SortedListSpec spec_;
};

class SortedListOnScreen : public OverlayBaseFixture {
 protected:
  SortedProbe& open(std::vector<Json> records, overlays::SortedListSpec spec) {
    // The factory keeps its own copies of the records and spec and passes copies on to the probe,
    // so the caller's arguments need not outlive this call.
    scenes.registerScene("sorted", [this, records = std::move(records), spec = std::move(spec)] {
      return std::make_unique<SortedProbe>(overlayContext(game), records, spec);
    });
    game.showOverlay("sorted", OverlayCompletion{});
    settle();
    auto* shown = dynamic_cast<SortedProbe*>(scenes.overlay());
    // The function returns a reference, so a missing overlay or one of another type has to stop
    // the test here.
    if (!shown) throw std::runtime_error("the probe did not open");
    return *shown;
  }
  std::vector<std::string> tagsInOrder(const SortedList& list) {
    std::vector<std::string> tags;
    for (const Json& record : list.records()) tags.push_back(record.value("tag", ""));
    return tags;
  }
  // The key is only the starting point and need not be one of "v" and "w"; one test passes a key
  // that is not.
  static overlays::SortedListSpec spec(const char* key) {
    return {.keys = {"v", "w"}, .key = key, .compare = overlays::byKeyThen({"tag"})};
  }
  // Built in the order c, a, d, b. By "v" they sort to a, b, c, d and by "w" to c, d, a, b, so the
  // build order and both sorted orders can be told apart by their tags.
  static std::vector<Json> fourRows() {
    return {Json{{"tag", "c"}, {"v", 3}, {"w", 1}}, Json{{"tag", "a"}, {"v", 1}, {"w", 3}},
            Json{{"tag", "d"}, {"v", 4}, {"w", 2}}, Json{{"tag", "b"}, {"v", 2}, {"w", 4}}};
  }
};

TEST_F(SortedListOnScreen, EachRowGlidesToItsSlotInItsOwnTimeEasedInAndOut) {
  SortedProbe& probe = open(fourRows(), spec("v"));
  SortedList& list = *probe.list;
  platform::Group& last = *probe.rows[0];  // "c": from slot 2 to place 3, slot 4
  platform::Group& first = *probe.rows[3];  // "b": from slot 5 to place 2, slot 3
  // Read before the sort, which sets the row moving.
  const double lastFrom = last.y;
  const double lastTo = list.rowY(4);
  // false sorts by the current key, true steps to the next key first. The list's records are in
  // the new order at once, while the rows are still gliding.
  list.sort(false);
  EXPECT_EQ(tagsInOrder(list), (std::vector<std::string>{"a", "b", "c", "d"}));

  const double glide = overlays::sortGlideMs(3);
  EXPECT_DOUBLE_EQ(glide, 165);
  // A quarter of 165 ms is 41.25 ms. In the first half the easing is twice the square of the time
  // fraction: 2 × 0.25 × 0.25 = 0.125, the eighth checked below.
  run(glide / 4);
  // In-out quadratic: an eighth of the way at a quarter of the time (linear would be a quarter).
  EXPECT_NEAR(last.y, lastFrom + (lastTo - lastFrom) / 8, 1.0);
  // A frame (a millisecond) either side of each landing: place 2 at 160 ms, place 3 at 165.
  run(overlays::sortGlideMs(2) - glide / 4 - 3);
  // The clock now stands at 157 ms, 3 short of place 2's landing. The next run takes it to 161,
  // between the two landings, and the one after to 166, just past place 3's.
  EXPECT_NE(first.y, list.rowY(3)) << "place 2 is still on its way";
  run(4);
  EXPECT_DOUBLE_EQ(first.y, list.rowY(3)) << "place 2 has landed";
  EXPECT_NE(last.y, lastTo) << "place 3 is still on its way";
  run(5);
  EXPECT_DOUBLE_EQ(last.y, lastTo);
  // From 166 ms this reaches one millisecond past place 4's own glide time, so every row has
  // landed before the loop reads it.
  run(overlays::sortGlideMs(4) - overlays::sortGlideMs(3));
  for (std::size_t place = 1; place <= list.size(); ++place) {
    // Place p sits in slot p + 1, below the sort row.
    EXPECT_DOUBLE_EQ(list.rows()[place - 1]->y, list.rowY(static_cast<double>(place + 1)));
  }
  EXPECT_DOUBLE_EQ(list.rowY(1), list.sortRow()->y) << "slot 1 is the sort row's";
}

TEST_F(SortedListOnScreen, TheGlidingRowsComeToTheFrontInTheirNewOrder) {
  SortedProbe& probe = open(fourRows(), spec("v"));
  probe.list->sort(false);
  platform::Group& content = probe.scrollView->content();
  // No time has run since the sort, so the rows must change their order among the children at
  // once, not on landing. They are counted from the end because content may hold other children
  // before them.
  const std::size_t n = content.numChildren();
  const std::vector<platform::Group*> sorted = probe.list->rows();
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    EXPECT_EQ(&content.child(n - sorted.size() + k), sorted[k]) << k;
  }
}

TEST_F(SortedListOnScreen, ATapOnTheSortRowStepsTheKeyAndRelabelsIt) {
  SortedProbe& probe = open(fourRows(), spec("v"));
  EXPECT_EQ(probe.list->sortLabel()->text(), "Sort by v");
  tapOn(*probe.list->sortLabel());
  // Long enough for the tap to be handled and for the glides, of some 165 ms, to finish.
  run(500);
  EXPECT_EQ(probe.list->key(), "w");
  EXPECT_EQ(probe.list->sortLabel()->text(), "Sort by w");
  // The list was not sorted before the tap, so this order shows that the tap sorts as well as
  // relabels.
  EXPECT_EQ(tagsInOrder(*probe.list), (std::vector<std::string>{"c", "d", "a", "b"}));
  tapOn(*probe.list->sortLabel());
  run(500);
  EXPECT_EQ(probe.list->key(), "v") << "after the last key the first";
}

TEST_F(SortedListOnScreen, AKeyOutsideTheCycleStartsAsTheFirst) {
  SortedProbe& probe = open(fourRows(), spec("registered"));
  EXPECT_EQ(probe.list->key(), "v");
  EXPECT_EQ(probe.list->sortLabel()->text(), "Sort by v");
  probe.list->sort(true);
  // The step starts from "v", the key that took the place of the unknown one, and so lands on "w".
  EXPECT_EQ(probe.list->key(), "w");
}

TEST_F(SortedListOnScreen, ValuesThatDoNotCompareAreLoggedAndTheRowsStay) {
  std::vector<Json> rows = fourRows();
  // Only "w" is spoiled, for row d. The sort by "v" still succeeds and gives a sorted state to
  // compare with.
  rows[2]["w"] = "two";
  SortedProbe& probe = open(rows, spec("v"));
  probe.list->sort(false);
  run(500);
  const std::vector<std::string> before = tagsInOrder(*probe.list);
  std::vector<double> ys;
  for (platform::Group* row : probe.list->rows()) ys.push_back(row->y);

  // Capturing starts after the successful sort, so the one line expected below belongs to the
  // failing one.
  platform::testing::LogCapture warnings("WARN");
  probe.list->sort(true);  // to "w", where "two" meets numbers
  run(500);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("sort issue"), std::string::npos) << warnings.lines[0];
  EXPECT_EQ(probe.list->key(), "w") << "the key has stepped all the same";
  EXPECT_EQ(probe.list->sortLabel()->text(), "Sort by w");
  EXPECT_EQ(tagsInOrder(*probe.list), before);
  // Exact equality after 500 ms: a failed sort leaves each row on its old place and its old
  // height.
  for (std::size_t k = 0; k < ys.size(); ++k) EXPECT_DOUBLE_EQ(probe.list->rows()[k]->y, ys[k]);
}

TEST_F(SortedListOnScreen, TheScreenHearsOfEverySortFailedOrNot) {
  std::vector<Json> rows = fourRows();
  rows[0]["w"] = nullptr;
  int heard = 0;
  // The sort by "v" succeeds and the one by "w" fails on the null, yet both must call the hook. No
  // time runs before the count is read, so the call has to come from sort itself and not from the
  // end of a glide.
  overlays::SortedListSpec withHook = spec("v");
  withHook.onSorted = [&heard] { ++heard; };
  SortedProbe& probe = open(rows, withHook);
  platform::testing::LogCapture warnings("WARN");
  probe.list->sort(false);
  probe.list->sort(true);
  EXPECT_EQ(heard, 2);
  // Only the second sort warns.
  EXPECT_EQ(warnings.lines.size(), 1u);
}

}  // namespace
}  // namespace vostrel::testing
