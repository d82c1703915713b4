#pragma once
// Rows of device pixels as a few sorted, disjoint runs [y0, y1): where the pixels below a kept
// picture differ from those it was kept over. Runs close to each other are joined, and there are
// never more than a few: a redraw per run costs a walk of the group.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

class RowSpans {
 public:
  struct Span {
    int y0 = 0, y1 = 0;
  };
  // Runs fewer rows apart than this are drawn as one.
  static constexpr int kJoinGap = 16;
  static constexpr std::size_t kMaxSpans = 4;

  bool empty() const { return spans_.empty(); }
  const std::vector<Span>& spans() const { return spans_; }
  int rows() const {
    int n = 0;
    for (const Span& s : spans_) n += s.y1 - s.y0;
    return n;
  }

  void add(int y0, int y1) {
    if (y1 <= y0) return;
    Span s{y0, y1};
    std::vector<Span> out;
    out.reserve(spans_.size() + 1);
    bool placed = false;
    for (const Span& t : spans_) {
      if (t.y1 + kJoinGap < s.y0) {
        out.push_back(t);
      } else if (s.y1 + kJoinGap < t.y0) {
        if (!placed) out.push_back(s);
        placed = true;
        out.push_back(t);
      } else {
        s = Span{std::min(s.y0, t.y0), std::max(s.y1, t.y1)};
      }
    }
    if (!placed) out.push_back(s);
    spans_ = std::move(out);
    while (spans_.size() > kMaxSpans) joinClosest();
  }
  void add(const RowSpans& other) {
    for (const Span& s : other.spans_) add(s.y0, s.y1);
  }
  // Only the rows within [y0, y1).
  void clip(int y0, int y1) {
    std::vector<Span> out;
    for (const Span& s : spans_) {
      const Span c{std::max(s.y0, y0), std::min(s.y1, y1)};
      if (c.y0 < c.y1) out.push_back(c);
    }
    spans_ = std::move(out);
  }

 private:
  void joinClosest() {
    std::size_t at = 0;
    for (std::size_t i = 1; i + 1 < spans_.size(); ++i) {
      if (spans_[i + 1].y0 - spans_[i].y1 < spans_[at + 1].y0 - spans_[at].y1) at = i;
    }
    spans_[at].y1 = spans_[at + 1].y1;
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
  }

  std::vector<Span> spans_;
};

}  // namespace platform
