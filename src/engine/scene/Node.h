#pragma once
// The retained scene: a tree of named nodes, each owning its children and its components.
//
// A node is active in the hierarchy when it and every ancestor are active; its components are
// told (OnEnable/OnDisable) whenever that changes, whatever caused it: SetActive on the node or an
// ancestor, re-parenting, adding or removing a component, destruction. The root of a tree is owned
// by whoever built it (a Scene, a screen builder, a test); everything below it by its parent.
//
// Every node has a rect transform, laid out against its parent's rectangle the way game UI
// toolkits do it: anchors (fractions of the parent's rectangle, 0,0 at its top left), a pivot
// (a fraction of the node's own rectangle), a size delta (the size beyond what the anchors span),
// an anchored position (the pivot's offset from the anchors' reference point), and a scale and a
// clockwise rotation about the pivot. The world transform is computed lazily: a change marks the
// node and its subtree, and the next query recomputes only what was marked. Canvas units, y down.
//
// Drawing order is tree order (parents before children, siblings by index), except that a node
// with a sorting order (and its subtree) is drawn with every other node of that order, above all
// lower orders; group alpha multiplies down the tree; a node that clips its children hides what
// they draw outside its rectangle (scroll areas).
//
// Callbacks may change the tree (create children, switch nodes on and off, add components); they
// must not destroy the node whose callbacks are running or one of its ancestors.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RectF.h"
#include "engine/scene/Affine.h"
#include "engine/scene/Component.h"

namespace cw {

class Scene;
class TweenManager;

// Points on the rect transform: anchors and pivots (fractions), positions, scales.
using Vec2 = PointF;

class Node {
 public:
  explicit Node(std::string name = {});
  // Disables and destroys the whole subtree: OnDisable where active, then OnDestroy everywhere.
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  [[nodiscard]] Node* Parent() const { return _parent; }
  // The top of this node's tree.
  [[nodiscard]] Node& Root();
  // The scene whose tree this node is in, or null for a tree of its own.
  [[nodiscard]] Scene* GetScene() const;

  // Creates a child at the end of the children.
  Node& CreateChild(std::string name);
  // Takes a detached node (one without a parent) as the last child.
  Node& AddChild(std::unique_ptr<Node> child);
  // Detaches a child and hands it back; it becomes the root of its own tree.
  // Returns nullptr when `child` is not a child of this node.
  std::unique_ptr<Node> DetachChild(Node& child);
  // Destroys a child and its subtree. Returns false when `child` is not a child of this node.
  bool DestroyChild(Node& child);

