/*
 * Keeps a scrolling list of rows, each paired with a JSON record, in order by one key out of a
 * cycle, under a row that shows that key. A tap on that row steps to the next key, orders the
 * record indices with a merge sort, rearranges the stored rows to match and glides them to their
 * new slots. Comparison is partial: as soon as the sort meets two records it cannot compare, it
 * gives up and the rows stay put. Added rows take part from the next sort on.
 */
#include "overlays/frame/sorted_list.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"
#include "platform/easing.hpp"
#include "platform/log.hpp"
#include "platform/tween.hpp"
#include "ui/layout.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

// The sort row holds slot 1, so the sorted rows start at slot 2.
constexpr double kSortRowSlot = 1;
// Half of the 450 wide bar that makeScrollButton draws; the two must change together.
constexpr double kRowHalfWidth = 225;
constexpr double kIconLeft = 25;   // the icon's centre from the row's left end
constexpr double kIconSize = 32;
constexpr double kLabelLeft = 50;  // from the row's left end
constexpr double kLabelSize = 16;

// Thrown out of the merge when two records cannot be compared.
struct Unordered {};

}  // namespace

// Numbers compare as doubles, so 2 and 2.0 are equal, and a NaN is unordered even against itself.
// Mixed kinds, such as 5 and "5", and nulls, booleans, arrays or objects are unordered too.
std::partial_ordering compareSortValues(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() <=> b.get<double>();
  if (a.is_string() && b.is_string()) {
    return a.get_ref<const std::string&>() <=> b.get_ref<const std::string&>();
  }
  return std::partial_ordering::unordered;
}

// Later fields are read only while all earlier ones are equal. With key "level" and tie "name",
// levels 3 and 5 settle it at once, while 3 and 3 go on to the names. A field absent from either
// record makes the pair unordered.
SortCompare byKeyThen(std::vector<std::string> tieFields) {
  return [tieFields = std::move(tieFields)](const Json& a, const Json& b,
                                            const std::string& key) -> std::partial_ordering {
    auto field = [&](const std::string& name) -> std::partial_ordering {
      if (!a.is_object() || !b.is_object() || !a.contains(name) || !b.contains(name)) {
        return std::partial_ordering::unordered;
      }
      return compareSortValues(a[name], b[name]);
    };
    std::partial_ordering order = field(key);
    for (const std::string& tie : tieFields) {
      if (order != 0) break;  // an unordered pair stays unordered
      order = field(tie);
    }
    return order;
  };
}

