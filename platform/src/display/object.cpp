/*
 * Handles an object's place in the display tree: leaving it, changing order, combining transforms
 * up the parent chain, and reading or writing numeric properties by key. Removal ends the
 * lifetimes in the whole subtree first and only then detaches the object. If the root is a stage,
 * the stage takes ownership of what was removed.
 */
#include "platform/display/object.hpp"

#include "platform/display/group.hpp"

namespace platform {

DisplayObject::~DisplayObject() { lifetime_.end(); }

void DisplayObject::endLifetime() {
  lifetime_.end();
  if (auto* group = dynamic_cast<Group*>(this)) {
    for (auto& child : group->children_) child->endLifetime();
  }
}

void DisplayObject::removeSelf() {
  // A repeated call, or a call on an object without a parent, does nothing.
  if (removed() || !parent_) return;
  endLifetime();
  // The walk to the root starts from parent_, so it comes before release() takes the object out of
  // its group.
  Group* root = parent_;
  while (root->parent_) root = root->parent_;
  std::unique_ptr<DisplayObject> self = parent_->release(*this);
  if (auto* stage = dynamic_cast<Stage*>(root)) {
    stage->graveyard_.push_back(std::move(self));
  }
  // Outside any stage nothing can be running on the object's behalf: `self` goes here.
}

void DisplayObject::toFront() {
  if (parent_) parent_->insert(*this);
}

void DisplayObject::toBack() {
  if (parent_) parent_->insert(0, *this);
}

// Scale applies first, then rotation, then translation: with x 10, xScale 2 and no rotation, local
// 3 lands at 16, not 26.
Affine DisplayObject::localTransform() const {
  return Affine::translation(x, y) * Affine::rotationDegrees(rotation) *
         Affine::scaling(xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // Each parent multiplies from the left, so the outermost group's transform applies last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Bounds DisplayObject::contentBounds() const { return contentTransform().apply(localBounds()); }

double DisplayObject::property(Property p) const {
  switch (p) {
    case Property::X: return x;
    case Property::Y: return y;
    case Property::Rotation: return rotation;
    case Property::XScale: return xScale;
    case Property::YScale: return yScale;
    case Property::Alpha: return alpha;
    case Property::Width: return width();
    case Property::Height: return height();
    case Property::AnchorX: return anchorX;
    case Property::AnchorY: return anchorY;
    case Property::FillX: return fill.x;
    case Property::FillY: return fill.y;
    case Property::FillScaleX: return fill.scaleX;
    case Property::FillScaleY: return fill.scaleY;
  }
  // Reached only by a value outside the cases above.
  return 0;
}

void DisplayObject::setProperty(Property p, double value) {
  switch (p) {
    case Property::X: x = value; break;
    case Property::Y: y = value; break;
    case Property::Rotation: rotation = value; break;
    case Property::XScale: xScale = value; break;
    case Property::YScale: yScale = value; break;
    case Property::Alpha: alpha = value; break;
    case Property::Width: setWidth(value); break;
    case Property::Height: setHeight(value); break;
    case Property::AnchorX: anchorX = value; break;
    case Property::AnchorY: anchorY = value; break;
    case Property::FillX: fill.x = value; break;
    case Property::FillY: fill.y = value; break;
    case Property::FillScaleX: fill.scaleX = value; break;
    case Property::FillScaleY: fill.scaleY = value; break;
  }
}

}  // namespace platform
