#pragma once
// Groups own their children, drawn in order (the last on top). Indices count from 0.
#include <memory>
#include <vector>

#include "platform/display/object.hpp"

namespace platform {

class Group : public DisplayObject {
 public:
  Group() = default;
  ~Group() override;

  // Makes a child on top of the others.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *child;
    adopt(std::move(child), children_.size());
    return ref;
  }

  // Moves an object from wherever it is in the tree into this group, on top or at an index
  // (clamped to the number of children). A group cannot be inserted into itself or its subtree.
  void insert(DisplayObject& child);
  void insert(std::size_t index, DisplayObject& child);

  std::size_t numChildren() const { return children_.size(); }
  DisplayObject& child(std::size_t index) const { return *children_.at(index); }
  // The index of a child, or numChildren() when it is not ours.
  std::size_t indexOf(const DisplayObject& child) const;

  bool isGroup() const override { return true; }
  double width() const override { return localBounds().width(); }
  double height() const override { return localBounds().height(); }
  Bounds localBounds() const override;
  bool hitLocal(Point) const override { return false; }

  // Children are released when the group is; remove() takes one out like removeSelf().
  void removeAll();

  // Whether children are clipped to clipBox() (containers).
  virtual bool clips() const { return false; }
  virtual Bounds clipBox() const { return Bounds(); }

 protected:
  void adopt(std::unique_ptr<DisplayObject> child, std::size_t index);

 private:
  friend class DisplayObject;
  std::unique_ptr<DisplayObject> release(DisplayObject& child);
  std::vector<std::unique_ptr<DisplayObject>> children_;
};

// A group with a size that clips its children to its box. Its local origin is its anchor point.
class Container : public Group {
 public:
  Container(double w, double h) : width_(w), height_(h) {}
  double width() const override { return width_; }
  double height() const override { return height_; }
  void setWidth(double w) override { width_ = w; }
  void setHeight(double h) override { height_ = h; }
  bool clips() const override { return true; }
  Bounds clipBox() const override { return anchoredBox(width_, height_); }
  Bounds localBounds() const override { return clipBox(); }

 private:
  double width_, height_;
};

// The root of a display tree. It keeps removed objects until releaseRemoved(), which the loop
// calls at the end of every frame.
class Stage final : public Group {
 public:
  Stage() = default;
  ~Stage() override;
  void releaseRemoved() { graveyard_.clear(); }
  std::size_t pendingRelease() const { return graveyard_.size(); }

 private:
  friend class DisplayObject;
  std::vector<std::unique_ptr<DisplayObject>> graveyard_;
};

}  // namespace platform
