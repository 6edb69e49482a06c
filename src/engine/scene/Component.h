#pragma once
// A component: one piece of behaviour attached to a scene node (a button, a text, a screen's
// logic). The node owns its components; a component lives exactly as long as its node, or until
// the node removes it.
//
// Life cycle, in order: OnCreate() once after the component is attached; OnEnable() each time it
// becomes active (enabled and its node active in the hierarchy); OnDisable() each time it stops
// being active; OnDestroy() once before it is freed (after a last OnDisable when it was active).

namespace cw {

class Node;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The node this component is attached to. Valid from OnCreate() on.
  [[nodiscard]] Node& GetNode() const { return *_node; }

  // A disabled component stays attached but gets no OnEnable() until it is enabled again.
  [[nodiscard]] bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // True between OnEnable() and OnDisable(): enabled and its node active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const { return _active; }

 protected:
  // The node, or null before the component is attached (inside its constructor).
  [[nodiscard]] Node* AttachedNode() const { return _node; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A child of the node was added, removed, moved, switched on or off, or changed something its
  // layout depends on (see Node::NotifyLayoutChanged). Layout groups lay out again.
  virtual void OnChildrenChanged() {}

 private:
  friend class Node;
  // Brings _active in line with the enabled flag and the node, calling OnEnable/OnDisable.
  void RefreshActive();

  Node* _node = nullptr;
  bool _enabled = true;
  bool _active = false;
  bool _destroying = false;
};

}  // namespace cw
