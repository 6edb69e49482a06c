#pragma once
// The retained scene: a tree of named nodes, each owning its children and its components.
//
// A node is active in the hierarchy when it and every ancestor are active; its components are
// told (OnEnable/OnDisable) whenever that changes, whatever caused it: SetActive on the node or an
// ancestor, re-parenting, adding or removing a component, destruction. The root of a tree is owned
// by whoever built it (a screen builder, the app, a test); everything below it by its parent.
//
// Callbacks may change the tree (create children, switch nodes on and off, add components); they
// must not destroy the node whose callbacks are running or one of its ancestors.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace cw {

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

  [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);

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
  void Attach(std::unique_ptr<Component> component);
  // Re-evaluates the active state of every component in the subtree.
  void RefreshSubtree();
  // Marks the subtree as going away and sends the last OnDisable calls.
  void BeginDestroy();

  template <class T>
  void CollectComponents(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : _components)
      if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    for (const auto& child : _children) child->CollectComponents(found, includeInactive);
  }

  std::string _name;
  Node* _parent = nullptr;
  bool _activeSelf = true;
  bool _destroying = false;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace cw
