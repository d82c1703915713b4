#pragma once
// A picker wheel: side-by-side columns of labelled rows, each with one selected row in the
// band across the middle. Its local origin is its centre. A drag spins the column under the
// finger and it settles on the row nearest the band; a tap on a row spins that row in.
// `changed` reports a column that settled on another row.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/runtime.hpp"
#include "platform/signal.hpp"
#include "platform/widgets/theme.hpp"

namespace platform {

struct PickerColumn {
  std::vector<std::string> labels;
  std::size_t startIndex = 0;
  double width = 0;  // 0: an equal share of what the other columns leave
  TextAlign align = TextAlign::Center;
};

struct PickerChange {
  std::size_t column = 0;
  std::size_t index = 0;
};

class PickerWheel : public Group {
 public:
  PickerWheel(Runtime& runtime, const PickerStyle& style, std::vector<PickerColumn> columns);

  Signal<void(const PickerChange&)> changed{"picker listener"};

  std::size_t columnCount() const { return columns_.size(); }
  std::size_t selectedIndex(std::size_t column) const { return columns_.at(column).selected; }
  const std::string& selectedLabel(std::size_t column) const;
  // Spins a column to a row (clamped) over timeMs, or at once; tells no listener.
  void select(std::size_t column, std::size_t index, double timeMs = 0);

  double width() const override { return style_.width; }
  double height() const override { return style_.rowHeight * style_.visibleRows; }

 private:
  struct Column {
    PickerColumn model;
    Group* rows = nullptr;  // moves up and down; row i sits i row heights below its origin
    double left = 0, width = 0;
    std::size_t selected = 0;
  };
  struct Spin {
    TouchId id = 0;
    std::size_t column = 0;
    double fingerStartY = 0;
    double offsetStart = 0;  // in rows: 0 puts row 0 in the band
  };

  void buildColumns();
  bool onTouch(const TouchEvent& event);
  std::optional<std::size_t> columnAt(double localX) const;
  double offset(const Column& column) const;
  void setOffset(Column& column, double rows);
  void settle(std::size_t column, std::size_t index);

  Runtime& runtime_;
  PickerStyle style_;
  std::vector<Column> columns_;
  std::optional<Spin> spin_;
};

}  // namespace platform
