/*
 * Shows columns of text rows behind a fixed band and lets a finger spin one column at a time. Each
 * column's scroll state is the y of its row group, which dragging, tweens and row lookups share. A
 * touch stops the column's tween, moves the rows with the finger, then settles on a row through
 * select() and reports a changed choice.
 */
#include "platform/widgets/picker_wheel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/shapes.hpp"
#include "platform/display/text.hpp"
#include "platform/easing.hpp"

namespace platform {
namespace {

// How far a column follows the finger past its first or last row.
constexpr double kEndResistance = 0.4;

// An empty column gives 0, since size() - 1 would wrap around to a huge index.
std::size_t lastIndex(const PickerColumn& column) {
  return column.labels.empty() ? 0 : column.labels.size() - 1;
}

// Clamping comes before the cast, as a negative value has no unsigned index. In a three-row column
// -0.4 gives 0, 1.5 gives 2 and 7 gives 2.
std::size_t nearestRow(double rows, const PickerColumn& column) {
  const double last = static_cast<double>(lastIndex(column));
  return static_cast<std::size_t>(std::lround(std::clamp(rows, 0.0, last)));
}

}  // namespace

PickerWheel::PickerWheel(Runtime& runtime, const PickerStyle& style,
                         std::vector<PickerColumn> columns)
    : runtime_(runtime), style_(style) {
  columns_.reserve(columns.size());
  for (auto& column : columns) columns_.push_back(Column{std::move(column)});
  buildColumns();
  touch.add([this](const TouchEvent& event) { return onTouch(event); });
}

void PickerWheel::buildColumns() {
  const double w = width(), h = height();
  add<Rect>(w, h).setFillColor(style_.background);
  auto& clip = add<Container>(w, h);

  double fixed = 0;
  std::size_t shared = 0;
  for (const auto& column : columns_) {
    fixed += column.model.width;
    shared += column.model.width > 0 ? 0 : 1;
  }
  // Columns without a positive width split what the fixed ones leave: width 300 with one column of
  // 100 and two unsized ones gives 100 each. If the fixed columns already fill the wheel, the
  // share is 0.
  const double share = shared > 0 ? std::max(0.0, w - fixed) / static_cast<double>(shared) : 0;

  double left = -w / 2;
  for (auto& column : columns_) {
    column.left = left;
    column.width = column.model.width > 0 ? column.model.width : share;
    left += column.width;
    column.rows = &clip.add<Group>();
    column.rows->x = column.left + column.width / 2;
    for (std::size_t i = 0; i < column.model.labels.size(); ++i) {
      TextOptions options;
      options.text = column.model.labels[i];
      options.font = style_.font;
      options.fontSize = style_.fontSize;
      auto& label = column.rows->add<Text>(options);
      // Row i sits i heights below the group's origin, so shifting the group up by as much brings
      // that row to y = 0, the middle of the band.
      label.y = static_cast<double>(i) * style_.rowHeight;
      label.setFillColor(style_.text);
      const double edge = column.width / 2 - style_.labelPadding;
      if (column.model.align == TextAlign::Left) {
        label.anchorX = 0;
        label.x = -edge;
      } else if (column.model.align == TextAlign::Right) {
        label.anchorX = 1;
        label.x = edge;
      }
    }
    column.selected = std::min(column.model.startIndex, lastIndex(column.model));
    setOffset(column, static_cast<double>(column.selected));
  }
  add<Rect>(w, style_.rowHeight).setFillColor(style_.band);
}

// The empty string is static so that the returned reference stays valid for a column without
// labels. A column index out of range throws.
const std::string& PickerWheel::selectedLabel(std::size_t column) const {
  static const std::string kNone;
  const Column& c = columns_.at(column);
  return c.model.labels.empty() ? kNone : c.model.labels[c.selected];
}

// The selection changes at once, even while the rows are still travelling, and changed is not
// emitted. The old tween is cancelled first, or it would go on writing the same y.
void PickerWheel::select(std::size_t column, std::size_t index, double timeMs) {
  Column& c = columns_.at(column);
  c.selected = std::min(index, lastIndex(c.model));
  runtime_.tweens().cancel(*c.rows);
  if (timeMs <= 0) {
    setOffset(c, static_cast<double>(c.selected));
  } else {
    runtime_.tweens().to(*c.rows, {{Property::Y, -static_cast<double>(c.selected) * style_.rowHeight}},
                         {.time = timeMs, .easing = easing::outQuad});
  }
}

// Inverse of setOffset: with rows 40 high, y = -80 is offset 2. Between rows the result is
// fractional.
double PickerWheel::offset(const Column& column) const {
  return style_.rowHeight > 0 ? -column.rows->y / style_.rowHeight : 0;
}

void PickerWheel::setOffset(Column& column, double rows) { column.rows->y = -rows * style_.rowHeight; }

std::optional<std::size_t> PickerWheel::columnAt(double localX) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& c = columns_[i];
    // Both edges count, so a point on a shared border belongs to the left column.
    if (localX >= c.left && localX <= c.left + c.width) return i;
  }
  return std::nullopt;
}

bool PickerWheel::onTouch(const TouchEvent& event) {
  const Point local = contentToLocal(Point{event.x, event.y});
  if (event.phase == TouchPhase::Began) {
    // A second finger is swallowed while a column is being spun.
    if (spin_) return true;
    const auto column = columnAt(local.x);
    if (!column || style_.rowHeight <= 0) return false;
    Column& c = columns_[*column];
    runtime_.tweens().cancel(*c.rows);
    spin_ = Spin{event.id, *column, event.y, offset(c)};
    runtime_.touches().setFocus(this, event.id);
    return true;
  }
  if (!spin_ || spin_->id != event.id) return false;
  Column& c = columns_[spin_->column];
  const double last = static_cast<double>(lastIndex(c.model));
  if (event.phase == TouchPhase::Moved) {
    // Worked from the start of the drag, so resistance does not build up from move to move. From
    // offset 2 with rows 40 high, 60 units upward gives 3.5; if the last row is 3, that becomes
    // 3.2.
    double rows = spin_->offsetStart - (event.y - spin_->fingerStartY) / style_.rowHeight;
    if (rows < 0) rows *= kEndResistance;
    if (rows > last) rows = last + (rows - last) * kEndResistance;
    setOffset(c, rows);
    return true;
  }
  // Copied out because the reset destroys the Spin that holds it.
  const std::size_t column = spin_->column;
  spin_.reset();
  const bool tapped = event.phase == TouchPhase::Ended &&
                   std::hypot(event.x - event.xStart, event.y - event.yStart) <= TouchInput::kTapSlop;
  // A tap picks the row under the finger; anything else settles on the row in the band.
  const double rows = tapped ? offset(c) + local.y / style_.rowHeight : offset(c);
  // At offset 2 with rows 40 high, a tap 80 below the band's middle picks row 4, if there is one.
  settle(column, nearestRow(rows, c.model));
  return true;
}

void PickerWheel::settle(std::size_t column, std::size_t index) {
  // Compared before select() overwrites the old choice. A drag that ends on the same row settles
  // without a signal; otherwise changed goes out as the settling starts, not when the rows arrive.
  const bool moved = index != columns_[column].selected;
  select(column, index, style_.settleMs);
  if (moved) changed.emit(PickerChange{column, index});
}

}  // namespace platform
