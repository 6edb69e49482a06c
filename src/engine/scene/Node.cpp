/*
 * Builds and tears down the node tree and keeps what is derived from it in step: component
 * activity, layout, transforms and the scene's redraw flag. Links to parents are climbed to answer
 * questions about the scene, activity, alpha and sorting, so a structural change sets the link
 * first and then walks the subtree to let components compare their state. Rectangle setters store
 * plain fields and mark the subtree stale; UpdateTransform() later recomputes size, pivot and
 * world transform, refreshing the parent before the node. Callbacks run in the middle of these
 * steps, which is why loops go by index and positions are looked up again after a call.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Tween.h"
#include "engine/scene/Scene.h"

namespace cw {

namespace {

// Interpolates each axis by its own fraction, as a pivot has two: between x 0 and 200, a t.x of
// 0.25 gives 50.
PointF Lerp(PointF a, PointF b, PointF t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  // DestroyChild() has already done this step for a node it removes; a root or a nested child
  // reaches it here.
  if (!_destroying) BeginDestroy();
  LeavingScene();
  if (_tweens) _tweens->KillAll(this);
  // Every OnDestroy of the subtree runs while the whole subtree is still in memory: own
  // components first, then the children's (each doing the same), and only then is anything
  // freed, so a part may still reach its siblings' nodes on its way out.
  DestroyComponents();
  // Children are freed before this node's components. Left to the member order, the components
  // would go first, as they are declared last.
  while (!_children.empty()) {
    std::unique_ptr<Node> child = std::move(_children.back());
    _children.pop_back();
    child.reset();
  }
  _components.clear();
}

void Node::DestroyComponents() {
  for (std::size_t i = _components.size(); i-- > 0;) {
    Component* component = _components[i].get();
    if (component->_destroying) continue;
    // Set before the callback, so that a component removing itself in OnDestroy() is not freed
    // while it runs. The flag also keeps the callback to one, although each child's destructor
    // comes through here again.
    component->_destroying = true;
    component->OnDestroy();
  }
  // The last child first, the order in which they are freed; by index, as an OnDestroy may take
  // a child away (it is then destroyed, OnDestroy and all).
  for (std::size_t i = _children.size(); i-- > 0;)
    if (i < _children.size()) _children[i]->DestroyComponents();
}

void Node::BeginDestroy() {
  // Flagging this one node is enough: ActiveInHierarchy() meets it on the way up from anywhere
  // below, so the refresh finds the whole subtree inactive.
  _destroying = true;
  RefreshSubtree();
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child) {
  assert(child && !child->_parent && "AddChild takes a detached node");
  Node& added = *child;
  // The link must stand before the refresh below, which climbs it: an active node added under an
  // inactive parent gets its OnDisable() there.
  added._parent = this;
  _children.push_back(std::move(child));
  added.MarkTransformDirty();
  added.RefreshSubtree();
  NotifyChildrenChanged();
  MarkDirty();
  return added;
}

std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return nullptr;
  // Must come before the parent link is cleared, since the scene is found by climbing to the root.
  child.LeavingScene();
  std::unique_ptr<Node> detached = std::move(*it);
  _children.erase(it);
  detached->_parent = nullptr;
  detached->MarkTransformDirty();
  // From here activity depends on the detached tree alone, so a node taken from under an inactive
  // parent can receive OnEnable() now.
  detached->RefreshSubtree();
  NotifyChildrenChanged();
  MarkDirty();
  return detached;
}

bool Node::DestroyChild(Node& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return false;
  // The last OnDisable calls go out while the child is still part of the tree.
  child.BeginDestroy();
  // The OnDisable() callbacks may have added or removed children, which invalidates the first
  // iterator.
  it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == _children.end()) return true;  // a callback took it out already
  // The parent link stays set, so the destructor can still climb to the scene and have it forget
  // the subtree.
  std::unique_ptr<Node> doomed = std::move(*it);
  _children.erase(it);
  doomed.reset();
  NotifyChildrenChanged();
  MarkDirty();
  return true;
}

std::size_t Node::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_activeSelf || n->_destroying) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshSubtree();
  NotifyChildrenChanged();
  MarkDirty();
}

void Node::SetSiblingIndex(std::size_t index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  const std::size_t from = SiblingIndex();
  // The index counts positions after the node has been taken out: moving A to 2 in A B C D leaves
  // B C D, then gives B C A D.
  const std::size_t to = std::min(index, siblings.size() - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
  _parent->NotifyChildrenChanged();
  MarkDirty();
}

void Node::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->_children.size() - 1);
}

Node& Node::Root() {
  Node* n = this;
  while (n->_parent) n = n->_parent;
  return *n;
}

// Just the root holds the scene pointer, so moving a subtree between trees needs no update below
// it; the price is a climb on each call.
Scene* Node::GetScene() const {
  const Node* n = this;
  while (n->_parent) n = n->_parent;
  return n->_scene;
}

void Node::MarkDirty() const {
  if (Scene* scene = GetScene()) scene->MarkDirty();
}

void Node::NotifyChildrenChanged() const {
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->OnChildrenChanged();
}

void Node::NotifyLayoutChanged() const {
  if (_parent) _parent->NotifyChildrenChanged();
}

void Node::LeavingScene() {
  if (Scene* scene = GetScene()) scene->ForgetSubtree(*this);
}

// ---- rect transform ----

void Node::MarkTransformDirty() {
  // A stale node has a stale subtree already, so the walk stops there.
  if (_transformDirty) return;
  // Stopping at a stale node works because UpdateTransform() refreshes the parent before clearing
  // a node's own flag, so no clean node sits below a stale one.
  _transformDirty = true;
  for (const auto& child : _children) child->MarkTransformDirty();
}

// The stale marks come first, so a component reacting to the layout notice reads fresh values.
// Position, pivot, scale and rotation pass false: a layout group that merely moves its children is
// not notified by its own work.
void Node::RectChanged(bool sizeMayChange) {
  MarkTransformDirty();
  if (sizeMayChange) NotifyLayoutChanged();
  MarkDirty();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  RectChanged(true);
}

// The anchored position is kept, so the rectangle itself shifts: at a width of 100, going from
// pivot 0.5 to 0 moves it 50 units right.
void Node::SetPivot(Vec2 pivot) {
  if (pivot == _pivot) return;
  _pivot = pivot;
  RectChanged(false);
}

void Node::SetSizeDelta(Vec2 sizeDelta) {
  if (sizeDelta == _sizeDelta) return;
  _sizeDelta = sizeDelta;
  RectChanged(true);
}

void Node::SetAnchoredPosition(Vec2 position) {
  if (position == _anchoredPosition) return;
  _anchoredPosition = position;
  RectChanged(false);
}

Vec2 Node::OffsetMin() const {
  // The anchor span cancels out, so no parent size is needed: position 10, size delta 100 and
  // pivot 0.5 give -40 here and 60 in OffsetMax().
  return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vec2 Node::OffsetMax() const {
  return {_anchoredPosition.x + _sizeDelta.x * (1.0f - _pivot.x),
          _anchoredPosition.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

// The inverse of OffsetMin() and OffsetMax(): offsets -40 and 60 with pivot 0.5 give size delta
// 100 and position 10. Both fields are written before the single notice goes out.
void Node::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  const Vec2 size{offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
  const Vec2 position{offsetMin.x + size.x * _pivot.x, offsetMin.y + size.y * _pivot.y};
  if (size == _sizeDelta && position == _anchoredPosition) return;
  const bool resized = size != _sizeDelta;
  _sizeDelta = size;
  _anchoredPosition = position;
  RectChanged(resized);
}

void Node::Stretch(float left, float top, float right, float bottom) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // Right and bottom are negated because offsets point right and down: in a parent 400 wide, left
  // 10 and right 20 give a size delta of -30 and a width of 370.
  SetOffsets({left, top}, {-right, -bottom});
}

void Node::SetRect(const RectF& rect) {
  SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  SetSizeDelta({rect.w, rect.h});
  SetAnchoredPosition({rect.x + rect.w * _pivot.x, rect.y + rect.h * _pivot.y});
}

SizeF Node::Size() const {
  UpdateTransform();
  return _size;
}

void Node::SetSize(SizeF size) {
  const SizeF parent = _parent ? _parent->Size() : SizeF{};
  // Subtracts what the anchors already span: a width of 300 with anchors 0 to 1 in a parent 400
  // wide needs a delta of -100. With such anchors the node still follows later changes of the
  // parent's size.
  SetSizeDelta({size.width - (_anchorMax.x - _anchorMin.x) * parent.width,
                size.height - (_anchorMax.y - _anchorMin.y) * parent.height});
}

void Node::SetLocalScale(Vec2 scale) {
  if (scale == _scale) return;
  _scale = scale;
  RectChanged(false);
}

void Node::SetLocalRotation(float degrees) {
  if (degrees == _rotation) return;
  _rotation = degrees;
  RectChanged(false);
}

void Node::UpdateTransform() const {
  if (!_transformDirty) return;
  // The parent rectangle in the parent's own space; a root lays out against a point at 0,0.
  RectF parentRect{};
  Affine parentWorld{};
  if (_parent) {
    // Both queries refresh a stale parent first, so the recursion climbs as far as the stale
    // ancestors reach.
    parentRect = _parent->Rect();
    parentWorld = _parent->WorldTransform();
  }
  const PointF parentMin{parentRect.x, parentRect.y};
  const PointF parentSize{parentRect.w, parentRect.h};
  // The parent's space starts at its pivot, so its left edge is usually negative: 400 wide with
  // pivot 0.5 starts at -200, and an anchor of 0.25 lies at -100.
  const PointF anchorMin{parentMin.x + _anchorMin.x * parentSize.x, parentMin.y + _anchorMin.y * parentSize.y};
  const PointF anchorMax{parentMin.x + _anchorMax.x * parentSize.x, parentMin.y + _anchorMax.y * parentSize.y};
  // Scale is left out of the size; children lay out against the unscaled rectangle and receive the
  // scale through the parent's world transform.
  _size = {anchorMax.x - anchorMin.x + _sizeDelta.x, anchorMax.y - anchorMin.y + _sizeDelta.y};
  _pivotInParent = Lerp(anchorMin, anchorMax, _pivot) + _anchoredPosition;
  // The rightmost factor applies first: scale, then rotation, both about the pivot at the origin,
  // then the move into the parent's space.
  Affine local = Affine::Translation(_pivotInParent);
  if (_rotation != 0.0f) local = local * Affine::Rotation(_rotation);
  if (_scale.x != 1.0f || _scale.y != 1.0f) local = local * Affine::Scaling(_scale.x, _scale.y);
  _world = parentWorld * local;
  _transformDirty = false;
}

RectF Node::Rect() const {
  UpdateTransform();
  return {-_pivot.x * _size.width, -_pivot.y * _size.height, _size.width, _size.height};
}

RectF Node::LocalRect() const {
  UpdateTransform();
  return {_pivotInParent.x - _pivot.x * _size.width, _pivotInParent.y - _pivot.y * _size.height, _size.width,
          _size.height};
}

const Affine& Node::WorldTransform() const {
  UpdateTransform();
  return _world;
}

RectF Node::WorldRect() const { return WorldTransform().Bounds(Rect()); }

void Node::SetWorldPosition(PointF position) {
  if (!_parent) {
    // A root's anchors all fall on 0,0, so its anchored position is its canvas position.
    SetAnchoredPosition(position);
    return;
  }
  // Move by the difference, seen in the parent's space.
  const std::optional<Affine> toParent = _parent->WorldTransform().Inverse();
  // A parent flattened by a zero scale has no inverse, and the node stays where it is.
  if (!toParent) return;
  UpdateTransform();
  const PointF target = toParent->Apply(position);
  // Adding the difference leaves the anchors out of it: with position 10, pivot at 60 and target
  // 80, the new position is 30.
  SetAnchoredPosition(_anchoredPosition + (target - _pivotInParent));
}

std::optional<PointF> Node::WorldToLocal(PointF canvasPoint) const {
  const std::optional<Affine> inverse = WorldTransform().Inverse();
  if (!inverse) return std::nullopt;
  return inverse->Apply(canvasPoint);
}

// ---- drawing ----

void Node::SetAlpha(float alpha) {
  // Clamped before the comparison, so 1.5 on an opaque node counts as no change.
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == _alpha) return;
  _alpha = alpha;
  MarkDirty();
}

float Node::WorldAlpha() const {
  float alpha = 1.0f;
  for (const Node* n = this; n; n = n->_parent) alpha *= n->_alpha;
  return alpha;
}

int Node::SortingOrder() const {
  for (const Node* n = this; n; n = n->_parent)
    if (n->_sortingOrder) return *n->_sortingOrder;
  return 0;
}

void Node::SetSortingOrder(int order) {
  // An unset order equals no number, so setting 0 on a node without one still records an override.
  if (_sortingOrder == order) return;
  _sortingOrder = order;
  MarkDirty();
}

void Node::ResetSortingOrder() {
  if (!_sortingOrder) return;
  _sortingOrder.reset();
  MarkDirty();
}

void Node::SetClipsChildren(bool clips) {
  if (clips == _clipsChildren) return;
  _clipsChildren = clips;
  MarkDirty();
}

// A component is called back just when its state differs from the one it last heard of, so a
// repeated walk sends nothing twice.
void Node::RefreshSubtree() {
  // Indices, not iterators: callbacks may add components or children while we walk.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshActive();
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshSubtree();
}

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : _children)
    if (child->_name == name) return child.get();
  return nullptr;
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (current && !path.empty()) {
    const std::size_t slash = path.find('/');
    // For "Content/Play" the first pass takes "Content" and leaves "Play"; the second finds no
    // slash, takes the rest and empties the path. A name that is not found ends the loop with
    // null.
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty()) continue;
    current = current->FindChild(segment);
  }
  return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_name == name) return child.get();
    // Searching a child's subtree before the next child means a deep match under an earlier child
    // wins over a later direct child.
    if (Node* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached._node = this;
  // Stored and linked before OnCreate(), so the callback can use GetNode() and find the component
  // on its node. OnEnable() follows from the refresh, after creation is done.
  _components.push_back(std::move(component));
  attached.OnCreate();
  attached.RefreshActive();
}

bool Node::RemoveComponent(Component& component) {
  auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == _components.end()) return false;
  if (component._destroying) return true;  // already on its way out (removed from its own OnDestroy)
  component._destroying = true;
  // With the flag set this can only switch the component off, so its OnDisable() comes before
  // OnDestroy().
  component.RefreshActive();
  component.OnDestroy();
  // Either callback may have changed the list, so the old iterator cannot be used.
  it = std::find_if(_components.begin(), _components.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == _components.end()) return true;
  std::unique_ptr<Component> doomed = std::move(*it);
  _components.erase(it);
  doomed.reset();
  return true;
}

}  // namespace cw
