#include "platform/display/group.hpp"

#include <algorithm>
#include <cassert>

namespace platform {

Group::~Group() {
  // Children go first, while their parent pointer is still valid.
  children_.clear();
}

Stage::~Stage() {
  removeAll();
  graveyard_.clear();
}

std::size_t Group::indexOf(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return i;
  }
  return children_.size();
}

void Group::adopt(std::unique_ptr<DisplayObject> child, std::size_t index) {
  child->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

std::unique_ptr<DisplayObject> Group::release(DisplayObject& child) {
  const std::size_t i = indexOf(child);
  assert(i < children_.size());
  std::unique_ptr<DisplayObject> owned = std::move(children_[i]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  owned->parent_ = nullptr;
  return owned;
}

void Group::insert(DisplayObject& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, DisplayObject& child) {
  if (child.removed() || !child.parent_) return;  // only live objects of a tree move
  for (const DisplayObject* p = this; p; p = p->parent_) {
    if (p == &child) return;  // would make a cycle
  }
  // The index is where the child ends up, also when it moves within this group.
  adopt(child.parent_->release(child), index);
}

Bounds Group::localBounds() const {
  Bounds box;
  for (const auto& child : children_) {
    box.include(child->localTransform().apply(child->localBounds()));
  }
  return box;
}

void Group::removeAll() {
  while (!children_.empty()) {
    DisplayObject& last = *children_.back();
    if (last.removed() || removed()) {
      // Our own lifetime is over, so nothing can be running on the child's behalf.
      last.endLifetime();
      children_.pop_back();
    } else {
      last.removeSelf();
    }
  }
}

}  // namespace platform