  [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
  [[nodiscard]] Node& Child(std::size_t index) const { return *_children.at(index); }
  [[nodiscard]] std::size_t SiblingIndex() const;
  // Moves this node among its siblings (drawn later = on top); an index past the end means last.
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // ---- rect transform ----
  [[nodiscard]] Vec2 AnchorMin() const { return _anchorMin; }
  [[nodiscard]] Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 min) { SetAnchors(min, _anchorMax); }
  void SetAnchorMax(Vec2 max) { SetAnchors(_anchorMin, max); }
  [[nodiscard]] Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot);
  [[nodiscard]] Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);
  [[nodiscard]] Vec2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vec2 position);
  // The edges as offsets from the anchors: offset min is the top-left corner's offset from the
  // min anchor, offset max the bottom-right corner's from the max anchor.
  [[nodiscard]] Vec2 OffsetMin() const;
  [[nodiscard]] Vec2 OffsetMax() const;
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Stretches over the parent's rectangle, inset by the given distances.
  void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);
  // Places the rectangle at `rect`, given from the parent rectangle's top-left corner, with
  // point anchors at that corner; the pivot stays as it is.
  void SetRect(const RectF& rect);
  // The size of the rectangle; setting it keeps the anchors and changes the size delta.
  [[nodiscard]] SizeF Size() const;
  void SetSize(SizeF size);
  [[nodiscard]] Vec2 LocalScale() const { return _scale; }
  void SetLocalScale(Vec2 scale);
  void SetLocalScale(float scale) { SetLocalScale(Vec2{scale, scale}); }
  // Clockwise, in degrees, about the pivot.
  [[nodiscard]] float LocalRotation() const { return _rotation; }
  void SetLocalRotation(float degrees);

  // The node's rectangle in its own space, whose origin is the pivot (before scale and rotation).
  [[nodiscard]] RectF Rect() const;
  // The rectangle in the parent's space (its origin the parent's pivot), before scale and rotation.
  [[nodiscard]] RectF LocalRect() const;
  // From the node's own space to canvas units.
  [[nodiscard]] const Affine& WorldTransform() const;
  // The axis-aligned bounds of the rectangle on the canvas.
  [[nodiscard]] RectF WorldRect() const;
  // The pivot on the canvas; setting it moves the anchored position.
  [[nodiscard]] PointF WorldPosition() const { return WorldTransform().Apply({}); }
  void SetWorldPosition(PointF position);
  [[nodiscard]] PointF LocalToWorld(PointF ownPoint) const { return WorldTransform().Apply(ownPoint); }
  // None while some scale on the way is 0.
  [[nodiscard]] std::optional<PointF> WorldToLocal(PointF canvasPoint) const;

  // ---- drawing ----
  // Group alpha: multiplies the alpha of everything this node and its subtree draw.
  [[nodiscard]] float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  // The product of the alphas from the root down to this node.
  [[nodiscard]] float WorldAlpha() const;
  // The sorting order this node draws with: its own when set, else its parent's, 0 at the root.
  [[nodiscard]] int SortingOrder() const;
  [[nodiscard]] bool OverridesSorting() const { return _sortingOrder.has_value(); }
  void SetSortingOrder(int order);
  // Draws with the parent's sorting order again.
  void ResetSortingOrder();
  [[nodiscard]] bool ClipsChildren() const { return _clipsChildren; }
  void SetClipsChildren(bool clips);

  // Something this node shows changed: its scene redraws. Components call it for their own
  // visual changes; the node's setters call it themselves.
  void MarkDirty() const;
  // Something this node's parent lays out by changed (its size, its layout element, its text):
  // tells the components of the parent, so a layout group there lays out again.
  void NotifyLayoutChanged() const;
  // Tells this node's own components that its children changed.
  void NotifyChildrenChanged() const;
  // Tweens made with this node as their owner are killed when it is destroyed; the node tween
  // helpers register the manager here. The manager must outlive the node.
  void KillTweensOnDestroy(TweenManager& tweens) { _tweens = &tweens; }

  // The first direct child with this name.
  [[nodiscard]] Node* FindChild(std::string_view name) const;
  // A descendant by a path of child names separated by "/" ("Content/Buttons/Play").
  // Empty segments are skipped, so "" is this node itself.
  [[nodiscard]] Node* Find(std::string_view path) const;
  // The first node with this name below this one, depth first (not this node itself).
  [[nodiscard]] Node* FindDescendant(std::string_view name) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned));
    return component;
  }
  // Disables (when active), destroys and frees a component of this node.
  bool RemoveComponent(Component& component);

  [[nodiscard]] std::size_t ComponentCount() const { return _components.size(); }
  [[nodiscard]] Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
  }
  // Every component of this node of type T, in the order they were added.
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    return found;
  }
  // This node first, then the descendants depth first; inactive nodes only when asked.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : _children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectComponents(found, includeInactive);
    return found;
  }

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Component> component);
  // Marks the cached world transform of this node and its subtree as stale.
  void MarkTransformDirty();
  // A change of the rectangle: the transform, the parent's layout and the scene hear of it.
  void RectChanged(bool sizeMayChange);
  void UpdateTransform() const;
  // Tells the scene that this subtree is leaving it (destroyed or detached).
  void LeavingScene();
  // Re-evaluates the active state of every component in the subtree.
  void RefreshSubtree();
  // Marks the subtree as going away and sends the last OnDisable calls.
  void BeginDestroy();
  // OnDestroy of every component of the subtree not yet on its way out, own ones first.
  void DestroyComponents();

  template <class T>
  void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : _components)
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    for (const auto& child : _children) child->CollectComponents(found, includeInactive);
  }

  std::string _name;
  Node* _parent = nullptr;
  Scene* _scene = nullptr;  // set on the root of a scene only
  TweenManager* _tweens = nullptr;
  bool _activeSelf = true;
  bool _destroying = false;
  bool _clipsChildren = false;
  std::optional<int> _sortingOrder;
  float _alpha = 1.0f;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _sizeDelta{100.0f, 100.0f};
  Vec2 _anchoredPosition{0.0f, 0.0f};
  Vec2 _scale{1.0f, 1.0f};
  float _rotation = 0.0f;

  // Lazily computed from the fields above and the parent's.
  mutable bool _transformDirty = true;
  mutable SizeF _size;
  mutable PointF _pivotInParent;
  mutable Affine _world;

  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace cw