// Returns indices into records, first place first. Equal records keep their earlier order, since
// std::merge takes from the left run on a tie. With none or one record nothing is compared, so the
// result is never nullopt.
std::optional<std::vector<std::size_t>> sortedOrder(const std::vector<Json>& records,
                                                    const std::string& key,
                                                    const SortCompare& compare) {
  std::vector<std::size_t> order(records.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A bottom-up merge: std::merge stays within its ranges whatever the order answers, so an
  // order that is not a strict weak ordering cannot run the sort off its ends, and an
  // unordered pair stops it at once.
  auto less = [&](std::size_t a, std::size_t b) {
    const std::partial_ordering answer = compare(records[a], records[b], key);
    if (answer == std::partial_ordering::unordered) throw Unordered{};
    return answer < 0;
  };
  std::vector<std::size_t> merged(order.size());
  try {
    // Runs double in length each pass. Five records merge as 1+1, 1+1, 1, then 2+2, 1, then 4+1;
    // the min calls cut the last runs short, and a run without a partner is merely copied.
    for (std::size_t width = 1; width < order.size(); width *= 2) {
      for (std::size_t left = 0; left < order.size(); left += 2 * width) {
        const std::size_t middle = std::min(left + width, order.size());
        const std::size_t right = std::min(left + 2 * width, order.size());
        std::merge(order.begin() + static_cast<std::ptrdiff_t>(left),
                   order.begin() + static_cast<std::ptrdiff_t>(middle),
                   order.begin() + static_cast<std::ptrdiff_t>(middle),
                   order.begin() + static_cast<std::ptrdiff_t>(right),
                   merged.begin() + static_cast<std::ptrdiff_t>(left), less);
      }
      order.swap(merged);
    }
  } catch (const Unordered&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return order;
}

std::string keyInCycle(const std::vector<std::string>& keys, const std::string& key) {
  if (keys.empty()) return key;
  return std::find(keys.begin(), keys.end(), key) != keys.end() ? key : keys.front();
}

// An unknown key counts as the first, so from {a, b, c} it steps to b. That lookup also keeps the
// search from ending at end(), which the increment relies on.
std::string nextKeyInCycle(const std::vector<std::string>& keys, const std::string& key) {
  if (keys.empty()) return key;
  auto at = std::find(keys.begin(), keys.end(), keyInCycle(keys, key));
  ++at;
  return at == keys.end() ? keys.front() : *at;
}

std::string sortRowLabel(const std::string& key) { return kSortRowPrefix + L(key); }

SortedList::SortedList(Overlay& overlay, SortedListSpec spec)
    : overlay_(overlay), spec_(std::move(spec)) {
  // The cycle must hold a key before key_ is chosen, and key_ must be set before the sort row is
  // built, because its label shows it.
  if (spec_.keys.empty()) throw std::invalid_argument("a sorted list needs at least one key");
  if (!spec_.compare) spec_.compare = byKeyThen({});
  key_ = keyInCycle(spec_.keys, spec_.key);
  buildSortRow();
}

void SortedList::buildSortRow() {
  platform::Group& content = overlay_.scrollView->content();
  auto& left = content.add<platform::Group>();
  auto& icon = overlay_.context().assets.newImageRect(left, assets::AssetClass::Icons, kSortIcon,
                                                       kIconSize, kIconSize);
  icon.x = kIconLeft - kRowHalfWidth;
  auto& label = left.add<platform::Text>(platform::TextOptions{
      .text = sortRowLabel(key_), .font = std::string(fonts().text), .fontSize = kLabelSize});
  label.setFillColor(hexColor(colors::white));
  label.anchorX = 0;
  label.x = kLabelLeft - kRowHalfWidth;

  const double slotY = ui::getVerticleSlot(kSortRowSlot);
  // The tap handler holds this, so the list must stay at its address for as long as the row can be
  // tapped.
  platform::Group& row = overlay_.makeScrollButton(
      std::nullopt, slotY, &left, nullptr, [this](const platform::TouchEvent&) { sort(true); });
  // Measures the offset makeScrollButton adds to a slot's height, here -26, so that rowY can place
  // gliding rows just as that function would.
  rowShiftY_ = row.y - slotY;
  sortRow_ = row;
  sortLabel_ = label;
}

void SortedList::add(platform::Group& row, Json record) {
  rows_.push_back({.group = row, .record = std::move(record)});
}

// In the same order as records(), so equal indices belong together; an entry may be null.
std::vector<platform::Group*> SortedList::rows() const {
  std::vector<platform::Group*> shown;
  shown.reserve(rows_.size());
  for (const Row& row : rows_) shown.push_back(row.group.get());
  return shown;
}

std::vector<Json> SortedList::records() const {
  std::vector<Json> records;
  records.reserve(rows_.size());
  for (const Row& row : rows_) records.push_back(row.record);
  return records;
}

double SortedList::rowY(double slot) const { return ui::getVerticleSlot(slot) + rowShiftY_; }

// place counts from 1. The old tween is cancelled first, or a quick second tap would leave two of
// them pulling the row to different heights.
void SortedList::glide(platform::DisplayObject& row, std::size_t place) {
  platform::Tweens& tweens = overlay_.runtime().tweens();
  tweens.cancel(row);
  row.toFront();
  tweens.to(row, {{platform::Property::Y, rowY(static_cast<double>(place + 1))}},
            {.time = sortGlideMs(place), .easing = platform::easing::inOutQuad});
}

void SortedList::sort(bool doStep) {
  if (doStep) {
    key_ = nextKeyInCycle(spec_.keys, key_);
    // Key and label move on even if the sort then fails, so the next tap tries the following key.
    if (platform::Text* label = sortLabel_.get()) label->setText(sortRowLabel(key_));
  }
  const std::optional<std::vector<std::size_t>> order =
      sortedOrder(records(), key_, spec_.compare);
  if (!order) {
    platform::print(kSortIssueTag, kSortIssueText, key_);
  } else {
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    // Each index occurs once in the order, so no row is moved from twice.
    for (std::size_t index : *order) sorted.push_back(std::move(rows_[index]));
    rows_ = std::move(sorted);
    for (std::size_t place = 1; place <= rows_.size(); ++place) {
      if (platform::Group* row = rows_[place - 1].group.get()) glide(*row, place);
    }
  }
  // Runs after a failed sort as well, and does not wait for the glides to end.
  if (spec_.onSorted) spec_.onSorted();
}

}  // namespace vostrel::overlays
